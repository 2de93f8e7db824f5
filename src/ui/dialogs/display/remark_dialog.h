#pragma once
// The remark's property dialog: four texts on four tabs, each at its column
// and row, previewed live on the terminal display.
#include "ui/dialogs/property_dialog.h"

namespace kelvrin {

class RemarkDialog : public PropertyDialog {
 public:
  RemarkDialog(DialogHost& host, SharedState& state);

  PositionBox txtCol[4];
  PositionBox txtRow[4];
  OperandGroup item[4];

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
  void Preview(Context& ctx) override;
};

}  // namespace kelvrin
