/*
 * Builds a shown main window whose MDI area holds the program windows, and wires every object an
 * editor window needs into one AppEnvironment, so that Open creates windows through
 * NewProgramWindow as the application does. ScriptedUser runs beside it on a timer and answers
 * modal widgets one at a time, in the order its actions were given. This lets a test call a method
 * that blocks in a modal loop and still have the box answered.
 */
#pragma once
// A main window with an MDI area and what it owns, for the program window's
// tests, and a scripted user that answers modal boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "qt/qt_ui.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "support/fakes.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/editor/qt/program_windows.h"
#include "ui/qt/app_environment.h"

namespace kelvrin::ui::testing {

// Answers each modal window as it comes up, in order: an action gets the
// modal widget and closes it.
class ScriptedUser : public QObject {
 public:
  using Action = std::function<void(QWidget*)>;
  // The 5 ms timer keeps firing inside a modal box's own event loop, so Act can reach a dialog
  // while the test is still blocked in the call that opened it.
  explicit ScriptedUser(std::vector<Action> actions) : actions_(std::move(actions)) {
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Act(); });
    timer_.start(5);
  }
  // This is the number of actions run so far, which a test compares with the number it scripted to
  // see that every expected box came up.
  size_t Done() const { return next_; }
  std::vector<QString> texts;  // of every message box answered

  // Clicks the message box's button.
  static Action Press(QMessageBox::StandardButton button, std::vector<QString>* texts = nullptr) {
    return [button, texts](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      // A modal widget that is not a message box is left open, but it still uses up this action,
      // because Act has already advanced next_.
      if (!box) return;
      if (texts) texts->push_back(box->text());
      box->button(button)->click();
    };
  }

 private:
  void Act() {
    QWidget* modal = QApplication::activeModalWidget();
    // Once all actions are used, nothing more is answered. last_ keeps a second timer tick from
    // running another action on the same widget while an action is still inside it, for instance
    // during the event loop a click may start.
    if (!modal || !modal->isVisible() || next_ >= actions_.size() || modal == last_) return;
    last_ = modal;
    actions_[next_++](modal);
    last_ = nullptr;
  }
  std::vector<Action> actions_;
  size_t next_ = 0;
  QWidget* last_ = nullptr;
  QTimer timer_;
};

struct EditorApp {
  EditorApp() {
    // Three terminal models; the tests expect the third, Quadrel 874, as a new window's model
    // choice.
    settings.Terminals = {kelvrin::testing::FakeWindow::Model("Quadrel 831", 4, 16, 10, 7, 32),
                       kelvrin::testing::FakeWindow::Model("Quadrel 852", 8, 20, 15, 15, 32),
                       kelvrin::testing::FakeWindow::Model("Quadrel 874", 16, 20, 15, 5, 24)};
    main.setCentralWidget(area);
    main.resize(900, 600);
    env.mainWindow = &main;
    env.mdiArea = area;
    env.ui = &ui;
    env.state = &state;
    env.settings = &settings;
    env.dialogs = &dialogs;
    env.display = &display;
    env.sim = &sim;
    // Counts menu refreshes instead of changing a menu bar.
    env.setMenu = [this] { ++menuUpdates; };
    ui.SetParentWindow(&main);
    main.show();
  }
  // Tests show the search window with the main window as its parent, so it is unloaded here before
  // the members are destroyed.
  ~EditorApp() { UnloadSearchWindow(); }
  frmProgram* Open() {
    // If NewProgramWindow gives null, Open gives null too, which tests check with ASSERT.
    QMdiSubWindow* sub = NewProgramWindow(env);
    return sub ? qobject_cast<frmProgram*>(sub->widget()) : nullptr;
  }
  static QMdiSubWindow* Sub(frmProgram* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

  SharedState state;
  Settings settings;
  QtUi ui;
  LineDialogs dialogs;
  QMainWindow main;
  // setCentralWidget makes main own area. display and sim are declared after main, so they are
  // destroyed before it. env only holds pointers to these members.
  QMdiArea* area = new QMdiArea;
  frmTerminalDisplay display{state, &main};
  QtSimulatorWindows sim{&main};
  AppEnvironment env;
  int menuUpdates = 0;
};

}  // namespace kelvrin::ui::testing
