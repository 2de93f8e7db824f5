#include "link/qt/link_windows.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <cmath>

#include "link/link_settings.h"
#include "model/files/settings_file.h"
#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/twips.h"
#include "qt/work_paths.h"

namespace kelvrin::link {
using ui::FromPath;
using ui::ToPath;
using ui::UiText;

namespace {

void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(ui::TwipsRect(left, top, width, height));
}

// Texts may hold CR LF line ends; a label wants LF.
QString FromAnsi(const std::string& text) { return ui::FromAnsi(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

constexpr Qt::WindowFlags kToolFrame = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace

// ---------------------------------------------------------------------------
ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, kToolFrame | Qt::WindowStaysOnTopHint) {
  setFixedSize(ui::TwipsSize(5010, 1515));
  lblMessage = new QLabel(this);
  Place(lblMessage, 240, 120, 4575, 495);
  lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ProgressBar = new QProgressBar(this);
  Place(ProgressBar, 240, 720, 4575, 255);
  ProgressBar->setTextVisible(false);
  ProgressBar->setRange(0, 1);
  ProgressBar->setValue(0);
  performedLabel = new QLabel(this);
  Place(performedLabel, 240, 1205, 1695, 255);
  cancelCommand = new QPushButton(UiText(Text::ButtonCancel), this);
  Place(cancelCommand, 3840, 1140, 975, 320);
  cancelCommand->hide();
  connect(cancelCommand, &QPushButton::clicked, this, [this] { bCancelRequested = true; });
  performedLabel->setText(QStringLiteral("0% ") + UiText(Text::Completed));
  showHeld_.setSingleShot(true);
  connect(&showHeld_, &QTimer::timeout, this, [this] { ShowSteps(); });
}

void ProgressWindow::SetTitle(const std::string& title) {
  setWindowTitle(FromAnsi(title));
  const int extra = TitleWidth(windowTitle()) - width();
  if (extra <= 0) return;
  setFixedSize(width() + extra, height());
  for (QWidget* w : {static_cast<QWidget*>(lblMessage), static_cast<QWidget*>(ProgressBar)})
    w->resize(w->width() + extra, w->height());
  cancelCommand->move(cancelCommand->x() + extra, cancelCommand->y());
}

int ProgressWindow::TitleWidth(const QString& title) {
  // The title bar's font is the window manager's own, most often a bold face
  // no larger than the desktop's; its icon and three buttons with their
  // margins and the frame's borders take about eight lines' height beside
  // the text.
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

void ProgressWindow::setParProgress(const std::string& strMessage, int32_t maxCount, int16_t step,
                                    bool enableCancel) {
  lblMessage->setText(FromAnsi(strMessage));
  maximum_ = std::max<int32_t>(0, maxCount);
  // An empty range would show a busy bar; an empty bar is meant.
  ProgressBar->setRange(0, std::max<int32_t>(1, maximum_));
  StepSize = step;
  value_ = 0;
  ProgressBar->setValue(0);
  ShowSteps();
  cancelCommand->setVisible(enableCancel);
}

void ProgressWindow::ActivateProgress() {
  ui::CenterForm(this);
  show();
  raise();
  QCoreApplication::processEvents();
}

bool ProgressWindow::StepIt() {
  int64_t next = static_cast<int64_t>(value_) + StepSize;
  if (next >= 0 && next <= maximum_) {
    value_ = static_cast<int32_t>(next);
    ProgressBar->setValue(value_);
  }
  ShowPercent();
  PaintNowAndThen();
  return bCancelRequested;
}

void ProgressWindow::PaintNowAndThen() {
  // A fast terminal answers a frame in a fraction of a millisecond: painting
  // the bar and the percentage at each step would cost more than the
  // transfer. They take every value and show one each display frame; the
  // last shows at once, and one held back shows when its frame is over.
  if (value_ >= maximum_ || !shown_.isValid() || shown_.elapsed() >= kShowEveryMs) {
    ShowSteps();
    return;
  }
  ProgressBar->setUpdatesEnabled(false);
  performedLabel->setUpdatesEnabled(false);
  if (!showHeld_.isActive())
    showHeld_.start(static_cast<int>(std::max<qint64>(1, kShowEveryMs - shown_.elapsed())));
}

void ProgressWindow::ShowSteps() {
  showHeld_.stop();
  shown_.start();
  ProgressBar->setUpdatesEnabled(true);
  performedLabel->setUpdatesEnabled(true);
}

void ProgressWindow::ShowPercent() {
  if (maximum_ <= 0) return;
  // Rounded to the nearest whole number, a half to the even neighbour.
  long percent = std::lrint(static_cast<double>(value_) / maximum_ * 100.0);
  performedLabel->setText(QString::number(percent) + QStringLiteral("% ") +
                          UiText(Text::Completed));
}

void ProgressWindow::ShowWaiting(const std::string& text) {
  // The bar stays full; the line below it, as wide as the bar where no
  // cancel button stands beside it, says what is still awaited.
  const int right = !cancelCommand->isHidden()
                        ? cancelCommand->x() - ui::TwipsToPixels(120)
                        : ProgressBar->geometry().right() + 1;
  performedLabel->resize(std::max(performedLabel->width(), right - performedLabel->x()),
                         performedLabel->height());
  performedLabel->setText(FromAnsi(text));
  ShowSteps();
}

void ProgressWindow::DeactivateProgress() {
  hide();
  QCoreApplication::processEvents();
}

bool ProgressWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) bCancelRequested = false;
  return QDialog::event(e);
}

// ---------------------------------------------------------------------------
ListChoiceDialog::ListChoiceDialog(SharedState& state, QWidget* parent, int labelText,
                                   QRect label, QRect list)
    : QDialog(parent, kDialogFrame), state_(state) {
  // The hourglass shows while the dialog loads; FinishLoading takes it away.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  loading_ = true;
  state_.bModalEditorOpen = true;
  // Titled as the application's message boxes are.
  setWindowTitle(UiText(Text::AppTitle));
  setFixedSize(ui::TwipsSize(3900, 1515));
  label_ = new QLabel(UiText(labelText), this);
  Place(label_, label.x(), label.y(), label.width(), label.height());
  list_ = new QComboBox(this);
  Place(list_, list.x(), list.y(), list.width(), list.height());
  cmdOk = new QPushButton(UiText(Text::ButtonOk), this);
  Place(cmdOk, 645, 960, 1200, 330);
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton(UiText(Text::ButtonCancel), this);
  Place(cmdCancel, 1995, 960, 1200, 330);
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    OnOk();
    bCancel = false;
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bCancel = true;
    reject();
  });
}

ListChoiceDialog::~ListChoiceDialog() {
  if (loading_) QApplication::restoreOverrideCursor();
  state_.bModalEditorOpen = false;
}

void ListChoiceDialog::FinishLoading() {
  // A caption or an entry longer than its place widens the dialog rather
  // than being cut, and the caption's text keeps its distance from the list.
  const int gap = ui::TwipsToPixels(kLabelGap);
  const int labelOver = std::max(0, label_->x() + label_->sizeHint().width() + gap - list_->x());
  const int listOver = std::max(0, list_->sizeHint().width() - list_->width());
  if (labelOver + listOver > 0) {
    list_->setGeometry(list_->x() + labelOver, list_->y(), list_->width() + listOver,
                       list_->height());
    setFixedSize(width() + labelOver + listOver, height());
    // The buttons stay in the middle of the wider dialog.
    for (QPushButton* b : {cmdOk, cmdCancel}) b->move(b->x() + (labelOver + listOver) / 2, b->y());
  }
  label_->resize(std::max(label_->width(), list_->x() - gap - label_->x()), label_->height());
  ui::CenterForm(this);
  if (loading_) {
    loading_ = false;
    QApplication::restoreOverrideCursor();
  }
}

SerialPortDialog::SerialPortDialog(Quadrel& control, int16_t& CommPort, SharedState& state,
                                   QWidget* parent)
    : ListChoiceDialog(state, parent, Text::SerialPort, {180, 255, 1065, 285},
                       {1275, 210, 2400, 315}),
      lblCommPort(label_),
      cmbCommPort(list_),
      control_(control),
      CommPort_(CommPort) {
  for (int16_t p = 0; p < 8; ++p) {
    cmbCommPort->addItem(UiText(Text::PortNamePrefix) + QString::number(p + 1));
    cmbCommPort->setItemData(p, ui::ShownPath(control_.DeviceFor(p)), Qt::ToolTipRole);
  }
  // A stored position outside the eight entries shows the default entry.
  cmbCommPort->setCurrentIndex(CommPort_ >= 0 && CommPort_ < 8 ? CommPort_ : 1);
  FinishLoading();
}

void SerialPortDialog::OnOk() {
  auto chosen = static_cast<int16_t>(cmbCommPort->currentIndex());
  control_.SetPort(chosen);
  CommPort_ = chosen;
}

// ---------------------------------------------------------------------------
ModComDialog::ModComDialog(SharedState& state, QWidget* parent)
    : ListChoiceDialog(state, parent, Text::TransmissionMode, {120, 372, 1236, 288},
                       {1392, 324, 2400, 288}),
      lblSleep(label_),
      cmbSleep(list_) {
  cmbSleep->addItem(UiText(Text::TransmissionStandard));
  cmbSleep->addItem(UiText(Text::TransmissionFast));
  TransmissionMode mode = LoadTransmissionMode();
  cmbSleep->setEnabled(mode.enabled);
  cmbSleep->setCurrentIndex(mode.selection);
  FinishLoading();
}

void ModComDialog::OnOk() {
  if (!SaveTransmissionMode(cmbSleep->currentIndex()))
    QMessageBox::critical(
        this, QString(),
        UiText(Text::TransmissionModeNotSaved) + QLatin1Char('\n') + ui::ShownPath(ProfilePath()));
}

void ShowTransmissionModeDialog(SharedState& state, QWidget* parent) {
  ModComDialog dialog(state, parent);
  dialog.exec();
}

// ---------------------------------------------------------------------------
SendingAnimation::SendingAnimation(QWidget* parent) : QWidget(parent) {
  timer_.setInterval(120);
  connect(&timer_, &QTimer::timeout, this, [this] {
    ++frame_;
    update();
  });
}

void SendingAnimation::Start() { timer_.start(); }
void SendingAnimation::Stop() { timer_.stop(); }

void SendingAnimation::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPalette& pal = palette();
  int h = height(), w = width();
  int box = std::max(8, h / 2);
  // The PC on the left, the terminal on the right, packets running between.
  QRect pc(4, (h - box) / 2, box, box);
  QRect terminal(w - box / 2 - 8, (h - box) / 2 - box / 4, box / 2 + 4, box + box / 2);
  p.setPen(pal.color(QPalette::WindowText));
  p.setBrush(pal.color(QPalette::Base));
  p.drawRect(pc);
  p.drawRoundedRect(terminal, 3, 3);
  const int packets = 10;
  int left = pc.right() + 8, right = terminal.left() - 8;
  int step = std::max(1, (right - left) / packets);
  for (int i = 0; i < packets; ++i) {
    bool lit = IsRunning() && (i % packets) == (frame_ % packets);
    p.setBrush(lit ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(left + i * step + step / 2, h / 2), box / 6, box / 6);
  }
}

AnimationWindow::AnimationWindow(const QString& mainCaption, QWidget* parent)
    : QDialog(parent, kToolFrame) {
  setWindowTitle(mainCaption);
  setFixedSize(ui::TwipsSize(5550, 1860));
  lblMessage = new QLabel(this);
  Place(lblMessage, 120, 120, 5055, 255);
  Animation = new SendingAnimation(this);
  Place(Animation, 120, 405, 5295, 780);
  someMinuteLabel = new QLabel(this);
  Place(someMinuteLabel, 120, 1560, 5415, 255);
  ui::CenterForm(this);
}

void AnimationWindow::ActivateAvi(const std::string& /*FileName*/, const std::string& message,
                                  const std::string& someMinute) {
  // The animation is drawn here; no clip file is needed.
  someMinuteLabel->setText(FromAnsi(someMinute));
  lblMessage->setText(FromAnsi(message));
  Animation->Start();
  show();
  raise();
  QCoreApplication::processEvents();
}

void AnimationWindow::DeActivateAvi() {
  Animation->Stop();
  hide();
  QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------
bool QtLinkWindows::ChoosePort(Quadrel& control, int16_t& CommPort) {
  SerialPortDialog dialog(control, CommPort, state_, main_);
  dialog.exec();
  return !dialog.bCancel;
}

std::string QtLinkWindows::ChooseInterpreterFile(const std::string& initialFolder) {
  ui::FileDialog dialog(main_, UiText(Text::OpenTitle), FromPath(initialFolder),
                        ui::FileDialogFilter(UiText(Text::InterpreterFileFilter)));
  dialog.setObjectName(QStringLiteral("dlgInterpreterFile"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A typed name is taken even when no such file exists: the transfer then
  // reports it.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("HEX"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return ToPath(dialog.selectedFiles().first());
}

std::unique_ptr<ProgressView> QtLinkWindows::NewProgress() {
  return std::make_unique<ProgressWindow>(main_);
}

std::unique_ptr<AnimationView> QtLinkWindows::NewAnimation() {
  return std::make_unique<AnimationWindow>(main_ ? main_->windowTitle() : QString(), main_);
}

}  // namespace kelvrin::link
