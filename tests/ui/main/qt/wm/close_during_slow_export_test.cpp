// A person's close of Kelvrin by its title bar while an export writes its
// files to a slow device, on real windows under openbox: the close is taken
// and said in the status bar while the writing goes on, the whole sentence
// from its first paint, and answered as File > Exit once the export is done,
// its files complete.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <utility>
#include <vector>

#include "compiler/compiler.h"
#include "model/files/file_calls.h"
#include "model/files/program_file.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/fakes.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "support/window_manager.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// A slow device (a network folder) under one folder: the bytes written into
// it go a few at a time, and before each write the test may hold it. A held
// write is interrupted before a byte went, as a signal interrupts a write
// that waits on the device, and is made again: the export waits on the
// device for as long as the test holds it.
class SlowFolder : public FileCalls {
 public:
  explicit SlowFolder(const QString& folder) : folder_(QDir(folder).canonicalPath() + QLatin1Char('/')) {}
  long Write(int fd, const void* bytes, size_t size, int64_t at) const override {
    if (!Inside(fd)) return FileCalls::Write(fd, bytes, size, at);
    ++writes;
    if (hold && hold()) {
      errno = EINTR;
      return -1;
    }
    return FileCalls::Write(fd, bytes, std::min<size_t>(size, 64), at);
  }
  // True holds the write about to be made.
  std::function<bool()> hold;
  // The writes into the folder, held ones included.
  mutable int writes = 0;

 private:
  bool Inside(int fd) const {
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget().startsWith(folder_);
  }
  QString folder_;
};

// A file's bytes with the moment of its clock command (the second export's
// text has one) left out: each export takes the time it is made.
QByteArray Unclocked(QByteArray bytes) {
  const qsizetype clock = bytes.indexOf(QByteArrayLiteral("\x1bZ"));
  if (clock >= 0) bytes.replace(clock + 2, 12, QByteArray(12, '#'));
  return bytes;
}

// The first paint of a label that shows a text: the text, how wide the
// label was then and how wide its text asks it to be.
class FirstPaintWithText : public QObject {
 public:
  explicit FirstPaintWithText(QLabel& label) : label_(label) { label.installEventFilter(this); }
  ~FirstPaintWithText() override { label_.removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::Paint && text.isEmpty() && !label_.text().isEmpty()) {
      text = label_.text();
      width = label_.width();
      wanted = label_.sizeHint().width();
    }
    return false;
  }
  QString text;
  int width = 0, wanted = 0;

 private:
  QLabel& label_;
};

struct ExportCase {
  const char* name;
  const char* command;
  const char* file;  // the file the user names
  bool commandText;  // the second export, which asks for its file in a dialog of its own
};

const ExportCase kExportCases[] = {
    {"FileSet", "IDM_FILE_EXPORT_DOSKR", "delivery.exp", false},
    {"CommandTextFile", "IDM_FILE_EXPORT_TREVALON", "delivery.exw", true},
};

class CloseDuringSlowExport : public ::testing::TestWithParam<ExportCase> {};

TEST_P(CloseDuringSlowExport, IsSaidAtOnceAndAnsweredAfter) {
  const ExportCase& c = GetParam();
  QTemporaryDir files, savedFolder;
  const QString path = CopyExample(files, "delivery");
  QDir(files.path()).mkdir(QStringLiteral("slow"));
  QDir(files.path()).mkdir(QStringLiteral("reference"));
  const QString slowFolder = files.filePath(QStringLiteral("slow"));
  const QString referenceFolder = files.filePath(QStringLiteral("reference"));
  SlowFolder slow(slowFolder);

  // The delivery example opened, shown and framed by the window manager,
  // one Beep inserted (so that closing asks).
  RealMainWindow h;
  h.files = &slow;
  ASSERT_NO_FATAL_FAILURE(h.Start({path}));
  h.watcher.stop();
  ui::frmMain& main = *h.main;
  ASSERT_TRUE(EventsUntil([&main] { return OnScreen(&main); }));
  ASSERT_TRUE(x11::Settle());
  int closed = 0;
  QObject::connect(&main, &ui::frmMain::Closed, [&closed] { ++closed; });
  main.Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
  QApplication::processEvents();
  ProgramDocument& doc = *main.ActiveProgram();
  ASSERT_TRUE(doc.Window().xProgram().bModified);

  // What the export writes when nothing is slow, and what Save writes.
  {
    FakeUi quiet;
    Context ctx{doc.Window(), quiet, h.state, nullptr};
    const std::string reference = ui::ToPath(referenceFolder) + "/";
    if (c.commandText)
      ASSERT_TRUE(WriteExwFile(ctx, doc.Window().xProgram(), reference + c.file));
    else
      ASSERT_TRUE(OnExport(ctx, doc.Window().xProgram(), c.file, reference));
  }
  const QString savedPath = savedFolder.filePath(QStringLiteral("saved.app"));
  ASSERT_TRUE(WriteProgramFile(doc.Window().xProgram(), ui::ToPath(savedPath), doc.Window().ModelChoice()).saved);
  const QByteArray saved = ReadAll(savedPath);

  // At the export's first write the person closes the main window by its
  // title bar. The device then takes nothing until the status bar says the
  // close (a minute at most), and goes on.
  QLabel& panel = *main.findChild<QLabel*>(QStringLiteral("StatusBarPanel1"));
  const auto said = [&panel] { return panel.text(); };
  FirstPaintWithText firstPaint(panel);
  bool closing = false;
  QString saidWhileWriting;
  int writesWhenSaid = 0;
  QDeadlineTimer deadline;
  slow.hold = [&] {
    if (!closing) {
      closing = true;
      deadline.setRemainingTime(60000);
      x11::CloseWindow(main);
      EXPECT_TRUE(x11::ThroughWindowManager());
      return true;
    }
    if (saidWhileWriting.isEmpty() && !said().isEmpty()) {
      saidWhileWriting = said();
      writesWhenSaid = slow.writes;
    }
    if (!saidWhileWriting.isEmpty() || deadline.hasExpired()) return false;
    // Held: the export lets the windows' events through and writes again,
    // once the toolkit's reader has taken what the window system sent.
    x11::ReaderTookAll();
    return true;
  };

  const QString exported = QDir(slowFolder).filePath(QLatin1String(c.file));
  h.named->next = exported;
  QStringList asked;
  std::vector<ScriptedUser::Answer> answers;
  if (c.commandText)
    answers.push_back(ScriptedUser::On<QFileDialog>([&exported](QFileDialog& dialog) {
      dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(exported);
      QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
    }));
  answers.push_back(ScriptedUser::ClickYes(asked));
  const size_t steps = answers.size();
  ScriptedUser user(std::move(answers));
  main.Item(QLatin1String(c.command))->trigger();
  ASSERT_TRUE(EventsUntil([&] { return closed > 0 || user.Done() == steps; })) << user.Done();
  // Yes ends the application: what the answer ends in.
  ASSERT_TRUE(EventsUntil([&] { return closed > 0 && !main.isVisible(); })) << user.Done();

  // The close was said while the files were being written, the writing
  // going on after it...
  EXPECT_EQ(saidWhileWriting, ui::UiText(Text::ClosesWhenExportEnds));
  EXPECT_GT(slow.writes, writesWhenSaid);
  // ... its first paint already as wide as the whole sentence...
  EXPECT_EQ(firstPaint.text, ui::UiText(Text::ClosesWhenExportEnds));
  EXPECT_GE(firstPaint.width, firstPaint.wanted);
  // ... to the files' last bytes, as the export writes them when nothing is
  // slow...
  const QStringList written = QDir(referenceFolder).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(QDir(slowFolder).entryList(QDir::Files, QDir::Name), written);
  for (const QString& name : written)
    EXPECT_EQ(Unclocked(ReadAll(QDir(slowFolder).filePath(name))),
              Unclocked(ReadAll(QDir(referenceFolder).filePath(name))))
        << qPrintable(name);
  // ... and then it was asked about as File > Exit: Yes saved and ended.
  ASSERT_EQ(asked.size(), 1) << qPrintable(asked.join(QLatin1Char('|')));
  EXPECT_TRUE(asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked[0]);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(main.isVisible());
  EXPECT_EQ(ReadAll(path), saved);
}

INSTANTIATE_TEST_SUITE_P(Exports, CloseDuringSlowExport, ::testing::ValuesIn(kExportCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
