#pragma once
// What the main window owns and hands to the windows it opens: one object,
// filled once at start-up, passed by reference.
#include <functional>
#include <memory>

class QMainWindow;
class QMdiArea;
class QPrinter;
class QWidget;

namespace kelvrin {

struct SharedState;
struct Context;
class FileCalls;
struct Settings;
class LineDialogs;
class DialogHost;
class TablesEditorWindow;

namespace link {
class Quadrel;
class LinkWindows;
}  // namespace link

namespace ui {

class QtUi;
class frmTerminalDisplay;
class QtSimulatorWindows;
class FloatingSlots;

struct AppEnvironment {
  QMainWindow* mainWindow = nullptr;
  QMdiArea* mdiArea = nullptr;
  QtUi* ui = nullptr;
  SharedState* state = nullptr;
  // The settings file and what start-up read from it.
  Settings* settings = nullptr;
  // The property dialogs of every instruction type.
  LineDialogs* dialogs = nullptr;
  // The active program window, for the dialogs' and editors' events.
  DialogHost* host = nullptr;
  frmTerminalDisplay* display = nullptr;
  QtSimulatorWindows* sim = nullptr;
  // The one printer chosen in Print setup.
  QPrinter* printer = nullptr;
  // The one communication control and the link's windows.
  link::Quadrel* quadrel = nullptr;
  link::LinkWindows* linkWindows = nullptr;
  // The floating-window timer's slots.
  FloatingSlots* floating = nullptr;
  // The system calls of the program windows' file work (a test's own); the
  // system's own when null.
  const FileCalls* files = nullptr;
  // The main window's SetMenu (enabling of menus and toolbars).
  std::function<void()> setMenu;
  // Counts a window (the search window, the further-symbologies dialog) as
  // loaded for the main window's enabling while it exists.
  std::function<void(QWidget*)> registerLoadedWindow;
  // The table editor, loaded but not yet shown, for the EAN 128 path of the
  // barcode dialog; null when it cannot be opened.
  std::function<std::unique_ptr<TablesEditorWindow>(Context&)> loadTableEditor;
};

}  // namespace ui
}  // namespace kelvrin
