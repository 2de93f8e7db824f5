#include "app/qt/application.h"

#include <QApplication>
#include <QEvent>
#include <QPrinter>
#include <QTimer>
#include <cstdio>

#include "link/qt/link_windows.h"
#include "link/qt/qt_serial_line.h"
#include "link/quadrel.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "qt/qt_ui.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/dialogs/qt/register_dialogs.h"
#include "ui/editor/program_document.h"
#include "ui/qt/floating_slots.h"
#include "ui/settings/qt/settings_editors.h"

namespace kelvrin::app {

namespace {

// The property dialogs' and editors' view of the active program window.
class MainDialogHost : public DialogHost {
 public:
  explicit MainDialogHost(ui::frmMain& main) : main_(main) {}
  std::optional<Context> ActiveContext() override {
    ProgramDocument* doc = main_.ActiveProgram();
    if (!doc) return std::nullopt;
    return doc->MakeContext();
  }

 private:
  ui::frmMain& main_;
};

// The services of one main window; its windows are the main window's own.
class AppServices : public ui::MainServices {
 public:
  AppServices(ui::frmMain& main, SharedState& state, Settings& settings,
              std::unique_ptr<link::Quadrel> control)
      : host(main),
        display(state, &main),
        sim(&main),
        quadrel(control ? std::move(control) : link::MakeQuadrel(settings.FilePath)),
        linkWindows(state, &main) {
    ui.SetParentWindow(&main);
    ui.SetStatusPanel(main.StatusPanel());
    floating.Fill(ui::FloatingSlot::Display, &state.bTerminalDisplayOpen,
                  [this]() -> QWidget* { return &display; });

    env.mainWindow = &main;
    env.mdiArea = main.mdiArea();
    env.ui = &ui;
    env.state = &state;
    env.settings = &settings;
    env.dialogs = &dialogs;
    env.host = &host;
    env.display = &display;
    env.sim = &sim;
    env.printer = &printer;
    env.quadrel = quadrel.get();
    env.linkWindows = &linkWindows;
    env.floating = &floating;
    env.setMenu = [&main] { main.SetMenu(); };
    env.registerLoadedWindow = [&main](QWidget* window) { main.RegisterLoadedWindow(window); };
    env.loadTableEditor = [&main](Context& ctx) { return ui::LoadTableEditor(ctx, &main); };
    ui::RegisterDialogs(env);
  }

 private:
  ui::QtUi ui;
  LineDialogs dialogs;
  MainDialogHost host;
  ui::frmTerminalDisplay display;
  ui::QtSimulatorWindows sim;
  QPrinter printer;
  std::unique_ptr<link::Quadrel> quadrel;
  link::QtLinkWindows linkWindows;
  ui::FloatingSlots floating;
};

// Writes "painted" on a line of its own to standard output once the window
// has painted its first frame (all its children included), for a benchmark
// that times the start of the real process.
class FirstPaintReport : public QObject {
 public:
  explicit FirstPaintReport(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      watched->removeEventFilter(this);
      // The children paint in the same pass; the report follows it.
      QTimer::singleShot(0, [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

std::unique_ptr<ui::frmMain> MakeMainWindow(SharedState& state, Settings& settings,
                                            ui::MainOptions options) {
  std::unique_ptr<link::Quadrel> quadrel = std::move(options.quadrel);
  const FileCalls* files = options.files;
  return std::make_unique<ui::frmMain>(state, settings, std::move(options),
                                       [&](ui::frmMain& main) {
                                         auto services = std::make_unique<AppServices>(
                                             main, state, settings, std::move(quadrel));
                                         services->env.files = files;
                                         return services;
                                       });
}

std::unique_ptr<CloseOnSignals> CloseMainWindowOnSignals(ui::frmMain& main) {
  return std::make_unique<CloseOnSignals>([&main] { main.ExitWhenFree(); });
}

int RunMainWindow(SharedState& state, Settings& settings, ui::MainOptions options) {
  const std::unique_ptr<ui::frmMain> window = MakeMainWindow(state, settings, std::move(options));
  // A signal is a close request from before the start-up's first box on: one
  // that comes during the start-up is made once it has ended.
  const std::unique_ptr<CloseOnSignals> closeOnSignals = CloseMainWindowOnSignals(*window);
  if (int status = window->Form_Load()) return status;
  // The event loop ends with the main window's accepted close, explicitly:
  // the toolkit's own quit asks every window shown to close and gives up
  // when one refuses (the terminal display and the property dialogs refuse
  // a close that is not their unloading).
  QObject::connect(window.get(), &ui::frmMain::Closed, qApp, [] { QCoreApplication::exit(0); });
  if (qEnvironmentVariableIsSet("KELVRIN_REPORT_FIRST_PAINT")) new FirstPaintReport(window.get());
  window->show();
  return QApplication::exec();
}

}  // namespace kelvrin::app
