#include "qt/qt_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include "model/texts.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok: break;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQtButton(MsgResult result) {
  switch (result) {
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Ok: break;
  }
  return QMessageBox::Ok;
}

}  // namespace

QtUi::~QtUi() {
  if (hourglass_) QApplication::restoreOverrideCursor();
}

MsgResult QtUi::MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                           const std::string& title, std::optional<MsgResult> defaultButton) {
  QMessageBox box(ToQtIcon(icon), title.empty() ? UiText(Text::AppTitle) : FromAnsi(title),
                  FromAnsi(text), ToQtButtons(buttons), parent_);
  box.setTextFormat(Qt::PlainText);
  // A button the box does not have leaves the choice to the box.
  if (defaultButton)
    if (QAbstractButton* b = box.button(ToQtButton(*defaultButton)))
      box.setDefaultButton(qobject_cast<QPushButton*>(b));
  // The pointer the user sees in a message box is the normal one.
  const bool busy = hourglass_;
  if (busy) SetHourglass(false);
  const int answer = box.exec();
  if (busy) SetHourglass(true);
  switch (answer) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::Ok;
    default: break;
  }
  // Closing the box with Esc or its close button: the safe answer.
  return buttons == MsgButtons::Ok ? MsgResult::Ok
         : buttons == MsgButtons::YesNo ? MsgResult::No
                                        : MsgResult::Cancel;
}

void PostToEventLoop(QObject* guard, std::function<void()> work) {
  if (!guard) return;
  QMetaObject::invokeMethod(guard, std::move(work), Qt::QueuedConnection);
}

void QtUi::Post(std::function<void()> work) { PostToEventLoop(&posts_, std::move(work)); }

void QtUi::SetStatusPanel(QLabel* panel) {
  status_ = panel;
  if (panel) panel->setTextFormat(Qt::PlainText);
}

void QtUi::UpdateStatusBar(const std::string& text) {
  if (!status_) return;
  status_->setText(FromAnsi(text));
  status_->repaint();
}

void QtUi::SetHourglass(bool busy) {
  if (busy == hourglass_) return;
  hourglass_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

std::string QtUi::ClipboardText() { return ToAnsi(QApplication::clipboard()->text()); }

void QtUi::SetClipboardText(const std::string& text) {
  QApplication::clipboard()->setText(FromAnsi(text));
}

void QtUi::Sleep(int milliseconds) {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtUi::Beep() { QApplication::beep(); }

void QtUi::DoEvents() { QCoreApplication::processEvents(); }

void QtUi::StepEvents() {
  // A turn of the event loop costs microseconds, one that paints the display
  // far more, and a run may step ten million times a second: the steps
  // between two turns only look at the clock.
  if (std::chrono::steady_clock::now() - stepTurnEnd_ < kStepSlice) return;
  QCoreApplication::processEvents();
  stepTurnEnd_ = std::chrono::steady_clock::now();
}

char SeparatorByte(const QString& separator, char fallback) {
  if (separator.size() != 1) return fallback;
  const std::string ansi = ToAnsi(separator);
  if (ansi.size() != 1 || (ansi[0] == '?' && separator[0] != QLatin1Char('?'))) return fallback;
  return ansi[0];
}

char LocaleDecimalSeparator() { return SeparatorByte(QLocale().decimalPoint(), '.'); }

// A narrow no-break space (some locales group with it) has no single byte:
// the no-break space stands in.
char LocaleThousandsSeparator() {
  QString group = QLocale().groupSeparator();
  if (group == QString(QChar(0x202F))) group = QString(QChar(0x00A0));
  return SeparatorByte(group, ',');
}

char QtUi::DecimalSeparator() { return LocaleDecimalSeparator(); }
char QtUi::ThousandsSeparator() { return LocaleThousandsSeparator(); }

std::tm QtUi::Now() {
  const QDateTime now = QDateTime::currentDateTime();
  std::tm t{};
  t.tm_year = now.date().year() - 1900;
  t.tm_mon = now.date().month() - 1;
  t.tm_mday = now.date().day();
  t.tm_hour = now.time().hour();
  t.tm_min = now.time().minute();
  t.tm_sec = now.time().second();
  t.tm_wday = now.date().dayOfWeek() % 7;
  t.tm_yday = now.date().dayOfYear() - 1;
  t.tm_isdst = -1;
  return t;
}

}  // namespace kelvrin::ui
