#pragma once
// The compare-and-jump instruction: compares two operands as numbers or as
// texts and goes on at JumpToTrue when the comparison holds, else at
// JumpToFalse.
#include <string>
#include <vector>

#include "instructions/flow/operand.h"
#include "model/instruction.h"

namespace kelvrin {

class FunctionIfThen : public Instruction {
 public:
  FunctionIfThen() : Instruction(kIfThen) {}

  uint8_t Flag1 = kOperandConstant;  // kind of operand 1, the left side
  uint8_t Flag2 = kOperandConstant;  // kind of operand 2, the right side
  std::string Label1;
  std::string Label2;
  int16_t Table1 = 1;
  int16_t Table2 = 1;
  int16_t Field1 = 1;
  int16_t Field2 = 1;
  int16_t Register1 = 1;
  int16_t Register2 = 1;
  int16_t Index1 = 1;
  int16_t Index2 = 1;
  uint8_t Compare = 0;          // 0 numeric, 1 text
  uint8_t CompareNumKey = '0';  // '0' = '1' <> '2' > '3' >= '4' < '5' <=
  uint8_t CompareStrKey = '0';  // '0' = '2' > '4' <
  std::string JumpToTrue;
  std::string JumpToFalse;

  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnStep(RunContext& ctx) override;
  std::vector<TableReference> TableReferences() override {
    return {{&Table1, Flag1 == kOperandTableField}, {&Table2, Flag2 == kOperandTableField},
            {&Index1, Flag1 == kOperandRecordPointer}, {&Index2, Flag2 == kOperandRecordPointer}};
  }
  JumpList<JumpMember> Jumps() const override { return {Jump(JumpToTrue), Jump(JumpToFalse)}; }

  OperandRef Operand1() const { return {Flag1, Label1, Table1, Field1, Register1, Index1}; }
  OperandRef Operand2() const { return {Flag2, Label2, Table2, Field2, Register2, Index2}; }
};

}  // namespace kelvrin
