#pragma once
// The clear: blanks the terminal display.
#include <cstdint>
#include <string>

#include "model/instruction.h"

namespace kelvrin {

class FunctionClear : public Instruction {
 public:
  FunctionClear() : Instruction(kClear) {}

  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnStep(RunContext& ctx) override;
};

// The blank-display sequence of a model: per row, the cursor to column 0 and
// a literal of Columns blanks. The menu's command text starts with it too.
std::string BlankDisplayCommand(int16_t Rows, int16_t Columns);

}  // namespace kelvrin
