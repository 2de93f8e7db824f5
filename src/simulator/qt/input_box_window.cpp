#include "simulator/qt/input_box_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "model/texts.h"
#include "simulator/input_box.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"
#include "qt/box_routines.h"
#include "qt/qt_text.h"
#include "qt/work_paths.h"
#include "qt/twips.h"
#include "qt/window_manager_close.h"

namespace kelvrin::ui {

namespace {

std::optional<InputKey> KeyOf(int key) {
  switch (key) {
    case Qt::Key_F1: return InputKey::F1;
    case Qt::Key_F2: return InputKey::F2;
    case Qt::Key_F3: return InputKey::F3;
    case Qt::Key_F4: return InputKey::F4;
    case Qt::Key_Up: return InputKey::Up;
    case Qt::Key_Down: return InputKey::Down;
    case Qt::Key_Left: return InputKey::Left;
    case Qt::Key_Right: return InputKey::Right;
    case Qt::Key_Home: return InputKey::Home;
    case Qt::Key_End: return InputKey::End;
    case Qt::Key_Backspace: return InputKey::Back;
    case Qt::Key_Delete: return InputKey::Delete;  // the keypad's too
    case Qt::Key_Return:
    case Qt::Key_Enter: return InputKey::Enter;
    default: return std::nullopt;
  }
}

QPushButton* Button(QWidget* parent, const char* name, int text, double left, double top) {
  auto* b = new QPushButton(UiText(text), parent);
  b->setObjectName(name);
  b->setGeometry(TwipsRect(left, top, 1200, 330));
  return b;
}

}  // namespace

frmDInput::frmDInput(RunContext& ctx, InputBoxState& box, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ctx_(ctx),
      box_(box),
      txt_(new QLineEdit(this)) {
  setObjectName("frmDInput");
  setFixedSize(TwipsSize(4245, 1140));
  txt_->setObjectName("txt");
  txt_->setGeometry(TwipsRect(150, 150, 3915, 300));
  // The state machine keeps the text: no editing, pasting or dragging of
  // the line edit's own reaches it.
  txt_->setContextMenuPolicy(Qt::NoContextMenu);
  txt_->setDragEnabled(false);
  txt_->setAcceptDrops(false);
  txt_->setAttribute(Qt::WA_InputMethodEnabled, false);
  txt_->installEventFilter(this);
  cmdEnd_ = Button(this, "cmdEnd", Text::EndRun, 150, 645);
  cmdOk_ = Button(this, "cmdOk", Text::ButtonOk, 1500, 645);
  cmdWatch_ = Button(this, "cmdWatch", Text::Watch, 2850, 645);
  for (QPushButton* b : {cmdEnd_, cmdOk_, cmdWatch_}) b->setAutoDefault(false);
  cmdOk_->setDefault(true);
  // A box without a caption of its own (the menu's and the message's key)
  // is titled with the program's name, as every window has a title.
  QString title = FromAnsi(box_.Caption());
  if (title.isEmpty()) {
    title = FromPath(ctx_.window.Caption());
    title = title.mid(title.lastIndexOf(QLatin1Char('/')) + 1);
  }
  setWindowTitle(title);
  connect(cmdOk_, &QPushButton::clicked, this, [this] {
    box_.Ok();
    Sync();
  });
  connect(cmdEnd_, &QPushButton::clicked, this, [this] {
    box_.EndButton();
    Sync();
  });
  connect(cmdWatch_, &QPushButton::clicked, this, &frmDInput::OnWatch);
  CenterForm(this);
  Sync();
}

void frmDInput::RunModal() {
  if (!box_.Closed()) exec();
}

void frmDInput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  txt_->setFocus(Qt::ActiveWindowFocusReason);
}

void frmDInput::reject() {
  box_.EndButton();
  Sync();
}

void frmDInput::closeEvent(QCloseEvent* event) {
  // The box has no close box: it goes only through its buttons and keys.
  if (box_.Closed()) return;
  event->ignore();
  // The window manager's close (Alt+F4) asks to close the application the
  // run belongs to: its window is asked, which answers as it does its own
  // close during a run, from the event loop.
  if (event->spontaneous()) PostCloseOfOwner(*this);
}

void frmDInput::OnWatch() {
  ShowWatch(ctx_);
  // Back from the watch window: the text box has the focus again and selects
  // its whole text.
  box_.Activate();
  txt_->setFocus(Qt::OtherFocusReason);
  Sync();
}

bool frmDInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched != txt_) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      txt_->setFocus(Qt::MouseFocusReason);
      box_.Click(txt_->cursorPositionAt(mouse->position().toPoint()));
      Sync();
      return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

bool frmDInput::KeyPressed(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;  // focus moves on
  if (key == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (auto k = KeyOf(key)) {
    box_.KeyDown(*k);
  } else {
    bool typed = false;
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      for (QChar c : event->text()) {
        const std::string ansi = ToAnsi(QString(c));
        // A character the terminal's code page lacks cannot be typed.
        if (ansi.size() != 1 || (ansi[0] == '?' && c != u'?')) continue;
        box_.KeyPress(ansi[0]);
        typed = true;
      }
    }
    // A key that types nothing (Shift, Insert, Page Up, Ctrl with a letter
    // ...) still goes down.
    if (!typed) box_.KeyDown(InputKey::Other);
  }
  Sync();
  return true;
}

void frmDInput::Sync() {
  const QString text = FromAnsi(box_.Text());
  if (txt_->text() != text) txt_->setText(text);
  if (box_.SelectionLength() > 0)
    txt_->setSelection(box_.SelectionStart(), box_.SelectionLength());
  else
    txt_->setCursorPosition(box_.Caret());
  if (box_.Closed() && isVisible()) done(QDialog::Accepted);
}

}  // namespace kelvrin::ui
