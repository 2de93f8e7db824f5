/*
 * Each window is a PropertyFrame built from a parent widget and its instruction's dialog; only the
 * operation window keeps that dialog, in dialog_, and handles Qt change events itself.
 */
#pragma once
// The property windows of the loop, jump, compare-and-jump, operation and
// table-search instructions.
#include "ui/dialogs/flow/flow_dialogs.h"
#include "ui/dialogs/qt/property_frame.h"

namespace kelvrin::ui {

class frmFunctionLoop : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionLoop(QWidget* parent, LoopDialog& dialog);
};

class frmFunctionGoto : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionGoto(QWidget* parent, GotoDialog& dialog);
};

class frmFunctionIf : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionIf(QWidget* parent, IfDialog& dialog);
};

class frmFunctionFind : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionFind(QWidget* parent, FindDialog& dialog);
};

class frmFunctionOperation : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionOperation(QWidget* parent, OperationDialog& dialog);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // A reference taken in the constructor, so the dialog passed there must outlive this window.
  OperationDialog& dialog_;
};

}  // namespace kelvrin::ui
