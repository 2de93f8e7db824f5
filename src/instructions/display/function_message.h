#pragma once
// The message: a framed message of three texts on the simulated display that
// waits for a key; the display is given back afterwards. Simulator only: it
// adds nothing to the command text.
#include <cstdint>
#include <string>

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

  // The members of item n (1..3).
  struct Item {
    uint8_t& Flag;
    std::string& Label;
    int16_t& Table;
    int16_t& Field;
    int16_t& Register;
  };
  Item item(int n);
  const Item item(int n) const { return const_cast<FunctionMessage*>(this)->item(n); }

  std::vector<TableReference> TableReferences() override {
    return {{&Table1, Flag1 == 1}, {&Table2, Flag2 == 1}, {&Table3, Flag3 == 1}};
  }

  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  void OnStep(Context& ctx) override;
};

}  // namespace kelvrin
