#pragma once
// The jump instruction: the program goes on at the line labelled JumpTo.
#include <string>
#include <vector>

#include "model/instruction.h"

namespace kelvrin {

class FunctionGoTo : public Instruction {
 public:
  FunctionGoTo() : Instruction(kGoTo) {}

  std::string JumpTo;

  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void AppendCommand(Context& ctx, int16_t Index, std::string& out) const override;
  void OnStep(RunContext& ctx) override;
  JumpList<JumpMember> Jumps() const override { return {Jump(JumpTo)}; }
};

}  // namespace kelvrin
