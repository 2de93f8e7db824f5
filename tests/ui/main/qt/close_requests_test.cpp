// A close request and what stands in its way, on the real windows: a signal
// during a transfer to a slow terminal, while the port dialog is up, during a
// terminal initialisation, during a run or while a modal box is up waits
// until that has ended, and is then answered as File > Exit is, with the save
// question; the close box during a transfer is refused and forgotten. And once the main window has
// accepted its close, the application ends, whatever window is still up.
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

const QString kExamples = QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples"));

QString CopyExample(const QTemporaryDir& dir, const char* name) {
  const QString stem = QString::fromLatin1(name);
  for (const QString& file : {stem + QStringLiteral(".app"), stem + QStringLiteral(".RVT")}) {
    QFile::copy(kExamples + QLatin1Char('/') + file, dir.filePath(file));
    QFile::setPermissions(dir.filePath(file), QFile::ReadOwner | QFile::WriteOwner);
  }
  return dir.filePath(stem + QStringLiteral(".app"));
}

QWidget* Shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

// What stands in the request's way when it comes.
enum class During { Send, PortDialog, Initialise, Run, AboutBox };

struct Case {
  const char* name;
  During during;
  // The request: a signal, or (0) the main window's close box.
  int signal;
};

// The delivery example opened from the command line, one Beep inserted, a
// terminal on a pseudo-terminal that takes its time over every answer (on a
// clock of the test's own), and the signals taken as close requests.
struct Closing {
  void Start(const Case& c) {
    this->c = c;
    path = CopyExample(files, "delivery");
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

  // What Save writes of the window's program.
  QByteArray Expected() {
    const QString ref = reference.filePath(QStringLiteral("delivery.app"));
    EXPECT_TRUE(WriteProgramFile(Program(), ref.toStdString(), h.main->ActiveProgram()->Window().ModelChoice()).saved);
    return ReadAll(ref);
  }

  void Request() {
    if (c.signal) {
      ASSERT_EQ(::raise(c.signal), 0);
    } else {
      refusedAtOnce = !h.main->close();
    }
    // The request reaches the main window while the command still runs.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // A terminal initialisation file of several records.
  QString HexFile() {
    const QString name = files.filePath(QStringLiteral("TERM.HEX"));
    WriteFile(name.toStdString(), InterpreterFileText(6));
    return name;
  }

  // Runs the command the case names, answering its windows as a user does,
  // then the save question with Yes (its text into `asked`, and whether
  // anything still ran when it came into `busyAtQuestion`).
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
                   ScriptedUser::On<QMessageBox>([this](QMessageBox& box) {
                     outcome = box.text();
                     box.button(QMessageBox::Ok)->click();
                   })};
        break;
      case During::AboutBox:
        answers = {ScriptedUser::On<QDialog>([this](QDialog& about) {
          Request();
          about.accept();
        })};
        break;
      case During::Run:
        // The menu's first choice, then the date's box ends the run.
        answers = {ScriptedUser::On<ui::frmDInput>([this](ui::frmDInput& box) {
                     Request();
                     QTest::keyClicks(box.txt(), QStringLiteral("1"));
                     QTest::keyClick(box.txt(), Qt::Key_Return);
                   }),
                   ScriptedUser::On<ui::frmDInput>([](ui::frmDInput& box) { box.cmdEnd()->click(); })};
        break;
    }
    if (c.signal) answers.push_back(ScriptedUser::On<QMessageBox>(yes));
    ScriptedUser user(std::move(answers));
    const char* command = c.during == During::Initialise ? "IDM_UTILITY_INIT"
                          : c.during == During::Run      ? "IDM_RUN_START"
                          : c.during == During::AboutBox ? "IDM_HELP_ABOUT"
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
  QStringList asked;
  QString outcome;
  bool busyAtQuestion = true, refusedAtOnce = false;
  size_t answered = 0;
};

const Case kCases[] = {
    {"SigtermDuringSend", During::Send, SIGTERM},
    {"SighupWhileThePortDialogIsUp", During::PortDialog, SIGHUP},
    {"SigintDuringInitialise", During::Initialise, SIGINT},
    {"SigtermDuringARun", During::Run, SIGTERM},
    {"SigtermWhileTheAboutBoxIsUp", During::AboutBox, SIGTERM},
    {"CloseBoxDuringSend", During::Send, 0},
};

class CloseRequest : public ::testing::TestWithParam<Case> {};

TEST_P(CloseRequest, WaitsOrIsRefused) {
  const Case& c = GetParam();
  Closing t;
  ASSERT_NO_FATAL_FAILURE(t.Start(c));
  const QByteArray before = ReadAll(t.path);
  const QByteArray expected = t.Expected();
  t.RunTheCase();

  // The command ran to its end, undisturbed.
  const std::vector<std::string> received = t.terminal.Received();
  if (c.during == During::Send || c.during == During::PortDialog) {
    ASSERT_GT(received.size(), static_cast<size_t>(Closing::kRequestAt + 1));
    EXPECT_EQ(received.back(), link::kClosingCommand);
  }
  if (c.during == During::Initialise) {
    EXPECT_EQ(received.size(), 7u);
    EXPECT_EQ(t.outcome, ui::UiText(Text::TerminalInitialised));
  }
  if (!c.signal) {
    // The close box is refused at once, without a word, and forgotten.
    EXPECT_TRUE(t.refusedAtOnce);
    EXPECT_EQ(t.answered, 1u);
    EXPECT_TRUE(t.asked.isEmpty());
    EXPECT_TRUE(t.h.main->isVisible());
    EXPECT_TRUE(t.Program().bModified);
    EXPECT_EQ(ReadAll(t.path), before);
    t.Program().bModified = false;
    return;
  }
  // Then the signal is answered as File > Exit: the save question, once,
  // and Yes saves and ends.
  ASSERT_EQ(t.asked.size(), 1) << qPrintable(t.asked.join(QLatin1Char('|')));
  EXPECT_TRUE(t.asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(t.asked[0]);
  EXPECT_FALSE(t.busyAtQuestion);
  EXPECT_FALSE(t.h.main->isVisible());
  EXPECT_EQ(ReadAll(t.path), expected);
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseRequest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
