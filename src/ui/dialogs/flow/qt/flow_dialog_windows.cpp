/*
 * Builds the Qt windows for the loop, jump, compare, search and operation dialogs. Each
 * constructor hands the dialog's tab field to SetTabSource, adds its tab pages and places widgets
 * in twips. It then binds each widget to the dialog field of the same name. The operation window
 * does more. It adds refreshers that push the dialog's enabling into widgets, and binds each
 * operand-2 button to its flag. When it loses activation it calls the dialog's WindowDeactivate
 * and then refreshes.
 */
#include "ui/dialogs/flow/qt/flow_dialog_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "model/texts.h"
#include "qt/qt_text.h"
#include "ui/dialogs/qt/control_binders.h"
#include "ui/dialogs/qt/operand_widgets.h"

namespace kelvrin::ui {

namespace {

// Creates a W owned by parent under Qt's parent-child rule, names it, and places it in twips.
template <typename W>
W* Make(QWidget* parent, const QString& name, double left, double top, double width, double height) {
  auto* w = new W(parent);
  w->setObjectName(name);
  PlaceTwips(w, left, top, width, height);
  return w;
}

// Labels here are all 285 twips high, with the caption taken from a Text id.
QLabel* Label(QWidget* parent, const char* name, int text, double left, double top, double width) {
  auto* l = Make<QLabel>(parent, QLatin1String(name), left, top, width, 285);
  l->setText(UiText(text));
  return l;
}

// Radio buttons here are all 315 twips high.
QRadioButton* Option(QWidget* parent, const char* name, int text, double left, double top, double width) {
  auto* b = Make<QRadioButton>(parent, QLatin1String(name), left, top, width, 315);
  b->setText(UiText(text));
  return b;
}

// Every frame spans the same left edge (120) and width (4515); the caller chooses only the top and
// height.
QGroupBox* Frame(QWidget* page, const QString& name, double top, double height) {
  return Make<QGroupBox>(page, name, 120, top, 4515, height);
}

// Two labelled jump combos in a frame.
void JumpPair(PropertyFrame& frame, PropertyDialog& dialog, QWidget* box, const char* lbl1, int text1,
              const char* cmb1, JumpCombo& combo1, const char* lbl2, int text2, const char* cmb2,
              JumpCombo& combo2) {
  // The second row sits 390 twips below the first.
  Label(box, lbl1, text1, 105, 255, 1650);
  BindJumpCombo(frame, dialog, combo1, Make<QComboBox>(box, QLatin1String(cmb1), 1800, 210, 2580, 315));
  Label(box, lbl2, text2, 105, 645, 1650);
  BindJumpCombo(frame, dialog, combo2, Make<QComboBox>(box, QLatin1String(cmb2), 1800, 600, 2580, 315));
}

}  // namespace

frmFunctionLoop::frmFunctionLoop(QWidget* parent, LoopDialog& dialog)
    : PropertyFrame(parent, Text::TypeLoop) {
  setObjectName(QStringLiteral("frmFunctionLoop"));
  SetTabSource(&dialog.tab);
  QWidget* page = AddTab(UiText(Text::LoopTab));
  Label(page, "lblJump", Text::GoTo, 120, 195, 900);
  BindJumpCombo(*this, dialog, dialog.cmbJump, Make<QComboBox>(page, QStringLiteral("cmbJump"), 1080, 150, 3555, 315));
  auto* frm = Frame(page, QStringLiteral("frm"), 585, 1260);
  frm->setTitle(UiText(Text::LoopNextRecordOf));
  for (int i = 0; i < 3; ++i) {
    // Rows at 300, 615 and 930 twips. Each combo sits 15 twips higher than its check box.
    auto* chk = Make<QCheckBox>(frm, ArrayName("chkTable", i), 150, 300 + i * 315.0, 1300, 285);
    chk->setText(UiText(Text::OperandTable));
    auto* cmb = Make<QComboBox>(frm, ArrayName("cmbTable", i), 1500, 285 + i * 315.0, 2850, 300);
    BindCheckBox(*this, dialog, dialog.chkTable[i], chk);
    BindPositionList(*this, dialog, dialog.cmbTable[i], cmb);
  }
}

frmFunctionGoto::frmFunctionGoto(QWidget* parent, GotoDialog& dialog)
    : PropertyFrame(parent, Text::TypeJump) {
  setObjectName(QStringLiteral("frmFunctionGoto"));
  SetTabSource(&dialog.tab);
  QWidget* page = AddTab(UiText(Text::JumpTargets));
  Label(page, "lblJump", Text::GoTo, 240, 555, 900);
  BindJumpCombo(*this, dialog, dialog.cmbJump, Make<QComboBox>(page, QStringLiteral("cmbJump"), 1200, 510, 3300, 315));
}

// Four tabs: operand 1, comparison, operand 2 and jump targets. Each operand's kind list matches
// the kinds its OperandGroup was declared with.
frmFunctionIf::frmFunctionIf(QWidget* parent, IfDialog& dialog)
    : PropertyFrame(parent, Text::TypeCompare) {
  setObjectName(QStringLiteral("frmFunctionIf"));
  SetTabSource(&dialog.tab);
  QWidget* tab0 = AddTab(UiText(Text::Operand1));
  QWidget* tab1 = AddTab(UiText(Text::Comparison));
  QWidget* tab2 = AddTab(UiText(Text::Operand2));
  QWidget* tab3 = AddTab(UiText(Text::JumpTargets));
  BuildOperandWidgets(*this, dialog, dialog.operand1, Frame(tab0, ArrayName("frm", 0), 90, 1560), 0, false,
                      {0, 1, 2, 3});
  QGroupBox* frm1 = Frame(tab1, ArrayName("frm", 1), 90, 1000);
  auto* optNumber = Option(frm1, "optNumber", Text::KindNumeric, 105, 240, 1500);
  BindCodedList(*this, dialog, dialog.cmbNumber, Make<QComboBox>(frm1, QStringLiteral("cmbNumber"), 1650, 240, 2730, 315));
  auto* optString = Option(frm1, "optString", Text::KindText, 105, 600, 1500);
  BindCodedList(*this, dialog, dialog.cmbString, Make<QComboBox>(frm1, QStringLiteral("cmbString"), 1650, 600, 2730, 315));
  // The radio buttons map to kinds 0 and 1, which the dialog's constructor links to the two
  // combos.
  BindOptionGroup(*this, dialog, dialog.compare, {{0, optNumber}, {1, optString}});
  BuildOperandWidgets(*this, dialog, dialog.operand2, Frame(tab2, ArrayName("frm", 2), 90, 1560), 1, false,
                      {0, 1, 2});
  JumpPair(*this, dialog, Frame(tab3, ArrayName("frm", 3), 90, 1100), "lblTrue", Text::IfTrueGoTo,
           "cmbTrue", dialog.cmbTrue, "lblFalse", Text::IfFalseGoTo, "cmbFalse", dialog.cmbFalse);
}

// The search value's widgets are built by hand instead of through BuildOperandWidgets. They are
// bound to the source group with kinds 0 (constant), 1 (table) and 2 (register).
frmFunctionFind::frmFunctionFind(QWidget* parent, FindDialog& dialog)
    : PropertyFrame(parent, Text::TypeSearch) {
  setObjectName(QStringLiteral("frmFunctionFind"));
  SetTabSource(&dialog.tab);
  QWidget* tab0 = AddTab(UiText(Text::ValueToFind));
  QWidget* tab1 = AddTab(UiText(Text::SearchMethod));
  QWidget* tab2 = AddTab(UiText(Text::JumpTargets));
  QGroupBox* frm0 = Frame(tab0, ArrayName("frm", 0), 90, 1300);
  // As the other operands: the inputs start clear of "Constant".
  auto* optCustom = Option(frm0, "optCustom", Text::OperandConstant, 105, 210, 1230);
  auto* txtLabel = Make<QLineEdit>(frm0, QStringLiteral("txtLabel"), 1350, 210, 3030, 315);
  auto* optTable = Option(frm0, "optTable", Text::OperandTable, 105, 540, 1230);
  auto* cmbTable = Make<QComboBox>(frm0, QStringLiteral("cmbTable"), 1350, 540, 1440, 315);
  auto* cmbField = Make<QComboBox>(frm0, QStringLiteral("cmbField"), 2805, 540, 1575, 315);
  auto* optRegister = Option(frm0, "optRegister", Text::OperandRegister, 105, 870, 1230);
  auto* cmbRegister = Make<QComboBox>(frm0, QStringLiteral("cmbRegister"), 1350, 870, 1440, 315);
  BindTextBox(*this, dialog, dialog.source.txtLabel, txtLabel);
  BindPositionList(*this, dialog, dialog.source.cmbTable, cmbTable);
  BindPositionList(*this, dialog, dialog.source.cmbField, cmbField);
  BindPositionList(*this, dialog, dialog.source.cmbRegister, cmbRegister);
  BindOptionGroup(*this, dialog, dialog.source.kind, {{0, optCustom}, {1, optTable}, {2, optRegister}});

  QGroupBox* frm4 = Frame(tab1, QStringLiteral("frmFncIf(4)"), 60, 900);
  auto* optSequential = Option(frm4, "optSequential", Text::SequentialSearch, 105, 210, 2000);
  BindCodedList(*this, dialog, dialog.cmbSequential,
                Make<QComboBox>(frm4, QStringLiteral("cmbSequential"), 2150, 210, 2230, 315));
  auto* optBinary = Option(frm4, "optBinary", Text::BinarySearch, 105, 540, 2000);
  BindCodedList(*this, dialog, dialog.cmbBinary, Make<QComboBox>(frm4, QStringLiteral("cmbBinary"), 2150, 540, 2230, 315));
  BindOptionGroup(*this, dialog, dialog.search, {{0, optSequential}, {1, optBinary}});
  // The start buttons stand on the tab itself: a group of their own.
  // Side by side, each as wide as its caption needs.
  auto* startBox = Make<QWidget>(tab1, QStringLiteral("start"), 60, 1000, 4980, 330);
  auto* optFirstRecord = Option(startBox, "optFirstRecord", Text::FromFirstRecord, 0, 0, 2200);
  auto* optCurrentRecord =
      Option(startBox, "optCurrentRecord", Text::FromCurrentRecord, 2250, 0, 2265);
  // Resizes the first button to its size hint. The second is then placed 8 pixels past the first's
  // width, which replaces its twips position.
  optFirstRecord->resize(optFirstRecord->sizeHint().width(), optFirstRecord->height());
  optCurrentRecord->setGeometry(optFirstRecord->width() + 8, 0, optCurrentRecord->sizeHint().width(),
                                optCurrentRecord->height());
  BindOptionGroup(*this, dialog, dialog.begin, {{0, optFirstRecord}, {1, optCurrentRecord}});
  // The current-record button's enabling follows the flag that the dialog's OptionRule sets.
  BindEnabled(*this, optCurrentRecord, &dialog.optCurrentRecordEnabled);
  Label(tab1, "lblInTable", Text::SearchIn, 120, 1425, 1000);
  auto* cmbInTable = Make<QComboBox>(tab1, QStringLiteral("cmbInTable"), 1275, 1380, 1605, 315);
  auto* cmbInField = Make<QComboBox>(tab1, QStringLiteral("cmbInField"), 2955, 1380, 1605, 315);
  BindPositionList(*this, dialog, dialog.cmbInTable, cmbInTable);
  BindPositionList(*this, dialog, dialog.cmbInField, cmbInField);

  JumpPair(*this, dialog, Frame(tab2, ArrayName("frm", 2), 90, 1100), "lblFound", Text::IfFoundGoTo,
           "cmbFound", dialog.cmbFound, "lblUnfound", Text::IfNotFoundGoTo, "cmbUnfound",
           dialog.cmbUnfound);
}

// The dialog is kept in dialog_ because changeEvent needs it.
frmFunctionOperation::frmFunctionOperation(QWidget* parent, OperationDialog& dialog)
    : PropertyFrame(parent, Text::TypeOperation), dialog_(dialog) {
  setObjectName(QStringLiteral("frmFunctionOperation"));
  SetTabSource(&dialog.tab);
  QWidget* tab0 = AddTab(UiText(Text::Result));
  QWidget* tab1 = AddTab(UiText(Text::Operand1));
  QWidget* tab2 = AddTab(UiText(Text::OperationHeading));
  QWidget* tab3 = AddTab(UiText(Text::Operand2));
  BuildOperandWidgets(*this, dialog, dialog.result, Frame(tab0, ArrayName("frm", 0), 90, 1250), 0, false,
                      {1, 2, 3});
  BuildOperandWidgets(*this, dialog, dialog.operand1, Frame(tab1, ArrayName("frm", 1), 30, 1530), 1, false,
                      {0, 1, 2, 3});
  // The sub-string row below the frame, in two lines so that no caption
  // is cut.
  auto* chkFirstPos = Make<QCheckBox>(tab1, QStringLiteral("chkFirstPos"), 120, 1575, 2000, 315);
  chkFirstPos->setText(UiText(Text::SubString));
  BindCheckBox(*this, dialog, dialog.chkFirstPos, chkFirstPos);
  Label(tab1, "lblFirstPos", Text::FromPosition, 420, 1950, 1350);
  auto* txtFirstPos = Make<QLineEdit>(tab1, QStringLiteral("txtFirstPos"), 1785, 1905, 450, 315);
  auto* spnFirstPos = Make<SpinButtons>(tab1, QStringLiteral("spnFirstPos"), 2235, 1905, 240, 315);
  Label(tab1, "lblLastPos", Text::ToPosition, 2640, 1950, 1250);
  auto* txtLastPos = Make<QLineEdit>(tab1, QStringLiteral("txtLastPos"), 3900, 1905, 450, 315);
  auto* spnLastPos = Make<SpinButtons>(tab1, QStringLiteral("spnLastPos"), 4350, 1905, 240, 315);
  BindPositionBox(*this, dialog, dialog.txtFirstPos, txtFirstPos, spnFirstPos);
  BindPositionBox(*this, dialog, dialog.txtLastPos, txtLastPos, spnLastPos);
  // The check box's enabling follows the dialog's chkFirstPos.enabled, which AllowBox and
  // RefuseBox set.
  AddRefresher([chkFirstPos, &dialog] { chkFirstPos->setEnabled(dialog.chkFirstPos.enabled); });

  QGroupBox* frm2 = Frame(tab2, ArrayName("frm", 2), 90, 1250);
  auto* optNumber = Option(frm2, "optNumber", Text::KindNumeric, 105, 210, 1500);
  BindCodedList(*this, dialog, dialog.cmbNumber, Make<QComboBox>(frm2, QStringLiteral("cmbNumber"), 1650, 210, 2730, 315));
  auto* optString = Option(frm2, "optString", Text::KindText, 105, 570, 1500);
  BindCodedList(*this, dialog, dialog.cmbString, Make<QComboBox>(frm2, QStringLiteral("cmbString"), 1650, 570, 2730, 315));
  auto* optNone = Option(frm2, "optNone", Text::NoOperation, 105, 930, 2500);
  BindOptionGroup(*this, dialog, dialog.operation, {{0, optNumber}, {1, optString}, {2, optNone}});

  const auto buttons = BuildOperandWidgets(*this, dialog, dialog.operand2, Frame(tab3, ArrayName("frm", 3), 90, 1560),
                                           2, false, {0, 1, 2, 3});
  // The returned buttons are indexed by kind. Null entries are skipped, and each button present
  // follows the operand2Button flag with its index.
  for (int k = 0; k < 4; ++k)
    if (buttons[k]) BindEnabled(*this, buttons[k], &dialog.operand2Button[k]);
  // Tab index 3 is operand 2's tab. It follows tab3Enabled, which the operation rule sets.
  AddRefresher([this, &dialog] { pnlProperty()->setTabEnabled(3, dialog.tab3Enabled); });
}

void frmFunctionOperation::changeEvent(QEvent* event) {
  PropertyFrame::changeEvent(event);
  // After the base handling, losing activation lets the dialog exchange out-of-order positions.
  // Refresh then pushes the result into the widgets.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    dialog_.WindowDeactivate();
    Refresh();
  }
}

}  // namespace kelvrin::ui
