#pragma once
// The loop instruction: moves the record pointers of up to three tables on by
// one record, then jumps to the line labelled JumpTo.
#include <string>
#include <vector>

#include "model/instruction.h"

namespace kelvrin {

class FunctionLoop : public Instruction {
 public:
  FunctionLoop() : Instruction(kLoop) {}

  std::string JumpTo;
  // Slot N is in use: the record pointer of table TableN moves on.
  bool Increase1 = true;
  bool Increase2 = false;
  bool Increase3 = false;
  int16_t Table1 = 1;
  int16_t Table2 = 1;
  int16_t Table3 = 1;

  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnStep(RunContext& ctx) override;
  std::vector<TableReference> TableReferences() override {
    return {{&Table1, Increase1}, {&Table2, Increase2}, {&Table3, Increase3}};
  }
  JumpList<JumpMember> Jumps() const override { return {Jump(JumpTo)}; }

 private:
  // Table positions of the slots in use, in slot order.
  std::vector<int16_t> SlotsInUse() const;
};

}  // namespace kelvrin
