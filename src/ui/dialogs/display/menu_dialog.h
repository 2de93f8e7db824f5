#pragma once
// The menu's property dialog: choices 1 to 4 on four tabs, each offered or
// not, with its place, key, text and jump; the offered choices previewed on
// the terminal display. Choice 5 has no tab and is never touched; offered,
// it is previewed as the line holds it.
#include "ui/dialogs/property_dialog.h"

namespace kelvrin {

class MenuDialog : public PropertyDialog {
 public:
  MenuDialog(DialogHost& host, SharedState& state);

  CheckBox chkKey[4];
  PositionBox txtCol[4];
  PositionBox txtRow[4];
  TextBox txtKey[4];
  TextBox txtLabel[4];
  JumpCombo cmbJump[4];

  // Whether the focus may leave the key box: its first character lies from
  // "!" to "z"; an empty box may be left.
  bool KeyMayLeave(int i) const;

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
  void Preview(Context& ctx) override;
  void Changed(Context& ctx) override;

 private:
  // Each choice's inputs follow its check box.
  void Enable();
};

}  // namespace kelvrin
