#pragma once
// The remark: up to four texts at fixed places of the terminal display, each
// a constant, a field of a table's current record or a register.
#include <cstdint>
#include <string>

#include "model/instruction.h"

namespace kelvrin {

class FunctionRemark : public Instruction {
 public:
  FunctionRemark() : Instruction(kRemark) {}

  int16_t Col1 = 1, Col2 = 1, Col3 = 1, Col4 = 1;
  int16_t Row1 = 1, Row2 = 2, Row3 = 3, Row4 = 4;
  uint8_t Flag1 = 0, Flag2 = 0, Flag3 = 0, Flag4 = 0;
  std::string Label1, Label2, Label3, Label4;
  int16_t Table1 = 1, Table2 = 1, Table3 = 1, Table4 = 1;
  int16_t Field1 = 1, Field2 = 1, Field3 = 1, Field4 = 1;
  int16_t Register1 = 1, Register2 = 1, Register3 = 1, Register4 = 1;

  // The members of item n (1..4).
  struct Item {
    int16_t& Col;
    int16_t& Row;
    uint8_t& Flag;
    std::string& Label;
    int16_t& Table;
    int16_t& Field;
    int16_t& Register;
  };
  Item item(int n);
  const Item item(int n) const { return const_cast<FunctionRemark*>(this)->item(n); }

  std::vector<TableReference> TableReferences() override {
    return {{&Table1, Flag1 == 1}, {&Table2, Flag2 == 1}, {&Table3, Flag3 == 1},
            {&Table4, Flag4 == 1}};
  }

  void OnStep(Context& ctx) override;
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
};

}  // namespace kelvrin
