#pragma once
// The beep's property dialog: intensity, note and duration from fixed coded
// lists. No preview: showing a beep line hides the terminal display.
#include "ui/dialogs/property_dialog.h"

namespace kelvrin {

class BeepDialog : public PropertyDialog {
 public:
  BeepDialog(DialogHost& host, SharedState& state);

  CodedList cmbIntensity, cmbNote, cmbPeriod;

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
};

}  // namespace kelvrin
