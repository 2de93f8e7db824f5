#pragma once
// The framed message's property dialog: three rows on three tabs, previewed
// as the framed message on the terminal display.
#include "ui/dialogs/property_dialog.h"

namespace kelvrin {

class MessageDialog : public PropertyDialog {
 public:
  MessageDialog(DialogHost& host, SharedState& state);

  OperandGroup item[3];

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
  void Preview(Context& ctx) override;
};

}  // namespace kelvrin
