/*
 * Each window binds its widgets to a dialog passed by reference. The menu window's key rule
 * captures that dialog by reference, so the dialog must outlive the window.
 */
#pragma once
// The property windows of the message, beep and menu instructions.
#include "ui/dialogs/display/beep_dialog.h"
#include "ui/dialogs/display/menu_dialog.h"
#include "ui/dialogs/display/message_dialog.h"
#include "ui/dialogs/qt/property_frame.h"

namespace kelvrin::ui {

class frmFunctionMessage : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionMessage(QWidget* parent, MessageDialog& dialog);
};

class frmFunctionBeep : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionBeep(QWidget* parent, BeepDialog& dialog);
};

class frmFunctionMenu : public PropertyFrame {
  Q_OBJECT
 public:
  frmFunctionMenu(QWidget* parent, MenuDialog& dialog);
};

}  // namespace kelvrin::ui
