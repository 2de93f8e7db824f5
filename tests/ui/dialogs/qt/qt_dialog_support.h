/*
 * Builds an offscreen main window with a terminal display, joins it to a DialogWindow and Context,
 * and registers the display and flow dialogs through the environment the application uses. Tests
 * move between lines with Select, which commits and closes the old line's dialog before drawing
 * the new one, or push the current dialog's values with Commit. They then find the dialogs'
 * controls by object name and read the display's rows.
 */
#pragma once
// The real dialogs on an offscreen main window with the real terminal
// display, registered as the application registers them.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <memory>

#include "model/instruction.h"
#include "simulator/qt/frm_terminal_display.h"
#include "support/dialog_fakes.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/dialogs/qt/property_frame.h"
#include "ui/dialogs/qt/register_display_flow.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"
#include "support/artefacts.h"

namespace kelvrin::testing {

struct QtDialogFixture {
  QtDialogFixture() : display(state, &main) {
    main.resize(900, 700);
    main.show();
    window.dialogs = &dialogs;
    window.ctx = &ctx;
    AddTablesAndRegisters(window.program);
    env.mainWindow = &main;
    env.state = &state;
    env.dialogs = &dialogs;
    env.host = &host;
    env.display = &display;
    env.floating = &floating;
    ui::RegisterDisplayFlowDialogs(env);
  }
  // Unloads every dialog before the members they point at are destroyed.
  ~QtDialogFixture() { dialogs.UnloadAll(); }

  Program& program() { return window.program; }
  ProgramRun& run() { return window.run; }
  // Makes the line current as the program window does: the old line's
  // OnUpdate and OnClose, the new line's OnDraw.
  void Select(BaseFunction& line) {
    // Lines are numbered from 1, so a current of 0 skips the commit on the first Select.
    if (window.current >= 1 && window.current <= program().LineCount()) {
      BaseFunction& old = program().Line(window.current);
      if (LineDialog* d = dialogs.For(old)) {
        d->OnUpdate(ctx, old);
        d->OnClose(ctx, old);
      }
    }
    // Matches by address; a line not in the program leaves current unchanged but still gets drawn.
    for (int32_t i = 1; i <= program().LineCount(); ++i)
      if (&program().Line(i) == &line) window.current = i;
    if (LineDialog* d = dialogs.For(line)) d->OnDraw(ctx, line);
    QApplication::processEvents();
  }
  void Commit() {
    // Expects a current line set earlier by Select.
    BaseFunction& line = program().Line(window.current);
    if (LineDialog* d = dialogs.For(line)) d->OnUpdate(ctx, line);
  }
  QWidget* Window(const char* name) const {
    // Returns the first match, visible or hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
  }
  template <typename T>
  T* Child(const char* window, const QString& name) const {
    QWidget* w = Window(window);
    return w ? w->findChild<T*>(name) : nullptr;
  }
  std::vector<std::string> Rows() const {
    const auto& m = window.models[window.chosen];
    // Cuts the display text by the chosen model's row and column counts.
    return DisplayRows(display.Text(), m.Rows, m.Columns);
  }
  // Gives a control the focus as a user's click would.
  static void Enter(QWidget* w) {
    w->window()->activateWindow();
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
  static void Screenshot(QWidget* w, const char* file) {
    w->grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath(file)));
  }

  // Declaration order is construction order: display needs state and main, ctx needs display, host
  // needs ctx.
  QMainWindow main;
  SharedState state;
  ui::frmTerminalDisplay display;
  FakeUi ui;
  DialogWindow window;
  Context ctx{window, ui, state, &display};
  FakeDialogHost host{ctx};
  LineDialogs dialogs;
  ui::FloatingSlots floating;
  ui::AppEnvironment env;
};

}  // namespace kelvrin::testing
