#pragma once
// The application put together: the main window with the services it shares
// with the windows it opens (the property dialogs, the terminal display, the
// simulator's windows, the printer, the terminal link, the floating-window
// slots), and the application's life around it.
#include <memory>

#include "app/qt/close_signals.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin {
struct SharedState;
struct Settings;
}  // namespace kelvrin

namespace kelvrin::app {

// The main window with its services, ready for its start-up (Form_Load).
std::unique_ptr<ui::frmMain> MakeMainWindow(SharedState& state, Settings& settings,
                                            ui::MainOptions options);

// The close request that SIGTERM, SIGHUP and SIGINT make of the main window:
// File > Exit's, with its questions, made as soon as neither the start-up, a
// modal window, a run nor a command that uses the program holds it up; in
// force while the object lives.
std::unique_ptr<CloseOnSignals> CloseMainWindowOnSignals(ui::frmMain& main);

// The application's life once the shared state and the settings are set up: the main window
// made and started, shown, and the event loop until the main window has
// accepted its close, whatever other window is still up. Returns the
// exit status. With the environment variable KELVRIN_REPORT_FIRST_PAINT set,
// "painted" is written on a line to standard output once the main window
// has painted its first frame (for the start-up benchmark).
int RunMainWindow(SharedState& state, Settings& settings, ui::MainOptions options);

}  // namespace kelvrin::app
