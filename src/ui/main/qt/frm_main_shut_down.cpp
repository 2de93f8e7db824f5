// The main window's shut-down: the close and its questions, a close request
// that waits for what stands in its way, the session's end, and the
// unloading of what the window owns.
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>

#include "model/ansi.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "model/texts.h"
#include "qt/modal_windows.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/floating_window_timer.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::ui {

bool frmMain::SessionShutDown(bool mayAsk) {
  // Nothing ends a run but the user: the session is told no, and the
  // session manager tells the user.
  if (InUse() == Use::Run) return false;
  // A command that uses the program, a box or the questions of a close are
  // not broken off: the session is told no now, and the close waits for
  // them as a signal's does, with its questions once they have ended.
  if (CloseMustWait() || asking_) {
    ExitWhenFree();
    return false;
  }
  if (!mayAsk) {
    // Nobody can answer the save question: a changed program keeps the
    // session from ending rather than being lost.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
      ProgramDocument* doc = options_.windowOf(sub);
      bool modified = false;
      if (doc) Skip([&] { modified = doc->Window().xProgram().bModified; });
      if (modified) return false;
    }
  }
  const QScopedValueRollback<bool> quiet(quietExit_, !mayAsk);
  if (!ShutDown()) return false;
  close();
  return true;
}

void frmMain::UsingProgram(Use use, const std::function<void()>& command) {
  {
    const QScopedValueRollback<Use> busy(using_, use);
    Skip(command);
  }
  RetryWaitingExit();
}

frmMain::Use frmMain::InUse() const {
  // A run first: while one goes on, whatever it started, the close is refused.
  if (state_.bProgramRunning || using_ == Use::Run) return Use::Run;
  if (TransferBusy()) return Use::Transfer;
  return using_;
}

bool frmMain::CloseMustWait() const {
  // Closing under a modal window would pull its program away; during the
  // start-up the window that would be asked is still being made.
  return InUse() != Use::None || startingUp_ || ModalWindowUp();
}

void frmMain::ExitWhenFree() {
  if (closed_ || asking_) return;
  if (CloseMustWait()) {
    HoldExit();
    return;
  }
  exitWaiting_ = false;
  ShowExitNotice();
  // Ended whatever becomes of the window's own close: the application ends
  // with the questions' answer, not with the window system.
  if (ShutDown()) close();
}

void frmMain::HoldExit() {
  exitWaiting_ = true;
  ShowExitNotice();
}

void frmMain::RetryWaitingExit() {
  if (!exitWaiting_) return;
  // Made from the event loop, once the command or the modal window's own
  // loop has returned; a modal window that follows keeps it waiting.
  QTimer::singleShot(0, this, [this] {
    if (exitWaiting_) ExitWhenFree();
  });
}

void frmMain::ShowExitNotice() {
  // In the first panel, which nothing else writes: the transfer and the run
  // write their own progress into the second one as they go.
  QString notice;
  if (exitWaiting_) {
    switch (InUse()) {
      case Use::None: break;
      case Use::Run: notice = UiText(Text::ClosesWhenRunEnds); break;
      case Use::Transfer: notice = UiText(Text::ClosesWhenTransferEnds); break;
      case Use::Compile: notice = UiText(Text::ClosesWhenCompileEnds); break;
      case Use::Export: notice = UiText(Text::ClosesWhenExportEnds); break;
    }
  }
  panel1_->setText(notice);
  // The command that holds the close holds the event loop too, where the
  // status bar's layout would give the panel the width of its new text: it
  // takes it now, and the bar is painted at once with the whole sentence
  // and the second panel moved over, not cut off at the old width.
  if (QLayout* layout = statusBar()->layout()) layout->activate();
  statusBar()->repaint();
}

void frmMain::Form_Unload() {
  // A port that could not be kept is told, with the system's reason, so
  // that the user does not find it gone at the next start.
  bool saved = true;
  std::string reason;
  Skip([&] { saved = settings_.SaveCommPort(&reason); });
  if (!saved) {
    const std::string text = LoadStringResource(Text::SettingsNotWritten) + " " +
                             SystemTextToMessage(settings_.FilePath) + "\n" +
                             SystemTextToMessage(reason);
    if (quietExit_)
      qWarning("%s", text.c_str());
    else
      Environment().ui->MessageBox(text, MsgIcon::Exclamation);
  }
  if (help_) help_->close();
  Skip([&] { options_.unloadSearchWindow(); });
  // What the program windows showed goes with the main window: nothing of
  // the application stays on the screen once it has closed.
  Skip([&] { Environment().sim->UnloadStepWindow(); });
  Skip([&] { Environment().dialogs->UnloadAll(); });
  Skip([&] { Environment().display->Unload(); });
}

void frmMain::CloseWhileInUse() {
  switch (InUse()) {
    case Use::None:
      return;
    case Use::Run:
      // No close while a program runs: refused, and the user told so (a
      // signal's request waits instead, and says so).
      if (!exitWaiting_ && !quietExit_)
        Environment().ui->PostMessageBox(LoadStringResource(Text::CannotCloseWhileRunning),
                                         MsgIcon::Exclamation);
      return;
    case Use::Transfer:
    case Use::Compile:
    case Use::Export:
      // No close while the program is being sent, compiled or exported:
      // the request is kept and made as File > Exit once that has ended.
      HoldExit();
      return;
  }
}

bool frmMain::ShutDown() {
  if (closed_) return true;
  // The question up answers this request too.
  if (asking_) return false;
  if (InUse() != Use::None) {
    CloseWhileInUse();
    return false;
  }
  if (CloseMustWait()) {
    HoldExit();
    return false;
  }
  // Until the last program window has been put away, a further close of
  // this window is refused before the toolkit sees it (eventFilter).
  const QScopedValueRollback<bool> asking(asking_, true);
  // Every program window is asked before any closes; one refusal keeps all.
  const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
  for (QMdiSubWindow* sub : subs) {
    ProgramDocument* doc = options_.windowOf(sub);
    if (!doc) continue;
    bool mayClose = true;
    Skip([&] { mayClose = doc->QueryClose(); });
    if (!mayClose) {
      restoreFirstTimeQueryUnloadForProgramForm();
      return false;
    }
  }
  for (QMdiSubWindow* sub : subs) {
    if (ProgramDocument* doc = options_.windowOf(sub)) doc->SetFirstTimeQueryUnloadForProgramForm(false);
    sub->close();
  }
  timer_->Stop();
  Form_Unload();
  closed_ = true;
  exitWaiting_ = false;
  // The application ends with its main window, whatever window is left:
  // none of them, even one that refuses to close, may keep it alive with
  // no main window to end it.
  emit Closed();
  return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
  // A close of the window system or of code: asked here, as File > Exit
  // asks; once accepted the window goes.
  event->setAccepted(ShutDown());
}

bool frmMain::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  // The window manager's close while a modal window blocks this one (the
  // input box of a run, the port dialog of a transfer, the file dialog of an
  // export): the toolkit would drop it unheard. While a command uses the
  // program it is answered here as at any other time; otherwise the box up
  // is the answer.
  if (windowManagerClose_.Is(eventType, message) && ModalWindowUp() && InUse() != Use::None &&
      !asking_) {
    CloseWhileInUse();
    return true;
  }
  return QMainWindow::nativeEvent(eventType, message, result);
}

}  // namespace kelvrin::ui
