/*
 * Builds the widgets of the capture dialog windows from twip positions and ties each one to a
 * field of the dialog object through the shared binders, so the widgets keep no values of their
 * own. The frame's constructor reads the dialog's traits to choose the tabs, then calls the
 * prompt, destination, symbology and exception builders. The prompt, destination and exception
 * builders take each control's marking from bit masks in the traits. Where a caption drawn in the
 * current font is wider than its twips allow, the code measures the captions and moves later
 * columns right. QtOtherBarcodeView creates, refreshes, shows modally and deletes the
 * further-symbology window, holding it in a QPointer.
 */
#include "ui/dialogs/capture/qt/capture_dialog_windows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QFontMetrics>
#include <algorithm>
#include <QTabWidget>
#include <QWheelEvent>

#include "model/texts.h"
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
// Only positions lose the page offsets; sizes are kept. For example, OnPage(1275, 435, 315, 315)
// becomes TwipsRect(1230, 60, 315, 315).
QRect OnPage(int l, int t, int w, int h) { return TwipsRect(l - kPageLeft, t - kPageTop, w, h); }

template <typename W>
W* Make(QWidget* parent, const QString& name, const QRect& place) {
  // The parent owns the widget through Qt's object tree, so callers keep the pointer only to bind
  // or place it. An empty QRect, as the symbology builders pass, leaves the placing until widths
  // have been measured.
  auto* w = new W(parent);
  w->setObjectName(name);
  w->setGeometry(place);
  return w;
}

// Returns the label so that callers can chain an alignment onto it.
QLabel* Caption(QWidget* parent, const char* name, int text, const QRect& place) {
  auto* l = Make<QLabel>(parent, QLatin1String(name), place);
  l->setText(UiText(text));
  return l;
}

// The marking of a control, as its dialog's traits say.
Marks MarksOf(const capture::CaptureDialogTraits& t, Ctl c) {
  // Each dialog kind keeps one bit per control in markOnFocus and one in markOnKey. A flag is set
  // only when that control's own bit is set in its mask.
  return {(t.markOnFocus & capture::Bit(c)) != 0, (t.markOnKey & capture::Bit(c)) != 0};
}

void BuildPrompt(frmCaptureDialog& w, CaptureDialog& d, QWidget* tab) {
  const auto& t = d.traits();
  // Only the spin buttons' object names depend on the dialog kind; places and bindings are the
  // same for every kind.
  const bool barcode = t.kind == capture::CaptureKind::Barcode;
  // The two short captions stand right-aligned against their boxes.
  Caption(tab, "lblCol", Text::Column, OnPage(255, 480, 975, 300))
      ->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* txtCol = Make<QLineEdit>(tab, QStringLiteral("txtCol"), OnPage(1275, 435, 315, 315));
  // adjusted(0, -2, 2, 2) grows the spin buttons' rectangle by two pixels upward, rightward and
  // downward, so the left edge stays against the box.
  auto* spnCol = Make<SpinButtons>(tab, barcode ? QStringLiteral("UpDownCol") : QStringLiteral("spnCol"),
                                   OnPage(1620, 480, 165, 225).adjusted(0, -2, 2, 2));
  Caption(tab, "lblRow", Text::Row, OnPage(1800, 480, 510, 285))
      ->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* txtRow = Make<QLineEdit>(tab, QStringLiteral("txtRow"), OnPage(2355, 435, 315, 315));
  auto* spnRow = Make<SpinButtons>(tab, barcode ? QStringLiteral("UpDownRow") : QStringLiteral("spnRow"),
                                   OnPage(2700, 480, 165, 225).adjusted(0, -2, 2, 2));
  Caption(tab, "lblLabel", Text::Prompt, OnPage(255, 810, 990, 285));
  auto* txtLabel = Make<QLineEdit>(tab, QStringLiteral("txtLabel"), OnPage(1275, 765, 3210, 315));
  // Each position box shares one binder with its spin buttons, which step the same dialog field.
  BindPositionBox(w, d, d.txtCol, txtCol, spnCol, MarksOf(t, Ctl::txtCol));
  BindPositionBox(w, d, d.txtRow, txtRow, spnRow, MarksOf(t, Ctl::txtRow));
  // The label box takes only the key marking from the traits; its focus marking keeps the default
  // of TextBoxRules.
  TextBoxRules rules;
  rules.markOnKey = MarksOf(t, Ctl::txtLabel).onKey;
  BindTextBox(w, d, d.txtLabel, txtLabel, rules);
}

// top is given in tab-control twips. A value of 1095 puts the frame below the prompt rows, while
// 375, equal to kPageTop, puts it at the page's top edge.
void BuildDestination(frmCaptureDialog& w, CaptureDialog& d, QWidget* tab, int top) {
  const auto& t = d.traits();
  auto* frm = Make<QFrame>(tab, QStringLiteral("frm"), OnPage(120, top, 4515, 1005));
  frm->setFrameShape(QFrame::StyledPanel);
  // The options are wider than their twips, for "Register"; the lists
  // keep their right edges.
  auto* optTable = Make<QRadioButton>(frm, QStringLiteral("optTable"), TwipsRect(105, 240, 1110, 315));
  optTable->setText(UiText(Text::OperandTable));
  auto* cmbTable = Make<QComboBox>(frm, QStringLiteral("cmbTable"), TwipsRect(1260, 240, 1500, 315));
  auto* cmbField = Make<QComboBox>(frm, QStringLiteral("cmbField"), TwipsRect(2790, 240, 1590, 315));
  auto* optRegister = Make<QRadioButton>(frm, QStringLiteral("optRegister"), TwipsRect(105, 570, 1110, 315));
  optRegister->setText(UiText(Text::OperandRegister));
  auto* cmbRegister = Make<QComboBox>(frm, QStringLiteral("cmbRegister"), TwipsRect(1260, 570, 1500, 315));
  // The list holds the option values (1 for the table, 2 for the register) whose focus must not
  // mark the dialog. The same values key the group's buttons in the next call.
  std::vector<int> noFocusMark;
  if (!MarksOf(t, Ctl::optTable).onFocus) noFocusMark.push_back(1);
  if (!MarksOf(t, Ctl::optRegister).onFocus) noFocusMark.push_back(2);
  BindOptionGroup(w, d, d.destination, {{1, optTable}, {2, optRegister}}, noFocusMark);
  // Each list is bound on its own, so only its own bits decide its marking.
  BindPositionList(w, d, d.cmbTable, cmbTable, MarksOf(t, Ctl::cmbTable));
  BindPositionList(w, d, d.cmbField, cmbField, MarksOf(t, Ctl::cmbField));
  BindPositionList(w, d, d.cmbRegister, cmbRegister, MarksOf(t, Ctl::cmbRegister));
}

// The arrow keys and the wheel on the closed exception-key list step to the
// next key the terminal model takes (the dialog decides which); the open
// list is the combo's own.
class ExceptionKeySteps : public QObject {
 public:
  // As a child of the combo, the filter is deleted with the combo, and it watches only that combo.
  ExceptionKeySteps(QComboBox* combo, CaptureDialog& dialog) : QObject(combo), combo_(combo), dialog_(dialog) {
    combo->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false passes the event on unchanged. Only key presses and wheel turns on the
    // watched combo are considered.
    if (watched != combo_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::Wheel))
      return false;
    // While the popup list is open, its view keeps its usual key and wheel behaviour.
    if (combo_->view()->isVisible()) return false;
    int delta = 0;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Key combinations with Ctrl or Alt reach the combo untouched.
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
      // The page keys step by one, like the arrows; any other key reaches the combo as usual.
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp: delta = -1; break;
        case Qt::Key_Down:
        case Qt::Key_PageDown: delta = 1; break;
        default: return false;
      }
    } else {
      // A wheel turned away from the user gives a positive y and a step of -1, as the Up key does.
      // A purely horizontal turn has y 0 and is passed on.
      const int y = static_cast<QWheelEvent*>(event)->angleDelta().y();
      if (y == 0) return false;
      delta = y > 0 ? -1 : 1;
    }
    // The dialog picks the next accepted key. Consuming the event stops the combo from also moving
    // its current index.
    dialog_.StepExceptionKey(delta);
    event->accept();
    return true;
  }

 private:
  QComboBox* combo_;
  CaptureDialog& dialog_;
};

void BuildException(frmCaptureDialog& w, CaptureDialog& d, QWidget* tab) {
  const auto& t = d.traits();
  // The lists stand right of "Exception key", further than their twips.
  auto* chkException = Make<QCheckBox>(tab, QStringLiteral("chkException"), OnPage(255, 480, 1650, 285));
  chkException->setText(UiText(Text::ExceptionKey));
  auto* cmbException = Make<QComboBox>(tab, QStringLiteral("cmbException"), OnPage(1950, 435, 1110, 315));
  Caption(tab, "lblJump", Text::ExceptionJumpTo, OnPage(255, 810, 1650, 285));
  auto* cmbJump = Make<QComboBox>(tab, QStringLiteral("cmbJump"), OnPage(1950, 765, 2400, 315));
  BindCheckBox(w, d, d.chkException, chkException, MarksOf(t, Ctl::chkException));
  BindCodedList(w, d, d.cmbException, cmbException, MarksOf(t, Ctl::cmbException));
  // This filter is installed after BindCodedList, so Qt activates it before any filter the binder
  // put on the same combo.
  new ExceptionKeySteps(cmbException, d);
  BindJumpCombo(w, d, d.cmbJump, cmbJump, MarksOf(t, Ctl::cmbJump));
}

// The width a check box's caption needs, with its mark.
int CaptionWidth(QAbstractButton* b) { return b->sizeHint().width(); }
// This is the caption's advance in the button's font plus the style's button margin on each side,
// and it is the least width the button is given below.
int ButtonWidth(QPushButton* b) {
  return QFontMetrics(b->font()).horizontalAdvance(b->text()) +
         2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
}

// Length boxes of two digits, side by side.
constexpr int kLengthWidth = 24;
// Both values are pixels, not twips: three boxes and two gaps take 3 * 24 + 2 * 2 = 76 pixels.
constexpr int kLengthGap = 2;

void BuildSymbologies(frmCaptureDialog& w, capture::BarcodeLineDialog& d, QWidget* tab) {
  // The columns follow the captions' widths in the font shown, so that no
  // caption is cut: row captions, three length boxes, the check digits, and
  // the button in the last row's check-digit place.
  std::array<QCheckBox*, capture::kMainRows> rows{};
  // Only the first kCheckRows rows get a check-digit box. All boxes are made with empty places
  // first, so every caption is measured before any column is fixed.
  std::array<QCheckBox*, capture::kCheckRows> checks{};
  int rowWidth = 0, checkWidth = 0;
  for (int i = 0; i < capture::kMainRows; ++i) {
    rows[i] = Make<QCheckBox>(tab, ArrayName("chkCode", i), QRect());
    // The caption ids run on from SymbologyCode39, one per row in row order.
    rows[i]->setText(UiText(Text::SymbologyCode39 + i));
    rowWidth = std::max(rowWidth, CaptionWidth(rows[i]));
    if (i < capture::kCheckRows) {
      checks[i] = Make<QCheckBox>(tab, ArrayName("chkCodeCheck", i), QRect());
      checks[i]->setText(UiText(Text::CheckDigit));
      // The caption stands to the left of the box.
      checks[i]->setLayoutDirection(Qt::RightToLeft);
      // The width is measured with the caption set, so checkWidth covers the widest check-digit
      // caption.
      checkWidth = std::max(checkWidth, CaptionWidth(checks[i]));
    }
  }
  auto* cmdOther = Make<QPushButton>(tab, QStringLiteral("cmdOther"), QRect());
  cmdOther->setText(UiText(Text::MoreSymbologies));
  const int left = 4;
  // For example, with rowWidth 90, lengthsLeft is 4 + 90 + 3 = 97 and checkLeft is 97 + 76 + 3 =
  // 176 pixels.
  const int lengthsLeft = left + rowWidth + 3;
  const int checkLeft = lengthsLeft + 3 * kLengthWidth + 2 * kLengthGap + 3;
  for (int i = 0; i < capture::kMainRows; ++i) {
    // Rows stand 330 twips apart. Only the y and the height of these rectangles are used; x comes
    // from the measured columns.
    const QRect line = OnPage(255, 480 + 330 * i, 1500, 285);
    const QRect box = OnPage(1815, 435 + 330 * i, 432, 312);
    // Each caption takes its own width, so that a click beside a short one
    // hits nothing.
    rows[i]->setGeometry(left, line.y(), CaptionWidth(rows[i]), line.height());
    BindCheckBox(w, d, d.main[i].chkCode, rows[i]);
    for (int k = 0; k < 3; ++k) {
      auto* edit = Make<QLineEdit>(tab, QStringLiteral("txtLen%1(%2)").arg(k + 1).arg(i),
                                   QRect(lengthsLeft + k * (kLengthWidth + kLengthGap), box.y(), kLengthWidth,
                                         box.height()));
      // The length boxes have no spin buttons, so nullptr is passed, and no marks are given.
      BindPositionBox(w, d, d.main[i].txtLen[k], edit, nullptr);
    }
    if (i < capture::kCheckRows) {
      checks[i]->setGeometry(checkLeft, line.y(), checkWidth, line.height());
      BindCheckBox(w, d, d.chkCodeCheck[i], checks[i]);
    }
  }
  // The button takes the rest of the last row, up to the page's edge.
  const QRect button = OnPage(3270, 2085, 1395, 315);
  // The page edge is the 5200-twip width less 10 pixels. The min keeps a wide caption from pushing
  // the button past that edge.
  const int pageRight = TwipsSize(5200, 3000).width() - 10;
  const int buttonWidth = std::min(std::max(checkWidth, ButtonWidth(cmdOther)), pageRight - checkLeft);
  cmdOther->setGeometry(checkLeft, button.y(), buttonWidth, button.height());
  // Because the window is the context, the connection ends when the window is destroyed; the
  // lambda holds d by reference.
  QObject::connect(cmdOther, &QPushButton::clicked, &w, [&d] { d.cmdOther_Click(); });
}

}  // namespace

// The traits alone choose the layout. A prompted dialog gets three tabs; an unprompted one gets
// only the first tab, with the destination frame at the page's top.
frmCaptureDialog::frmCaptureDialog(QWidget* parent, CaptureDialog& dialog)
    : PropertyFrame(parent, dialog.traits().windowCaption) {
  const capture::CaptureDialogTraits& t = dialog.traits();
  setObjectName(QLatin1String(t.windowName));
  SetTabSource(&dialog.tab);
  QWidget* tab0 = AddTab(UiText(t.tab0Caption));
  if (t.prompted) {
    BuildPrompt(*this, dialog, tab0);
    BuildDestination(*this, dialog, tab0, 1095);
    QWidget* tab1 = AddTab(UiText(Text::InputOptionsTab));
    // A dialog with a length box gets it here. Otherwise the symbology grid is built only for a
    // BarcodeLineDialog, and any other dialog leaves this tab empty.
    if (t.hasLength) {
      // "Maximum length" needs more room than its twips: the box stands
      // further right.
      Caption(tab1, "lblLen", Text::MaximumLength, OnPage(255, 480, 1500, 285));
      auto* txtLen = Make<QLineEdit>(tab1, QStringLiteral("txtLen"), OnPage(1815, 435, 432, 312));
      BindPositionBox(*this, dialog, dialog.txtLen, txtLen, nullptr, MarksOf(t, Ctl::txtLen));
    } else if (auto* barcode = dynamic_cast<capture::BarcodeLineDialog*>(&dialog)) {
      BuildSymbologies(*this, *barcode, tab1);
    }
    BuildException(*this, dialog, AddTab(UiText(Text::ExceptionTab)));
  } else {
    BuildDestination(*this, dialog, tab0, 375);
  }
}

// ================================================================ frmOtherBarcode

frmOtherBarcode::frmOtherBarcode(QWidget* parent, capture::BarcodeLineDialog& dialog)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmOtherBarcode"));
  // The 8-point font is set before any child is made, so the children inherit it and the caption
  // widths measured below use it.
  QFont f = font();
  f.setPointSize(8);
  setFont(f);
  setWindowTitle(UiText(Text::MoreSymbologiesTitle));
  auto* pnl = Make<QTabWidget>(this, QStringLiteral("pnlProperty"), TwipsRect(156, 156, 7272, 4200));
  auto* tab = new QWidget;
  pnl->addTab(tab, UiText(Text::InputOptionsTab));
  auto* ok = Make<QPushButton>(this, QStringLiteral("cmdOk"), TwipsRect(6225, 4440, 1200, 330));
  ok->setText(UiText(Text::ButtonOk));
  // Enter presses OK, which only accepts the dialog; the bindings have already passed each change
  // to the dialog.
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Row i shows kCaptions[i] and is bound to dialog.other[i], so this order must follow that
  // array.
  static const int kCaptions[capture::kOtherRows] = {Text::SymbologyUpcAEan13,
                                                     Text::SymbologyEan8,
                                                     Text::SymbologyUpc,
                                                     Text::SymbologyUpcE,
                                                     Text::SymbologyUpcEanAddOn2,
                                                     Text::SymbologyUpcEanAddOn5,
                                                     Text::SymbologyUpcB,
                                                     Text::SymbologyUpcENoLeadingZero,
                                                     Text::SymbologyUpcAAs13Digits,
                                                     Text::SymbologyZellweger,
                                                     Text::SymbologyCode39Extended,
                                                     Text::SymbologyPharmaItalian,
                                                     Text::SymbologyPharmaFrench,
                                                     Text::SymbologyItf14,
                                                     Text::SymbologyIndustrial25,
                                                     Text::SymbologyMonarch,
                                                     Text::SymbologyNw7,
                                                     Text::SymbologyPako,
                                                     Text::SymbologyCode93,
                                                     Text::SymbologyCode128,
                                                     Text::SymbologyEan128};
  // A modal dialog that holds values only: entering a control or a refused
  // key marks nothing; a change the user makes does.
  const Marks none{false, false};
  // Two columns of rows, as wide as the longest caption needs: the window
  // is wider than its twips where the font asks for it.
  std::array<QCheckBox*, capture::kOtherRows> rows{};
  int rowWidth = 0;
  for (int i = 0; i < capture::kOtherRows; ++i) {
    rows[i] = Make<QCheckBox>(tab, ArrayName("chkCode", i), QRect());
    rows[i]->setText(UiText(kCaptions[i]));
    rowWidth = std::max(rowWidth, CaptionWidth(rows[i]));
  }
  // A column holds a caption, 3 pixels, and the 76 pixels of length boxes. For example, a rowWidth
  // of 150 gives 229.
  const int columnWidth = rowWidth + 3 + 3 * kLengthWidth + 2 * kLengthGap;
  const int left = OnPage(255, 0, 0, 0).x();
  // The columns are separated by 16 pixels.
  const int rightColumn = left + columnWidth + 16;
  for (int i = 0; i < capture::kOtherRows; ++i) {
    // Rows 0 to 9 fill the left column; row 10 and later start again at the top of the right
    // column, on line i - 10.
    const int x = i < 10 ? left : rightColumn;
    const int line = i < 10 ? i : i - 10;
    const QRect caption = OnPage(255, 480 + 330 * line, 1850, 285);
    const QRect box = OnPage(2145, 435 + 330 * line, 432, 312);
    rows[i]->setGeometry(x, caption.y(), CaptionWidth(rows[i]), caption.height());
    BindCheckBox(*this, dialog, dialog.other[i].chkCode, rows[i], none);
    for (int k = 0; k < 3; ++k) {
      auto* edit = Make<QLineEdit>(tab, QStringLiteral("txtLen%1(%2)").arg(k + 1).arg(i),
                                   QRect(x + rowWidth + 3 + k * (kLengthWidth + kLengthGap), box.y(),
                                         kLengthWidth, box.height()));
      BindPositionBox(*this, dialog, dialog.other[i].txtLen[k], edit, nullptr, none);
    }
  }
  const QRect twipsTabs = TwipsRect(156, 156, 7272, 4200);
  const QRect twipsOk = TwipsRect(6225, 4440, 1200, 330);
  const QSize twipsWindow = TwipsSize(7605, 4860);
  // The tab control widens only when the right column plus the left margin and 6 pixels exceeds
  // its twips width.
  const int tabsWidth = std::max(twipsTabs.width(), rightColumn + columnWidth + left + 6);
  pnl->setGeometry(twipsTabs.x(), twipsTabs.y(), tabsWidth, twipsTabs.height());
  const int windowWidth = std::max(twipsWindow.width(), twipsTabs.x() * 2 + tabsWidth);
  // The OK button keeps the distance its twips give from the window's right edge, so it moves
  // right by as much as the window widens.
  ok->setGeometry(windowWidth - (twipsWindow.width() - twipsOk.x()), twipsOk.y(), twipsOk.width(), twipsOk.height());
  // The size is fixed only now, once all widths are known.
  setFixedSize(windowWidth, twipsWindow.height());
}

// The destructor unloads, so it deletes a window that is still loaded.
QtOtherBarcodeView::~QtOtherBarcodeView() { Unload(); }

void QtOtherBarcodeView::Load() {
  // A second Load keeps the existing window.
  if (widget_) return;
  widget_ = new frmOtherBarcode(parent_, dialog_);
  // The window is refreshed before centering, so it shows the dialog's values when first seen.
  widget_->Refresh();
  CenterForm(widget_);
}

void QtOtherBarcodeView::Refresh() {
  if (widget_) widget_->Refresh();
}

void QtOtherBarcodeView::ShowModal() {
  // Nothing is shown unless Load has made the window.
  if (!widget_) return;
  // The window is refreshed again so that values changed since loading are shown; exec blocks
  // until the window closes.
  widget_->Refresh();
  widget_->exec();
}

void QtOtherBarcodeView::Unload() {
  if (!widget_) return;
  frmOtherBarcode* w = widget_;
  // The pointer is cleared before the delete, so IsLoaded reports false while the window is
  // destroyed. QPointer also clears itself if Qt deletes the window first, for example with its
  // parent.
  widget_.clear();
  delete w;
}

}  // namespace kelvrin::ui
