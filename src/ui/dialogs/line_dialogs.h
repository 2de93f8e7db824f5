#pragma once
// The one registry through which a program window reaches the property
// dialogs of its lines. One per application: every program window shares
// the dialogs, and each operation acts only on the Context it is given.
#include <array>
#include <cstdint>
#include <memory>

#include "model/context.h"
#include "model/program.h"

namespace kelvrin {

// A property dialog of one instruction type.
class LineDialog {
 public:
  virtual ~LineDialog() = default;
  // Fills the dialog from the line's instruction and shows it.
  virtual void OnDraw(Context& ctx, BaseFunction& line) = 0;
  // Writes what the dialog shows back into the line's instruction, and says
  // so (Program::LineChanged) before it asks for the jump marks.
  virtual void OnUpdate(Context& ctx, BaseFunction& line) = 0;
  // Stores the dialog's place and puts it away.
  virtual void OnClose(Context& ctx, BaseFunction& line) = 0;
  // The dialog's window is on the screen (a type without a window: true).
  virtual bool Shown() const { return true; }
  // Destroys the dialog's window (the program window's destruction, exit).
  virtual void Unload() {}
  // Where the dialog keeps its open flag, which its loading sets and its
  // unloading clears; given by the registry when the dialog is registered.
  virtual void KeepOpenFlagIn(bool* flag) { (void)flag; }
  // Whether the dialog takes the user's edits. One that does not shows its
  // line greyed out, and its OnUpdate writes nothing into the line.
  virtual void SetEditable(bool editable) { (void)editable; }
};

class LineDialogs {
 public:
  // A later registration for the same type replaces the earlier one.
  void Register(int16_t fncType, std::unique_ptr<LineDialog> dialog) {
    if (!InRange(fncType)) return;
    if (dialog) {
      dialog->KeepOpenFlagIn(&dialogOpen_[fncType - 1]);
      dialog->SetEditable(editable_);
    }
    dialogs_[fncType - 1] = std::move(dialog);
  }
  // The dialog of the type, or null when the type has none.
  LineDialog* Find(int16_t fncType) const {
    return InRange(fncType) ? dialogs_[fncType - 1].get() : nullptr;
  }
  LineDialog* For(const BaseFunction& line) const {
    return line.Fnc ? Find(line.Fnc->FncType) : nullptr;
  }
  void UnloadAll() {
    for (auto& d : dialogs_)
      if (d) d->Unload();
  }
  // Every dialog takes edits, or none does (while the program is in use by
  // a transfer or a run). Kept for the dialogs registered later.
  void SetEditable(bool editable) {
    editable_ = editable;
    for (auto& d : dialogs_)
      if (d) d->SetEditable(editable);
  }

  // The dialog-open flag of the type (bRemarkDialogOpen, bMessageDialogOpen,
  // … bFindDialogOpen, one per type that has a dialog): set while its dialog
  // is loaded. Null for a type out of range.
  const bool* DialogOpenFlag(int16_t fncType) const {
    return InRange(fncType) ? &dialogOpen_[fncType - 1] : nullptr;
  }
  bool DialogOpen(int16_t fncType) const {
    const bool* flag = DialogOpenFlag(fncType);
    return flag && *flag;
  }
  // Start-up clears every dialog-open flag.
  void ClearDialogOpenFlags() { dialogOpen_.fill(false); }

 private:
  static bool InRange(int16_t fncType) { return fncType >= 1 && fncType <= kInstructionTypeCount; }

  // Before the dialogs: a dialog destroyed with the registry may still clear
  // its flag.
  std::array<bool, kInstructionTypeCount> dialogOpen_{};
  std::array<std::unique_ptr<LineDialog>, kInstructionTypeCount> dialogs_;
  bool editable_ = true;
};

}  // namespace kelvrin
