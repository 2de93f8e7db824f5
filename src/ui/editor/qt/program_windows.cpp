#include "ui/editor/qt/program_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "qt/icons.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/editor/qt/frm_search_instruction.h"
#include "ui/qt/app_environment.h"

namespace kelvrin::ui {

namespace {

frmProgram* FormOf(QMdiSubWindow* window) {
  return window ? qobject_cast<frmProgram*>(window->widget()) : nullptr;
}

// Asks the window's close question when its sub-window is asked to close,
// and re-arms every window when the close does not go through.
class CloseGuard : public QObject {
 public:
  CloseGuard(QMdiSubWindow* window, QMdiArea* area, AppEnvironment& env)
      : QObject(window), area_(area), env_(env) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    frmProgram* form = FormOf(static_cast<QMdiSubWindow*>(watched));
    if (!form) return false;
    bool mayClose = false;
    try {
      mayClose = form->Editor().QueryClose();
    } catch (const std::exception&) {
      mayClose = false;
    }
    if (!mayClose) {
      event->ignore();
      if (area_) RestoreFirstTimeQueryUnload(*area_);
      return true;
    }
    // A dialog hidden while it has the focus commits its box to the active
    // program: that happens now, not from inside the window's destructor.
    if (env_.dialogs) env_.dialogs->UnloadAll();
    return false;
  }

 private:
  QPointer<QMdiArea> area_;
  AppEnvironment& env_;
};

// Activation and deactivation run only when the active program window
// changes between two windows; focus in a floating dialog (no sub-window)
// changes nothing.
void WatchActivation(QMdiArea* area) {
  if (area->property("kelvrinEditorWatch").toBool()) return;
  area->setProperty("kelvrinEditorWatch", true);
  auto last = std::make_shared<QPointer<QMdiSubWindow>>();
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [last](QMdiSubWindow* window) {
    if (!window || window == last->data()) return;
    try {
      if (frmProgram* old = FormOf(last->data())) old->Editor().Deactivate();
      *last = window;
      if (frmProgram* now = FormOf(window)) now->Editor().Activate();
    } catch (const std::exception&) {
    }
  });
}

// The search window, found among the top-level windows (there is one at
// most).
frmSearchInstruction* SearchWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* search = dynamic_cast<frmSearchInstruction*>(w)) return search;
  return nullptr;
}

}  // namespace

QMdiSubWindow* NewProgramWindow(AppEnvironment& env) {
  auto* form = new frmProgram(env);
  if (!form->Created()) {
    // Without a terminal model nothing can be edited: the application ends.
    delete form;
    if (env.mainWindow) env.mainWindow->close();
    QCoreApplication::exit(1);
    return nullptr;
  }
  if (!env.mdiArea) return nullptr;
  QMdiSubWindow* sub = env.mdiArea->addSubWindow(form);
  form->SetFrame(sub);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(form->windowTitle());
  sub->setWindowIcon(ApplicationIcon());
  sub->installEventFilter(new CloseGuard(sub, env.mdiArea, env));
  WatchActivation(env.mdiArea);
  sub->resize(form->size());
  sub->show();
  env.mdiArea->setActiveSubWindow(sub);
  return sub;
}

QMdiSubWindow* CurrentSubWindow(const QMdiArea& area) {
  if (QMdiSubWindow* current = area.currentSubWindow()) return current;
  const QList<QMdiSubWindow*> history = area.subWindowList(QMdiArea::ActivationHistoryOrder);
  return history.isEmpty() ? nullptr : history.last();
}

ProgramDocument* ProgramWindowOf(QMdiSubWindow* window) {
  frmProgram* form = FormOf(window);
  return form ? &form->Editor() : nullptr;
}

void RestoreFirstTimeQueryUnload(QMdiArea& area) {
  for (QMdiSubWindow* window : area.subWindowList())
    if (ProgramDocument* doc = ProgramWindowOf(window)) doc->SetFirstTimeQueryUnloadForProgramForm(true);
}

void ShowSearchWindow(AppEnvironment& env) {
  frmSearchInstruction* window = SearchWindow();
  if (!window) {
    QMdiArea* area = env.mdiArea;
    window = new frmSearchInstruction(
        [area]() -> ProgramWindow* {
          ProgramDocument* doc = area ? ProgramWindowOf(CurrentSubWindow(*area)) : nullptr;
          return doc ? &doc->Window() : nullptr;
        },
        env.mainWindow);
    if (env.mainWindow) {
      QRect owner = env.mainWindow->geometry();
      window->move(owner.center() - QPoint(window->width() / 2, window->height() / 2));
    }
  }
  window->show();
  window->raise();
  window->activateWindow();
  window->FillFoundFunctions();
}

void UnloadSearchWindow() {
  delete SearchWindow();
}

QWidget* LoadedSearchWindow() { return SearchWindow(); }

}  // namespace kelvrin::ui
