#pragma once
// The options dialog of the printout: which parts to print, and whether
// the lines show their properties.
#include <QDialog>

#include "ui/editor/program_printout.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace kelvrin::ui {

class frmPrint : public QDialog {
 public:
  explicit frmPrint(QWidget* parent = nullptr);
  // What was chosen; cancel unless OK was pressed.
  PrintChoice Choice() const;
  bool bCancel = true;

 private:
  void FunctionsClicked();
  QGroupBox* frmObject_;
  QCheckBox* chkOptions_;
  QCheckBox* chkTables_;
  QCheckBox* chkRegisters_;
  QCheckBox* chkFunctions_;
  QGroupBox* frmFunctionsInclude_;
  QRadioButton* optFunctionsNone_;
  QRadioButton* optFunctionsProperties_;
};

}  // namespace kelvrin::ui
