#pragma once
// The property dialogs of the loop, jump, compare-and-jump, operation and
// table-search instructions. None previews: drawing one hides the terminal
// display.
#include <functional>

#include "ui/dialogs/property_dialog.h"

namespace kelvrin {

class LoopDialog : public PropertyDialog {
 public:
  LoopDialog(DialogHost& host, SharedState& state);

  JumpCombo cmbJump;
  CheckBox chkTable[3];
  PositionList cmbTable[3];

  // Hides the number dialog's window without unloading it (set by the
  // registration; nothing when that dialog does not exist).
  std::function<void()> hideNumberDialog;

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
  void Changed(Context& ctx) override;
  void AfterDraw(Context& ctx) override;
};

class GotoDialog : public PropertyDialog {
 public:
  GotoDialog(DialogHost& host, SharedState& state);

  JumpCombo cmbJump;

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
};

class IfDialog : public PropertyDialog {
 public:
  IfDialog(DialogHost& host, SharedState& state);

  OperandGroup operand1{{0, 1, 2, 3}};
  OperandGroup operand2{{0, 1, 2}};
  // optNumber (0) and optString (1).
  OptionGroup compare;
  CodedList cmbNumber, cmbString;
  JumpCombo cmbTrue, cmbFalse;

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
};

class FindDialog : public PropertyDialog {
 public:
  FindDialog(DialogHost& host, SharedState& state);

  OperandGroup source{{0, 1, 2}};
  // optSequential (0) and optBinary (1).
  OptionGroup search;
  CodedList cmbSequential, cmbBinary;
  // optFirstRecord (0) and optCurrentRecord (1).
  OptionGroup begin;
  bool optCurrentRecordEnabled = true;
  PositionList cmbInTable, cmbInField;
  JumpCombo cmbFound, cmbUnfound;

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
  void OptionRule(Context& ctx, OptionGroup& group) override;
};

class OperationDialog : public PropertyDialog {
 public:
  OperationDialog(DialogHost& host, SharedState& state);

  // Index 0 the result (kinds 1 to 3), 1 operand 1, 2 operand 2.
  OperandGroup result{{1, 2, 3}};
  OperandGroup operand1{{0, 1, 2, 3}};
  OperandGroup operand2{{0, 1, 2, 3}};
  CheckBox chkFirstPos;
  PositionBox txtFirstPos, txtLastPos;
  // optNumber (0), optString (1), optNone (2).
  OptionGroup operation;
  CodedList cmbNumber, cmbString;
  // The enabling of operand 2's buttons (by kind) and of tab 3.
  bool operand2Button[4] = {true, true, true, true};
  bool tab3Enabled = true;

  // The window was deactivated: a ticked sub-string with the last
  // position below the first exchanges the two.
  void WindowDeactivate();

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
  void Changed(Context& ctx) override;
  void OptionRule(Context& ctx, OptionGroup& group) override;
  void PositionRepaired(Context& ctx, PositionBox& box) override;
  void PositionSpun(Context& ctx, PositionBox& box, int delta) override;

 private:
  void Reset();
  bool SubstringAllowed() const;
  void AllowBox();
  void RefuseBox();
  void SubstringEnabling();
};

}  // namespace kelvrin
