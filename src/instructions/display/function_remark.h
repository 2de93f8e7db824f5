#pragma once
// The remark: up to four texts at fixed places of the terminal display, each
// a constant, a field of a table's current record or a register.
#include <cstdint>
#include <string>
#include <type_traits>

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

  // The members of item n (1..4): writable from a remark that may be
  // changed, read-only from a const one.
  template <bool kWritable>
  struct ItemOf {
    template <class V>
    using Ref = std::conditional_t<kWritable, V&, const V&>;
    Ref<int16_t> Col;
    Ref<int16_t> Row;
    Ref<uint8_t> Flag;
    Ref<std::string> Label;
    Ref<int16_t> Table;
    Ref<int16_t> Field;
    Ref<int16_t> Register;
    operator ItemOf<false>() const
      requires kWritable
    {
      return {Col, Row, Flag, Label, Table, Field, Register};
    }
  };
  using Item = ItemOf<false>;
  using WritableItem = ItemOf<true>;
  WritableItem item(int n);
  Item item(int n) const;

  std::vector<TableReference> TableReferences() override {
    return {{&Table1, Flag1 == 1}, {&Table2, Flag2 == 1}, {&Table3, Flag3 == 1},
            {&Table4, Flag4 == 1}};
  }

  void OnStep(RunContext& ctx) override;
  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
};

}  // namespace kelvrin
