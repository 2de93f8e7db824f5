#pragma once
// The remark's property window: four tabs of a column, a row and one text.
#include "ui/dialogs/display/remark_dialog.h"
#include "ui/dialogs/qt/property_frame.h"

namespace kelvrin::ui {

class frmFunctionRemark : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionRemark(QWidget* parent, RemarkDialog& dialog);
};

}  // namespace kelvrin::ui
