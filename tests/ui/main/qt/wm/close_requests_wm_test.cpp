// A person's close of Kelvrin through the window manager, on real windows
// under openbox: the title bar's close button (_NET_CLOSE_WINDOW, which the
// window manager passes on as WM_DELETE_WINDOW) and Alt+F4.
// - While a close question is up (File > Exit, a signal's, the title bar's,
//   a program window's close), a further close of the main window, by the window
//   manager or by code, leaves the window and the question up; each answer
//   does what it says, and a signal after Cancel is answered again.
// - During a compile or an export (its file dialog up, or its data file
//   read slowly), the close is held, said in the status bar at once, and
//   answered as File > Exit once the command has ended; the session's end
//   likewise.
// - During a run, a close of the main window or of the run's window that
//   waits for the user (the input box, the step window) is answered with the
//   box that says why Kelvrin cannot close; the run goes on.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "app/qt/application.h"
#include "model/files/file_calls.h"
#include "model/files/program_file.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "simulator/qt/input_box_window.h"
#include "simulator/qt/step_window.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "support/window_manager.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// The window manager's closes the application has taken, by window.
class ClosesTaken : public QAbstractNativeEventFilter {
 public:
  ClosesTaken()
      : protocols_(x11::Atom("WM_PROTOCOLS")), delete_(x11::Atom("WM_DELETE_WINDOW")) {
    qApp->installNativeEventFilter(this);
  }
  ~ClosesTaken() override { qApp->removeNativeEventFilter(this); }
  int Of(const QWidget& window) const { return counts_.value(static_cast<xcb_window_t>(window.winId())); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type == protocols_ && client->data.data32[0] == delete_) ++counts_[client->window];
    return false;
  }

 private:
  xcb_atom_t protocols_, delete_;
  QHash<xcb_window_t, int> counts_;
};

// The real main window with a program of the examples opened from the
// command line, shown and framed by the window manager, one Beep inserted
// (so that closing asks), and the signals taken as close requests.
struct Session {
  void Start(const char* example) {
    path = CopyExample(files, example);
    ASSERT_NO_FATAL_FAILURE(h.Start({path}));
    h.watcher.stop();
    ASSERT_TRUE(EventsUntil([this] { return OnScreen(h.main.get()); }));
    ASSERT_TRUE(x11::Settle());
    QObject::connect(h.main.get(), &ui::frmMain::Closed, [this] { ++closed; });
    h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(Program().bModified);
    onSignals = app::CloseMainWindowOnSignals(*h.main);
    before = ReadAll(path);
    const QString ref = reference.filePath(QStringLiteral("saved.app"));
    ASSERT_TRUE(WriteProgramFile(Program(), ref.toStdString(), h.main->ActiveProgram()->Window().ModelChoice()).saved);
    saved = ReadAll(ref);
  }

  kelvrin::Program& Program() { return h.main->ActiveProgram()->Window().xProgram(); }
  QString Panel(const char* name) { return h.main->findChild<QLabel*>(QLatin1String(name))->text(); }
  // The main window is on the screen with its own native window.
  bool MainUp() {
    return h.main->isVisible() && h.main->windowHandle() && h.main->windowHandle()->handle() != nullptr;
  }
  // The application has taken the window manager's close of `window`.
  bool Taken(const QWidget& window, int before) { return taken.Of(window) > before; }

  QTemporaryDir files, reference;
  RealMainWindow h;
  QString path;
  QByteArray before, saved;
  std::unique_ptr<app::CloseOnSignals> onSignals;
  ClosesTaken taken;
  int closed = 0;
};

// ---------------------------------------------------------------- a question up

// Who asks the question that is up when the further close comes.
enum class Asker { FileExit, Signal, TitleBar, ProgramWindow };

// The export's file dialog given `file` and accepted, once the step ends.
void ExportTo(QFileDialog& dialog, const QString& file) {
  dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
  QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
}

struct QuestionCase {
  const char* name;
  Asker asker;
  QMessageBox::StandardButton answer;
};

const QuestionCase kQuestionCases[] = {
    {"ExitThenYes", Asker::FileExit, QMessageBox::Yes},
    {"ExitThenNo", Asker::FileExit, QMessageBox::No},
    {"ExitThenCancel", Asker::FileExit, QMessageBox::Cancel},
    {"SignalThenYes", Asker::Signal, QMessageBox::Yes},
    {"SignalThenNo", Asker::Signal, QMessageBox::No},
    {"SignalThenCancel", Asker::Signal, QMessageBox::Cancel},
    {"TitleBarThenNo", Asker::TitleBar, QMessageBox::No},
    {"TitleBarThenCancel", Asker::TitleBar, QMessageBox::Cancel},
    {"SubWindowThenNo", Asker::ProgramWindow, QMessageBox::No},
    {"SubWindowThenCancel", Asker::ProgramWindow, QMessageBox::Cancel},
};

class CloseWhileAsking : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(CloseWhileAsking, KeepsTheWindowAndQuestion) {
  const QuestionCase& c = GetParam();
  Session s;
  ASSERT_NO_FATAL_FAILURE(s.Start("stocktake"));
  ui::frmMain& main = *s.h.main;

  QStringList asked;
  int takenBefore = 0;
  bool codeClosed = false, upAfterCloses = false;
  // The question up: the window manager closes the main window (its title
  // bar's close button); once the application has taken that, code closes
  // it too (a program window's question leaves that to the window system);
  // then the question is looked at and answered.
  ScriptedUser user({[&](QWidget& modal) {
                       auto* box = qobject_cast<QMessageBox*>(&modal);
                       if (!box) return false;
                       asked << box->text();
                       takenBefore = s.taken.Of(main);
                       x11::CloseWindow(main);
                       EXPECT_TRUE(x11::ThroughWindowManager());
                       return true;
                     },
                     [&](QWidget&) {
                       if (!s.Taken(main, takenBefore)) return false;
                       if (c.asker != Asker::ProgramWindow) codeClosed = main.close();
                       return true;
                     },
                     [&](QWidget& modal) {
                       auto* box = qobject_cast<QMessageBox*>(&modal);
                       if (!box) return false;
                       upAfterCloses = box->isVisible() && s.MainUp();
                       box->button(c.answer)->click();
                       return true;
                     }});
  switch (c.asker) {
    case Asker::FileExit: main.Item(QStringLiteral("IDM_FILE_EXIT"))->trigger(); break;
    case Asker::Signal: ASSERT_EQ(::raise(SIGTERM), 0); break;
    case Asker::TitleBar:
      x11::CloseWindow(main);
      ASSERT_TRUE(x11::ThroughWindowManager());
      break;
    case Asker::ProgramWindow: main.ActiveSubWindow()->close(); break;
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return user.Done() == 3; }, 60000)) << user.Done();
  // What the answer ends in: the application closed, or the program window;
  // or, after Cancel, nothing, once all the window manager did for the
  // closes has been taken.
  const bool ends = c.answer != QMessageBox::Cancel && c.asker != Asker::ProgramWindow;
  const bool windowGoes = c.answer == QMessageBox::No && c.asker == Asker::ProgramWindow;
  ASSERT_TRUE(x11::Settle());
  ASSERT_TRUE(EventsUntil([&] {
    return (!ends || s.closed > 0) && (!windowGoes || main.mdiArea()->subWindowList().isEmpty());
  }));

  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked[0]);
  EXPECT_FALSE(codeClosed);
  EXPECT_TRUE(upAfterCloses);

  if (c.asker == Asker::ProgramWindow) {
    // The program window goes or stays as answered; the application runs on.
    EXPECT_EQ(main.mdiArea()->subWindowList().isEmpty(), c.answer == QMessageBox::No);
    EXPECT_TRUE(s.MainUp());
    EXPECT_EQ(s.closed, 0);
    EXPECT_EQ(ReadAll(s.path), s.before);
    if (c.answer == QMessageBox::Cancel) s.Program().bModified = false;
    return;
  }
  if (c.answer == QMessageBox::Cancel) {
    // The program runs on with its window and its change...
    EXPECT_TRUE(s.MainUp());
    EXPECT_EQ(s.closed, 0);
    EXPECT_TRUE(s.Program().bModified);
    EXPECT_EQ(ReadAll(s.path), s.before);
    // ... and a signal is answered again with the question.
    ScriptedUser again({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
      asked << box.text();
      box.button(QMessageBox::No)->click();
    })});
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.closed > 0; }, 60000));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked[1]);
  }
  // Yes saves and ends, No ends without saving.
  EXPECT_EQ(s.closed, 1);
  EXPECT_FALSE(main.isVisible());
  EXPECT_EQ(ReadAll(s.path), c.answer == QMessageBox::Yes ? s.saved : s.before);
}

INSTANTIATE_TEST_SUITE_P(Questions, CloseWhileAsking, ::testing::ValuesIn(kQuestionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a compile, an export

// A delivery's record as its data file holds it, each of one length.
QByteArray DeliveryRecord(int n) {
  return QByteArrayLiteral("01022024|08:15:00|") + QByteArray::number(1000000000 + n) + "|  7|\r\n";
}
constexpr int64_t kRecordLength = 35;

// The delivery example's data file of `records` records in `dir`; its path.
QString WriteDeliveryData(const QTemporaryDir& dir, int records) {
  const QString path = dir.filePath(QStringLiteral("DELIVERY.dat"));
  QFile data(path);
  EXPECT_TRUE(data.open(QIODevice::WriteOnly));
  QByteArray bytes;
  for (int n = 0; n < records; ++n) bytes += DeliveryRecord(n);
  EXPECT_EQ(bytes.size(), records * kRecordLength);
  data.write(bytes);
  return path;
}

// A data file on a slow device (a network folder): its bytes come a few
// hundred at a time, and before each read of it the test may act, told
// where the read starts. While `holding` says so (a close on its way to the
// application), the device gives a byte a read, each once the toolkit's
// reader of the window system has taken what the server sent: the command
// reading the file lets the windows' events through after each record, so
// what the window manager sent is taken within a record or two, and a file
// of a thousand records lasts until what the test waits for has come. A
// minute of holding at the most ends a test whose window manager has gone.
class SlowDataFile : public FileCalls {
 public:
  explicit SlowDataFile(const QString& path) {
    struct ::stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    inode_ = st.st_ino;
  }
  long Read(int fd, void* buffer, size_t size, int64_t at) const override {
    struct ::stat st {};
    if (::fstat(fd, &st) != 0 || st.st_ino != inode_) return FileCalls::Read(fd, buffer, size, at);
    ++reads;
    if (beforeRead) beforeRead(at);
    size_t most = 512;
    if (holding && holding()) {
      if (!held_) held_.emplace(60000);
      if (!held_->hasExpired()) {
        x11::ReaderTookAll();
        most = 1;
      }
    }
    return FileCalls::Read(fd, buffer, std::min(size, most), at);
  }
  std::function<void(int64_t at)> beforeRead;
  std::function<bool()> holding;
  mutable int reads = 0;

 private:
  ino_t inode_ = 0;
  // The cap of the holding, from its first held read.
  mutable std::optional<QDeadlineTimer> held_;
};

// Records enough for the data file to last while the device holds it, and
// few enough for the command-text export's file.
constexpr int kDataRecords = 1000;

enum class Closer { TitleBar, AltF4, SessionEnd };

struct CompileCase {
  const char* name;
  Closer closer;
};

const CompileCase kCompileCases[] = {
    {"TitleBarClose", Closer::TitleBar},
    {"AltF4", Closer::AltF4},
    {"SessionEnd", Closer::SessionEnd},
};

class CloseDuringCompile : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CloseDuringCompile, IsHeldSaidAndAnsweredAtItsEnd) {
  const CompileCase& c = GetParam();
  Session s;
  SlowDataFile slow(WriteDeliveryData(s.files, kDataRecords));
  s.h.files = &slow;
  ASSERT_NO_FATAL_FAILURE(s.Start("delivery"));
  slow.reads = 0;
  ui::frmMain& main = *s.h.main;
  if (c.closer == Closer::AltF4) {
    x11::Activate(main);
    ASSERT_TRUE(EventsUntil([&] { return QApplication::activeWindow() == &main; }));
  }
  const auto compiling = [&] { return s.Panel("StatusBarPanel2").startsWith(ui::UiText(Text::ReadingTableData)); };

  // At the compile's first yield to the windows the person closes; the data
  // file is then held until the close has been taken, and at the read after
  // that the status bar is looked at.
  bool requested = false, requestedWhileCompiling = false, sessionEnded = false;
  int takenBefore = 0, takenAt = 0;
  int64_t takenAtByte = -1;
  QString said;
  const auto taken = [&] {
    return requested && (c.closer == Closer::SessionEnd || s.Taken(main, takenBefore));
  };
  QMetaObject::invokeMethod(&main, [&] {
    requestedWhileCompiling = compiling();
    takenBefore = s.taken.Of(main);
    switch (c.closer) {
      case Closer::TitleBar: x11::CloseWindow(main); break;
      case Closer::AltF4: EXPECT_TRUE(x11::PressKeys(QStringLiteral("alt+F4"))); break;
      case Closer::SessionEnd: sessionEnded = main.SessionShutDown(true); break;
    }
    // What the window manager does for it is on its way.
    EXPECT_TRUE(x11::ThroughWindowManager());
    requested = true;
  }, Qt::QueuedConnection);
  slow.holding = [&] { return requested && !taken(); };
  slow.beforeRead = [&](int64_t at) {
    if (takenAt || !taken()) return;
    takenAt = slow.reads;
    takenAtByte = at;
    said = s.Panel("StatusBarPanel1");
  };

  QStringList outcome, asked;
  ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
                       outcome << box.text();
                       box.button(QMessageBox::Ok)->click();
                     }),
                     ScriptedUser::ClickYes(asked)});
  main.Item(QStringLiteral("IDM_COMPILE"))->trigger();
  ASSERT_TRUE(EventsUntil([&] { return s.closed > 0; })) << user.Done();

  EXPECT_TRUE(requestedWhileCompiling);
  EXPECT_FALSE(sessionEnded);
  // The close was taken with the data file still being read, and the status
  // bar said at once that Kelvrin closes when the compile ends...
  EXPECT_GT(takenAt, 0);
  EXPECT_LT(takenAtByte, kDataRecords * kRecordLength);
  EXPECT_EQ(said, ui::UiText(Text::ClosesWhenCompileEnds));
  // ... the compile ran to its end, undisturbed...
  EXPECT_EQ(outcome, QStringList{ui::UiText(Text::CompiledWithoutErrors)});
  // ... and then it was asked about as File > Exit: Yes saved and ended.
  ASSERT_EQ(asked.size(), 1) << qPrintable(asked.join(QLatin1Char('|')));
  EXPECT_TRUE(asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked[0]);
  EXPECT_EQ(s.closed, 1);
  EXPECT_FALSE(main.isVisible());
  EXPECT_EQ(ReadAll(s.path), s.saved);
}

INSTANTIATE_TEST_SUITE_P(Compile, CloseDuringCompile, ::testing::ValuesIn(kCompileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While the export's file dialog is up (the main window blocked by it), the
// title bar's close is held and said, and answered once the export is done.
TEST(CloseDuringExport, WhileItsFileDialogIsUpIsHeldAndSaid) {
  Session s;
  ASSERT_NO_FATAL_FAILURE(s.Start("delivery"));
  ui::frmMain& main = *s.h.main;
  const QString exported = s.files.filePath(QStringLiteral("delivery.exw"));

  int takenBefore = 0;
  QString noticeAtDialog;
  QStringList asked;
  ScriptedUser user({[&](QWidget& modal) {
                       if (!qobject_cast<QFileDialog*>(&modal)) return false;
                       takenBefore = s.taken.Of(main);
                       x11::CloseWindow(main);
                       EXPECT_TRUE(x11::ThroughWindowManager());
                       return true;
                     },
                     [&](QWidget& modal) {
                       auto* dialog = qobject_cast<QFileDialog*>(&modal);
                       if (!dialog || !s.Taken(main, takenBefore)) return false;
                       noticeAtDialog = s.Panel("StatusBarPanel1");
                       ExportTo(*dialog, exported);
                       return true;
                     },
                     ScriptedUser::ClickYes(asked)});
  main.Item(QStringLiteral("IDM_FILE_EXPORT_TREVALON"))->trigger();
  ASSERT_TRUE(EventsUntil([&] { return s.closed > 0; })) << user.Done();

  EXPECT_EQ(noticeAtDialog, ui::UiText(Text::ClosesWhenExportEnds));
  EXPECT_TRUE(QFile::exists(exported));
  ASSERT_EQ(asked.size(), 1) << qPrintable(asked.join(QLatin1Char('|')));
  EXPECT_TRUE(asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked[0]);
  EXPECT_EQ(s.closed, 1);
  EXPECT_EQ(ReadAll(s.path), s.saved);
}

// The command-text export of a program whose data file is read slowly: the
// title bar's close during the reading is taken and said at once, while the
// export goes on, and answered as File > Exit once it is done.
TEST(CloseDuringExport, WhileItsDataFileIsReadSlowlyIsSaidAtOnce) {
  Session s;
  SlowDataFile slow(WriteDeliveryData(s.files, kDataRecords));
  s.h.files = &slow;
  ASSERT_NO_FATAL_FAILURE(s.Start("delivery"));
  slow.reads = 0;
  ui::frmMain& main = *s.h.main;
  const QString exported = s.files.filePath(QStringLiteral("delivery.exw"));

  // At the third read of the data file the person closes the main window
  // by its title bar; the file is then held until the close has been taken,
  // and at the read after that the status bar is looked at.
  constexpr int kCloseAt = 3;
  bool sent = false;
  int takenBefore = 0, takenAt = 0;
  int64_t takenAtByte = -1;
  QString said;
  const auto taken = [&] { return sent && s.Taken(main, takenBefore); };
  slow.holding = [&] { return sent && !taken(); };
  slow.beforeRead = [&](int64_t at) {
    if (slow.reads == kCloseAt) {
      takenBefore = s.taken.Of(main);
      x11::CloseWindow(main);
      EXPECT_TRUE(x11::ThroughWindowManager());
      sent = true;
      return;
    }
    if (takenAt || !taken()) return;
    takenAt = slow.reads;
    takenAtByte = at;
    said = s.Panel("StatusBarPanel1");
  };
  QStringList asked;
  ScriptedUser user({[&](QWidget& modal) {
                       auto* dialog = qobject_cast<QFileDialog*>(&modal);
                       if (!dialog) return false;
                       ExportTo(*dialog, exported);
                       return true;
                     },
                     ScriptedUser::ClickYes(asked)});
  main.Item(QStringLiteral("IDM_FILE_EXPORT_TREVALON"))->trigger();
  ASSERT_TRUE(EventsUntil([&] { return s.closed > 0; })) << user.Done();

  // The close was taken with the data file still being read, and said at
  // once: the status bar said it by the read after the yield that took it...
  EXPECT_GT(takenAt, kCloseAt);
  EXPECT_LT(takenAtByte, kDataRecords * kRecordLength);
  EXPECT_EQ(said, ui::UiText(Text::ClosesWhenExportEnds));
  // ... the export went on to the file's last record...
  EXPECT_TRUE(ReadAll(exported).contains(QByteArray::number(1000000000 + kDataRecords - 1) + "|  7|"));
  // ... and then it was asked about as File > Exit: Yes saved and ended.
  ASSERT_EQ(asked.size(), 1) << qPrintable(asked.join(QLatin1Char('|')));
  EXPECT_TRUE(asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked[0]);
  EXPECT_EQ(s.closed, 1);
  EXPECT_FALSE(main.isVisible());
  EXPECT_EQ(ReadAll(s.path), s.saved);
}

// ---------------------------------------------------------------- a run

enum class Closed { MainWindow, InputBox, StepWindow };

struct RunCase {
  const char* name;
  Closed closed;
};

const RunCase kRunCases[] = {
    {"MainWindowOverInputBox", Closed::MainWindow},
    {"InputBoxAltF4", Closed::InputBox},
    {"StepWindowAltF4", Closed::StepWindow},
};

class CloseDuringARun : public ::testing::TestWithParam<RunCase> {};

TEST_P(CloseDuringARun, SaysWhyItCannotClose) {
  const RunCase& c = GetParam();
  Session s;
  ASSERT_NO_FATAL_FAILURE(s.Start("delivery"));
  ui::frmMain& main = *s.h.main;

  // The run's window that waits for the user: the person closes (the main
  // window by its title bar, the run's own window by Alt+F4 once it is the
  // active one); the box that comes is noted; then the run is ended there.
  bool activating = false;
  const auto close = [&](QWidget& waiting) {
    if (c.closed == Closed::MainWindow) {
      x11::CloseWindow(main);
      EXPECT_TRUE(x11::ThroughWindowManager());
      return true;
    }
    if (QApplication::activeWindow() != &waiting) {
      if (!activating) x11::Activate(waiting);
      activating = true;
      return false;
    }
    EXPECT_TRUE(x11::PressKeys(QStringLiteral("alt+F4")));
    EXPECT_TRUE(x11::ThroughWindowManager());
    return true;
  };
  QStringList boxes;
  const bool step = c.closed == Closed::StepWindow;
  ScriptedUser user({[&](QWidget& modal) {
                       if (step ? !qobject_cast<ui::frmDebug*>(&modal) : !qobject_cast<ui::frmDInput*>(&modal))
                         return false;
                       return close(modal);
                     },
                     ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
                       boxes << box.text();
                       box.button(QMessageBox::Ok)->click();
                     }),
                     [&](QWidget& modal) {
                       if (auto* input = qobject_cast<ui::frmDInput*>(&modal)) input->cmdEnd()->click();
                       else if (auto* debug = qobject_cast<ui::frmDebug*>(&modal)) debug->cmdEnd()->click();
                       else return false;
                       return true;
                     }});
  main.Item(QLatin1String(step ? "IDM_RUN_STEP" : "IDM_RUN_START"))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return user.Done() == 3 && !s.h.state.bProgramRunning; }, 60000))
      << user.Done();
  // All the window manager did for the close has been taken.
  ASSERT_TRUE(x11::Settle());

  // The close was answered with why Kelvrin cannot close, once; the run
  // went on to its end and the program is as it was.
  EXPECT_EQ(boxes, QStringList{ui::UiText(Text::CannotCloseWhileRunning)});
  EXPECT_TRUE(s.MainUp());
  EXPECT_EQ(s.closed, 0);
  EXPECT_TRUE(s.Program().bModified);
  EXPECT_EQ(ReadAll(s.path), s.before);
  s.Program().bModified = false;
}

INSTANTIATE_TEST_SUITE_P(Run, CloseDuringARun, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
