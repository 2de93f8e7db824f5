// The main window's work in the session: it is made with its workspace,
// status bar, menus and toolbars, starts up (the settings' models, the
// program of the command line), keeps the commands' enabling current, and
// runs every command's handler, most of them on the active program window.
// Its shut-down is in frm_main_shut_down.cpp; the floating windows' rules
// and their timer in floating_window_timer.cpp.
#include "ui/main/qt/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "link/link_settings.h"
#include "link/qt/link_windows.h"
#include "link/quadrel.h"
#include "link/transfer.h"
#include "model/ansi.h"
#include "model/program.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "model/texts.h"
#include "qt/modal_windows.h"
#include "qt/icons.h"
#include "qt/print_setup.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "qt/twips.h"
#include "qt/work_paths.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/program_document.h"
#include "ui/editor/qt/program_windows.h"
#include "ui/main/main_rules.h"
#include "ui/main/qt/floating_window_timer.h"
#include "ui/main/qt/frm_about.h"
#include "ui/main/qt/help_window.h"
#include "ui/main/qt/main_actions.h"
#include "ui/main/qt/window_arrangement.h"
#include "ui/main/web_site.h"
#include "ui/qt/floating_slots.h"
#include "ui/settings/qt/settings_editors.h"

namespace kelvrin::ui {

namespace {

class NonNativeFileDialogs : public FileDialogService {
 public:
  QString OpenFile(QWidget* parent, const QString& caption, const QString& filter,
                   const QString& folder) override {
    FileDialog dialog(parent, caption, folder, FileDialogFilter(filter));
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
  }
  QString SaveFile(QWidget* parent, const QString& caption, const QString& filter,
                   const QString& folder, const QString& proposed) override {
    FileDialog dialog(parent, caption, folder, FileDialogFilter(filter));
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("exp"));
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
  }
};

}  // namespace

// The core's view of a window for the commands that need none (the terminal
// initialisation without a program window open).
class frmMain::DetachedWindow : public ProgramWindow {
 public:
  explicit DetachedWindow(std::function<void()> setMenu) : setMenu_(std::move(setMenu)) {}
  Program& xProgram() override { return program_; }
  bool RunInProgress() const override { return false; }
  TerminalConfiguration& xTerminalConfiguration() override { return terminal_; }
  std::string ModelChoice() const override { return ""; }
  bool SetModelChoice(const std::string&) override { return false; }
  std::string Caption() const override { return ""; }
  // A transfer starts or ends: the commands it greys follow.
  void EnabledProgram(bool) override { setMenu_(); }
  void SetBookmark(int32_t) override {}
  void ReBind() override {}

 private:
  std::function<void()> setMenu_;
  Program program_;
  TerminalConfiguration terminal_;
};

std::unique_ptr<FileDialogService> MakeFileDialogs() {
  return std::make_unique<NonNativeFileDialogs>();
}

bool OpenWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty() || !IsOpenableWebAddress(address.toStdString()))
    return false;
  return QDesktopServices::openUrl(url);
}

QRect FramePlace(const QRect& target, const QRect& screen) {
  if (screen.isEmpty()) return target;
  QRect place(target.topLeft(), target.size().boundedTo(screen.size()));
  if (place.right() > screen.right()) place.moveRight(screen.right());
  if (place.bottom() > screen.bottom()) place.moveBottom(screen.bottom());
  if (place.left() < screen.left()) place.moveLeft(screen.left());
  if (place.top() < screen.top()) place.moveTop(screen.top());
  return place;
}

frmMain::frmMain(SharedState& state, Settings& settings, MainOptions options,
                 const ServicesBuilder& services, QWidget* parent)
    : QMainWindow(parent), state_(state), settings_(settings), options_(std::move(options)),
      detached_(std::make_unique<DetachedWindow>([this] {
        // The state it looks at is still changing.
        QMetaObject::invokeMethod(this, &frmMain::SetMenu, Qt::QueuedConnection);
      })) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowIcon(ApplicationIcon());
  if (!options_.newWindow) options_.newWindow = NewProgramWindow;
  if (!options_.windowOf) options_.windowOf = ProgramWindowOf;
  if (!options_.showSearchWindow) options_.showSearchWindow = ShowSearchWindow;
  if (!options_.unloadSearchWindow) options_.unloadSearchWindow = UnloadSearchWindow;
  if (!options_.searchWindow) options_.searchWindow = LoadedSearchWindow;
  fileDialogs_ = options_.fileDialogs ? std::move(options_.fileDialogs) : MakeFileDialogs();

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("mdiArea"));
  mdi_->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(mdi_);

  // Two panels; the application writes the second.
  panel1_ = new QLabel(this);
  panel1_->setObjectName(QStringLiteral("StatusBarPanel1"));
  panel1_->setMinimumWidth(120);
  // It says only what a waiting close request waits for (ShowExitNotice),
  // set apart from the second panel's progress.
  QFont notice = panel1_->font();
  notice.setBold(true);
  panel1_->setFont(notice);
  panel2_ = new QLabel(this);
  panel2_->setObjectName(QStringLiteral("StatusBarPanel2"));
  panel2_->setTextFormat(Qt::PlainText);
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  statusBar()->addWidget(panel1_);
  statusBar()->addWidget(panel2_, 1);

  services_ = services(*this);
  actions_ = std::make_unique<MainActions>(*this);

  timer_ = new FloatingWindowTimer(
      *this, state_, Environment(), [this] { return ActiveProgram(); }, options_.searchWindow);

  // Every window of the application shows its icon, not the toolkit's.
  QApplication::setWindowIcon(ApplicationIcon());
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    const bool closed = SessionShutDown(mayAsk);
    if (mayAsk) manager.release();
    if (!closed) manager.cancel();
  });
  // The enabling is kept current, so that a shortcut or a toolbar button
  // acts on the state the menu would show: whenever the clipboard changes
  // and another program window becomes the active one (the program windows
  // also ask when their lines come and go, a run starts or ends, and when
  // they close).
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &frmMain::SetMenu);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { SetMenu(); });
}

frmMain::~frmMain() {
  qApp->removeEventFilter(this);
  // Program windows go first, the open ones and those closed but not yet
  // deleted alike: on their way out they ask for the menu state and the
  // dialogs, which must still be here. A dialog hidden while it has the
  // focus commits its box to the active program: that happens first, while
  // every program window is whole.
  Environment().dialogs->UnloadAll();
  for (QMdiSubWindow* sub : mdi_->findChildren<QMdiSubWindow*>()) delete sub;
  if (help_) delete help_.data();
  Environment().dialogs->UnloadAll();
}

// ---------------------------------------------------------------- start-up

int frmMain::Form_Load() {
  {
    // A close request during the start-up (a signal while a box is up)
    // waits for its end: the window it would ask is still being made.
    const QScopedValueRollback<bool> starting(startingUp_, true);
    if (const int status = StartUp()) return status;
  }
  RetryWaitingExit();
  return 0;
}

int frmMain::StartUp() {
  // The transmission mode exists in the user's profile before any transfer.
  Skip([] { link::LoadTransmissionMode(); });
  Environment().ui->SetHourglass(true);
  ClearSharedFlags();
  // The current folder is never changed: names are made absolute instead.
  PlaceOnScreen();
  ApplyTexts();
  ReadTerminalModels();
  state_.nProgram = 1;
  if (settings_.Terminals.empty()) return EndWithoutModels();
  // The floating windows that the first line shows belong to this window
  // from the start, so that they stay in front of it once it shows.
  (void)winId();
  OpenFirstWindow();
  Environment().ui->SetHourglass(false);
  SetMenu();
  return 0;
}

void frmMain::ClearSharedFlags() {
  state_.bTerminalDisplayOpen = false;
  if (Environment().dialogs) Environment().dialogs->ClearDialogOpenFlags();
  state_.bModalEditorOpen = false;
  state_.bProgramRunning = false;
}

void frmMain::PlaceOnScreen() {
  // The full width and 19/20 of the height; the first property dialog opens
  // in the window's bottom-right corner.
  const QRect screen = options_.screen;
  const StartupGeometry g = ComputeStartupGeometry(
      PixelsToTwips(screen.left()), PixelsToTwips(screen.top()), PixelsToTwips(screen.width()),
      PixelsToTwips(screen.height()));
  // The place is the frame's: a title bar above the screen could not be
  // reached. The frame is measured once shown (KeepFrameOnScreen).
  frameTarget_ = TwipsRect(g.left, g.top, g.width, g.height);
  resize(frameTarget_.size());
  move(frameTarget_.topLeft());
  const QRect placed = frameTarget_;
  state_.nDialogTop = static_cast<float>(PixelsToTwips(placed.top()) +
                                         PixelsToTwips(placed.height()) - 3000);
  state_.nDialogLeft = static_cast<float>(PixelsToTwips(placed.left()) +
                                          PixelsToTwips(placed.width()) - 5200);
}

void frmMain::KeepFrameOnScreen() {
  if (frameSeen_ || !isVisible() || frameTarget_.isEmpty()) return;
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  // Measured once the window manager has framed the window.
  if (margins.isNull()) return;
  frameSeen_ = true;
  const QRect place = FramePlace(frameTarget_, options_.screen);
  if (place != frame) setGeometry(place.marginsRemoved(margins));
  // The display goes below the title bar as the window manager draws it.
  Skip([&] { Environment().display->KeepPlace(); });
}

void frmMain::ApplyTexts() {
  setWindowTitle(UiText(Text::AppTitle));
  actions_->ApplyTexts();
}

void frmMain::ReadTerminalModels() {
  const auto warn = [this](const std::string& text) {
    Environment().ui->SetHourglass(false);
    Environment().ui->MessageBox(text, MsgIcon::Exclamation);
    Environment().ui->SetHourglass(true);
  };
  // A settings file that could not be read is named; the shipped models are
  // read in its place (Settings::Locate chose the file).
  if (!settings_.UnreadFile.empty()) warn(settings_.UnreadFileMessage());
  // Models whose display no terminal has are left out, with a message.
  std::string refusedModels;
  Skip([&] { refusedModels = settings_.LoadStartupSettings(); });
  if (!refusedModels.empty()) warn(refusedModels);
}

int frmMain::EndWithoutModels() {
  // No program window can choose a model: say so and end before any window
  // shows, as every end does.
  Environment().ui->SetHourglass(false);
  Environment().ui->MessageBox(LoadStringResource(Text::NoTerminalModel), MsgIcon::None,
                               MsgButtons::Ok, LoadStringResource(Text::AppTitle));
  Form_Unload();
  return 1;
}

std::string CommandLineFile(const QStringList& arguments, const QString& launchFolder) {
  std::vector<std::string> args;
  for (const QString& a : arguments) args.push_back(ToPath(a));
  return ResolveCommandLine(args, ToPath(launchFolder));
}

QMdiSubWindow* frmMain::NewWindow() {
  QMdiSubWindow* sub = options_.newWindow(Environment());
  // The window inside the sub-window is gone once its own destructor has
  // put its dialogs away.
  if (sub && sub->widget() && timer_)
    connect(sub->widget(), &QObject::destroyed, timer_, &FloatingWindowTimer::ProgramWindowClosed);
  return sub;
}

void frmMain::OpenFirstWindow() {
  const std::string& commandLine = options_.commandLineFile;
  // Read or not, the program read ahead is not wanted after this.
  const std::unique_ptr<ProgramReadAhead> ahead = std::move(options_.readAhead);
  if (commandLine.empty()) {
    IDM_FILE_NEW_Click();
    return;
  }
  QMdiSubWindow* sub = NewWindow();
  ProgramDocument* doc = sub ? options_.windowOf(sub) : nullptr;
  bool loaded = false;
  if (doc) {
    if (sub->isHidden()) sub->show();
    Skip([&] { loaded = ahead ? doc->OnLoadReadAhead(commandLine, *ahead) : doc->OnLoad(commandLine); });
  }
  if (loaded) {
    doc->Window().xProgram().MyPath = FolderOf(commandLine);
  } else {
    // The window that failed stays open and asks for a name when saved.
    if (doc) doc->SetNeedNewName(true);
    IDM_FILE_NEW_Click();
  }
}

void frmMain::Skip(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    qWarning("step skipped: %s", e.what());
  } catch (...) {
    qWarning("step skipped");
  }
}

QMdiSubWindow* frmMain::ActiveSubWindow() const { return CurrentSubWindow(*mdi_); }

ProgramDocument* frmMain::ActiveProgram() const {
  QMdiSubWindow* sub = ActiveSubWindow();
  return sub ? options_.windowOf(sub) : nullptr;
}

void frmMain::RegisterLoadedWindow(QWidget* window) {
  loaded_.append(QPointer<QWidget>(window));
  // Once it is gone it no longer counts.
  connect(window, &QObject::destroyed, this, &frmMain::SetMenu, Qt::QueuedConnection);
}

int frmMain::LoadedWindowCount() const {
  int n = 1 + static_cast<int>(mdi_->subWindowList().size());
  for (const QPointer<QWidget>& w : loaded_)
    if (w) ++n;
  for (const FloatingSlots::Entry& e : Environment().floating->Entries())
    if (e.Open()) ++n;
  // The display counts while loaded even before its slot is filled.
  if (!Environment().floating->At(FloatingSlot::Display).flag && state_.bTerminalDisplayOpen) ++n;
  return n;
}

QAction* frmMain::Item(const QString& name) const { return actions_->Item(name); }
QAction* frmMain::Button(const QString& key) const { return actions_->Button(key); }
QToolBar* frmMain::Toolbar0() const { return actions_->Toolbar0(); }
QToolBar* frmMain::Toolbar1() const { return actions_->Toolbar1(); }

void frmMain::SetMenu() {
  MenuProbe probe;
  probe.loadedWindows = LoadedWindowCount();
  probe.transfer = TransferBusy();
  if (ProgramDocument* doc = ActiveProgram()) {
    Skip([&] {
      probe.lineCount = doc->Window().xProgram().LineCount();
      probe.running = doc->Window().RunInProgress();
    });
  }
  // Asks only which forms the clipboard offers: fetching its text would copy
  // all of it, however large, at every clipboard change and activation.
  if (const QClipboard* clip = QGuiApplication::clipboard()) {
    const QMimeData* data = clip->mimeData();
    probe.clipboardText = data && data->hasText();
  }
  actions_->Enable(ComputeConditions(probe));
}

void frmMain::UpdateStatusBar(const std::string& szMessage) {
  Environment().ui->UpdateStatusBar(szMessage);
  statusBar()->repaint();
}

void frmMain::restoreFirstTimeQueryUnloadForProgramForm() {
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (ProgramDocument* doc = options_.windowOf(sub))
      doc->SetFirstTimeQueryUnloadForProgramForm(true);
}

bool frmMain::FloatingWindowsSettling() const { return timer_ && timer_->TakingAnew(); }

bool frmMain::TransferBusy() const { return link::TransferRunning(state_); }

bool frmMain::Running(ProgramDocument* doc) const {
  if (state_.bProgramRunning || TransferBusy()) return true;
  bool run = false;
  if (doc) {
    try {
      run = doc->Window().RunInProgress();
    } catch (...) {
    }
  }
  return run;
}

// ---------------------------------------------------------------- toolbars

void frmMain::Toolbar0_ButtonClick(const QString& key) {
  if (const std::optional<std::string_view> command = Toolbar0Command(key.toStdString()))
    MainActions::Run(*this, *command);
}

void frmMain::Toolbar1_ButtonClick(const QString& key) {
  ProgramDocument* doc = ActiveProgram();
  // Nothing is marked while the program runs: the insertion is refused then.
  if (doc && !Running(doc)) Skip([&] { doc->Window().xProgram().bModified = true; });
  if (const std::optional<int16_t> type = Toolbar1Type(key.toStdString())) Insert(*type);
}

// ---------------------------------------------------------------- File

void frmMain::IDM_FILE_NEW_Click() {
  QMdiSubWindow* sub = nullptr;
  Skip([&] { sub = NewWindow(); });
  if (sub) {
    if (ProgramDocument* doc = options_.windowOf(sub)) doc->SetNeedNewName(true);
    Environment().ui->SetHourglass(true);
    if (sub->isHidden()) sub->show();
    mdi_->setActiveSubWindow(sub);
  }
  SetMenu();
  Environment().ui->SetHourglass(false);
}

void frmMain::IDM_FILE_OPEN_Click() {
  QMdiSubWindow* noted = ActiveSubWindow();
  ProgramDocument* notedDoc = noted ? options_.windowOf(noted) : nullptr;
  const QString path =
      fileDialogs_->OpenFile(this, UiText(Text::OpenTitle), UiText(Text::ProgramFileFilter),
                             WorkPath(settings_, ".app"));
  if (path.isEmpty()) {
    SetMenu();
    return;
  }
  RememberWorkPath(settings_, path, ".app");
  QMdiSubWindow* target = nullptr;
  ProgramDocument* doc = nullptr;
  bool reuse = false;
  // Never into the window a transfer holds.
  if (notedDoc && !TransferBusy()) {
    Skip([&] {
      Program& p = notedDoc->Window().xProgram();
      reuse = OpenReusesWindow(true, p.LineCount(), p.bModified);
    });
  }
  if (reuse) {
    target = noted;
    doc = notedDoc;
  } else {
    Skip([&] { target = NewWindow(); });
    doc = target ? options_.windowOf(target) : nullptr;
    if (target && target->isHidden()) target->show();
  }
  if (!doc) return;
  mdi_->setActiveSubWindow(target);
  const std::string name = ToPath(path);
  bool loaded = false;
  Skip([&] { loaded = doc->OnLoad(name); });
  if (!loaded) {
    // The window prepared for the file goes again, without the save question.
    doc->SetFirstTimeQueryUnloadForProgramForm(false);
    target->close();
    return;
  }
  Skip([&] { doc->Window().xProgram().MyPath = FolderOf(name); });
  SetMenu();
}

void frmMain::IDM_FILE_SAVE_Click() {
  ProgramDocument* doc = ActiveProgram();
  if (!doc) return;
  if (SaveAsksName(doc->Caption(), doc->NeedNewName())) {
    IDM_FILE_SAVE_AS_Click();
    return;
  }
  Skip([&] { doc->OnSave(doc->Caption()); });
}

void frmMain::IDM_FILE_SAVE_AS_Click() {
  if (ProgramDocument* doc = ActiveProgram()) Skip([&] { doc->OnSaveAs(false); });
}

void frmMain::IDM_FILE_PRINT_SETUP_Click() {
  frmPrintSetup dialog(*Environment().printer, SystemPrinters(), this);
  dialog.exec();
}

void frmMain::IDM_FILE_PRINT_Click() {
  if (ProgramDocument* doc = ActiveProgram()) Skip([&] { doc->OnPrint(); });
}

void frmMain::IDM_FILE_SEND_Click() {
  ProgramDocument* doc = ActiveProgram();
  if (!doc) return;
  link::TerminalLink link{*Environment().quadrel, *Environment().linkWindows, settings_};
  UsingProgram(Use::Transfer, [&] { doc->OnSend(link, doc->Caption()); });
}

void frmMain::IDM_FILE_EXPORT_DOSKR_Click() {
  ProgramDocument* doc = ActiveProgram();
  if (!doc || TransferBusy()) return;
  UsingProgram(Use::Export, [&] { ExportList(*doc); });
}

void frmMain::ExportList(ProgramDocument& doc) {
  const QString folder = WorkPath(settings_, ".exp");
  QString proposed = FromPath(ProposedExportName(doc.Caption()));
  if (!proposed.contains(QLatin1Char('/'))) proposed = folder + QLatin1Char('/') + proposed;
  const QString path = fileDialogs_->SaveFile(this, UiText(Text::ExportTitle),
                                              UiText(Text::ExportListFilter), folder, proposed);
  if (path.isEmpty()) return;
  RememberWorkPath(settings_, path, ".exp");
  const ExportTarget target = SplitExportPath(ToPath(path));
  Skip([&] { doc.OnExport(target.name, target.folder); });
}

void frmMain::IDM_FILE_EXPORT_TREVALON_Click() {
  ProgramDocument* doc = ActiveProgram();
  if (!doc || TransferBusy()) return;
  UsingProgram(Use::Export, [&] { doc->OnSaveAs(true); });
}

void frmMain::IDM_FILE_EXIT_Click() {
  // The questions are asked before the window's close begins: inside it,
  // the toolkit would take any further close for done.
  if (ShutDown()) close();
}

// ---------------------------------------------------------------- Edit

void frmMain::IDM_EDIT_CUT_Click() {
  ProgramDocument* doc = ActiveProgram();
  if (!doc || Running(doc)) return;
  Skip([&] { doc->OnCopy(); });
  IDM_EDIT_DELETE_Click();
}

void frmMain::IDM_EDIT_COPY_Click() {
  if (ProgramDocument* doc = ActiveProgram()) Skip([&] { doc->OnCopy(); });
}

void frmMain::IDM_EDIT_PASTE_Click() {
  ProgramDocument* doc = ActiveProgram();
  if (!doc || Running(doc)) return;
  Skip([&] { doc->OnPaste(); });
}

void frmMain::IDM_EDIT_DELETE_Click() {
  ProgramDocument* doc = ActiveProgram();
  if (!doc || Running(doc)) return;
  Skip([&] { doc->Window().xProgram().bModified = true; });
  // The window refreshes its size box when it removes the line.
  Skip([&] { doc->OnDelete(); });
}

void frmMain::IDM_EDIT_SELECT_Click() {
  if (ProgramDocument* doc = ActiveProgram()) Skip([&] { doc->OnSelect(); });
}

void frmMain::IDM_EDIT_FIND_Click() { IDM_SEARCHINSTRUCTION_Click(); }

void frmMain::IDM_SEARCHINSTRUCTION_Click() {
  Skip([&] { options_.showSearchWindow(Environment()); });
}

// ---------------------------------------------------------------- Insert, Run, Tools

void frmMain::Insert(int16_t fncType) {
  ProgramDocument* doc = ActiveProgram();
  if (!doc || Running(doc)) return;
  Skip([&] { doc->Window().xProgram().bModified = true; });
  Skip([&] { doc->OnAddFunction(fncType); });
}

void frmMain::Run(bool stepMode) {
  ProgramDocument* doc = ActiveProgram();
  if (!doc || Running(doc)) return;
  state_.bStepMode = stepMode;
  UsingProgram(Use::Run, [&] { doc->OnRun(); });
}

void frmMain::IDM_RUN_START_Click() { Run(false); }
void frmMain::IDM_RUN_STEP_Click() { Run(true); }

void frmMain::IDM_RUN_END_Click() {
  if (ProgramDocument* doc = ActiveProgram()) Skip([&] { doc->OnEnd(); });
}

void frmMain::IDM_COMPILE_Click() {
  ProgramDocument* doc = ActiveProgram();
  if (!doc || TransferBusy()) return;
  // The window compiles its program; the box that says it has no errors
  // carries the main window's title.
  UsingProgram(Use::Compile, [&] { doc->OnCompile(ToAnsi(windowTitle())); });
}

void frmMain::IDM_TOOLS_EDITOR_TABLES_Click() {
  if (LoadedWindowCount() <= 1) return;
  ProgramDocument* doc = ActiveProgram();
  if (!doc || Running(doc)) return;
  Skip([&] {
    Context ctx = doc->MakeContext();
    BookChange = ShowTableEditor(ctx, this);
    if (!BookChange && ctx.program().LineCount() > 0) ctx.window.FormActivate();
  });
}

void frmMain::IDM_TOOLS_EDITOR_REGISTERS_Click() {
  if (LoadedWindowCount() <= 1) return;
  ProgramDocument* doc = ActiveProgram();
  if (!doc || Running(doc)) return;
  Skip([&] {
    Context ctx = doc->MakeContext();
    ShowRegisterEditor(ctx, this);
  });
}

void frmMain::IDM_TOOLS_OPTIONS_Click() {
  if (LoadedWindowCount() <= 1) return;
  ProgramDocument* doc = ActiveProgram();
  if (!doc || Running(doc)) return;
  Skip([&] {
    Context ctx = doc->MakeContext();
    ShowOptionsEditor(ctx, this);
  });
}

void frmMain::IDM_UTILITY_INIT_Click() {
  link::TerminalLink link{*Environment().quadrel, *Environment().linkWindows, settings_};
  UsingProgram(Use::Transfer, [&] {
    if (ProgramDocument* doc = ActiveProgram()) {
      Context ctx = doc->MakeContext();
      link::InitialiseTerminal(ctx, link);
    } else {
      Context ctx{*detached_, *Environment().ui, state_, Environment().display};
      link::InitialiseTerminal(ctx, link);
    }
  });
}

void frmMain::IDM_UTILITY_COM_Click() {
  Skip([&] { link::ShowTransmissionModeDialog(state_, this); });
}

// ---------------------------------------------------------------- Window

QRect frmMain::ArrangingArea() const {
  QWidget* viewport = mdi_->viewport();
  QRect display;
  if (state_.bTerminalDisplayOpen && Environment().display && Environment().display->isVisible()) {
    const QRect frame = Environment().display->frameGeometry();
    display = QRect(viewport->mapFromGlobal(frame.topLeft()), frame.size());
  }
  return FreeWorkspace(viewport->rect(), display);
}

QList<QMdiSubWindow*> frmMain::ArrangedWindows(QMdiArea::WindowOrder order) const {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sub : mdi_->subWindowList(order))
    if (sub->isVisible() && !sub->isMinimized()) shown.append(sub);
  return shown;
}

void frmMain::PlaceWindows(const QList<QMdiSubWindow*>& windows, const std::vector<QRect>& places) {
  for (qsizetype i = 0; i < windows.size(); ++i) {
    if (windows[i]->isMaximized()) windows[i]->showNormal();
    windows[i]->setGeometry(places[static_cast<size_t>(i)]);
  }
}

void frmMain::IDM_WINDOW_CASCADE_Click() {
  // The window in front last, so that every title bar shows.
  const QList<QMdiSubWindow*> shown = ArrangedWindows(QMdiArea::StackingOrder);
  if (shown.isEmpty()) return;
  QStyleOptionTitleBar option;
  option.initFrom(shown.front());
  const int step = shown.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, shown.front());
  const QSize minimum = shown.front()->minimumSizeHint().expandedTo(QSize(8 * step, 4 * step));
  PlaceWindows(shown, CascadePlaces(ArrangingArea(), static_cast<int>(shown.size()), step, minimum));
}

void frmMain::IDM_WINDOW_TILE_Click() {
  // The windows one below the other, each the free workspace's full width.
  const QList<QMdiSubWindow*> shown = ArrangedWindows(QMdiArea::CreationOrder);
  if (shown.isEmpty()) return;
  PlaceWindows(shown, TilePlaces(ArrangingArea(), static_cast<int>(shown.size())));
}

void frmMain::IDM_WINDOW_ARRANGE_Click() {
  // Minimised windows side by side along the workspace's bottom edge.
  const QRect area = mdi_->viewport()->rect();
  int left = 0;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    sub->move(left, area.height() - size.height());
    left += size.width();
  }
}

// ---------------------------------------------------------------- Help

void frmMain::IDM_HELP_ONLINE_Click() {
  if (LoadedWindowCount() > 1)
    ShowHelpForFocus();
  else
    ShowHelp(QStringLiteral("index.html"));
}

void frmMain::IDM_HELP_OFFICIAL_SITE_Click() { OpenWebAddress(QLatin1String(kWebSiteAddress)); }

void frmMain::IDM_HELP_ABOUT_Click() {
  frmAbout about(this);
  about.exec();
}

void frmMain::ShowHelp(const QString& page) {
  if (!help_) help_ = new HelpWindow();
  help_->ShowPage(page);
  help_->show();
  help_->raise();
}

void frmMain::ShowHelpForFocus() {
  QString name;
  QWidget* top = QApplication::activeWindow();
  if (top == this || !top) {
    // A program window inside the workspace is named by its own widget.
    QMdiSubWindow* sub = ActiveSubWindow();
    if (LoadedWindowCount() > 1 && sub && sub->widget()) name = sub->widget()->objectName();
  } else {
    name = top->objectName();
  }
  ShowHelp(QString::fromStdString(HelpPageFor(name.toStdString())));
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // While the close questions are asked, a further close of this window
  // (the window system's, or code's) is refused before the toolkit sees it:
  // within a close it has begun, the toolkit takes another for accepted,
  // unasked, and takes the window down under its own question.
  if (event->type() == QEvent::Close && asking_ && watched == windowHandle()) {
    event->ignore();
    return true;
  }
  if (watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    WatchModalWindow(widget, event->type());
    if (timer_) timer_->ModalWindowEvent(*widget, *event);
    if (exitWaiting_ && event->type() == QEvent::Hide && widget->isWindow() && widget->isModal())
      RetryWaitingExit();
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
      watched->isWidgetType()) {
    QWidget* top = static_cast<QWidget*>(watched)->window();
    // In the simulator's input box F1 is a key of the terminal.
    if (top && top->objectName() == QLatin1String("frmDInput")) return false;
    if (top == help_) return false;
    ShowHelpForFocus();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the window's events

void frmMain::Timer_Timer() { timer_->Tick(); }

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  timer_->WindowChanged(*event);
}

void frmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  timer_->WindowShown();
  // The window manager frames the window after it is shown.
  if (!frameSeen_) QTimer::singleShot(0, this, &frmMain::KeepFrameOnScreen);
}

void frmMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!frameSeen_) KeepFrameOnScreen();
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  timer_->WindowResized();
}

}  // namespace kelvrin::ui
