// Saving over a file that changed on disk since the window read it, as the
// user meets it: the delivery example opened, a Beep inserted, then another
// program (or a second window) changes the file, or a symbolic link is put
// in its place, and the user presses Save. And the end by a signal with an
// unsaved line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <csignal>

#include "app/qt/application.h"
#include "model/program_file.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

const QString kExamples = QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples"));

// The delivery example with its side file, copied into `dir`.
QString CopyDelivery(const QTemporaryDir& dir) {
  for (const char* name : {"delivery.app", "delivery.RVT"})
    QFile::copy(kExamples + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
  const QString path = dir.filePath(QStringLiteral("delivery.app"));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  QFile::setPermissions(dir.filePath(QStringLiteral("delivery.RVT")), QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

bool IsLink(const QString& path) {
  struct stat st {};
  return ::lstat(path.toLocal8Bit().constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

QString Question(const QString& path) {
  return ui::FromAnsi(SystemTextToMessage(path.toStdString()) +
                       LoadStringResource(Text::FileChangedSinceOpened));
}

// The example opened from the command line, one Beep inserted.
struct ChangedFile {
  void Start() {
    path = CopyDelivery(files);
    side = files.filePath(QStringLiteral("delivery.RVT"));
    ASSERT_NO_FATAL_FAILURE(h.Start({path}));
    ASSERT_NE(h.main->ActiveProgram(), nullptr);
    lines = h.main->ActiveProgram()->Window().xProgram().LineCount();
    h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
    Settle();
    ASSERT_EQ(Program().LineCount(), lines + 1);
    ASSERT_TRUE(Program().bModified);
    h.boxes.clear();
  }
  kelvrin::Program& Program() { return h.main->ActiveProgram()->Window().xProgram(); }
  // What a save of the window's program writes, as bytes of program and side file.
  std::pair<QByteArray, QByteArray> Expected() {
    const QString ref = reference.filePath(QStringLiteral("delivery.app"));
    const ProgramFileWrite w = WriteProgramFile(Program(), ref.toStdString(),
                                                h.main->ActiveProgram()->Window().ModelChoice());
    EXPECT_TRUE(w.saved);
    return {ReadAll(ref), ReadAll(reference.filePath(QStringLiteral("delivery.RVT")))};
  }
  void Save() {
    h.main->Item(QStringLiteral("IDM_FILE_SAVE"))->trigger();
    Settle();
  }

  QTemporaryDir files, reference;
  RealMainWindow h;
  QString path, side;
  int32_t lines = 0;
};

TEST(ChangedFileSave, AnUnchangedFileIsSavedWithoutAQuestion) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start());
  const auto [program, side] = c.Expected();
  c.Save();
  EXPECT_TRUE(c.h.boxes.isEmpty()) << qPrintable(c.h.boxes.join(QLatin1Char('|')));
  EXPECT_EQ(ReadAll(c.path), program);
  EXPECT_EQ(ReadAll(c.side), side);
  EXPECT_FALSE(c.Program().bModified);
  // Saved once, the window knows the file as it wrote it: a second save
  // asks nothing either.
  c.h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
  c.Save();
  EXPECT_TRUE(c.h.boxes.isEmpty()) << qPrintable(c.h.boxes.join(QLatin1Char('|')));
  EXPECT_FALSE(c.Program().bModified);
}

// Another program rewrites the file, or the side file, or removes the file.
struct Change {
  const char* name;
  void (*make)(const QString& path, const QString& side);
};
const Change kChanges[] = {
    {"ProgramRewritten", [](const QString& p, const QString&) { Write(p, "VERSION 1.0\r\nother program\r\n"); }},
    {"ProgramReplaced",
     [](const QString& p, const QString&) {
       Write(p + QStringLiteral(".new"), "VERSION 1.0\r\n");
       ASSERT_EQ(::rename((p + QStringLiteral(".new")).toLocal8Bit().constData(), p.toLocal8Bit().constData()), 0);
     }},
    {"ProgramRemoved", [](const QString& p, const QString&) { ASSERT_TRUE(QFile::remove(p)); }},
    {"SideFileRewritten", [](const QString&, const QString& s) { Write(s, "Quadrel 874 of another program\r\n"); }},
};

class ChangedOnDisk : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedOnDisk, AsksNoKeepsOthersBytesYesWrites) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start());
  const auto [program, side] = c.Expected();
  ASSERT_NO_FATAL_FAILURE(GetParam().make(c.path, c.side));
  const QByteArray otherProgram = ReadAll(c.path), otherSide = ReadAll(c.side);
  const bool programThere = QFile::exists(c.path);

  // Enter answers No: nothing is written and the window stays modified.
  c.h.answer = QMessageBox::NoButton;
  {
    QStringList asked;
    c.h.watcher.stop();
    ScriptedUser user({ScriptedUser::PressEnter(&asked)});
    c.Save();
    EXPECT_EQ(user.Done(), 1u);
    EXPECT_EQ(asked, QStringList{Question(c.path)});
  }
  EXPECT_EQ(QFile::exists(c.path), programThere);
  EXPECT_EQ(ReadAll(c.path), otherProgram);
  EXPECT_EQ(ReadAll(c.side), otherSide);
  EXPECT_TRUE(c.Program().bModified);

  // Yes writes both files.
  {
    QStringList asked;
    ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
      asked << box.text();
      box.button(QMessageBox::Yes)->click();
    })});
    c.Save();
    EXPECT_EQ(asked, QStringList{Question(c.path)});
  }
  EXPECT_EQ(ReadAll(c.path), program);
  EXPECT_EQ(ReadAll(c.side), side);
  EXPECT_FALSE(c.Program().bModified);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedOnDisk, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A symbolic link put in the place of the program file or of its side file
// since the load: its target is never written, whatever the answer; Yes puts
// a regular file in the link's place.
class LinkPlanted : public ::testing::TestWithParam<bool> {};

TEST_P(LinkPlanted, LinkTargetUnchangedWhateverTheAnswer) {
  const bool sideFile = GetParam();
  for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
    ChangedFile c;
    ASSERT_NO_FATAL_FAILURE(c.Start());
    const auto [program, side] = c.Expected();
    const QString name = sideFile ? c.side : c.path;
    const QString victim = c.reference.filePath(QStringLiteral("victim.txt"));
    const QByteArray victimBytes = "not a program: the user's own file\n";
    ASSERT_NO_FATAL_FAILURE(Write(victim, victimBytes));
    const QByteArray otherBytes = ReadAll(sideFile ? c.path : c.side);
    ASSERT_TRUE(QFile::remove(name));
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), name.toLocal8Bit().constData()), 0);

    c.h.answer = answer;
    c.Save();
    EXPECT_EQ(c.h.boxes, QStringList{Question(c.path)});
    EXPECT_EQ(ReadAll(victim), victimBytes);
    if (answer == QMessageBox::No) {
      EXPECT_TRUE(IsLink(name));
      EXPECT_EQ(ReadAll(sideFile ? c.path : c.side), otherBytes);
      EXPECT_TRUE(c.Program().bModified);
    } else {
      EXPECT_FALSE(IsLink(name));
      EXPECT_EQ(ReadAll(c.path), program);
      EXPECT_EQ(ReadAll(c.side), side);
      EXPECT_FALSE(c.Program().bModified);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Names, LinkPlanted, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SideFile" : "ProgramFile"; });

TEST(ChangedFileSave, SecondWindowOnOneFileAsksBeforeUndoingTheFirsts) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start());
  ProgramDocument* first = c.h.main->ActiveProgram();
  // File > Open of the same file: a window has lines, so a second one.
  c.h.named->next = c.path;
  c.h.main->Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
  Settle();
  ASSERT_EQ(c.h.main->mdiArea()->subWindowList().size(), 2);
  ProgramDocument* second = c.h.main->ActiveProgram();
  ASSERT_NE(second, first);
  c.h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_CLEAR"))->trigger();
  Settle();

  // The first window saves: nothing changed under it.
  c.h.main->mdiArea()->setActiveSubWindow(c.h.main->mdiArea()->subWindowList().front());
  ASSERT_EQ(c.h.main->ActiveProgram(), first);
  const auto [program, side] = c.Expected();
  c.h.boxes.clear();
  c.Save();
  EXPECT_TRUE(c.h.boxes.isEmpty()) << qPrintable(c.h.boxes.join(QLatin1Char('|')));
  ASSERT_EQ(ReadAll(c.path), program);

  // The second one is asked; No keeps the first window's save.
  c.h.main->mdiArea()->setActiveSubWindow(c.h.main->mdiArea()->subWindowList().back());
  ASSERT_EQ(c.h.main->ActiveProgram(), second);
  c.h.answer = QMessageBox::No;
  c.Save();
  EXPECT_EQ(c.h.boxes, QStringList{Question(c.path)});
  EXPECT_EQ(ReadAll(c.path), program);
  EXPECT_TRUE(second->Window().xProgram().bModified);
}

// ---------------------------------------------------------------- signals

TEST(CloseBySignal, SigtermAsksTheSaveQuestionAndYesSaves) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start());
  const auto [program, side] = c.Expected();
  const std::unique_ptr<app::CloseOnSignals> onSignals = app::CloseMainWindowOnSignals(*c.h.main);
  c.h.watcher.stop();
  QStringList asked;
  // A second signal while the question is up starts no second round.
  ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
    asked << box.text();
    ASSERT_EQ(::raise(SIGTERM), 0);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    box.button(QMessageBox::Yes)->click();
  })});
  ASSERT_EQ(::raise(SIGTERM), 0);
  for (int i = 0; i < 5 && c.h.main->isVisible(); ++i) Settle();
  EXPECT_EQ(user.Done(), 1u);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked[0]);
  EXPECT_FALSE(c.h.main->isVisible());
  EXPECT_EQ(ReadAll(c.path), program);
  EXPECT_EQ(ReadAll(c.side), side);
  Settle();
  EXPECT_EQ(user.Done(), 1u);
}

TEST(CloseBySignal, CancelKeepsTheWindowsAndTheNextSignalAsksAgain) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start());
  const QByteArray before = ReadAll(c.path);
  const std::unique_ptr<app::CloseOnSignals> onSignals = app::CloseMainWindowOnSignals(*c.h.main);
  for (int signal : {SIGHUP, SIGINT}) {
    c.h.answer = QMessageBox::Cancel;
    c.h.boxes.clear();
    ASSERT_EQ(::raise(signal), 0);
    Settle();
    EXPECT_EQ(c.h.boxes.size(), 1);
    EXPECT_TRUE(c.h.main->isVisible());
    EXPECT_TRUE(c.Program().bModified);
    EXPECT_EQ(ReadAll(c.path), before);
  }
}

TEST(CloseBySignal, WithNothingUnsavedTheApplicationEndsAtOnce) {
  QTemporaryDir files;
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyDelivery(files)}));
  h.boxes.clear();
  const std::unique_ptr<app::CloseOnSignals> onSignals = app::CloseMainWindowOnSignals(*h.main);
  ASSERT_EQ(::raise(SIGTERM), 0);
  Settle();
  EXPECT_FALSE(h.main->isVisible());
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

}  // namespace
}  // namespace kelvrin::testing
