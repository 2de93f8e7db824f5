#pragma once
// The main window: the menus and the two toolbars, the program windows in
// its workspace, the status bar, the floating-window timer, start-up and
// shut-down. It keeps what the other windows share (AppEnvironment, built by
// the application) and routes every command to the active program window by
// its operation name.
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "link/quadrel.h"
#include "model/instruction.h"
#include "model/files/program_read_ahead.h"
#include "qt/window_manager_close.h"
#include "ui/main/qt/help_window.h"
#include "ui/qt/app_environment.h"

class QAction;
class QLabel;
class QMdiSubWindow;
class QToolBar;

namespace kelvrin {
class FileCalls;
class ProgramDocument;
struct Settings;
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

// The file a command line names for the first window: the first argument
// after the program's name, taken from the launch folder when relative; ""
// when there is none. The application parses its command line once, here.
std::string CommandLineFile(const QStringList& arguments, const QString& launchFolder);

struct MainOptions {
  // The program file named on the command line, as CommandLineFile gave it
  // ("" for none).
  std::string commandLineFile;
  // The screen the window fills, in pixels.
  QRect screen;
  // How program windows are made and found (the editor's by default).
  std::function<QMdiSubWindow*(AppEnvironment&)> newWindow;
  std::function<ProgramDocument*(QMdiSubWindow*)> windowOf;
  std::function<void(AppEnvironment&)> showSearchWindow;
  std::function<void()> unloadSearchWindow;
  // The search window while it is loaded, else null.
  std::function<QWidget*()> searchWindow;
  std::unique_ptr<FileDialogService> fileDialogs;
  // The communication control; made from the settings file when null.
  std::unique_ptr<link::Quadrel> quadrel;
  // The file named on the command line, already being read (none: the first
  // window reads it when it opens).
  std::unique_ptr<ProgramReadAhead> readAhead;
  // The system calls the program windows read and write files through (a
  // test makes one fail or slow); the system's own when null. It must
  // outlive the window.
  const FileCalls* files = nullptr;
};

class frmMain;
class MainActions;
class FloatingWindowTimer;

// What the main window shares with the windows it opens, built for it by the
// application: the filled environment, and the services behind it, kept
// alive as long as the window.
class MainServices {
 public:
  virtual ~MainServices() = default;
  AppEnvironment env;
};

// Builds the services for a main window under construction (its workspace
// and status bar exist; its menus do not yet).
using ServicesBuilder = std::function<std::unique_ptr<MainServices>(frmMain&)>;

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  frmMain(SharedState& state, Settings& settings, MainOptions options,
          const ServicesBuilder& services, QWidget* parent = nullptr);
  ~frmMain() override;

  // The start-up. 0 when the application goes on; otherwise the exit status
  // of an application that must end at once (no terminal model is known).
  int Form_Load();

  AppEnvironment& Environment() { return services_->env; }
  const AppEnvironment& Environment() const { return services_->env; }
  QMdiArea* mdiArea() const { return mdi_; }
  // The status bar's second panel, which the application's texts go to.
  QLabel* StatusPanel() const { return panel2_; }
  FileDialogService& CommonDialog() { return *fileDialogs_; }
  SharedState& State() { return state_; }

  // The program window of the workspace's current sub-window (the active
  // one even while a floating dialog has the focus); null when none.
  ProgramDocument* ActiveProgram() const;
  QMdiSubWindow* ActiveSubWindow() const;
  // The floating windows shown before this window was on the screen are
  // still being handed to it (hidden and shown again for the window manager).
  bool FloatingWindowsSettling() const;

  // Enables the commands from the state of the application.
  void SetMenu();
  void UpdateStatusBar(const std::string& szMessage);
  // Re-arms the save question of every program window (a close was refused).
  void restoreFirstTimeQueryUnloadForProgramForm();
  // What the table editor's last closing gave: the user went there to a line
  // that uses a table, so Tools, Tables does not redraw the old line.
  bool BookChange = false;

  // Windows beside the program windows that count as loaded (the search
  // window, the further-symbologies dialog) while they exist.
  void RegisterLoadedWindow(QWidget* window);
  int LoadedWindowCount() const;

  // A menu item by its name ("IDM_FILE_SAVE"), a toolbar button by its key.
  QAction* Item(const QString& name) const;
  QAction* Button(const QString& key) const;
  QToolBar* Toolbar0() const;
  QToolBar* Toolbar1() const;

  // The toolbars' ButtonClick: dispatch on the button's key.
  void Toolbar0_ButtonClick(const QString& key);
  void Toolbar1_ButtonClick(const QString& key);
  // One tick of the floating-window timer.
  void Timer_Timer();

  // The session manager's shut-down: closes the application as Exit does;
  // false when the close was refused. Without leave to ask (mayAsk false), a
  // changed program refuses it. A run refuses it; whatever else stands in
  // its way (a transfer, Compile, an export, a box) refuses it too, and the
  // close then waits as a signal's does (ExitWhenFree).
  bool SessionShutDown(bool mayAsk);
  // A close request that must not be lost (a signal's): File > Exit with its
  // questions, made at once when nothing stands in its way. While the
  // start-up goes on, a modal window is up, a program runs, or a command
  // that uses the program (a transfer, Compile, an export) goes on, it
  // waits, and it is made as soon as that has ended. A request while one
  // waits or while the questions are asked adds nothing; one after the
  // close adds nothing.
  void ExitWhenFree();
  // Such a request waits for what stands in its way.
  bool ExitWaiting() const { return exitWaiting_; }

  // The help window at a page ("index.html" ...), created on first use.
  void ShowHelp(const QString& page);
  // The page of the focused window (F1).
  void ShowHelpForFocus();
  HelpWindow* Help() const { return help_.data(); }

 public slots:
  // The commands' handlers, each named after its command with "_Click": the
  // menu entries and toolbar buttons of the command tables (main_commands.h)
  // find them by that name; the start-up and tests call them directly.
  void IDM_FILE_NEW_Click();
  void IDM_FILE_OPEN_Click();
  void IDM_FILE_SAVE_Click();
  void IDM_FILE_SAVE_AS_Click();
  void IDM_FILE_PRINT_SETUP_Click();
  void IDM_FILE_PRINT_Click();
  void IDM_FILE_SEND_Click();
  // File > Export > DOS KR: the listing export (a ".exp" file).
  void IDM_FILE_EXPORT_DOSKR_Click();
  // File > Export > Trevalon 2001: the command-text export (Save As of it).
  void IDM_FILE_EXPORT_TREVALON_Click();
  void IDM_FILE_EXIT_Click();
  void IDM_EDIT_CUT_Click();
  void IDM_EDIT_COPY_Click();
  void IDM_EDIT_PASTE_Click();
  void IDM_EDIT_DELETE_Click();
  void IDM_EDIT_SELECT_Click();
  void IDM_EDIT_FIND_Click();
  void IDM_SEARCHINSTRUCTION_Click();
  // Each inserts its instruction type, as the second toolbar's buttons do.
  void IDM_INSERT_FUNCTION_REMARK_Click() { Insert(kRemark); }
  void IDM_INSERT_FUNCTION_BEEP_Click() { Insert(kBeep); }
  void IDM_INSERT_FUNCTION_CLEAR_Click() { Insert(kClear); }
  void IDM_INSERT_FUNCTION_BARCODE_Click() { Insert(kBarcode); }
  void IDM_INSERT_FUNCTION_TEXT_Click() { Insert(kText); }
  void IDM_INSERT_FUNCTION_NUMBER_Click() { Insert(kNumber); }
  void IDM_INSERT_FUNCTION_DATE_Click() { Insert(kDate); }
  void IDM_INSERT_FUNCTION_TIME_Click() { Insert(kTime); }
  void IDM_INSERT_FUNCTION_MENU_Click() { Insert(kMenu); }
  void IDM_INSERT_FUNCTION_LOOP_Click() { Insert(kLoop); }
  void IDM_INSERT_FUNCTION_IF_Click() { Insert(kIfThen); }
  void IDM_INSERT_FUNCTION_GOTO_Click() { Insert(kGoTo); }
  void IDM_INSERT_FUNCTION_OPERATION_Click() { Insert(kOperation); }
  void IDM_INSERT_FUNCTION_FIND_Click() { Insert(kFind); }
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

 signals:
  // The close is accepted and what the window owns is put away: the
  // application ends now, whatever other window is still on the screen.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Start-up, step by step (Form_Load without what waits for its end).
  int StartUp();
  void ClearSharedFlags();
  void PlaceOnScreen();
  void ApplyTexts();
  void ReadTerminalModels();
  // No terminal model is known: says so; the exit status.
  int EndWithoutModels();
  // The file named on the command line, or a new program.
  void OpenFirstWindow();
  // A new program window (options_.newWindow), whose closing the
  // floating-window rules hear of; null when none could be made.
  QMdiSubWindow* NewWindow();

  // File > Export > DOS KR once the command is under way.
  void ExportList(ProgramDocument& doc);
  void Insert(int16_t fncType);
  void Run(bool stepMode);
  // The active program's run or a transfer forbids editing and new runs.
  bool Running(ProgramDocument* doc) const;
  bool TransferBusy() const;
  // Once the window manager has framed the window: the frame within the
  // screen's available area (the client area alone is placed before).
  void KeepFrameOnScreen();
  // The window's unloading, at every end of the application: the port back
  // into the settings file (a failure told, when someone may be asked),
  // then the help, the search window, the display, the property dialogs and
  // the step window closed.
  void Form_Unload();
  // Where Tile and Cascade put the program windows (the workspace's own
  // coordinates): the part of the workspace the terminal display leaves free.
  QRect ArrangingArea() const;
  // The program windows Tile and Cascade arrange (not the minimised ones).
  QList<QMdiSubWindow*> ArrangedWindows(QMdiArea::WindowOrder order) const;
  // Puts each window, restored when maximised, at its place.
  void PlaceWindows(const QList<QMdiSubWindow*>& windows, const std::vector<QRect>& places);
  // Runs a command step; a failing step is skipped.
  void Skip(const std::function<void()>& step);
  // What a command that uses the program does with it, while it goes on.
  enum class Use { None, Run, Transfer, Compile, Export };
  // Runs a command that runs the program, sends it (or initialises a
  // terminal), compiles it or exports it; a failing step is skipped. From
  // its first dialog to its last box no close is answered: the close of a
  // run is refused, any other waits until it has ended.
  void UsingProgram(Use use, const std::function<void()>& command);
  // What uses the program now: a run (or the command that runs it), a
  // transfer (or its command), Compile or an export; None when nothing.
  Use InUse() const;
  // The close with its questions, as File > Exit makes it: every program
  // window asked, then everything put away and Closed emitted. True once
  // the application ends (the window itself is closed by the caller, or is
  // closing). While something stands in its way it is refused with a word
  // (a run) or waits (HoldExit); while the questions are asked it adds
  // nothing. The questions are asked here, never inside a close of the
  // window that the toolkit has begun, when it can help it.
  bool ShutDown();
  // A person's close while a command uses the program: refused with a box
  // during a run (none while a signal's close waits, or nobody can answer),
  // kept for the command's end otherwise.
  void CloseWhileInUse();
  // What a close request waits for: the above, the start-up, or a modal
  // window.
  bool CloseMustWait() const;
  // The close request waits (ExitWhenFree); the status bar says so while
  // it waits for a command that uses the program.
  void HoldExit();
  // A waiting close request is made again from the event loop (the start-up,
  // a command that used the program, or a modal window has ended).
  void RetryWaitingExit();
  // The status bar's first panel: what a waiting close request waits for.
  void ShowExitNotice();

  class DetachedWindow;

  SharedState& state_;
  Settings& settings_;
  MainOptions options_;
  QMdiArea* mdi_ = nullptr;
  QLabel* panel1_ = nullptr;
  QLabel* panel2_ = nullptr;
  FloatingWindowTimer* timer_ = nullptr;
  QList<QPointer<QWidget>> loaded_;
  QPointer<HelpWindow> help_;
  // Where the frame goes at start-up, and whether it was measured yet.
  QRect frameTarget_;
  bool frameSeen_ = false;
  // An end of the session nobody can answer: the exit shows no box.
  bool quietExit_ = false;
  // What the command that runs now does with the program (UsingProgram).
  Use using_ = Use::None;
  // The start-up (Form_Load) goes on.
  bool startingUp_ = false;
  // A close request waits (ExitWhenFree); the close questions are being
  // asked (and what the window owns put away after them); the close was
  // accepted.
  bool exitWaiting_ = false;
  bool asking_ = false;
  bool closed_ = false;
  // Tells the window manager's close among the window's native events.
  WindowManagerClose windowManagerClose_;
  std::unique_ptr<FileDialogService> fileDialogs_;
  std::unique_ptr<MainActions> actions_;
  std::unique_ptr<DetachedWindow> detached_;
  // Last, so that it goes first: the windows it made belong to this one.
  std::unique_ptr<MainServices> services_;
};

}  // namespace kelvrin::ui
