#pragma once
// The operation instruction: takes operand 1, optionally cuts a sub-string of
// it, optionally combines it with operand 2 by a numeric operator or by
// joining texts, and stores the result into a table field, a register or a
// record pointer.
#include <string>
#include <vector>

#include "instructions/flow/operand.h"
#include "model/instruction.h"

namespace kelvrin {

class FunctionOperation : public Instruction {
 public:
  FunctionOperation() : Instruction(kOperation) {}

  enum : uint8_t { kNumeric = 0, kString = 1, kNone = 2 };

  uint8_t Flag1 = kOperandTableField;  // kind of the result (1 to 3)
  uint8_t Flag2 = kOperandConstant;    // kind of operand 1
  uint8_t Flag3 = kOperandConstant;    // kind of operand 2
  std::string Label2;
  std::string Label3;
  int16_t Table1 = 1, Table2 = 1, Table3 = 1;
  int16_t Field1 = 1, Field2 = 1, Field3 = 1;
  int16_t Register1 = 1, Register2 = 1, Register3 = 1;
  int16_t Index1 = 1, Index2 = 1, Index3 = 1;
  uint8_t Operation = kNone;
  uint8_t OperationNumKey = '1';  // '1' + '2' - '3' / '4' * '5' percent
  uint8_t OperationStrKey = '1';  // '1' join
  bool SezStr = false;            // take a sub-string of operand 1
  int16_t FirstPosiz = 1;         // 1-based, inclusive
  int16_t LastPosiz = 1;

  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnStep(RunContext& ctx) override;
  std::vector<TableReference> TableReferences() override {
    return {{&Table1, Flag1 == kOperandTableField},    {&Table2, Flag2 == kOperandTableField},
            {&Table3, Flag3 == kOperandTableField},    {&Index1, Flag1 == kOperandRecordPointer},
            {&Index2, Flag2 == kOperandRecordPointer}, {&Index3, Flag3 == kOperandRecordPointer}};
  }

  OperandRef Result() const { return {Flag1, {}, Table1, Field1, Register1, Index1}; }
  OperandRef Operand1() const { return {Flag2, Label2, Table2, Field2, Register2, Index2}; }
  OperandRef Operand2() const { return {Flag3, Label3, Table3, Field3, Register3, Index3}; }
};

}  // namespace kelvrin
