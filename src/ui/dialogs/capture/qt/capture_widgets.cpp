/*
 * Builds the widgets of the capture dialog windows at fixed twip places and binds each one to a
 * field of the dialog object through the shared binders. The frame's constructor reads the
 * dialog's traits to choose the tabs and calls the prompt, destination, symbology and exception
 * builders. The prompt, destination and exception builders take each control's marking from bit
 * masks in the traits. The further-symbology window lays its rows in two fixed columns, and
 * QtOtherBarcodeView creates, refreshes, shows modally and deletes it, holding it in a QPointer.
 */
#include "ui/dialogs/capture/qt/capture_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "qt/box_routines.h"
#include "qt/qt_text.h"
#include "qt/twips.h"
#include "ui/dialogs/qt/control_binders.h"

namespace kelvrin::ui {

using capture::CaptureDialog;
using capture::Ctl;

namespace {

// Places within the tab control are given for the whole control; the pages
// start below the tab bar.
constexpr int kPageTop = 375;
constexpr int kPageLeft = 45;
// Positions lose the 45-twip left and 375-twip top offsets, and sizes are kept. For example,
// OnPage(255, 480, 975, 300) gives TwipsRect(210, 105, 975, 300).
QRect OnPage(int l, int t, int w, int h) { return TwipsRect(l - kPageLeft, t - kPageTop, w, h); }

template <typename W>
W* Make(QWidget* parent, const QString& name, const QRect& place) {
  // The parent owns the new widget through Qt's object tree.
  auto* w = new W(parent);
  w->setObjectName(name);
  w->setGeometry(place);
  return w;
}

QLabel* Caption(QWidget* parent, const char* name, int text, const QRect& place) {
  auto* l = Make<QLabel>(parent, QLatin1String(name), place);
  l->setText(UiText(text));
  return l;
}

// The marking of a control, as its dialog's traits say.
Marks MarksOf(const capture::CaptureDialogTraits& t, Ctl c) {
  // A flag is set only when the control's own bit is set in markOnFocus or in markOnKey.
  return {(t.markOnFocus & capture::Bit(c)) != 0, (t.markOnKey & capture::Bit(c)) != 0};
}

void BuildPrompt(frmCaptureDialog& w, CaptureDialog& d, QWidget* tab) {
  const auto& t = d.traits();
  // Only the spin buttons' object names depend on the dialog kind.
  const bool barcode = t.kind == capture::CaptureKind::Barcode;
  // The two short captions stand right-aligned against their boxes.
  Caption(tab, "lblCol", 71, OnPage(255, 480, 975, 300))->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* txtCol = Make<QLineEdit>(tab, QStringLiteral("txtCol"), OnPage(1275, 435, 315, 315));
  // The spin buttons' rectangle grows by two pixels upward, rightward and downward; its left edge
  // stays in place.
  auto* spnCol = Make<SpinButtons>(tab, barcode ? QStringLiteral("UpDownCol") : QStringLiteral("spnCol"),
                                   OnPage(1620, 480, 165, 225).adjusted(0, -2, 2, 2));
  Caption(tab, "lblRow", 72, OnPage(1800, 480, 510, 300))->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* txtRow = Make<QLineEdit>(tab, QStringLiteral("txtRow"), OnPage(2355, 435, 315, 315));
  auto* spnRow = Make<SpinButtons>(tab, barcode ? QStringLiteral("UpDownRow") : QStringLiteral("spnRow"),
                                   OnPage(2700, 480, 165, 225).adjusted(0, -2, 2, 2));
  Caption(tab, "lblLabel", 76, OnPage(255, 810, 990, 285));
  auto* txtLabel = Make<QLineEdit>(tab, QStringLiteral("txtLabel"), OnPage(1275, 765, 3210, 315));
  BindPositionBox(w, d, d.txtCol, txtCol, spnCol, MarksOf(t, Ctl::txtCol));
  BindPositionBox(w, d, d.txtRow, txtRow, spnRow, MarksOf(t, Ctl::txtRow));
  // The label box takes only the key marking from the traits; its focus marking keeps the default
  // of TextBoxRules.
  TextBoxRules rules;
  rules.markOnKey = MarksOf(t, Ctl::txtLabel).onKey;
  BindTextBox(w, d, d.txtLabel, txtLabel, rules);
}

// top is given in tab-control twips: 1095 places the frame below the prompt rows, and 375 places
// it at the page's top.
void BuildDestination(frmCaptureDialog& w, CaptureDialog& d, QWidget* tab, int top) {
  const auto& t = d.traits();
  auto* frm = Make<QFrame>(tab, QStringLiteral("frm"), OnPage(120, top, 4515, 1005));
  frm->setFrameShape(QFrame::StyledPanel);
  // Places inside the frame are relative to the frame, so they use TwipsRect rather than OnPage.
  auto* optTable = Make<QRadioButton>(frm, QStringLiteral("optTable"), TwipsRect(105, 240, 975, 315));
  optTable->setText(UiText(69));
  auto* cmbTable = Make<QComboBox>(frm, QStringLiteral("cmbTable"), TwipsRect(1155, 240, 1605, 315));
  auto* cmbField = Make<QComboBox>(frm, QStringLiteral("cmbField"), TwipsRect(2775, 240, 1605, 315));
  auto* optRegister = Make<QRadioButton>(frm, QStringLiteral("optRegister"), TwipsRect(105, 570, 975, 315));
  optRegister->setText(UiText(70));
  auto* cmbRegister = Make<QComboBox>(frm, QStringLiteral("cmbRegister"), TwipsRect(1155, 570, 1605, 315));
  // These are the option values, 1 and 2, whose focus must not mark the dialog; the same values
  // key the buttons in the group binding.
  std::vector<int> noFocusMark;
  if (!MarksOf(t, Ctl::optTable).onFocus) noFocusMark.push_back(1);
  if (!MarksOf(t, Ctl::optRegister).onFocus) noFocusMark.push_back(2);
  BindOptionGroup(w, d, d.destination, {{1, optTable}, {2, optRegister}}, noFocusMark);
  BindPositionList(w, d, d.cmbTable, cmbTable, MarksOf(t, Ctl::cmbTable));
  BindPositionList(w, d, d.cmbField, cmbField, MarksOf(t, Ctl::cmbField));
  BindPositionList(w, d, d.cmbRegister, cmbRegister, MarksOf(t, Ctl::cmbRegister));
}

void BuildException(frmCaptureDialog& w, CaptureDialog& d, QWidget* tab) {
  const auto& t = d.traits();
  auto* chkException = Make<QCheckBox>(tab, QStringLiteral("chkException"), OnPage(255, 480, 1200, 285));
  chkException->setText(UiText(79));
  auto* cmbException = Make<QComboBox>(tab, QStringLiteral("cmbException"), OnPage(1470, 435, 1110, 315));
  Caption(tab, "lblJump", 80, OnPage(255, 810, 1200, 285));
  auto* cmbJump = Make<QComboBox>(tab, QStringLiteral("cmbJump"), OnPage(1470, 765, 2400, 315));
  BindCheckBox(w, d, d.chkException, chkException, MarksOf(t, Ctl::chkException));
  BindCodedList(w, d, d.cmbException, cmbException, MarksOf(t, Ctl::cmbException));
  BindJumpCombo(w, d, d.cmbJump, cmbJump, MarksOf(t, Ctl::cmbJump));
}

void BuildSymbologies(frmCaptureDialog& w, capture::BarcodeLineDialog& d, QWidget* tab) {
  // Row i stands 330 twips below row i - 1. Its three length boxes are 432 twips wide and 450
  // apart, which leaves 18-twip gaps.
  for (int i = 0; i < capture::kMainRows; ++i) {
    auto* chk = Make<QCheckBox>(tab, ArrayName("chkCode", i), OnPage(255, 480 + 330 * i, 1500, 285));
    // The caption ids follow row order.
    chk->setText(UiText(309 + i));
    BindCheckBox(w, d, d.main[i].chkCode, chk);
    for (int k = 0; k < 3; ++k) {
      auto* box = Make<QLineEdit>(tab, QStringLiteral("txtLen%1(%2)").arg(k + 1).arg(i),
                                  OnPage(1815 + 450 * k, 435 + 330 * i, 432, 312));
      // These length boxes have no spin buttons, so nullptr is passed.
      BindPositionBox(w, d, d.main[i].txtLen[k], box, nullptr);
    }
    // Only the first kCheckRows rows get a check-digit box.
    if (i < capture::kCheckRows) {
      auto* check = Make<QCheckBox>(tab, ArrayName("chkCodeCheck", i), OnPage(3225, 480 + 330 * i, 1450, 285));
      check->setText(UiText(315));
      // The caption stands to the left of the box.
      check->setLayoutDirection(Qt::RightToLeft);
      BindCheckBox(w, d, d.chkCodeCheck[i], check);
    }
  }
  auto* cmdOther = Make<QPushButton>(tab, QStringLiteral("cmdOther"), OnPage(3270, 2085, 1395, 315));
  cmdOther->setText(UiText(316));
  // The connection ends when the window is destroyed; d is held by reference.
  QObject::connect(cmdOther, &QPushButton::clicked, &w, [&d] { d.cmdOther_Click(); });
}

}  // namespace

// A prompted dialog gets three tabs; an unprompted one gets only the destination frame on the
// first tab.
frmCaptureDialog::frmCaptureDialog(QWidget* parent, CaptureDialog& dialog)
    : PropertyFrame(parent, dialog.traits().windowCaption) {
  const capture::CaptureDialogTraits& t = dialog.traits();
  setObjectName(QLatin1String(t.windowName));
  SetTabSource(&dialog.tab);
  QWidget* tab0 = AddTab(UiText(t.tab0Caption));
  if (t.prompted) {
    BuildPrompt(*this, dialog, tab0);
    BuildDestination(*this, dialog, tab0, 1095);
    QWidget* tab1 = AddTab(UiText(90));
    // Without a length box, only a BarcodeLineDialog fills this tab, and any other dialog leaves
    // it empty.
    if (t.hasLength) {
      Caption(tab1, "lblLen", 77, OnPage(255, 480, 990, 285));
      auto* txtLen = Make<QLineEdit>(tab1, QStringLiteral("txtLen"), OnPage(1275, 435, 432, 312));
      BindPositionBox(*this, dialog, dialog.txtLen, txtLen, nullptr, MarksOf(t, Ctl::txtLen));
    } else if (auto* barcode = dynamic_cast<capture::BarcodeLineDialog*>(&dialog)) {
      BuildSymbologies(*this, *barcode, tab1);
    }
    BuildException(*this, dialog, AddTab(UiText(78)));
  } else {
    BuildDestination(*this, dialog, tab0, 375);
  }
}

// ================================================================ frmOtherBarcode

frmOtherBarcode::frmOtherBarcode(QWidget* parent, capture::BarcodeLineDialog& dialog)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmOtherBarcode"));
  QFont f = font();
  // The font is set before the children are made, so they inherit it.
  f.setPointSize(8);
  setFont(f);
  setFixedSize(TwipsSize(7605, 4860));
  setWindowTitle(UiText(317));
  auto* pnl = Make<QTabWidget>(this, QStringLiteral("pnlProperty"), TwipsRect(156, 156, 7272, 4200));
  auto* tab = new QWidget;
  pnl->addTab(tab, UiText(90));
  auto* ok = Make<QPushButton>(this, QStringLiteral("cmdOk"), TwipsRect(6225, 4440, 1200, 330));
  ok->setText(UiText(30));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Entry i is the caption of row i, which is bound to dialog.other[i].
  static const int kCaptions[capture::kOtherRows] = {318, 319, 320, 321, 322, 323, 335, 336, 337, 324, 325,
                                                     326, 327, 328, 329, 330, 331, 332, 333, 334, 394};
  // A modal dialog that holds values only: entering a control or a refused
  // key marks nothing; a change the user makes does.
  const Marks none{false, false};
  for (int i = 0; i < capture::kOtherRows; ++i) {
    // Rows 0 to 9 use the left column; later rows restart at the top of the right column.
    const int left = i < 10 ? 255 : 3780;
    const int line = i < 10 ? i : i - 10;
    // Each column's length boxes start 1890 twips right of its caption.
    const int lenLeft = i < 10 ? 2145 : 5670;
    auto* chk = Make<QCheckBox>(tab, ArrayName("chkCode", i), OnPage(left, 480 + 330 * line, 1850, 285));
    chk->setText(UiText(kCaptions[i]));
    // Passing no marks means entering a control marks nothing.
    BindCheckBox(*this, dialog, dialog.other[i].chkCode, chk, none);
    for (int k = 0; k < 3; ++k) {
      auto* box = Make<QLineEdit>(tab, QStringLiteral("txtLen%1(%2)").arg(k + 1).arg(i),
                                  OnPage(lenLeft + 450 * k, 435 + 330 * line, 432, 312));
      BindPositionBox(*this, dialog, dialog.other[i].txtLen[k], box, nullptr, none);
    }
  }
}

QtOtherBarcodeView::~QtOtherBarcodeView() { Unload(); }

// A second Load keeps the existing window.
void QtOtherBarcodeView::Load() {
  if (widget_) return;
  widget_ = new frmOtherBarcode(parent_, dialog_);
  // The window is refreshed before centering, so its first sight shows the dialog's values.
  widget_->Refresh();
  CenterForm(widget_);
}

void QtOtherBarcodeView::Refresh() {
  if (widget_) widget_->Refresh();
}

void QtOtherBarcodeView::ShowModal() {
  // Without a loaded window nothing is shown; otherwise the window is refreshed and exec blocks
  // until it closes.
  if (!widget_) return;
  widget_->Refresh();
  widget_->exec();
}

void QtOtherBarcodeView::Unload() {
  if (!widget_) return;
  frmOtherBarcode* w = widget_;
  // The pointer is cleared before the delete, so IsLoaded is already false while the window is
  // destroyed.
  widget_.clear();
  delete w;
}

}  // namespace kelvrin::ui
