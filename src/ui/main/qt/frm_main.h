#pragma once
// The main window: the menus and the two toolbars, the program windows in
// its workspace, the status bar, the floating-window timer, start-up and
// shut-down. It owns what the other windows share (AppEnvironment) and
// routes every command to the active program window by its operation name.
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "link/quadrel.h"
#include "model/settings_file.h"
#include "ui/main/qt/help_window.h"
#include "ui/qt/app_environment.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class QTimer;
class QToolBar;
class QUrl;

namespace kelvrin {
class ProgramDocument;
}  // namespace kelvrin

namespace kelvrin::ui {

// The file dialogs of the main window and its program windows, one service
// standing for the common dialog. Empty when the user cancels.
class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  virtual QString OpenFile(QWidget* parent, const QString& caption, const QString& filter,
                           const QString& folder) = 0;
  virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& filter,
                           const QString& folder, const QString& proposed) = 0;
};

// Non-native dialogs (they behave alike on every desktop and can be driven
// by tests).
std::unique_ptr<FileDialogService> MakeFileDialogs();

// Opens an http or https address with the desktop's browser; anything else
// is refused. False when refused.
bool OpenWebAddress(const QString& address);

// Where the main window's frame goes: the target, no larger than the
// screen's available area and wholly within it.
QRect FramePlace(const QRect& target, const QRect& screen);

struct MainOptions {
  // The program's arguments, its name first.
  QStringList arguments;
  // The folder the program was started from; relative names are taken here.
  QString launchFolder;
  // The screen the window fills, in pixels.
  QRect screen;
  // How program windows are made and found (the editor's by default).
  std::function<QMdiSubWindow*(AppEnvironment&)> newWindow;
  std::function<ProgramDocument*(QMdiSubWindow*)> windowOf;
  std::function<void(AppEnvironment&)> showSearchWindow;
  std::function<void()> unloadSearchWindow;
  std::unique_ptr<FileDialogService> fileDialogs;
  // The communication control; made from the settings file when null.
  std::unique_ptr<link::Quadrel> quadrel;
};

// The application's life once the shared state is set up: the main window's
// start-up, the window shown, the event loop until the main window closes.
// Returns the exit status.
int RunMainWindow(SharedState& state, MainOptions options);

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  frmMain(SharedState& state, MainOptions options, QWidget* parent = nullptr);
  ~frmMain() override;

  // The start-up. 0 when the application goes on; otherwise the exit status
  // of an application that must end at once (no terminal model is known).
  int Form_Load();

  AppEnvironment& Environment() { return env_; }
  QMdiArea* mdiArea() const { return mdi_; }
  FileDialogService& CommonDialog() { return *fileDialogs_; }
  SharedState& State() { return state_; }

  // The program window of the workspace's current sub-window (the active
  // one even while a floating dialog has the focus); null when none.
  ProgramDocument* ActiveProgram() const;
  QMdiSubWindow* ActiveSubWindow() const;

  // Enables the commands from the state of the application.
  void SetMenu();
  void UpdateStatusBar(const std::string& szMessage);
  void restoreFirstTimeQueryUnloadForProgramForm();

  // Windows beside the program windows that count as loaded (the search
  // window, the further-symbologies dialog) while they exist.
  void RegisterLoadedWindow(QWidget* window);
  int LoadedWindowCount() const;

  // A menu item by its name ("IDM_FILE_SAVE"), a toolbar button by its key.
  QAction* Item(const QString& name) const;
  QAction* Button(const QString& key) const;
  QToolBar* Toolbar0() const { return toolbar0_; }
  QToolBar* Toolbar1() const { return toolbar1_; }

  // The toolbars' ButtonClick: dispatch on the button's key.
  void Toolbar0_ButtonClick(const QString& key);
  void Toolbar1_ButtonClick(const QString& key);
  // One tick of the floating-window timer.
  void Timer_Timer();

  // The session manager's shut-down: closes the application as Exit does;
  // false when the close was refused. Without leave to ask (mayAsk false), a
  // changed program refuses it.
  bool SessionShutDown(bool mayAsk);

  // The help window at a page ("index.html" ...), created on first use.
  void ShowHelp(const QString& page);
  // The page of the focused window (F1).
  void ShowHelpForFocus();
  HelpWindow* Help() const { return help_.data(); }

 public slots:
  void IDM_FILE_NEW_Click();
  void IDM_FILE_OPEN_Click();
  void IDM_FILE_SAVE_Click();
  void IDM_FILE_SAVE_AS_Click();
  void IDM_FILE_PRINT_SETUP_Click();
  void IDM_FILE_PRINT_Click();
  void IDM_FILE_SEND_Click();
  void IDM_FILE_EXPORT_DOSKR_Click();
  void IDM_FILE_EXPORT_TREVALON_Click();
  void IDM_FILE_EXIT_Click();
  void IDM_EDIT_CUT_Click();
  void IDM_EDIT_COPY_Click();
  void IDM_EDIT_PASTE_Click();
  void IDM_EDIT_DELETE_Click();
  void IDM_EDIT_SELECT_Click();
  void IDM_EDIT_FIND_Click();
  void IDM_SEARCHINSTRUCTION_Click();
  void IDM_INSERT_FUNCTION_REMARK_Click() { Insert(1); }
  void IDM_INSERT_FUNCTION_BEEP_Click() { Insert(3); }
  void IDM_INSERT_FUNCTION_CLEAR_Click() { Insert(4); }
  void IDM_INSERT_FUNCTION_BARCODE_Click() { Insert(5); }
  void IDM_INSERT_FUNCTION_TEXT_Click() { Insert(6); }
  void IDM_INSERT_FUNCTION_NUMBER_Click() { Insert(7); }
  void IDM_INSERT_FUNCTION_DATE_Click() { Insert(8); }
  void IDM_INSERT_FUNCTION_TIME_Click() { Insert(9); }
  void IDM_INSERT_FUNCTION_MENU_Click() { Insert(10); }
  void IDM_INSERT_FUNCTION_LOOP_Click() { Insert(11); }
  void IDM_INSERT_FUNCTION_IF_Click() { Insert(12); }
  void IDM_INSERT_FUNCTION_GOTO_Click() { Insert(13); }
  void IDM_INSERT_FUNCTION_OPERATION_Click() { Insert(14); }
  void IDM_INSERT_FUNCTION_FIND_Click() { Insert(15); }
  void IDM_COMPILE_Click();
  void IDM_RUN_START_Click();
  void IDM_RUN_END_Click();
  void IDM_RUN_STEP_Click();
  void IDM_TOOLS_EDITOR_TABLES_Click();
  void IDM_TOOLS_EDITOR_REGISTERS_Click();
  void IDM_TOOLS_OPTIONS_Click();
  void IDM_UTILITY_INIT_Click();
  void IDM_UTILITY_COM_Click();
  void IDM_WINDOW_CASCADE_Click();
  void IDM_WINDOW_TILE_Click();
  void IDM_WINDOW_ARRANGE_Click();
  void IDM_HELP_ONLINE_Click();
  void IDM_HELP_OFFICIAL_SITE_Click();
  void IDM_HELP_ABOUT_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbars();
  void ApplyTexts();
  void Insert(int16_t fncType);
  void Run(bool stepMode);
  // The active program's run or a transfer forbids editing and new runs.
  bool Running(ProgramDocument* doc) const;
  bool TransferBusy() const;
  void MinimiseRules();
  void RestoreRules();
  // Once the window manager has framed the window: the frame within the
  // screen's available area (the client area alone is placed before).
  void KeepFrameOnScreen();
  // The display, the property dialogs and the step window, unloaded.
  void UnloadOwnedWindows();
  // Runs a command step; a failing step is skipped.
  void Skip(const std::function<void()>& step);

  SharedState& state_;
  MainOptions options_;
  AppEnvironment env_;
  QMdiArea* mdi_ = nullptr;
  QLabel* panel1_ = nullptr;
  QLabel* panel2_ = nullptr;
  QTimer* timer_ = nullptr;
  QToolBar* toolbar0_ = nullptr;
  QToolBar* toolbar1_ = nullptr;
  QHash<QString, QAction*> items_;
  QHash<QString, QAction*> buttons_;
  QList<QPointer<QWidget>> loaded_;
  QPointer<HelpWindow> help_;
  bool shown_ = false;
  // Where the frame goes at start-up, and whether it was measured yet.
  QRect frameTarget_;
  bool frameSeen_ = false;
  std::unique_ptr<FileDialogService> fileDialogs_;

  struct Owned;
  std::unique_ptr<Owned> owned_;
};

}  // namespace kelvrin::ui
