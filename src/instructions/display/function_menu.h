#pragma once
// The menu: up to five key choices on the terminal display; the program goes
// on at the line the chosen key names.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "model/instruction.h"

namespace kelvrin {

class FunctionMenu : public Instruction {
 public:
  // Rows for the default model of four rows, until FitUngivenToModel gives
  // those of the window's model.
  FunctionMenu() : FunctionMenu(4) {}
  // A new menu for a model of `modelRows` rows: choice N on row N, or on the
  // last row when N is greater.
  explicit FunctionMenu(int16_t modelRows);

  int16_t Col1 = 1, Col2 = 1, Col3 = 1, Col4 = 1, Col5 = 1;
  int16_t Row1, Row2, Row3, Row4, Row5;
  bool Key1 = true, Key2 = true, Key3 = false, Key4 = false, Key5 = false;
  std::string KeyPressed1 = "1", KeyPressed2 = "2", KeyPressed3 = "3", KeyPressed4 = "4",
              KeyPressed5 = "5";
  std::string Label1, Label2, Label3, Label4, Label5;
  std::string JumpTo1, JumpTo2, JumpTo3, JumpTo4, JumpTo5;

  // The members of choice n (1..5): writable from a menu that may be
  // changed, read-only from a const one.
  template <bool kWritable>
  struct ChoiceOf {
    template <class V>
    using Ref = std::conditional_t<kWritable, V&, const V&>;
    Ref<int16_t> Col;
    Ref<int16_t> Row;
    Ref<bool> Key;
    Ref<std::string> KeyPressed;
    Ref<std::string> Label;
    Ref<std::string> JumpTo;
    operator ChoiceOf<false>() const
      requires kWritable
    {
      return {Col, Row, Key, KeyPressed, Label, JumpTo};
    }
  };
  using Choice = ChoiceOf<false>;
  using WritableChoice = ChoiceOf<true>;
  WritableChoice choice(int n);
  Choice choice(int n) const;

  void OnPrint(Context& ctx, int16_t& nLine) const override;
  std::string OnCommand(Context& ctx, int16_t Index) const override;
  void OnStep(RunContext& ctx) override;
  void OnSave(SourceWriter& out) const override;
  void OnLoad(SourceReader& in) override;
  // The rows of the choices no block gave follow the model (see the
  // constructor); they count as given from then on.
  void FitUngivenToModel(const TerminalConfiguration& model) override;
  // The five choices' jumps, each offered while its choice is enabled.
  JumpList<JumpMember> Jumps() const override {
    return {Jump(JumpTo1, Key1), Jump(JumpTo2, Key2), Jump(JumpTo3, Key3), Jump(JumpTo4, Key4),
            Jump(JumpTo5, Key5)};
  }

 private:
  // Bit n-1 set: choice n's row came from a block or was fitted to a model.
  uint8_t rowsGiven_ = 0;
};

}  // namespace kelvrin
