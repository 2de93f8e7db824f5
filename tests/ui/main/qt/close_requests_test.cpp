// A close request and what stands in its way, on the real windows: a signal,
// the close box or File > Exit during a transfer to a slow terminal, while
// the port dialog is up, during a terminal initialisation, while a compile
// reads a long data file, or (a signal) during a run or while a modal box is
// up waits until that has ended, and is then answered as File > Exit is,
// with the save question; the close box during a run is refused with a
// word. A signal while a box of the start-up is up waits for the start-up's
// end. And once the main window has accepted its close, the application
// ends, whatever window is still up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <memory>

#include "app/qt/application.h"
#include "link/frames.h"
#include "link/hex_record.h"
#include "link/qt/link_windows.h"
#include "link/qt/qt_serial_line.h"
#include "link/quadrel.h"
#include "model/files/program_file.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/input_box_window.h"
#include "support/clocked_terminal.h"
#include "support/private_config.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/dialogs/qt/property_frame.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// What stands in the request's way when it comes.
enum class During { Send, PortDialog, Initialise, Run, AboutBox, Compile };
// Who asks: a signal, the main window's close box, or File > Exit.
enum class By { Signal, CloseBox, FileExit };

struct Case {
  const char* name;
  During during;
  By by;
  int signal = 0;
};

// Records enough for Compile to let the windows' events through three times
// and more while it reads them.
constexpr int kDataRecords = 100'000;

// The delivery example opened from the command line, one Beep inserted, a
// terminal on a pseudo-terminal that takes its time over every answer (on a
// clock of the test's own), and the signals taken as close requests.
struct Closing {
  void Start(const Case& c) {
    this->c = c;
    path = CopyExample(files, "delivery");
    if (c.during == During::Compile) {
      QFile data(files.filePath(QStringLiteral("DELIVERY.dat")));
      ASSERT_TRUE(data.open(QIODevice::WriteOnly));
      QByteArray records;
      for (int i = 0; i < kDataRecords; ++i)
        records += QByteArrayLiteral("01022024|08:15:00|") + QByteArray::number(1000000000 + i) + "|  7|\r\n";
      data.write(records);
    }
    terminal.Respond([this](int index, const std::string&) {
      if (index == kRequestAt && (this->c.during == During::Send || this->c.during == During::Initialise))
        Request();
      return ClockedTerminal::Answer::Late(500);
    });
    auto control = std::make_unique<link::Quadrel>(
        terminal.Line(std::make_unique<link::QtSerialLine>()),
        [this](int16_t) { return terminal.Device(); }, [] { return 0; }, link::LineSettings{},
        terminal.Clock());
    ASSERT_NO_FATAL_FAILURE(h.Start({path}, std::move(control)));
    h.watcher.stop();
    h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(Program().bModified);
    onSignals = app::CloseMainWindowOnSignals(*h.main);
  }

  kelvrin::Program& Program() { return h.main->ActiveProgram()->Window().xProgram(); }
  QString Panel(const char* name) { return h.main->findChild<QLabel*>(QLatin1String(name))->text(); }
  bool Compiling() { return Panel("StatusBarPanel2").startsWith(ui::UiText(Text::ReadingTableData)); }

  // The first notice the status bar gives at the compile's later yields to
  // the windows (a signal is taken at one of them).
  void WatchNotice() {
    if (!Compiling()) return;
    if (noticeWhileCompiling.isEmpty()) noticeWhileCompiling = Panel("StatusBarPanel1");
    QMetaObject::invokeMethod(h.main.get(), [this] { WatchNotice(); }, Qt::QueuedConnection);
  }

  // What Save writes of the window's program.
  QByteArray Expected() {
    const QString ref = reference.filePath(QStringLiteral("delivery.app"));
    EXPECT_TRUE(WriteProgramFile(Program(), ref.toStdString(), h.main->ActiveProgram()->Window().ModelChoice()).saved);
    return ReadAll(ref);
  }

  // The request, while the command goes on; `settle`: the windows' events
  // are let through a few times afterwards, as the command would.
  void Request(bool settle = true) {
    switch (c.by) {
      case By::Signal: ASSERT_EQ(::raise(c.signal), 0); break;
      case By::CloseBox: closedAtOnce = h.main->close(); break;
      case By::FileExit:
        h.main->Item(QStringLiteral("IDM_FILE_EXIT"))->trigger();
        closedAtOnce = !h.main->isVisible();
        break;
    }
    if (settle)
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
    requested = true;
    notice = Panel("StatusBarPanel1");
    enabled = Enabled(*h.main);
  }

  // A terminal initialisation file of several records.
  QString HexFile() {
    const QString name = files.filePath(QStringLiteral("TERM.HEX"));
    WriteFile(name.toStdString(), InterpreterFileText(6));
    return name;
  }

  // Runs the command the case names, answering its windows as a user does,
  // then the save question with Yes (its text into `asked`, and whether
  // anything still ran when it came into `busyAtQuestion`). A message box
  // of the command is noted in `outcome`.
  void RunTheCase() {
    auto port = [this](link::SerialPortDialog& d) {
      if (c.during == During::PortDialog) Request();
      d.cmbCommPort->setCurrentIndex(0);
      d.cmdOk->click();
    };
    auto yes = [this](QMessageBox& box) {
      asked << box.text();
      busyAtQuestion = h.state.bTransferRunning || h.state.bProgramRunning;
      box.button(QMessageBox::Yes)->click();
    };
    auto noted = ScriptedUser::On<QMessageBox>([this](QMessageBox& box) {
      outcome << box.text();
      (box.button(QMessageBox::Yes) ? box.button(QMessageBox::Yes) : box.button(QMessageBox::Ok))->click();
    });
    const bool refused = c.during == During::Run && c.by != By::Signal;
    std::vector<ScriptedUser::Answer> answers;
    switch (c.during) {
      case During::Send:
      case During::PortDialog:
        answers = {ScriptedUser::On<link::SerialPortDialog>(port)};
        break;
      case During::Initialise:
        answers = {ScriptedUser::On<link::SerialPortDialog>(port),
                   ScriptedUser::On<QFileDialog>([this](QFileDialog& d) {
                     d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(HexFile());
                     QMetaObject::invokeMethod(&d, "accept", Qt::QueuedConnection);
                   }),
                   noted};
        break;
      case During::AboutBox:
        answers = {ScriptedUser::On<QDialog>([this](QDialog& about) {
          Request();
          about.accept();
        })};
        break;
      case During::Run:
        // The menu's first choice, then the date's box ends the run. A close
        // box comes from the event loop: its refusal's box opens there.
        answers = {ScriptedUser::On<ui::frmDInput>([this, refused](ui::frmDInput& box) {
                     if (refused)
                       QTimer::singleShot(0, h.main.get(), [this] { Request(false); });
                     else
                       Request();
                     QTest::keyClicks(box.txt(), QStringLiteral("1"));
                     QTest::keyClick(box.txt(), Qt::Key_Return);
                   })};
        if (refused) answers.push_back(noted);
        answers.push_back(ScriptedUser::On<ui::frmDInput>([](ui::frmDInput& box) { box.cmdEnd()->click(); }));
        break;
      case During::Compile:
        // The request comes from inside the compile, where it first lets
        // the windows' events through; then its box.
        QMetaObject::invokeMethod(h.main.get(), [this] {
          compilingAtRequest = Compiling();
          Request(false);
          WatchNotice();
        }, Qt::QueuedConnection);
        answers = {noted};
        break;
    }
    if (!refused) answers.push_back(ScriptedUser::On<QMessageBox>(yes));
    ScriptedUser user(std::move(answers));
    const char* command = c.during == During::Initialise ? "IDM_UTILITY_INIT"
                          : c.during == During::Run      ? "IDM_RUN_START"
                          : c.during == During::AboutBox ? "IDM_HELP_ABOUT"
                          : c.during == During::Compile  ? "IDM_COMPILE"
                                                         : "IDM_FILE_SEND";
    h.main->Item(QLatin1String(command))->trigger();
    for (int i = 0; i < 5 && h.main->isVisible(); ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
    answered = user.Done();
  }

  Case c{};
  static constexpr int kRequestAt = 3;
  QTemporaryDir files, reference;
  ClockedTerminal terminal;
  RealMainWindow h;
  QString path;
  std::unique_ptr<app::CloseOnSignals> onSignals;
  QStringList asked, outcome;
  QString notice, enabled, noticeWhileCompiling;
  bool busyAtQuestion = true, closedAtOnce = false, requested = false, compilingAtRequest = false;
  size_t answered = 0;
};

const Case kCases[] = {
    {"SigtermDuringSend", During::Send, By::Signal, SIGTERM},
    {"SighupWhileThePortDialogIsUp", During::PortDialog, By::Signal, SIGHUP},
    {"SigintDuringInitialise", During::Initialise, By::Signal, SIGINT},
    {"SigtermDuringARun", During::Run, By::Signal, SIGTERM},
    {"SigtermWhileTheAboutBoxIsUp", During::AboutBox, By::Signal, SIGTERM},
    {"SigtermDuringCompile", During::Compile, By::Signal, SIGTERM},
    {"CloseBoxDuringSend", During::Send, By::CloseBox},
    {"FileExitDuringInitialise", During::Initialise, By::FileExit},
    {"CloseBoxDuringCompile", During::Compile, By::CloseBox},
    {"CloseBoxDuringARun", During::Run, By::CloseBox},
};

class CloseRequest : public ::testing::TestWithParam<Case> {};

TEST_P(CloseRequest, WaitsOrIsRefused) {
  const Case& c = GetParam();
  Closing t;
  ASSERT_NO_FATAL_FAILURE(t.Start(c));
  const QByteArray before = ReadAll(t.path);
  const QByteArray expected = t.Expected();
  t.RunTheCase();
  ASSERT_TRUE(t.requested);
  EXPECT_FALSE(t.closedAtOnce);

  // The command ran to its end, undisturbed.
  const std::vector<std::string> received = t.terminal.Received();
  const bool transfer = c.during == During::Send || c.during == During::PortDialog || c.during == During::Initialise;
  if (c.during == During::Send || c.during == During::PortDialog) {
    ASSERT_GT(received.size(), static_cast<size_t>(Closing::kRequestAt + 1));
    EXPECT_EQ(received.back(), link::kClosingCommand);
  }
  if (c.during == During::Initialise) {
    EXPECT_EQ(received.size(), 7u);
    EXPECT_EQ(t.outcome, QStringList{ui::UiText(Text::TerminalInitialised)});
  }
  if (c.during == During::Compile) {
    EXPECT_TRUE(t.compilingAtRequest);
    EXPECT_EQ(t.outcome, QStringList{ui::UiText(Text::CompiledWithoutErrors)});
    EXPECT_EQ(t.noticeWhileCompiling, ui::UiText(Text::ClosesWhenCompileEnds));
  }
  // Meanwhile the status bar says what the request waits for, and what
  // cannot act during a transfer is greyed.
  const QString notice = transfer                                        ? ui::UiText(Text::ClosesWhenTransferEnds)
                         : c.during == During::Run && c.by == By::Signal ? ui::UiText(Text::ClosesWhenRunEnds)
                                                                          : QString();
  if (c.during != During::Compile) {
    EXPECT_EQ(t.notice, notice);
  }
  if (c.during == During::Send) {
    EXPECT_EQ(t.enabled, QStringLiteral("1111000000000101001"));
  }

  if (c.during == During::Run && c.by != By::Signal) {
    // A program runs: the close is refused, and the user told why; nothing
    // else happens.
    EXPECT_EQ(t.answered, 3u);
    EXPECT_EQ(t.outcome, QStringList{ui::UiText(Text::CannotCloseWhileRunning)});
    EXPECT_TRUE(t.asked.isEmpty());
    EXPECT_TRUE(t.h.main->isVisible());
    EXPECT_TRUE(t.Program().bModified);
    EXPECT_EQ(ReadAll(t.path), before);
    t.Program().bModified = false;
    return;
  }
  // Then the request is answered as File > Exit: the save question, once,
  // and Yes saves and ends.
  ASSERT_EQ(t.asked.size(), 1) << qPrintable(t.asked.join(QLatin1Char('|')));
  EXPECT_TRUE(t.asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(t.asked[0]);
  EXPECT_FALSE(t.busyAtQuestion);
  EXPECT_FALSE(t.h.main->isVisible());
  EXPECT_EQ(ReadAll(t.path), expected);
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseRequest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A program whose jump has no target, opened from the command line: the
// load check's box shows during the start-up, before the main window. A
// signal then waits until the start-up has ended, and is answered as File >
// Exit, with the save question for what could be lost (here marked while the
// box is up, as the check marks a line it puts right).
TEST(CloseRequestAtStartUp, WaitsForTheStartUpsBoxes) {
  QTemporaryDir dir;
  SharedState state;
  Settings settings;
  ASSERT_NO_FATAL_FAILURE(PrivateSettings(dir, settings));
  const QString path = CopyExample(dir, "delivery");
  QByteArray text = ReadAll(path);
  ASSERT_TRUE(text.contains("JumpTo                   = Home\r\n"));
  text.replace("JumpTo                   = Home\r\n", "JumpTo                   = \r\n");
  WriteFile(path.toStdString(), text.toStdString());
  ui::MainOptions o;
  o.commandLineFile = ui::CommandLineFile({QStringLiteral("kelvrin"), path}, dir.path());
  o.screen = QRect(0, 0, 1600, 1000);

  QStringList boxes;
  bool mainShownAtBox = true, loadedAtQuestion = false;
  ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
                       boxes << box.text();
                       mainShownAtBox = Shown("frmMain") != nullptr;
                       ASSERT_EQ(::raise(SIGTERM), 0);
                       for (int i = 0; i < 3; ++i) QApplication::processEvents();
                       ui::frmMain* main = nullptr;
                       for (QWidget* w : QApplication::topLevelWidgets())
                         if (auto* m = qobject_cast<ui::frmMain*>(w)) main = m;
                       ASSERT_NE(main, nullptr);
                       ASSERT_NE(main->ActiveProgram(), nullptr);
                       main->ActiveProgram()->Window().xProgram().bModified = true;
                       box.button(QMessageBox::Ok)->click();
                     }),
                     ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
                       boxes << box.text();
                       loadedAtQuestion = Shown("frmMain") != nullptr;
                       box.button(QMessageBox::No)->click();
                     })});
  // The application's event loop turns a few times once the window shows;
  // one still running then gives up.
  struct GiveUp : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmMain")) Turn(20);
      return false;
    }
    void Turn(int left) {
      QTimer::singleShot(0, this, [this, left] {
        if (left == 0)
          QCoreApplication::exit(2);
        else
          Turn(left - 1);
      });
    }
  } giveUp;
  qApp->installEventFilter(&giveUp);
  const int status = app::RunMainWindow(state, settings, std::move(o));
  qApp->removeEventFilter(&giveUp);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(user.Done(), 2u);
  ASSERT_EQ(boxes.size(), 2) << qPrintable(boxes.join(QLatin1Char('|')));
  EXPECT_TRUE(boxes[0].startsWith(ui::UiText(Text::JumpTargetMissingInLine))) << qPrintable(boxes[0]);
  EXPECT_FALSE(mainShownAtBox);
  EXPECT_TRUE(boxes[1].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(boxes[1]);
  EXPECT_TRUE(loadedAtQuestion);
  EXPECT_EQ(ReadAll(path), text);
}

// The stock count opened, its display, its first line's dialog and the help
// window up, and besides them a display and a property dialog shown since
// their unloading, which refuse every close but their unloading: File >
// Exit ends the event loop all the same.
TEST(AcceptedClose, EndsTheApplicationWhateverWindowIsStillUp) {
  QTemporaryDir dir;
  SharedState state;
  Settings settings;
  ASSERT_NO_FATAL_FAILURE(PrivateSettings(dir, settings));
  ui::MainOptions o;
  const QString path = CopyExample(dir, "stocktake");
  QFile::copy(kExamples + QStringLiteral("/ARTICLES.dat"), dir.filePath(QStringLiteral("ARTICLES.dat")));
  o.commandLineFile = ui::CommandLineFile({QStringLiteral("kelvrin"), path}, dir.path());
  o.screen = QRect(0, 0, 1600, 1000);

  QStringList up;
  bool stillRunning = false;
  // What is posted here goes with the test, run or not.
  QObject posted;
  QTimer::singleShot(0, &posted, [&] {
    auto* main = qobject_cast<ui::frmMain*>(Shown("frmMain"));
    ASSERT_NE(main, nullptr);
    main->ShowHelp(QStringLiteral("index.html"));
    auto* display = new ui::frmTerminalDisplay(state, main);
    display->setObjectName(QStringLiteral("displayAgain"));
    display->ShowOnTop();
    auto* dialog = new ui::PropertyFrame(main, static_cast<int>(Text::AppTitle));
    dialog->setObjectName(QStringLiteral("dialogAgain"));
    dialog->show();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) up << w->objectName();
    main->ActiveProgram()->Window().xProgram().bModified = false;
    main->Item(QStringLiteral("IDM_FILE_EXIT"))->trigger();
    // Only an application still running gets here.
    QTimer::singleShot(0, &posted, [&] {
      stillRunning = true;
      QCoreApplication::exit(2);
    });
  });
  EXPECT_EQ(app::RunMainWindow(state, settings, std::move(o)), 0);
  EXPECT_FALSE(stillRunning);
  for (const char* name : {"frmTerminalDisplay", "frmFunctionRemark", "frmHelp", "displayAgain", "dialogAgain"})
    EXPECT_TRUE(up.contains(QLatin1String(name))) << name << " in " << qPrintable(up.join(QLatin1Char(' ')));
}

}  // namespace
}  // namespace kelvrin::testing
