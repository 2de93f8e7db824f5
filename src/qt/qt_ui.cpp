#include "qt/qt_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/list_box.h"
#include "qt/modal_windows.h"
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
  // Not under the progress window of a transfer that asks or reports.
  KeepAboveWindowsOnTop(&box);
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

namespace {

// A message box on the screen, or null.
QMessageBox* BoxUp() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

// Runs `gone` once the box it watches is hidden or destroyed, then goes.
class BoxGone : public QObject {
 public:
  BoxGone(QMessageBox* box, std::function<void()> gone) : QObject(box), gone_(std::move(gone)) {
    box->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
      watched->removeEventFilter(this);
      auto gone = std::move(gone_);
      deleteLater();
      if (gone) gone();
    }
    return false;
  }

 private:
  std::function<void()> gone_;
};

}  // namespace

void QtUi::PostMessageBox(const std::string& text, MsgIcon icon, const std::string& title) {
  for (const PostedBox& b : posted_)
    if (b.text == text && b.icon == icon && b.title == title && b.entries.empty()) return;
  posted_.push_back({text, icon, title, {}});
  Post([this] { ShowPostedBox(); });
}

void QtUi::PostListBox(const std::string& text, const std::vector<std::string>& entries,
                       MsgIcon icon) {
  for (const PostedBox& b : posted_)
    if (b.text == text && b.icon == icon && b.title.empty() && b.entries == entries) return;
  posted_.push_back({text, icon, "", entries});
  Post([this] { ShowPostedBox(); });
}

void QtUi::ListBox(const std::string& text, const std::vector<std::string>& entries, MsgIcon icon) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(entries.size()));
  for (const std::string& e : entries) list << FromAnsi(e);
  // The pointer the user sees in a box is the normal one.
  const bool busy = hourglass_;
  if (busy) SetHourglass(false);
  ShowListBox(parent_, ToQtIcon(icon), UiText(Text::AppTitle), FromAnsi(text), list);
  if (busy) SetHourglass(true);
}

void QtUi::ShowPostedBox() {
  if (posted_.empty()) return;
  if (QMessageBox* up = BoxUp()) {
    // One watch per box: the boxes waiting go on once it has gone.
    if (watched_ != up) {
      watched_ = up;
      QPointer<QObject> guard(&posts_);
      new BoxGone(up, [this, guard] {
        if (!guard) return;
        watched_ = nullptr;
        Post([this] { ShowPostedBox(); });
      });
    }
    return;
  }
  const PostedBox box = posted_.front();
  posted_.pop_front();
  // The next waits for this one.
  if (!posted_.empty()) Post([this] { ShowPostedBox(); });
  if (!box.entries.empty())
    ListBox(box.text, box.entries, box.icon);
  else
    MessageBox(box.text, box.icon, MsgButtons::Ok, box.title);
}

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

namespace {

// What a person does with the keys, the mouse, a pen or a finger.
bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    // A shortcut is sent by the toolkit itself once a key has matched it.
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return event.spontaneous();
    default:
      return false;
  }
}

// While it lives, the user's input is dropped at the event loop it was made
// in. A modal window opened meanwhile runs a loop of its own, where it is
// answered as always.
class InputDropped : public QObject {
 public:
  InputDropped() : level_(QThread::currentThread()->loopLevel()) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~InputDropped() override { QCoreApplication::instance()->removeEventFilter(this); }
  InputDropped(const InputDropped&) = delete;
  InputDropped& operator=(const InputDropped&) = delete;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return IsUserInput(*event) && QThread::currentThread()->loopLevel() == level_;
  }

 private:
  const int level_;
};

}  // namespace

void QtUi::Sleep(int milliseconds) {
  {
    // The windows repaint and take no input that could change the program
    // under the work that pauses. The toolkit's own exclusion of input would
    // also keep back the window system's close (it counts among input) until
    // the work has ended, when a box of the work's end blocks the window and
    // the close is lost: here it goes through, and is held and said at once.
    const InputDropped dropped;
    QCoreApplication::processEvents();
  }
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
