#pragma once
// The table-search instruction: looks for a value in one field of one table,
// sequentially or by bisection, sets the table's record pointer to the record
// found and goes on at JumpToFound, else at JumpToUnfound.
#include <string>
#include <vector>

#include "instructions/flow/operand.h"
#include "model/instruction.h"

namespace kelvrin {

class FunctionFind : public Instruction {
 public:
  FunctionFind() : Instruction(kFind) {}

  enum : uint8_t { kSequential = 0, kBinary = 1 };

  uint8_t Flag = kOperandConstant;  // kind of the search value (0 to 2)
  std::string label;                // the constant
  int16_t Table = 1;
  int16_t Field = 1;
  int16_t Register = 1;
  uint8_t Operation = kSequential;
  // Sequential: the search value on the left, the field on the right:
  // '0' equal, '1' not equal, '2' greater, '4' less.
  uint8_t OperationSeqKey = '0';
  uint8_t OperationBinKey = '0';  // '0' equal, the only one
  uint8_t Begin = 0;              // 0 the first record, 1 the current record
  int16_t InTable = 1;
  int16_t InField = 1;
  std::string JumpToFound;
  std::string JumpToUnfound;

  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnStep(RunContext& ctx) override;
  std::vector<TableReference> TableReferences() override {
    return {{&Table, Flag == kOperandTableField}, {&InTable, true}};
  }
  JumpList<JumpMember> Jumps() const override { return {Jump(JumpToFound), Jump(JumpToUnfound)}; }

  OperandRef SearchValue() const { return {Flag, label, Table, Field, Register, 1}; }

 private:
  // The record that holds the value, by the method and key; kNotFound when
  // none does.
  static constexpr int32_t kNotFound = -1;
  int32_t Search(RunContext& ctx, const Value& v) const;
};

}  // namespace kelvrin
