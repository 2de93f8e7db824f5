/*
 * Builds the Qt windows for the message, beep and menu property dialogs. Each window is a
 * PropertyFrame. Its constructor hands the dialog's tab field to SetTabSource, then adds tab pages
 * and places widgets on them in twips. Each widget is then bound to the dialog field of the same
 * name, so the dialog object holds the values and rules and the widgets only show and edit them.
 * Repeated tabs get indexed object names from ArrayName and bind the array element with the same
 * index.
 */
#include "ui/dialogs/display/qt/display_dialog_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "model/texts.h"
#include "qt/qt_text.h"
#include "ui/dialogs/qt/control_binders.h"
#include "ui/dialogs/qt/operand_widgets.h"

namespace kelvrin::ui {

namespace {

// Creates a W as a child of parent, which under Qt's parent-child rule owns and later deletes it.
// It also sets the object name and places the widget in twips through PlaceTwips.
template <typename W>
W* Make(QWidget* parent, const QString& name, double left, double top, double width, double height) {
  auto* w = new W(parent);
  w->setObjectName(name);
  PlaceTwips(w, left, top, width, height);
  return w;
}

// Labels are never bound to the dialog, so callers here discard the returned pointer.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                  double width, double height) {
  auto* l = Make<QLabel>(parent, name, left, top, width, height);
  l->setText(caption);
  return l;
}

}  // namespace

// One tab per element of the dialog's three-element item array, captioned with the number i + 1.
// Each tab holds one group box that BuildItemWidgets fills for item[i], with the last argument
// true where the remark window passes false.
frmFunctionMessage::frmFunctionMessage(QWidget* parent, MessageDialog& dialog)
    : PropertyFrame(parent, Text::TypeMessage) {
  setObjectName(QStringLiteral("frmFunctionMessage"));
  SetTabSource(&dialog.tab);
  for (int i = 0; i < 3; ++i) {
    QWidget* page = AddTab(UiText(Text::MessageLineTab) + QString::number(i + 1));
    auto* frm = Make<QGroupBox>(page, ArrayName("frm", i), 120, 375, 4515, 1320);
    BuildItemWidgets(*this, dialog, dialog.item[i], frm, i, true);
  }
}

// One tab with three label and combo rows whose tops step down by 315 twips (480, 795, 1110). Each
// combo is bound as a coded list to the dialog field of the same name.
frmFunctionBeep::frmFunctionBeep(QWidget* parent, BeepDialog& dialog)
    : PropertyFrame(parent, Text::TypeBeep) {
  setObjectName(QStringLiteral("frmFunctionBeep"));
  SetTabSource(&dialog.tab);
  QWidget* page = AddTab(UiText(Text::SoundTab));
  MakeLabel(page, QStringLiteral("lblIntensity"), UiText(Text::Volume), 255, 480, 990, 285);
  auto* cmbIntensity = Make<QComboBox>(page, QStringLiteral("cmbIntensity"), 1275, 435, 1800, 315);
  MakeLabel(page, QStringLiteral("lblNote"), UiText(Text::Pitch), 255, 795, 990, 285);
  auto* cmbNote = Make<QComboBox>(page, QStringLiteral("cmbNote"), 1275, 750, 1800, 315);
  MakeLabel(page, QStringLiteral("lblPeriod"), UiText(Text::Duration), 255, 1110, 990, 285);
  auto* cmbPeriod = Make<QComboBox>(page, QStringLiteral("cmbPeriod"), 1275, 1065, 1800, 315);
  BindCodedList(*this, dialog, dialog.cmbIntensity, cmbIntensity);
  BindCodedList(*this, dialog, dialog.cmbNote, cmbNote);
  BindCodedList(*this, dialog, dialog.cmbPeriod, cmbPeriod);
}

// Four tabs, one per menu choice. Each tab's widgets bind to index i of the dialog's arrays, so
// the count here must not exceed those arrays.
frmFunctionMenu::frmFunctionMenu(QWidget* parent, MenuDialog& dialog)
    : PropertyFrame(parent, Text::TypeMenu) {
  setObjectName(QStringLiteral("frmFunctionMenu"));
  SetTabSource(&dialog.tab);
  for (int i = 0; i < 4; ++i) {
    QWidget* page = AddTab(UiText(Text::MenuChoiceTab) + QString::number(i + 1));
    auto* chkKey = Make<QCheckBox>(page, ArrayName("chkKey", i), 120, 90, 2400, 285);
    chkKey->setText(UiText(Text::MenuChoiceKey));
    MakeLabel(page, ArrayName("lblCol", i), UiText(Text::Column), 120, 480, 720, 285);
    auto* txtCol = Make<QLineEdit>(page, ArrayName("txtCol", i), 855, 435, 525, 315);
    auto* spnCol = Make<SpinButtons>(page, ArrayName("spnCol", i), 1380, 435, 255, 315);
    MakeLabel(page, ArrayName("lblRow", i), UiText(Text::Row), 2040, 480, 720, 285);
    auto* txtRow = Make<QLineEdit>(page, ArrayName("txtRow", i), 2775, 435, 525, 315);
    auto* spnRow = Make<SpinButtons>(page, ArrayName("spnRow", i), 3300, 435, 255, 315);
    auto* txtKey = Make<QLineEdit>(page, ArrayName("txtKey", i), 120, 855, 420, 315);
    // The key box is centred.
    txtKey->setAlignment(Qt::AlignCenter);
    MakeLabel(page, ArrayName("lbl", i), QStringLiteral("-"), 585, 885, 150, 285);
    auto* txtLabel = Make<QLineEdit>(page, ArrayName("txtLabel", i), 765, 855, 3870, 315);
    MakeLabel(page, ArrayName("lblJump", i), UiText(Text::GoTo), 120, 1290, 720, 285);
    auto* cmbJump = Make<QComboBox>(page, ArrayName("cmbJump", i), 855, 1245, 3780, 315);

    BindCheckBox(*this, dialog, dialog.chkKey[i], chkKey);
    BindPositionBox(*this, dialog, dialog.txtCol[i], txtCol, spnCol);
    BindPositionBox(*this, dialog, dialog.txtRow[i], txtRow, spnRow);
    // The lambda captures i by value, so tab 2 (i = 1) always asks KeyMayLeave(1) even after the
    // loop moves on. It captures dialog by reference, so the dialog must outlive this window.
    TextBoxRules keyRules;
    keyRules.mayLeave = [&dialog, i] { return dialog.KeyMayLeave(i); };
    BindTextBox(*this, dialog, dialog.txtKey[i], txtKey, keyRules);
    BindTextBox(*this, dialog, dialog.txtLabel[i], txtLabel);
    BindJumpCombo(*this, dialog, dialog.cmbJump[i], cmbJump);
  }
}

}  // namespace kelvrin::ui
