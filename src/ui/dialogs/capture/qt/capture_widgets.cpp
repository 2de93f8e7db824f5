#include "ui/dialogs/capture/qt/capture_widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <exception>

#include "model/routines.h"
#include "qt/box_routines.h"
#include "qt/floating.h"
#include "qt/qt_text.h"
#include "qt/twips.h"
#include "ui/dialogs/dialog_host.h"

namespace kelvrin::ui {

using capture::Ctl;

namespace {

// Places within the tab control are given for the whole control; the pages
// start below the tab bar.
constexpr int kPageTop = 375;
constexpr int kPageLeft = 45;
QRect OnPage(int l, int t, int w, int h) { return TwipsRect(l - kPageLeft, t - kPageTop, w, h); }

const char* const kCtlProperty = "captureCtl";
const char* const kRowProperty = "captureRow";
const char* const kBoxProperty = "captureBox";

// Digits only, two at most, however the text arrives (keys, paste, drop).
class DigitsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return capture::NumericBoxAccepts(ToAnsi(input)) ? Acceptable : Invalid;
  }
};

// Printable Windows-1252 text, cut at its first line end and to maxLength.
class AnsiTextValidator : public QValidator {
 public:
  AnsiTextValidator(size_t maxLength, QObject* parent) : QValidator(parent), max_(maxLength) {}
  State validate(QString& input, int& pos) const override {
    const std::string ansi = ToAnsi(input);
    QString lineEnd = input;
    const qsizetype cut = lineEnd.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (cut >= 0) lineEnd.truncate(cut);
    if (FromAnsi(ToAnsi(lineEnd)) != lineEnd) return Invalid;
    auto admitted = capture::AdmitText(ansi, max_);
    if (!admitted) return Invalid;
    const QString t = FromAnsi(*admitted);
    if (t != input) {
      input = t;
      pos = std::min(pos, static_cast<int>(t.size()));
    }
    return Acceptable;
  }

 private:
  size_t max_;
};

void SetList(QComboBox* box, const capture::ListValue& list) {
  const QSignalBlocker quiet(box);
  QStringList items;
  for (const auto& s : list.items) items << FromAnsi(s);
  bool same = box->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = box->itemText(i) == items[i];
  if (!same) {
    box->clear();
    box->addItems(items);
  }
  box->setCurrentIndex(list.index);
  box->setEnabled(list.enabled);
}

void SetBox(QLineEdit* box, const capture::TextBoxValue& value) {
  const QString t = FromAnsi(value.text);
  if (box->text() != t) box->setText(t);
  box->setEnabled(value.enabled);
}

void SetCheck(QCheckBox* box, const capture::CheckValue& value) {
  box->setTristate(value.value == capture::kGrayed);
  box->setCheckState(value.value == capture::kTicked   ? Qt::Checked
                     : value.value == capture::kGrayed ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
  box->setEnabled(value.enabled);
}

// The character a key event types as a Windows-1252 code; 0 for none.
// Focus keys (Tab), Delete and Esc are left to the window.
int16_t TypedKey(const QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Delete ||
      e->key() == Qt::Key_Escape)
    return 0;
  const QString t = e->text();
  if (t.size() != 1) return 0;
  const std::string a = ToAnsi(t);
  if (a.size() != 1) return 0;
  const auto c = static_cast<unsigned char>(a[0]);
  return c < 0x20 && c != kKeyBackspace && c != kKeyEnter ? 0 : c;
}

// Event handlers never let an exception out.
void Guard(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// The captions keep the places the layout gives them; a caption wider than
// its place gets a smaller font (down to 6 points) and its full text as a
// tooltip.
void FitCaptions(QWidget* window) {
  auto needed = [](QWidget* w, const QString& text, int extra) {
    return QFontMetrics(w->font()).horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + extra;
  };
  auto fit = [&](QWidget* w, const QString& text, int extra) {
    if (text.isEmpty()) return;
    QFont f = w->font();
    while (needed(w, text, extra) > w->width() && f.pointSizeF() > 6.0) {
      f.setPointSizeF(f.pointSizeF() - 0.5);
      w->setFont(f);
    }
    if (needed(w, text, extra) > w->width()) w->setToolTip(QString(text).remove(QLatin1Char('&')));
  };
  for (QLabel* l : window->findChildren<QLabel*>()) fit(l, l->text(), 2);
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (qobject_cast<QToolButton*>(b)) continue;
    fit(b, b->text(), qobject_cast<QPushButton*>(b) ? 10 : 22);
  }
}

QLineEdit* LengthBox(QWidget* parent, const QString& name, const QRect& place) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignRight);
  box->setGeometry(place);
  box->setValidator(new DigitsValidator(box));
  return box;
}

}  // namespace

ContextRunner HostRunner(DialogHost* host) {
  return [host](const std::function<void(Context&)>& event) {
    if (!host) return;
    std::optional<Context> ctx = host->ActiveContext();
    if (ctx) event(*ctx);
  };
}

// ================================================================ frmCaptureDialog

frmCaptureDialog::frmCaptureDialog(capture::CaptureForm& form, capture::BarcodeForm* rows,
                                   ContextRunner run, std::function<void(Context&)> cmdOther,
                                   QWidget* parent)
    : PropertyFrame(parent, form.traits().windowCaption),
      form_(form), rows_(rows), run_(std::move(run)), cmdOther_(std::move(cmdOther)) {
  Build();
}

void frmCaptureDialog::Run(const std::function<void(Context&)>& event) {
  if (silent_ || detached_) return;
  Guard([&] { run_(event); });
  ShowForm();
}

void frmCaptureDialog::Watch(QWidget* w, Ctl c) {
  w->setProperty(kCtlProperty, static_cast<int>(c));
  w->installEventFilter(this);
}

QLineEdit* frmCaptureDialog::NumericBox(QWidget* parent, const char* name, int l, int t, int w,
                                        int h) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setAlignment(Qt::AlignRight);
  box->setGeometry(OnPage(l, t, w, h));
  box->setValidator(new DigitsValidator(box));
  return box;
}

QWidget* frmCaptureDialog::SpinArrows(QWidget* parent, const QString& name, Ctl box, int l, int t) {
  auto* spin = new SpinButtons(parent);
  spin->setObjectName(name);
  spin->setGeometry(OnPage(l, t, 165, 225).adjusted(0, -2, 2, 2));
  QToolButton* up = spin->Up();
  QToolButton* down = spin->Down();
  connect(up, &QToolButton::clicked, this, [this, box] { Run([&](Context& c) { form_.SpinUp(c, box); }); });
  connect(down, &QToolButton::clicked, this,
          [this, box] { Run([&](Context& c) { form_.SpinDown(c, box); }); });
  return spin;
}

void frmCaptureDialog::BuildPrompt(QWidget* tab) {
  const bool barcode = form_.traits().kind == capture::CaptureKind::Barcode;
  auto label = [&](const char* name, int text, const QRect& r) {
    auto* l = new QLabel(UiText(text), tab);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    return l;
  };
  // The two short labels stand right-aligned against their boxes.
  label("lblCol", Text::Column, OnPage(255, 480, 975, 300))
      ->setAlignment(Qt::AlignRight | Qt::AlignTop);
  txtCol = NumericBox(tab, "txtCol", 1275, 435, 315, 315);
  SpinArrows(tab, barcode ? QStringLiteral("UpDownCol") : QStringLiteral("spnCol"), Ctl::txtCol, 1620, 480);
  label("lblRow", Text::Row, OnPage(1800, 480, 510, 300))
      ->setAlignment(Qt::AlignRight | Qt::AlignTop);
  txtRow = NumericBox(tab, "txtRow", 2355, 435, 315, 315);
  SpinArrows(tab, barcode ? QStringLiteral("UpDownRow") : QStringLiteral("spnRow"), Ctl::txtRow, 2700, 480);
  auto* lblLabel = label("lblLabel", Text::Prompt, OnPage(255, 810, 990, 285));
  (void)lblLabel;
  txtLabel = new QLineEdit(tab);
  txtLabel->setObjectName(QStringLiteral("txtLabel"));
  txtLabel->setGeometry(OnPage(1275, 765, 3210, 315));
  txtLabel->setValidator(new AnsiTextValidator(capture::kLabelMax, txtLabel));
  for (auto [box, c] : {std::pair{txtCol, Ctl::txtCol}, std::pair{txtRow, Ctl::txtRow},
                        std::pair{txtLabel, Ctl::txtLabel}}) {
    Watch(box, c);
    connect(box, &QLineEdit::textEdited, this, [this, c = c](const QString& t) {
      Run([&](Context& ctx) { form_.TextEdited(ctx, c, ToAnsi(t)); });
    });
  }
}

void frmCaptureDialog::BuildDestination(QWidget* tab, int top) {
  auto* frm = new QFrame(tab);
  frm->setObjectName(QStringLiteral("frm"));
  frm->setFrameShape(QFrame::StyledPanel);
  frm->setGeometry(OnPage(120, top, 4515, 1005));
  optTable = new QRadioButton(UiText(Text::OperandTable), frm);
  optTable->setObjectName(QStringLiteral("optTable"));
  optTable->setAutoExclusive(false);
  optTable->setGeometry(TwipsRect(105, 240, 975, 315));
  cmbTable = new QComboBox(frm);
  cmbTable->setObjectName(QStringLiteral("cmbTable"));
  cmbTable->setGeometry(TwipsRect(1155, 240, 1605, 315));
  cmbField = new QComboBox(frm);
  cmbField->setObjectName(QStringLiteral("cmbField"));
  cmbField->setGeometry(TwipsRect(2775, 240, 1605, 315));
  optRegister = new QRadioButton(UiText(Text::OperandRegister), frm);
  optRegister->setObjectName(QStringLiteral("optRegister"));
  optRegister->setAutoExclusive(false);
  optRegister->setGeometry(TwipsRect(105, 570, 975, 315));
  cmbRegister = new QComboBox(frm);
  cmbRegister->setObjectName(QStringLiteral("cmbRegister"));
  cmbRegister->setGeometry(TwipsRect(1155, 570, 1605, 315));
  Watch(optTable, Ctl::optTable);
  Watch(optRegister, Ctl::optRegister);
  Watch(cmbTable, Ctl::cmbTable);
  Watch(cmbField, Ctl::cmbField);
  Watch(cmbRegister, Ctl::cmbRegister);
  connect(optTable, &QRadioButton::clicked, this,
          [this] { Run([&](Context& c) { form_.OptionClicked(c, true); }); });
  connect(optRegister, &QRadioButton::clicked, this,
          [this] { Run([&](Context& c) { form_.OptionClicked(c, false); }); });
  connect(cmbTable, &QComboBox::activated, this,
          [this](int i) { Run([&](Context& c) { form_.TableChosen(c, i); }); });
  connect(cmbField, &QComboBox::activated, this,
          [this](int i) { Run([&](Context& c) { form_.FieldChosen(c, i); }); });
  connect(cmbRegister, &QComboBox::activated, this,
          [this](int i) { Run([&](Context& c) { form_.RegisterChosen(c, i); }); });
}

void frmCaptureDialog::BuildException(QWidget* tab) {
  chkException = new QCheckBox(UiText(Text::ExceptionKey), tab);
  chkException->setObjectName(QStringLiteral("chkException"));
  chkException->setGeometry(OnPage(255, 480, 1200, 285));
  cmbException = new QComboBox(tab);
  cmbException->setObjectName(QStringLiteral("cmbException"));
  cmbException->setGeometry(OnPage(1470, 435, 1110, 315));
  auto* lblJump = new QLabel(UiText(Text::ExceptionJumpTo), tab);
  lblJump->setObjectName(QStringLiteral("lblJump"));
  lblJump->setGeometry(OnPage(255, 810, 1200, 285));
  cmbJump = new QComboBox(tab);
  cmbJump->setObjectName(QStringLiteral("cmbJump"));
  cmbJump->setEditable(true);
  cmbJump->setInsertPolicy(QComboBox::NoInsert);
  cmbJump->setGeometry(OnPage(1470, 765, 2400, 315));
  cmbJump->lineEdit()->setValidator(new AnsiTextValidator(0, cmbJump));
  Watch(chkException, Ctl::chkException);
  Watch(cmbException, Ctl::cmbException);
  Watch(cmbJump, Ctl::cmbJump);
  cmbJump->lineEdit()->setProperty(kCtlProperty, static_cast<int>(Ctl::cmbJump));
  cmbJump->lineEdit()->installEventFilter(this);
  connect(chkException, &QCheckBox::clicked, this, [this](bool on) {
    Run([&](Context& c) { form_.ExceptionClicked(c, on); });
  });
  connect(cmbException, &QComboBox::activated, this,
          [this](int i) { Run([&](Context& c) { form_.ExceptionKeyChosen(c, i); }); });
  connect(cmbJump, &QComboBox::activated, this,
          [this](int i) { Run([&](Context& c) { form_.JumpChosen(c, i); }); });
  connect(cmbJump->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
    Run([&](Context& c) { form_.TextEdited(c, Ctl::cmbJump, ToAnsi(t)); });
  });
}

void frmCaptureDialog::BuildSymbologies(QWidget* tab) {
  for (int i = 0; i < capture::kMainRows; ++i) {
    auto* chk = new QCheckBox(UiText(Text::SymbologyCode39 + i), tab);
    chk->setObjectName(QStringLiteral("chkCode(%1)").arg(i));
    chk->setGeometry(OnPage(255, 480 + 330 * i, 1500, 285));
    chk->setTristate(true);
    chk->setCheckState(Qt::PartiallyChecked);
    chk->setProperty(kRowProperty, i);
    chk->installEventFilter(this);
    chkCode[i] = chk;
    connect(chk, &QCheckBox::clicked, this, [this, i](bool on) {
      Run([&](Context& c) { rows_->RowClicked(c, capture::BarcodeDialog::Main, i, on); });
    });
    for (int k = 0; k < 3; ++k) {
      auto* box = LengthBox(tab, QStringLiteral("txtLen%1(%2)").arg(k + 1).arg(i),
                            OnPage(1815 + 450 * k, 435 + 330 * i, 432, 312));
      box->setProperty(kRowProperty, i);
      box->setProperty(kBoxProperty, k);
      box->installEventFilter(this);
      txtLen_[i][k] = box;
      connect(box, &QLineEdit::textEdited, this, [this, i, k](const QString& t) {
        Run([&](Context& c) { rows_->LenEdited(c, capture::BarcodeDialog::Main, i, k, ToAnsi(t)); });
      });
    }
    if (i < capture::kCheckRows) {
      auto* check = new QCheckBox(UiText(Text::CheckDigit), tab);
      check->setObjectName(QStringLiteral("chkCodeCheck(%1)").arg(i));
      check->setLayoutDirection(Qt::RightToLeft);
      check->setGeometry(OnPage(3225, 480 + 330 * i, 1450, 285));
      check->setProperty(kRowProperty, i);
      check->installEventFilter(this);
      chkCodeCheck[i] = check;
      connect(check, &QCheckBox::clicked, this, [this, i](bool on) {
        Run([&](Context& c) { rows_->CheckDigitClicked(c, i, on); });
      });
    }
  }
  cmdOther = new QPushButton(UiText(Text::MoreSymbologies), tab);
  cmdOther->setObjectName(QStringLiteral("cmdOther"));
  cmdOther->setGeometry(OnPage(3270, 2085, 1395, 315));
  connect(cmdOther, &QPushButton::clicked, this, [this] {
    // Opening the further dialog marks nothing.
    if (silent_) return;
    Guard([&] { run_([&](Context& c) { if (cmdOther_) cmdOther_(c); }); });
    Refresh();
  });
}

void frmCaptureDialog::Build() {
  const capture::CaptureDialogTraits& traits = form_.traits();
  static const char* const kNames[] = {"frmFunctionText", "frmFunctionNumber", "frmFunctionDate",
                                       "frmFunctionTime", "frmFunctionBarcode"};
  setObjectName(QLatin1String(kNames[static_cast<int>(traits.kind)]));
  QWidget* tab0 = AddTab(UiText(traits.tab0Caption));
  if (traits.prompted) {
    BuildPrompt(tab0);
    BuildDestination(tab0, 1095);
    QWidget* tab1 = AddTab(UiText(Text::InputOptionsTab));
    if (traits.hasLength) {
      auto* lblLen = new QLabel(UiText(Text::MaximumLength), tab1);
      lblLen->setObjectName(QStringLiteral("lblLen"));
      lblLen->setGeometry(OnPage(255, 480, 990, 285));
      txtLen = NumericBox(tab1, "txtLen", 1275, 435, 432, 312);
      Watch(txtLen, Ctl::txtLen);
      connect(txtLen, &QLineEdit::textEdited, this, [this](const QString& t) {
        Run([&](Context& c) { form_.TextEdited(c, Ctl::txtLen, ToAnsi(t)); });
      });
    } else if (rows_) {
      BuildSymbologies(tab1);
    }
    QWidget* tab2 = AddTab(UiText(Text::ExceptionTab));
    BuildException(tab2);
  } else {
    BuildDestination(tab0, 375);
  }
  resize(TwipsSize(5200, 3000));
  pnlProperty()->setGeometry(rect());
  FitCaptions(this);
  AddRefresher([this] { ShowForm(); });
}

void frmCaptureDialog::ShowForm() {
  if (detached_) return;
  silent_ = true;
  if (txtCol) {
    SetBox(txtCol, form_.txtCol);
    SetBox(txtRow, form_.txtRow);
    SetBox(txtLabel, form_.txtLabel);
  }
  if (txtLen) SetBox(txtLen, form_.txtLen);
  SetList(cmbTable, form_.cmbTable);
  SetList(cmbField, form_.cmbField);
  SetList(cmbRegister, form_.cmbRegister);
  optTable->setChecked(form_.optTable);
  optRegister->setChecked(form_.optRegister);
  if (chkException) {
    SetCheck(chkException, form_.chkException);
    SetList(cmbException, form_.cmbException);
    capture::ListValue jump{form_.cmbJump.items, -1, form_.cmbJump.enabled};
    SetList(cmbJump, jump);
    const QString text = FromAnsi(form_.cmbJump.text);
    if (cmbJump->currentText() != text) cmbJump->setEditText(text);
  }
  if (rows_ && chkCode[0]) {
    for (int i = 0; i < capture::kMainRows; ++i) {
      SetCheck(chkCode[i], rows_->main[i].chkCode);
      for (int k = 0; k < 3; ++k) SetBox(txtLen_[i][k], rows_->main[i].txtLen[k]);
      if (i < capture::kCheckRows) {
        chkCodeCheck[i]->setChecked(rows_->chkCodeCheck[i].value == capture::kTicked);
        chkCodeCheck[i]->setEnabled(rows_->chkCodeCheck[i].enabled);
      }
    }
  }
  silent_ = false;
}

void frmCaptureDialog::FocusPanel() {
  if (!isVisible()) return;
  silent_ = true;
  pnlProperty()->setFocus(Qt::OtherFocusReason);
  silent_ = false;
}

bool frmCaptureDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (silent_ || detached_ || (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress))
    return QWidget::eventFilter(watched, event);
  // Symbology rows of the barcode dialog.
  const QVariant row = watched->property(kRowProperty);
  if (row.isValid() && rows_) {
    const int i = row.toInt();
    const QVariant box = watched->property(kBoxProperty);
    if (!box.isValid()) {
      if (type == QEvent::FocusIn) Run([&](Context& c) { rows_->GotFocus(c, capture::BarcodeDialog::Main); });
      return false;
    }
    const int k = box.toInt();
    auto* edit = static_cast<QLineEdit*>(watched);
    if (type == QEvent::FocusIn) {
      QTimer::singleShot(0, edit, [edit] { SelectAllText(edit); });
    } else if (type == QEvent::FocusOut) {
      Run([&](Context& c) { rows_->LenLostFocus(c, capture::BarcodeDialog::Main, i, k); });
    } else if (const int16_t key = TypedKey(static_cast<QKeyEvent*>(event))) {
      int16_t taken = key;
      Run([&](Context& c) { taken = rows_->LenKeyPress(c, capture::BarcodeDialog::Main, i, k, key); });
      return taken == 0;
    }
    return false;
  }
  const QVariant ctl = watched->property(kCtlProperty);
  if (!ctl.isValid()) return false;
  const Ctl c = static_cast<Ctl>(ctl.toInt());
  if (type == QEvent::FocusIn) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
      QTimer::singleShot(0, edit, [edit] { SelectAllText(edit); });
    if (watched != (cmbJump ? cmbJump->lineEdit() : nullptr))
      Run([&](Context& ctx) { form_.GotFocus(ctx, c); });
  } else if (type == QEvent::FocusOut) {
    if (c == Ctl::txtCol || c == Ctl::txtRow || c == Ctl::txtLen)
      Run([&](Context& ctx) { form_.LostFocus(ctx, c); });
  } else if (const int16_t key = TypedKey(static_cast<QKeyEvent*>(event))) {
    int16_t taken = key;
    Run([&](Context& ctx) { taken = form_.KeyPress(ctx, c, key); });
    return taken == 0;
  }
  return false;
}

// ================================================================ frmOtherBarcode

frmOtherBarcode::frmOtherBarcode(capture::BarcodeForm& rows, ContextRunner run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      rows_(rows), run_(std::move(run)) {
  setObjectName(QStringLiteral("frmOtherBarcode"));
  QFont f = font();
  f.setPointSize(8);
  setFont(f);
  setFixedSize(TwipsSize(7605, 4860));
  setWindowTitle(UiText(Text::MoreSymbologiesTitle));
  auto* pnl = new QTabWidget(this);
  pnl->setObjectName(QStringLiteral("pnlProperty"));
  pnl->setGeometry(TwipsRect(156, 156, 7272, 4200));
  auto* tab = new QWidget;
  pnl->addTab(tab, UiText(Text::InputOptionsTab));
  auto* ok = new QPushButton(UiText(Text::ButtonOk), this);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setGeometry(TwipsRect(6225, 4440, 1200, 330));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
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
  for (int i = 0; i < capture::kOtherRows; ++i) {
    const int left = i < 10 ? 255 : 3780;
    const int line = i < 10 ? i : i - 10;
    const int lenLeft = i < 10 ? 2145 : 5670;
    auto* chk = new QCheckBox(UiText(kCaptions[i]), tab);
    chk->setObjectName(QStringLiteral("chkCode(%1)").arg(i));
    chk->setGeometry(OnPage(left, 480 + 330 * line, 1850, 285));
    chk->setTristate(true);
    chk->setCheckState(Qt::PartiallyChecked);
    chkCode[i] = chk;
    connect(chk, &QCheckBox::clicked, this, [this, i](bool on) {
      Run([&](Context& c) { rows_.RowClicked(c, capture::BarcodeDialog::Other, i, on); });
    });
    for (int k = 0; k < 3; ++k) {
      auto* box = LengthBox(tab, QStringLiteral("txtLen%1(%2)").arg(k + 1).arg(i),
                            OnPage(lenLeft + 450 * k, 435 + 330 * line, 432, 312));
      box->setProperty(kRowProperty, i);
      box->setProperty(kBoxProperty, k);
      box->installEventFilter(this);
      txtLen_[i][k] = box;
      connect(box, &QLineEdit::textEdited, this, [this, i, k](const QString& t) {
        Run([&](Context& c) { rows_.LenEdited(c, capture::BarcodeDialog::Other, i, k, ToAnsi(t)); });
      });
    }
  }
  FitCaptions(this);
}

void frmOtherBarcode::Run(const std::function<void(Context&)>& event) {
  if (silent_) return;
  Guard([&] { run_(event); });
  Refresh();
}

void frmOtherBarcode::Refresh() {
  silent_ = true;
  for (int i = 0; i < capture::kOtherRows; ++i) {
    SetCheck(chkCode[i], rows_.other[i].chkCode);
    for (int k = 0; k < 3; ++k) SetBox(txtLen_[i][k], rows_.other[i].txtLen[k]);
  }
  silent_ = false;
}

bool frmOtherBarcode::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (silent_ || (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress))
    return QDialog::eventFilter(watched, event);
  const QVariant row = watched->property(kRowProperty);
  const QVariant box = watched->property(kBoxProperty);
  if (!row.isValid() || !box.isValid()) return false;
  const int i = row.toInt(), k = box.toInt();
  auto* edit = static_cast<QLineEdit*>(watched);
  if (type == QEvent::FocusIn) {
    QTimer::singleShot(0, edit, [edit] { SelectAllText(edit); });
  } else if (type == QEvent::FocusOut) {
    Run([&](Context& c) { rows_.LenLostFocus(c, capture::BarcodeDialog::Other, i, k); });
  } else if (const int16_t key = TypedKey(static_cast<QKeyEvent*>(event))) {
    if (key == 13) return false;  // Enter: the default button
    int16_t taken = key;
    Run([&](Context& c) { taken = rows_.LenKeyPress(c, capture::BarcodeDialog::Other, i, k, key); });
    return taken == 0;
  }
  return false;
}

// ================================================================ views

QtCaptureDialogView::QtCaptureDialogView(QWidget* parent, ContextRunner run)
    : QtDialogView([this]() -> PropertyFrame* {
        if (!form_) return nullptr;
        return new frmCaptureDialog(*form_, rows_, run_, cmdOther_, parent_);
      }),
      parent_(parent), run_(std::move(run)) {}

void QtCaptureDialogView::Attach(capture::CaptureForm& form, capture::BarcodeForm* rows,
                                 std::function<void(Context&)> cmdOther) {
  form_ = &form;
  rows_ = rows;
  cmdOther_ = std::move(cmdOther);
}

void QtCaptureDialogView::Layout(const SharedState& state) {
  if (!Frame()) return;
  Frame()->pnlProperty()->setCurrentIndex(0);
  QtDialogView::Layout(state);
}

void QtCaptureDialogView::FocusPanel() {
  if (Widget()) Widget()->FocusPanel();
}

void QtCaptureDialogView::Unload() {
  if (Widget()) Widget()->Detach();
  QtDialogView::Unload();
}

QtOtherBarcodeView::~QtOtherBarcodeView() { Unload(); }

void QtOtherBarcodeView::Load() {
  if (widget_ || !rows_) return;
  widget_ = new frmOtherBarcode(*rows_, run_, parent_);
  CenterForm(widget_);
}
void QtOtherBarcodeView::Refresh() {
  if (widget_) widget_->Refresh();
}
void QtOtherBarcodeView::ShowModal() {
  if (!widget_) return;
  widget_->Refresh();
  widget_->exec();
}
void QtOtherBarcodeView::Unload() {
  if (!widget_) return;
  frmOtherBarcode* w = widget_;
  widget_.clear();
  delete w;
}

}  // namespace kelvrin::ui
