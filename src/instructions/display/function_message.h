#pragma once
// The message: a framed message of three texts on the simulated display that
// waits for a key; the display is given back afterwards. Simulator only: it
// adds nothing to the command text.
#include <cstdint>
#include <string>
#include <type_traits>

#include "model/instruction.h"

namespace kelvrin {

class FunctionMessage : public Instruction {
 public:
  FunctionMessage() : Instruction(kMessage) {}

  uint8_t Flag1 = 0, Flag2 = 0, Flag3 = 0;
  std::string Label1, Label2, Label3;
  int16_t Table1 = 1, Table2 = 1, Table3 = 1;
  int16_t Field1 = 1, Field2 = 1, Field3 = 1;
  int16_t Register1 = 1, Register2 = 1, Register3 = 1;

  // The members of item n (1..3): writable from a message that may be
  // changed, read-only from a const one.
  template <bool kWritable>
  struct ItemOf {
    template <class V>
    using Ref = std::conditional_t<kWritable, V&, const V&>;
    Ref<uint8_t> Flag;
    Ref<std::string> Label;
    Ref<int16_t> Table;
    Ref<int16_t> Field;
    Ref<int16_t> Register;
    operator ItemOf<false>() const
      requires kWritable
    {
      return {Flag, Label, Table, Field, Register};
    }
  };
  using Item = ItemOf<false>;
  using WritableItem = ItemOf<true>;
  WritableItem item(int n);
  Item item(int n) const;

  std::vector<TableReference> TableReferences() override {
    return {{&Table1, Flag1 == 1}, {&Table2, Flag2 == 1}, {&Table3, Flag3 == 1}};
  }

  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnStep(RunContext& ctx) override;
};

}  // namespace kelvrin
