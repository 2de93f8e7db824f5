#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QCryptographicHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindowStateChangeEvent>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "link/quadrel.h"
#include "main_fixture.h"
#include "model/files/settings_file.h"
#include "model/instruction_types.h"
#include "model/texts.h"
#include "qt/icons.h"
#include "qt/qt_text.h"
#include "support/artefacts.h"
#include "support/immutable.h"
#include "support/real_main_window.h"
#include "ui/main/main_rules.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::testing {
namespace {

TEST_F(MainWindowTest, StartsWithOneNewWindowAndTheGeometry) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(WindowCount(), 1);
  EXPECT_EQ(Active()->Caption(), "Program1.app");
  EXPECT_TRUE(Active()->NeedNewName());
  EXPECT_EQ(state.nProgram, 2);
  EXPECT_EQ(main->windowTitle(), ui::UiText(Text::AppTitle));
  // 1600 x 1000 pixels at 96 dpi: 24000 x 14250 twips at the top left.
  EXPECT_EQ(main->geometry(), QRect(0, 0, 1600, 950));
  EXPECT_NEAR(state.nDialogLeft, 18800, 15);
  EXPECT_NEAR(state.nDialogTop, 11250, 15);
  // Captions, tooltips by position, the two toolbar rows.
  EXPECT_EQ(main->Item(QStringLiteral("IDM_FILE"))->text(), ui::UiText(Text::MenuFile));
  EXPECT_EQ(main->Item(QStringLiteral("IDM_INSERT_FUNCTION_LOOP"))->text(), ui::UiText(Text::MenuInsertLoop));
  EXPECT_EQ(main->Item(QStringLiteral("IDM_HELP_OFFICIAL_SITE"))->text(),
            QStringLiteral("kelvrin.example.org"));
  EXPECT_EQ(main->Item(QStringLiteral("IDM_FILE_EXPORT_DOSKR"))->text(), QStringLiteral("&DOS KR"));
  EXPECT_EQ(main->Toolbar0()->actions().size(), static_cast<qsizetype>(ui::kToolbar0.size()));
  EXPECT_EQ(main->Toolbar1()->actions().size(), static_cast<qsizetype>(kChoosableTypeCount));
  EXPECT_EQ(main->Toolbar1()->actions()[9]->toolTip(), ui::UiText(Text::TypeLoop).remove(QLatin1Char('&')));
  EXPECT_EQ(main->toolBarBreak(main->Toolbar1()), true);
  EXPECT_FALSE(main->Item(QStringLiteral("IDM_EDIT_SELECT"))->isVisible() &&
               main->findChild<QMenu*>(QStringLiteral("IDM_EDIT"))
                   ->actions()
                   .contains(main->Item(QStringLiteral("IDM_EDIT_SELECT"))));
}

// The menus and toolbars as the user meets them, one line per entry: its
// object name, caption or tooltip, shortcut and state.
QString Describe(QAction* a) {
  if (a->isSeparator()) return QStringLiteral("-");
  QString s = a->objectName() + QLatin1Char(' ') + a->text();
  if (!a->toolTip().isEmpty() && a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
    s += QStringLiteral(" tip=") + a->toolTip();
  if (!a->shortcut().isEmpty()) s += QStringLiteral(" key=") + a->shortcut().toString();
  if (a->shortcutContext() != Qt::WindowShortcut) s += QStringLiteral(" key-on-widget");
  if (a->data().isValid()) s += QStringLiteral(" data=") + a->data().toString();
  if (!a->isEnabled()) s += QStringLiteral(" off");
  if (!a->isVisible()) s += QStringLiteral(" hidden");
  return s;
}

QString DescribeMenus(ui::frmMain& main) {
  QString s;
  std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& indent) {
    for (QAction* a : menu->actions()) {
      s += indent + Describe(a) + QLatin1Char('\n');
      if (a->menu()) walk(a->menu(), indent + QStringLiteral("  "));
    }
  };
  for (QAction* title : main.menuBar()->actions()) {
    s += Describe(title) + QLatin1Char('\n');
    walk(title->menu(), QStringLiteral("  "));
  }
  // Actions of the window itself, in no menu.
  for (QAction* a : main.actions()) s += QStringLiteral("window: ") + Describe(a) + QLatin1Char('\n');
  for (QToolBar* bar : {main.Toolbar0(), main.Toolbar1()}) {
    s += bar->objectName() + QLatin1Char('\n');
    for (QAction* a : bar->actions()) s += QStringLiteral("  ") + Describe(a) + QLatin1Char('\n');
  }
  return s;
}

TEST_F(MainWindowTest, MenusAndToolbarsAsTheUserMeetsThem) {
  ASSERT_EQ(Start(), 0);
  QGuiApplication::clipboard()->clear();
  main->SetMenu();
  // An empty program, no clipboard text.
  EXPECT_EQ(DescribeMenus(*main).toStdString(), R"(IDM_FILE &File
  IDM_FILE_NEW &New
  IDM_FILE_OPEN &Open... tip=Open
  IDM_FILE_SAVE &Save
  IDM_FILE_SAVE_AS Save &As... tip=Save As
  -
  IDM_FILE_PRINT_SETUP Print Set&up... tip=Print Setup
  IDM_FILE_PRINT &Print... tip=Print
  -
  IDM_FILE_SEND Sen&d to Terminal... tip=Send to Terminal
  -
  IDM_FILE_EXPORT &Export
    IDM_FILE_EXPORT_DOSKR &DOS KR
    IDM_FILE_EXPORT_TREVALON &Trevalon 2001
  -
  IDM_FILE_EXIT E&xit
IDM_EDIT &Edit
  IDM_EDIT_CUT Cu&t key=Ctrl+X off
  IDM_EDIT_COPY &Copy key=Ctrl+C off
  IDM_EDIT_PASTE &Paste key=Ctrl+V off
  -
  IDM_EDIT_DELETE &Delete off
  -
  IDM_EDIT_FIND &Find Instruction... tip=Find Instruction key=Ctrl+F off
IDM_INSERT &Insert
  IDM_INSERT_FUNCTION_REMARK &Display Text
  IDM_INSERT_FUNCTION_BEEP &Beep
  IDM_INSERT_FUNCTION_CLEAR &Clear Display
  IDM_INSERT_FUNCTION_BARCODE B&arcode Input
  IDM_INSERT_FUNCTION_TEXT &Text Input
  IDM_INSERT_FUNCTION_NUMBER &Number Input
  IDM_INSERT_FUNCTION_DATE Dat&e Capture
  IDM_INSERT_FUNCTION_TIME T&ime Capture
  IDM_INSERT_FUNCTION_MENU &Menu
  IDM_INSERT_FUNCTION_LOOP &Loop
  IDM_INSERT_FUNCTION_IF Com&pare and Jump
  IDM_INSERT_FUNCTION_GOTO &Jump
  IDM_INSERT_FUNCTION_OPERATION &Operation
  IDM_INSERT_FUNCTION_FIND Table &Search
IDM_RUN &Run
  IDM_COMPILE &Compile
  IDM_RUN_START &Start
  IDM_RUN_END &End Run off
  IDM_RUN_STEP S&tep
IDM_TOOLS &Tools
  IDM_TOOLS_EDITOR_TABLES &Tables... tip=Tables
  IDM_TOOLS_EDITOR_REGISTERS &Registers... tip=Registers
  -
  IDM_TOOLS_OPTIONS Terminal &Options... tip=Terminal Options
IDM_UTILITY &Utilities
  IDM_UTILITY_INIT &Initialise Terminal... tip=Initialise Terminal
  IDM_UTILITY_COM &Transmission Mode... tip=Transmission Mode
IDM_WINDOW &Window
  IDM_WINDOW_CASCADE &Cascade
  IDM_WINDOW_TILE &Tile
  IDM_WINDOW_ARRANGE &Arrange Icons
IDM_HELP &Help
  IDM_HELP_ONLINE &Help Topics key=F1 key-on-widget
  -
  IDM_HELP_OFFICIAL_SITE kelvrin.example.org
  -
  IDM_HELP_ABOUT &About Kelvrin... tip=About Kelvrin
window: IDM_EDIT_SELECT Select &All key=F5 off
Toolbar0
  NEW  tip=New data=NEW
  OPEN  tip=Open... data=OPEN
  SAVE  tip=Save data=SAVE
  PRINT  tip=Print... data=PRINT
  SEND  tip=Send to Terminal... data=SEND
  TABLES  tip=Tables... data=TABLES
  REGISTERS  tip=Registers... data=REGISTERS
  OPTIONS  tip=Terminal Options... data=OPTIONS
  COMPILE  tip=Compile data=COMPILE
  RUN  tip=Start data=RUN
  END  tip=End Run data=END
  STEP  tip=Step data=STEP
  SEARCHINSTRUCTION  tip=Find Instruction... data=SEARCHINSTRUCTION
Toolbar1
  REMARK  tip=Remark data=REMARK
  BEEP  tip=Beep data=BEEP
  CLEAR  tip=Clear data=CLEAR
  BARCODE  tip=Barcode data=BARCODE
  TEXT  tip=Text data=TEXT
  NUMBER  tip=Number data=NUMBER
  DATE  tip=Date data=DATE
  TIME  tip=Time data=TIME
  MENU  tip=Menu data=MENU
  LOOP  tip=Loop data=LOOP
  IF  tip=Compare data=IF
  GOTO  tip=Jump data=GOTO
  OPERATION  tip=Operation data=OPERATION
  FIND  tip=Search data=FIND
)");
  // Each button shows its own picture: the first row's by key, the second's
  // by instruction type.
  const QList<QAction*> row0 = main->Toolbar0()->actions();
  ASSERT_EQ(row0.size(), static_cast<qsizetype>(ui::kToolbar0.size()));
  for (QAction* a : row0)
    EXPECT_EQ(a->icon().pixmap(24, 24).toImage(), ui::ToolbarIcon(a->objectName()).pixmap(24, 24).toImage())
        << qPrintable(a->objectName());
  const QList<QAction*> row1 = main->Toolbar1()->actions();
  ASSERT_EQ(row1.size(), static_cast<qsizetype>(kChoosableTypeCount));
  for (qsizetype i = 0; i < row1.size(); ++i)
    EXPECT_EQ(row1[i]->icon().pixmap(24, 24).toImage(),
              QIcon(QStringLiteral(":/icons/type-%1.svg").arg(kChoosableTypes[static_cast<size_t>(i)]))
                  .pixmap(24, 24)
                  .toImage())
        << qPrintable(row1[i]->objectName());
}

TEST_F(MainWindowTest, AnUnreadableFileLeavesTwoWindows) {
  ASSERT_EQ(Start({QStringLiteral("/no/such/prog.app")}), 0);
  ASSERT_EQ(WindowCount(), 2);
  FakeDoc* failed = docs[0].get();
  EXPECT_EQ(failed->Caption(), "/no/such/prog.app");
  EXPECT_TRUE(failed->NeedNewName());
  EXPECT_EQ(Active()->Caption(), "Program2.app");
  EXPECT_EQ(state.nProgram, 3);
  // Save on the failed window asks for a name.
  main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().first());
  main->IDM_FILE_SAVE_Click();
  EXPECT_EQ(failed->log.back(), "OnSaveAs");
}

TEST_F(MainWindowTest, ARelativePathIsTakenFromTheLaunchFolder) {
  QDir(dir.path()).mkpath(QStringLiteral("work/sub"));
  QFile f(dir.filePath(QStringLiteral("work/sub/prog.app")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString before = QDir::currentPath();
  ASSERT_EQ(Start({QStringLiteral("sub/prog.app")}, dir.filePath(QStringLiteral("work"))), 0);
  ASSERT_EQ(WindowCount(), 1);
  const std::string folder = dir.filePath(QStringLiteral("work/sub")).toStdString();
  EXPECT_EQ(Active()->Caption(), folder + "/prog.app");
  EXPECT_EQ(Active()->window.program.MyPath, folder);
  EXPECT_EQ(QDir::currentPath(), before);
}

// A settings file with every key set: start-up reads the port and the
// models, the control takes the devices and the reply time of the Ports
// section, the file dialogs start in the remembered folders, and the exit
// writes the port back without changing a byte of the file.
TEST_F(MainWindowTest, StartUpReadsASettingsFileWithEveryKeySet) {
  const QString folder = dir.path() + QLatin1Char('/');
  const QByteArray ini =
      "[Kelvrin]\nCommPort=4\nTerminal1=Quadrel 831\nTerminal2=Quadrel 852\nTerminal3=Quadrel 874\n"
      "\n[Quadrel 831]\nRows=4\nColumns=16\nTables=10\nRegisters=7\nStringSize=32\n"
      "\n[Quadrel 852]\nRows=8\nColumns=20\nTables=15\nRegisters=15\nStringSize=32\n"
      "\n[Quadrel 874]\nRows=16\nColumns=20\nTables=15\nRegisters=30\nStringSize=24\n"
      "\n[Ports]\nPort1=/dev/p1\nPort2=/dev/p2\nPort3=/dev/p3\nPort4=/dev/p4\nPort5=/dev/p5\n"
      "Port6=/dev/p6\nPort7=/dev/p7\nPort8=/dev/p8\nBaudRate=19200\nDataBits=7\nParity=Even\n"
      "StopBits=2\nReplyTimeout=900\n"
      "\n[Work Paths]\nRvl Path=" + folder.toUtf8() + "progs/\nExp Path=" + folder.toUtf8() +
      "lists/\nHex Path=" + folder.toUtf8() + "hex/\nExport Path=" + folder.toUtf8() + "exw/\n";
  WriteSettings(ini.constData());
  ASSERT_EQ(Start(), 0);

  EXPECT_EQ(settings.CommPort, 4);
  std::string models;
  for (const TerminalConfiguration& t : settings.Terminals)
    models += t.Name + " " + std::to_string(t.Rows) + " " + std::to_string(t.Columns) + " " +
              std::to_string(t.Tables) + " " + std::to_string(t.Registers) + " " +
              std::to_string(t.StringSize) + ";";
  EXPECT_EQ(models, "Quadrel 831 4 16 10 7 32;Quadrel 852 8 20 15 15 32;Quadrel 874 16 20 15 30 24;");
  const link::Quadrel& control = *main->Environment().quadrel;
  for (int16_t p = 0; p < 8; ++p) EXPECT_EQ(control.DeviceFor(p), "/dev/p" + std::to_string(p + 1));
  EXPECT_EQ(control.ReplyTimeoutMs, 900);
  // The transmission mode is made to exist in the user's profile.
  EXPECT_EQ(ReadTransmissionMode(), "0");

  fileDialogs->next.clear();  // every dialog cancelled
  main->IDM_FILE_OPEN_Click();
  EXPECT_EQ(fileDialogs->folder, folder + QStringLiteral("progs/"));
  main->IDM_FILE_EXPORT_DOSKR_Click();
  EXPECT_EQ(fileDialogs->folder, folder + QStringLiteral("lists/"));

  EXPECT_TRUE(main->close());
  EXPECT_EQ(SettingsBytes(), ini);
}

// A model of a display no terminal has, or of a string size no length can
// travel as or below 1, is named in a warning at start-up and left out; the
// others are there to choose.
TEST_F(MainWindowTest, AModelNoTerminalCanBeIsNamedAndLeftOut) {
  WriteSettings("[Kelvrin]\nTerminal1=Quadrel 831\nTerminal2=Huge\nTerminal3=Quadrel 874\nTerminal4=Long\n"
                "Terminal5=Empty\n"
                "[Huge]\nRows=32767\nColumns=32767\n[Long]\nStringSize=224\n[Empty]\nStringSize=-1\n");
  BoxAnswerer boxes;
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            ui::UiText(Text::TerminalModelsNotLoaded) +
                QStringLiteral(" \"Huge\" (32767, 32767, 32), \"Long\" (4, 16, 224), \"Empty\" (4, 16, -1)"));
  EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
  ASSERT_EQ(settings.Terminals.size(), 2u);
  EXPECT_EQ(settings.Terminals[1].Name, "Quadrel 874");
  EXPECT_EQ(WindowCount(), 1);
}

// What is at a path, to compare before and after: its kind, a link's
// target, a file's bytes (their size and hash when large).
std::string WhatIsAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    return "link to " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
  }
  if (S_ISFIFO(st.st_mode)) return "pipe";
  if (S_ISDIR(st.st_mode)) return "folder";
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return "unreadable file";
  const QByteArray bytes = f.readAll();
  if (bytes.size() < 4096) return "file: " + bytes.toStdString();
  return "file of " + std::to_string(bytes.size()) + " bytes, " +
         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// A file no write may change while the object lives: read-only for a user;
// for root, who may write any file, marked immutable.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
    locked_ = ::geteuid() != 0 ? ::chmod(path_.c_str(), 0444) == 0 : SetImmutable(path_, true);
  }
  ~ReadOnlyFile() {
    if (::geteuid() == 0) SetImmutable(path_, false);
    ::chmod(path_.c_str(), 0644);
  }
  bool Locked() const { return locked_; }
  // The system's reason when a write is refused.
  static std::string Reason() { return std::strerror(::geteuid() != 0 ? EACCES : EPERM); }

 private:
  std::string path_;
  bool locked_ = false;
};

// The user's settings file as start-up meets it, and the exit after it. One
// that cannot be read (a pipe, a link to a device, a folder, one over 1 MiB,
// a link leading nowhere) is named in a warning, the shipped models are there
// to choose, and neither file is written, whatever port is chosen. A
// readable file without a model ends the program. The port goes back into
// the file only when the user chose another, so a read-only file is told at
// exit only then.
TEST_F(MainWindowTest, TheUserSettingsFileAtStartAndExit) {
  const std::string config = dir.filePath(QStringLiteral("config/kelvrin")).toStdString();
  const std::string user = config + "/KELVRIN.INI";
  const std::string shippedPath = settings.FilePath;
  const std::string shipped = WhatIsAt(shippedPath);
  const std::string mine =
      "[Kelvrin]\nCommPort=2\nTerminal1=Mine 1\nTerminal2=Mine 2\nTerminal3=Mine 3\n";
  const auto named = [&](int text, const std::string& reason = "") {
    return ui::UiText(text) + QStringLiteral(" ") + QString::fromStdString(user) +
           (reason.empty() ? QString() : QStringLiteral("\n") + QString::fromStdString(reason));
  };
  enum class Kind { Pipe, LinkToDevice, Folder, Oversized, LinkToNothing, NoModel, Mine, ReadOnly };
  struct Case {
    const char* what;
    Kind kind;
    bool choosePort;   // the user chooses the sixth port before the exit
    QString startBox;  // the box at start-up ("" for none)
    std::string firstModel;  // "" when the program does not start
    std::string after;       // what is at the user's path after the exit ("" as before)
    QString exitBox;
  };
  const QString notRegular = named(Text::SettingsFileNotRegular);
  const Case cases[] = {
      {"pipe", Kind::Pipe, true, notRegular, "Quadrel 831", "", {}},
      {"link to /dev/zero", Kind::LinkToDevice, true, notRegular, "Quadrel 831", "", {}},
      {"folder", Kind::Folder, true, notRegular, "Quadrel 831", "", {}},
      {"over 1 MiB", Kind::Oversized, true, named(Text::SettingsFileTooLarge), "Quadrel 831", "", {}},
      {"link leading nowhere", Kind::LinkToNothing, true,
       named(Text::SettingsFileNotRead, std::strerror(ENOENT)), "Quadrel 831", "", {}},
      {"no model", Kind::NoModel, false, ui::UiText(Text::NoTerminalModel), "", "", {}},
      {"port kept", Kind::Mine, false, {}, "Mine 1", "", {}},
      {"port chosen", Kind::Mine, true, {}, "Mine 1",
       "file: [Kelvrin]\nCommPort=5\nTerminal1=Mine 1\nTerminal2=Mine 2\nTerminal3=Mine 3\n", {}},
      {"read-only, port kept", Kind::ReadOnly, false, {}, "Mine 1", "", {}},
      {"read-only, port chosen", Kind::ReadOnly, true, {}, "Mine 1", "",
       ui::UiText(Text::SettingsNotWritten) + QStringLiteral(" ") +
           QString::fromStdString(user + "\n" + ReadOnlyFile::Reason())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (main) {
      main->close();
      main.reset();
    }
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(config);
    const auto write = [&](const std::string& text) {
      std::ofstream(user, std::ios::binary) << text;
    };
    switch (c.kind) {
      case Kind::Pipe: ASSERT_EQ(::mkfifo(user.c_str(), 0600), 0); break;
      case Kind::LinkToDevice: std::filesystem::create_symlink("/dev/zero", user); break;
      case Kind::Folder: std::filesystem::create_directory(user); break;
      case Kind::Oversized: write(mine + std::string(kMaxSettingsFileBytes, ';')); break;
      case Kind::LinkToNothing: std::filesystem::create_symlink(config + "/gone.ini", user); break;
      case Kind::NoModel: write("[Kelvrin]\nCommPort=2\n"); break;
      case Kind::Mine:
      case Kind::ReadOnly: write(mine); break;
    }
    std::optional<ReadOnlyFile> locked;
    if (c.kind == Kind::ReadOnly) {
      locked.emplace(user);
      if (!locked->Locked()) {
        ADD_FAILURE() << "the settings file cannot be made read-only here";
        continue;
      }
    }
    const std::string before = WhatIsAt(user);
    settings = Settings{};
    settings.AppPath = dir.path().toStdString();
    settings.Locate(config);

    // The boxes shown, each its icon and text; and the one expected.
    const auto shown = [](BoxAnswerer& boxes) {
      std::vector<std::string> out;
      for (const ShownBox& b : boxes.boxes)
        out.push_back(std::to_string(b.icon) + " " + b.text.toStdString());
      boxes.boxes.clear();
      return out;
    };
    const auto box = [](QMessageBox::Icon icon, const QString& text) {
      return text.isEmpty() ? std::vector<std::string>{}
                            : std::vector<std::string>{std::to_string(icon) + " " + text.toStdString()};
    };
    BoxAnswerer boxes;
    const int status = Start();
    EXPECT_EQ(shown(boxes), box(c.kind == Kind::NoModel ? QMessageBox::NoIcon : QMessageBox::Warning,
                                c.startBox));
    if (c.firstModel.empty()) {
      EXPECT_NE(status, 0);
      EXPECT_EQ(WindowCount(), 0);
    } else {
      ASSERT_EQ(status, 0);
      ASSERT_EQ(settings.Terminals.size(), 3u);
      EXPECT_EQ(settings.Terminals[0].Name, c.firstModel);
      if (c.choosePort) settings.CommPort = 5;
      EXPECT_TRUE(main->close());
      EXPECT_EQ(shown(boxes), box(QMessageBox::Warning, c.exitBox));
    }
    EXPECT_EQ(WhatIsAt(user), c.after.empty() ? before : c.after);
    EXPECT_EQ(WhatIsAt(shippedPath), shipped);
  }
}

TEST_F(MainWindowTest, EnablingFollowsTheState) {
  ASSERT_EQ(Start(), 0);
  QGuiApplication::clipboard()->setText(QStringLiteral("text"));
  //                 W.....WWWWWWWWWWWWWW SSE TTT CCFPDS
  main->SetMenu();   // an empty program, clipboard text
  EXPECT_EQ(Enabled(*main), QStringLiteral("1111111110111000100"));
  Active()->AddLines(2);
  QGuiApplication::clipboard()->clear();
  main->SetMenu();
  EXPECT_EQ(Enabled(*main), QStringLiteral("1111111110111111011"));
  Active()->window.run.Run = true;  // a run of the active program
  main->SetMenu();
  EXPECT_EQ(Enabled(*main), QStringLiteral("1111111001111111011"));
  Active()->window.run.Run = false;
  // A transfer: what would change, run or compile the program, or start a
  // second transfer, is greyed, buttons and all; the rest acts.
  const auto entry = [this](const ui::EnablingEntry& e) {
    return e.button ? main->Button(QLatin1String(e.item)) : main->Item(QLatin1String(e.item));
  };
  state.bTransferRunning = true;
  main->SetMenu();
  EXPECT_EQ(Enabled(*main), QStringLiteral("1111000000000101001"));
  for (const auto& e : ui::kTransferGreyedTable) EXPECT_FALSE(entry(e)->isEnabled()) << e.item;
  for (const char* item : ui::kAlwaysEnabledItems)
    EXPECT_TRUE(main->Item(QLatin1String(item))->isEnabled()) << item;
  for (const char* key : {"NEW", "OPEN", "SAVE", "PRINT", "SEARCHINSTRUCTION"})
    EXPECT_TRUE(main->Button(QLatin1String(key))->isEnabled()) << key;
  state.bTransferRunning = false;
  main->SetMenu();
  EXPECT_EQ(Enabled(*main), QStringLiteral("1111111110111111011"));
  for (const auto& e : ui::kTransferGreyedTable) EXPECT_TRUE(entry(e)->isEnabled()) << e.item;
  // Ctrl+C follows the last state: enabled now, so it reaches the window.
  main->show();
  QApplication::setActiveWindow(main.get());
  QTest::keyClick(main.get(), Qt::Key_C, Qt::ControlModifier);
  ASSERT_FALSE(Active()->log.empty());
  EXPECT_EQ(Active()->log.back(), "OnCopy");
  // The search window left open after the last program window closed.
  QWidget search;
  main->RegisterLoadedWindow(&search);
  main->mdiArea()->closeAllSubWindows();
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  main->SetMenu();
  EXPECT_EQ(Enabled(*main), QStringLiteral("1111111001111111111"));
  for (const char* item : ui::kAlwaysEnabledItems)
    EXPECT_TRUE(main->Item(QLatin1String(item))->isEnabled()) << item;
}

TEST_F(MainWindowTest, TheMainWindowAloneDisablesEverything) {
  ASSERT_EQ(Start(), 0);
  main->mdiArea()->closeAllSubWindows();
  QGuiApplication::clipboard()->setText(QStringLiteral("text"));
  main->SetMenu();
  EXPECT_EQ(Enabled(*main), QString(19, QLatin1Char('0')));
  // Ctrl+V follows the last state: disabled, nothing happens and nothing breaks.
  main->show();
  QApplication::setActiveWindow(main.get());
  QTest::keyClick(main.get(), Qt::Key_V, Qt::ControlModifier);
  for (const char* item : ui::kAlwaysEnabledItems)
    EXPECT_TRUE(main->Item(QLatin1String(item))->isEnabled()) << item;
  for (QAction* a : main->Toolbar1()->actions()) EXPECT_TRUE(a->isEnabled());
  // Opening a menu runs the enabling.
  main->Item(QStringLiteral("IDM_FILE_SAVE"))->setEnabled(true);
  emit main->findChild<QMenu*>(QStringLiteral("IDM_FILE"))->aboutToShow();
  EXPECT_FALSE(main->Item(QStringLiteral("IDM_FILE_SAVE"))->isEnabled());
}

TEST_F(MainWindowTest, CommandsReachTheCurrentWindow) {
  ASSERT_EQ(Start(), 0);
  main->IDM_FILE_NEW_Click();
  ASSERT_EQ(WindowCount(), 2);
  FakeDoc* first = docs[0].get();
  FakeDoc* second = docs[1].get();
  main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().first());
  first->AddLines(1);
  main->SetMenu();
  const struct {
    const char* item;
    const char* logged;
  } items[] = {
      {"IDM_FILE_SAVE_AS", "OnSaveAs"},   {"IDM_FILE_PRINT", "OnPrint"},
      {"IDM_FILE_SEND", "OnSend Program1.app"}, {"IDM_FILE_EXPORT_TREVALON", "OnSaveAs export"},
      {"IDM_EDIT_COPY", "OnCopy"},        {"IDM_EDIT_PASTE", "OnPaste"},
      {"IDM_EDIT_SELECT", "OnSelect"},    {"IDM_EDIT_DELETE", "OnDelete"},
      {"IDM_RUN_START", "OnRun"},         {"IDM_RUN_STEP", "OnRun step"},
      {"IDM_RUN_END", "OnEnd"},           {"IDM_INSERT_FUNCTION_IF", "OnAddFunction 12 marked"},
  };
  for (const auto& i : items) {
    QAction* a = main->Item(QLatin1String(i.item));
    a->setEnabled(true);
    a->trigger();
    ASSERT_FALSE(first->log.empty()) << i.item;
    EXPECT_EQ(first->log.back(), i.logged) << i.item;
  }
  EXPECT_TRUE(second->log.empty());
  // Buttons: the first row calls the handlers; the second marks first.
  const struct {
    const char* key;
    const char* logged;
  } buttons[] = {{"SAVE", "OnSaveAs"}, {"PRINT", "OnPrint"}, {"SEND", "OnSend Program1.app"},
                 {"RUN", "OnRun"},     {"STEP", "OnRun step"}, {"END", "OnEnd"}};
  for (const auto& b : buttons) {
    main->Button(QLatin1String(b.key))->setEnabled(true);
    main->Button(QLatin1String(b.key))->trigger();
    EXPECT_EQ(first->log.back(), b.logged) << b.key;
  }
  main->Toolbar0_ButtonClick(QStringLiteral("SEARCHINSTRUCTION"));
  EXPECT_EQ(searchShown, 1);
  first->window.program.bModified = false;
  main->Button(QStringLiteral("REMARK"))->trigger();
  EXPECT_EQ(first->log.back(), "OnAddFunction 1 marked");
  // A key that differs in case does nothing.
  const size_t before = first->log.size();
  first->window.program.bModified = false;
  main->Toolbar0_ButtonClick(QStringLiteral("Run"));
  main->Toolbar1_ButtonClick(QStringLiteral("remark"));
  EXPECT_EQ(first->log.size(), before);
  // Cut copies, marks, deletes; the window refreshes its size box.
  first->window.program.bModified = false;
  main->IDM_EDIT_CUT_Click();
  EXPECT_EQ(first->log[first->log.size() - 2], "OnCopy");
  EXPECT_EQ(first->log.back(), "OnDelete");
  EXPECT_TRUE(first->window.program.bModified);
  EXPECT_EQ(first->SizeText(), "0 bytes");
}

TEST_F(MainWindowTest, NoWindowNoBoxNoCrash) {
  ASSERT_EQ(Start(), 0);
  main->mdiArea()->closeAllSubWindows();
  BoxAnswerer boxes;
  for (const auto& e : ui::kEnablingTable) {
    if (QLatin1String(e.item) == QLatin1String("SAVE")) continue;
    QAction* a = main->Item(QLatin1String(e.item));
    a->setEnabled(true);
    a->trigger();
  }
  for (const auto& b : ui::kToolbar0)
    if (QLatin1String(b.key) != QLatin1String("NEW") && QLatin1String(b.key) != QLatin1String("OPEN"))
      main->Toolbar0_ButtonClick(QLatin1String(b.key));
  for (const auto& b : ui::kToolbar1) main->Toolbar1_ButtonClick(QLatin1String(b.key));
  main->IDM_COMPILE_Click();
  main->IDM_FILE_EXPORT_DOSKR_Click();
  QApplication::processEvents();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(WindowCount(), 0);
}

TEST_F(MainWindowTest, OpenChoosesItsWindow) {
  ASSERT_EQ(Start(), 0);
  QFile f(dir.filePath(QStringLiteral("stock.app")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  fileDialogs->next = dir.filePath(QStringLiteral("stock.app"));
  // An untouched new window takes the file.
  main->IDM_FILE_OPEN_Click();
  ASSERT_EQ(WindowCount(), 1);
  EXPECT_EQ(Active()->Caption(), fileDialogs->next.toStdString());
  EXPECT_EQ(Active()->window.program.MyPath, dir.path().toStdString());
  EXPECT_EQ(state.nProgram, 2);
  // A window with lines does not.
  Active()->AddLines(1);
  main->IDM_FILE_OPEN_Click();
  EXPECT_EQ(WindowCount(), 2);
  // A file that does not load: the window prepared for it (here the second,
  // reused as it is untouched) closes again, without the save question.
  fileDialogs->next = dir.filePath(QStringLiteral("missing.app"));
  main->IDM_FILE_OPEN_Click();
  QApplication::processEvents();
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_EQ(std::count(docs[1]->log.begin(), docs[1]->log.end(), "asked"), 0);
  // The folder was remembered all the same.
  EXPECT_NE(SettingsBytes().indexOf("Rvl Path"), -1);
  // A cancelled dialog does nothing.
  fileDialogs->next.clear();
  main->IDM_FILE_OPEN_Click();
  EXPECT_EQ(WindowCount(), 1);
}

TEST_F(MainWindowTest, SaveAndExport) {
  ASSERT_EQ(Start(), 0);
  FakeDoc* doc = Active();
  main->IDM_FILE_SAVE_Click();
  EXPECT_EQ(doc->log.back(), "OnSaveAs");
  doc->window.caption = "/my.dir/prog.app";
  doc->needNewName = false;
  main->IDM_FILE_SAVE_Click();
  EXPECT_EQ(doc->log.back(), "OnSave /my.dir/prog.app");
  fileDialogs->next = dir.filePath(QStringLiteral("out/prog.exp"));
  main->IDM_FILE_EXPORT_DOSKR_Click();
  EXPECT_EQ(fileDialogs->proposed, QStringLiteral("/my.dir/prog.exp"));
  EXPECT_EQ(doc->log.back(), "OnExport prog.exp " + dir.filePath(QStringLiteral("out/")).toStdString());
  doc->window.caption = "Program1.app";
  main->IDM_FILE_EXPORT_DOSKR_Click();
  EXPECT_TRUE(fileDialogs->proposed.endsWith(QStringLiteral("/Program1.exp")));
}

// Compile is the active window's: the main window hands it its own title for
// the box that says the program has no errors.
TEST_F(MainWindowTest, CompileIsTheActiveWindowsUnderTheMainWindowsTitle) {
  ASSERT_EQ(Start(), 0);
  FakeDoc* doc = Active();
  main->IDM_COMPILE_Click();
  ASSERT_EQ(doc->log.size(), 1u);
  EXPECT_EQ(doc->log.back(), "OnCompile " + ui::ToAnsi(main->windowTitle()));
}

TEST_F(MainWindowTest, RunAndTransferGuards) {
  ASSERT_EQ(Start(), 0);
  FakeDoc* doc = Active();
  doc->AddLines(1);
  doc->window.run.Run = true;
  main->Toolbar0_ButtonClick(QStringLiteral("RUN"));
  main->Toolbar0_ButtonClick(QStringLiteral("STEP"));
  main->Toolbar1_ButtonClick(QStringLiteral("BEEP"));
  main->IDM_EDIT_PASTE_Click();
  main->IDM_EDIT_DELETE_Click();
  EXPECT_TRUE(doc->log.empty());
  EXPECT_FALSE(doc->window.program.bModified);
  main->IDM_RUN_END_Click();
  EXPECT_EQ(doc->log.back(), "OnEnd");
  doc->window.run.Run = false;
  // Closing while a program runs is refused, and the user told why.
  main->show();
  BoxAnswerer boxes;
  state.bProgramRunning = true;
  EXPECT_FALSE(main->close());
  QApplication::processEvents();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, ui::UiText(Text::CannotCloseWhileRunning));
  EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
  state.bProgramRunning = false;
  state.bTransferRunning = true;
  main->IDM_COMPILE_Click();
  main->IDM_RUN_START_Click();
  main->IDM_INSERT_FUNCTION_TEXT_Click();
  fileDialogs->next = dir.filePath(QStringLiteral("prog.exp"));
  main->IDM_FILE_EXPORT_DOSKR_Click();
  main->IDM_FILE_EXPORT_TREVALON_Click();
  EXPECT_EQ(doc->log.size(), 1u);
  EXPECT_EQ(doc->window.rebinds, 0);
  // Closing while the transfer runs is kept for its end, and said so.
  EXPECT_FALSE(main->close());
  QApplication::processEvents();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("StatusBarPanel1"))->text(),
            ui::UiText(Text::ClosesWhenTransferEnds));
  state.bTransferRunning = false;
}

TEST_F(MainWindowTest, MinimiseAndRestoreRouteTheCurrentLine) {
  ASSERT_EQ(Start(), 0);
  main->show();
  FakeDoc* doc = Active();
  doc->AddLines(1);
  QWidget* display = main->Environment().floating->At(ui::FloatingSlot::Display).window();
  // The toolkit hands a minimise and a restore that came in together to the
  // window each with the state before both: the restore then says it leaves
  // the normal state. It is a restore all the same.
  struct StaleOldState : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::WindowStateChange || rewriting) return false;
      const auto* change = static_cast<QWindowStateChangeEvent*>(event);
      if (!(change->oldState() & Qt::WindowMinimized)) return false;
      rewriting = true;
      QWindowStateChangeEvent stale(Qt::WindowNoState, true);
      QCoreApplication::sendEvent(watched, &stale);
      rewriting = false;
      return true;
    }
    bool rewriting = false;
  } stale;
  for (const bool together : {false, true}) {
    SCOPED_TRACE(together ? "taken together" : "one after the other");
    state.bTerminalDisplayOpen = true;
    display->show();
    if (together) main->installEventFilter(&stale);
    const int putAways = doc->window.putAways;
    main->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(doc->window.putAways, putAways + 1);
    EXPECT_FALSE(display->isVisible());
    const int drawn = doc->window.activations;
    main->setWindowState(Qt::WindowNoState);
    EXPECT_GT(doc->window.activations, drawn) << "the line was not drawn again";
    EXPECT_TRUE(display->isVisible());
    main->removeEventFilter(&stale);
    state.bTerminalDisplayOpen = false;
    display->hide();
  }
}

TEST_F(MainWindowTest, ShutDownAsksEveryWindowFirst) {
  ASSERT_EQ(Start(), 0);
  main->IDM_FILE_NEW_Click();
  main->show();
  docs[0]->window.program.bModified = true;
  docs[1]->window.program.bModified = true;
  // Cancel in the second window: nothing closes and all are asked again.
  answers = {MsgResult::No, MsgResult::Cancel};
  EXPECT_FALSE(main->close());
  EXPECT_EQ(WindowCount(), 2);
  EXPECT_TRUE(docs[0]->firstTime);
  EXPECT_TRUE(docs[1]->firstTime);
  // A run refuses the close without a word.
  state.bProgramRunning = true;
  EXPECT_FALSE(main->close());
  EXPECT_EQ(docs[0]->log.size(), 1u);
  state.bProgramRunning = false;
  // Yes saves, No discards; then everything closes and the port is written.
  answers = {MsgResult::Yes, MsgResult::No};
  settings.CommPort = 3;
  EXPECT_TRUE(main->close());
  EXPECT_EQ(docs[0]->log.back(), "OnSave Program1.app");
  EXPECT_EQ(docs[1]->log.back(), "asked");
  EXPECT_EQ(searchUnloaded, 1);
  EXPECT_EQ(SettingsBytes(),
            QByteArray("[Kelvrin]\nTerminal1=Quadrel 831\nTerminal2=Quadrel 852\n"
                       "Terminal3=Quadrel 874\nCommPort=3\n"));
}

TEST_F(MainWindowTest, WindowMenuListsAndActivatesTheProgramWindows) {
  ASSERT_EQ(Start(), 0);
  main->IDM_FILE_NEW_Click();
  QMenu* menu = main->findChild<QMenu*>(QStringLiteral("IDM_WINDOW"));
  emit menu->aboutToShow();
  QList<QAction*> entries;
  for (QAction* a : menu->actions())
    if (a->property("windowEntry").toBool() && !a->isSeparator()) entries.append(a);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_TRUE(entries[0]->text().endsWith(QStringLiteral("Program1.app")));
  EXPECT_TRUE(entries[1]->isChecked());
  entries[0]->trigger();
  EXPECT_EQ(Active(), docs[0].get());
  // Opening it again lists them afresh.
  emit menu->aboutToShow();
  int count = 0;
  for (QAction* a : menu->actions())
    if (a->property("windowEntry").toBool() && !a->isSeparator()) ++count;
  EXPECT_EQ(count, 2);
}

TEST_F(MainWindowTest, Screenshot) {
  ASSERT_EQ(Start(), 0);
  main->IDM_FILE_NEW_Click();
  main->resize(1100, 700);
  main->show();
  main->IDM_WINDOW_CASCADE_Click();
  main->UpdateStatusBar("Checking the program...");
  QApplication::processEvents();
  main->grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("main_window.png")));
  main->IDM_WINDOW_TILE_Click();
  const QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList();
  ASSERT_EQ(subs.size(), 2);
  EXPECT_EQ(subs[0]->width(), main->mdiArea()->viewport()->width());
  EXPECT_EQ(subs[1]->y(), subs[0]->height());
}

}  // namespace
}  // namespace kelvrin::testing
