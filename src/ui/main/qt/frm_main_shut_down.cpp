// The main window's shut-down: the close and its questions, a close request
// that waits for what stands in its way, the session's end, and the
// unloading of what the window owns.
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QTimer>

#include "model/ansi.h"
#include "model/settings_file.h"
#include "model/shared_state.h"
#include "model/texts.h"
#include "qt/floating.h"
#include "qt/qt_ui.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/floating_window_timer.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::ui {

bool frmMain::SessionShutDown(bool mayAsk) {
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
  quietExit_ = !mayAsk;
  const bool closed = close();
  quietExit_ = false;
  return closed;
}

void frmMain::CloseRefusingCommand(const std::function<void()>& command) {
  {
    const QScopedValueRollback<bool> busy(closeRefusingCommand_, true);
    Skip(command);
  }
  RetryWaitingExit();
}

bool frmMain::CloseRefused() const {
  return closeRefusingCommand_ || state_.bProgramRunning || TransferBusy();
}

bool frmMain::CloseMustWait() const {
  // Closing under a modal window would pull its program away.
  return CloseRefused() || ModalWindowUp();
}

void frmMain::ExitWhenFree() {
  if (closed_ || asking_) return;
  exitWaiting_ = CloseMustWait();
  if (!exitWaiting_) close();
}

void frmMain::RetryWaitingExit() {
  if (!exitWaiting_) return;
  // Made from the event loop, once the command or the modal window's own
  // loop has returned; a modal window that follows keeps it waiting.
  QTimer::singleShot(0, this, [this] {
    if (exitWaiting_) ExitWhenFree();
  });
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

void frmMain::closeEvent(QCloseEvent* event) {
  // No close while a program runs or a transfer goes on; nothing is shown
  // (the user closes again afterwards; a signal's request waits instead).
  if (CloseRefused()) {
    event->ignore();
    return;
  }
  // Every program window is asked before any closes; one refusal keeps all.
  const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
  {
    const QScopedValueRollback<bool> asking(asking_, true);
    for (QMdiSubWindow* sub : subs) {
      ProgramDocument* doc = options_.windowOf(sub);
      if (!doc) continue;
      bool mayClose = true;
      Skip([&] { mayClose = doc->QueryClose(); });
      if (!mayClose) {
        restoreFirstTimeQueryUnloadForProgramForm();
        event->ignore();
        return;
      }
    }
  }
  for (QMdiSubWindow* sub : subs) {
    if (ProgramDocument* doc = options_.windowOf(sub)) doc->SetFirstTimeQueryUnloadForProgramForm(false);
    sub->close();
  }
  timer_->Stop();
  Form_Unload();
  event->accept();
  closed_ = true;
  exitWaiting_ = false;
  // The application ends with its main window, whatever window is left:
  // none of them, even one that refuses to close, may keep it alive with
  // no main window to end it.
  emit Closed();
}

}  // namespace kelvrin::ui
