// Saving over a file that changed on disk since the window read it, as the
// user meets it: the delivery example opened, a Beep inserted, then another
// program (or a second window) changes the file, touches it or writes it
// again alike, or a symbolic link is put in its place or swapped for
// another, and the user presses Save. And the end by a signal with an
// unsaved line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <csignal>

#include "app/qt/application.h"
#include "model/files/program_file.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/file_times.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"
#include "support/posted_events.h"

namespace kelvrin::testing {
namespace {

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

QString Question(const QString& path, int text = Text::FileChangedSinceOpened) {
  return ui::FromAnsi(SystemTextToMessage(path.toStdString()) + LoadStringResource(text));
}

void Touch(const QString& path) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0), 0);
}

// The file's own bytes written to a new file that takes its place.
void WriteAgainAlike(const QString& path) {
  const QByteArray bytes = ReadAll(path);
  ASSERT_NO_FATAL_FAILURE(Write(path + QStringLiteral(".new"), bytes));
  ASSERT_EQ(::rename((path + QStringLiteral(".new")).toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
}

// Removes the link and makes another one under its name, as `rm; ln -s`
// does (a file system gives the new link the old one's inode as often as
// not).
void SwapLink(const QString& name, const QString& target) {
  ASSERT_TRUE(QFile::remove(name));
  ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), name.toLocal8Bit().constData()), 0);
}

// The example opened from the command line, one Beep inserted. Linked: the
// example's files lie in the folder "real" and the window opens them
// through links of their names.
struct ChangedFile {
  void Start(bool linked = false) {
    path = CopyDelivery(files);
    side = files.filePath(QStringLiteral("delivery.RVT"));
    if (linked) {
      ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("real")));
      realPath = files.filePath(QStringLiteral("real/delivery.app"));
      realSide = files.filePath(QStringLiteral("real/delivery.RVT"));
      ASSERT_TRUE(QFile::rename(path, realPath));
      ASSERT_TRUE(QFile::rename(side, realSide));
      ASSERT_EQ(::symlink("real/delivery.app", path.toLocal8Bit().constData()), 0);
      ASSERT_EQ(::symlink("real/delivery.RVT", side.toLocal8Bit().constData()), 0);
    }
    ASSERT_NO_FATAL_FAILURE(h.Start({path}));
    ASSERT_NE(h.main->ActiveProgram(), nullptr);
    lines = h.main->ActiveProgram()->Window().xProgram().LineCount();
    h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
    RunPostedEvents();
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
    RunPostedEvents();
  }
  // Save with the scripted user answering each question: by Enter, the
  // default (No), or by clicking Yes. What the questions were.
  QStringList SaveAnsweringEnter() {
    QStringList asked;
    h.watcher.stop();
    ScriptedUser user({ScriptedUser::PressEnter(&asked)});
    Save();
    return asked;
  }
  QStringList SaveAnsweringYes() {
    QStringList asked;
    h.watcher.stop();
    ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
      asked << box.text();
      box.button(QMessageBox::Yes)->click();
    })});
    Save();
    return asked;
  }

  QTemporaryDir files, reference;
  RealMainWindow h;
  QString path, side, realPath, realSide;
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
  // What the window knows of the file it wrote is what the file then was:
  // a byte changed since, with the time put back, is asked about.
  c.h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
  ASSERT_NO_FATAL_FAILURE(ChangeOneByteKeepingTheTime(c.path.toStdString()));
  EXPECT_EQ(c.SaveAnsweringEnter(), QStringList{Question(c.path)});
  EXPECT_TRUE(c.Program().bModified);
}

// Another program touches the file or the side file, or writes either again
// with the very bytes it held: nothing changed, and Save asks nothing.
struct Alike {
  const char* name;
  void (*make)(const QString& path, const QString& side);
};
const Alike kAlike[] = {
    {"ProgramTouched", [](const QString& p, const QString&) { Touch(p); }},
    {"ProgramWrittenAgainAlike", [](const QString& p, const QString&) { WriteAgainAlike(p); }},
    {"SideFileTouched", [](const QString&, const QString& s) { Touch(s); }},
    {"SideFileWrittenAgainAlike", [](const QString&, const QString& s) { WriteAgainAlike(s); }},
};

class AlikeOnDisk : public ::testing::TestWithParam<Alike> {};

TEST_P(AlikeOnDisk, SavesWithoutAQuestion) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start());
  const auto [program, side] = c.Expected();
  ASSERT_NO_FATAL_FAILURE(GetParam().make(c.path, c.side));
  EXPECT_EQ(c.SaveAnsweringEnter(), QStringList{});
  EXPECT_EQ(ReadAll(c.path), program);
  EXPECT_EQ(ReadAll(c.side), side);
  EXPECT_FALSE(c.Program().bModified);
}

INSTANTIATE_TEST_SUITE_P(Changes, AlikeOnDisk, ::testing::ValuesIn(kAlike),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program rewrites the file or the side file, also with its
// modification time put back, or removes either: the question names that
// file, and says which happened.
struct Change {
  const char* name;
  void (*make)(const QString& path, const QString& side);
  bool aboutSide;
  int question;
};
const Change kChanges[] = {
    {"ProgramRewritten", [](const QString& p, const QString&) { Write(p, "VERSION 1.0\r\nother program\r\n"); },
     false, Text::FileChangedSinceOpened},
    {"ProgramReplaced",
     [](const QString& p, const QString&) {
       Write(p + QStringLiteral(".new"), "VERSION 1.0\r\n");
       ASSERT_EQ(::rename((p + QStringLiteral(".new")).toLocal8Bit().constData(), p.toLocal8Bit().constData()), 0);
     },
     false, Text::FileChangedSinceOpened},
    {"ProgramRemoved", [](const QString& p, const QString&) { ASSERT_TRUE(QFile::remove(p)); }, false,
     Text::FileRemovedSinceOpened},
    {"SideFileRewritten", [](const QString&, const QString& s) { Write(s, "Quadrel 874 of another program\r\n"); },
     true, Text::FileChangedSinceOpened},
    {"SideFileRemoved", [](const QString&, const QString& s) { ASSERT_TRUE(QFile::remove(s)); }, true,
     Text::FileRemovedSinceOpened},
    // One byte changed and the modification time put back, as touch -r or
    // cp -p of an edited copy leave a file.
    {"ProgramTimePutBack", [](const QString& p, const QString&) { ChangeOneByteKeepingTheTime(p.toStdString()); },
     false, Text::FileChangedSinceOpened},
    {"SideFileTimePutBack", [](const QString&, const QString& s) { ChangeOneByteKeepingTheTime(s.toStdString()); },
     true, Text::FileChangedSinceOpened},
};

class ChangedOnDisk : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedOnDisk, AsksNoKeepsOthersBytesYesWrites) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start());
  const auto [program, side] = c.Expected();
  ASSERT_NO_FATAL_FAILURE(GetParam().make(c.path, c.side));
  const QByteArray otherProgram = ReadAll(c.path), otherSide = ReadAll(c.side);
  const bool programThere = QFile::exists(c.path), sideThere = QFile::exists(c.side);
  const QString question = Question(GetParam().aboutSide ? c.side : c.path, GetParam().question);

  // Enter answers No: nothing is written and the window stays modified.
  EXPECT_EQ(c.SaveAnsweringEnter(), QStringList{question});
  EXPECT_EQ(QFile::exists(c.path), programThere);
  EXPECT_EQ(QFile::exists(c.side), sideThere);
  EXPECT_EQ(ReadAll(c.path), otherProgram);
  EXPECT_EQ(ReadAll(c.side), otherSide);
  EXPECT_TRUE(c.Program().bModified);

  // Yes writes both files.
  EXPECT_EQ(c.SaveAnsweringYes(), QStringList{question});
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
    EXPECT_EQ(c.h.boxes, QStringList{Question(name)});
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

// The program and its side file opened through links: a link is written
// through only while it leads to the file that was read, by the same link
// text; swapped for another link it is replaced, whatever its inode
// number, and what it points to is never written. A target touched or
// written again alike in place asks nothing.
struct LinkedChange {
  const char* name;
  void (*make)(ChangedFile& c, const QString& victim);
  // The file the question is about (none: no question).
  enum Asks { Nothing, AboutProgram, AboutSide } asks;
  // After the save, the name is still a link and its target holds the save.
  bool programFollowed, sideFollowed;
};
const LinkedChange kLinkedChanges[] = {
    {"TargetTouched", [](ChangedFile& c, const QString&) { Touch(c.realPath); }, LinkedChange::Nothing, true,
     true},
    {"TargetRewrittenAlike", [](ChangedFile& c, const QString&) { Write(c.realPath, ReadAll(c.realPath)); },
     LinkedChange::Nothing, true, true},
    {"SideTargetTouched", [](ChangedFile& c, const QString&) { Touch(c.realSide); }, LinkedChange::Nothing, true,
     true},
    {"TargetRewrittenOther",
     [](ChangedFile& c, const QString&) {
       Write(c.realPath, "VERSION 1.0\r\nother program\r\n");
       Touch(c.realPath);
     },
     LinkedChange::AboutProgram, true, true},
    {"LinkSwapped", [](ChangedFile& c, const QString& victim) { SwapLink(c.path, victim); },
     LinkedChange::AboutProgram, false, true},
    {"SideLinkSwapped", [](ChangedFile& c, const QString& victim) { SwapLink(c.side, victim); },
     LinkedChange::AboutSide, true, false},
};

class LinkedOnDisk : public ::testing::TestWithParam<LinkedChange> {};

TEST_P(LinkedOnDisk, FollowsOnlyTheLinkThatWasRead) {
  const LinkedChange& change = GetParam();
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start(true));
  const auto [program, side] = c.Expected();
  const QByteArray realProgram = ReadAll(c.realPath), realSide = ReadAll(c.realSide);
  const QString victim = c.reference.filePath(QStringLiteral("victim.txt"));
  const QByteArray victimBytes = "not a program: the user's own file\n";
  ASSERT_NO_FATAL_FAILURE(Write(victim, victimBytes));
  ASSERT_NO_FATAL_FAILURE(change.make(c, victim));
  const QByteArray changedProgram = ReadAll(c.realPath);
  const QString question = change.asks == LinkedChange::AboutSide ? Question(c.side) : Question(c.path);
  if (change.asks != LinkedChange::Nothing) {
    // No writes nothing: the names stay as they are.
    EXPECT_EQ(c.SaveAnsweringEnter(), QStringList{question});
    EXPECT_TRUE(IsLink(c.path));
    EXPECT_TRUE(IsLink(c.side));
    EXPECT_EQ(ReadAll(c.realPath), changedProgram);
    EXPECT_EQ(ReadAll(c.realSide), realSide);
    EXPECT_TRUE(c.Program().bModified);
  }
  EXPECT_EQ(c.SaveAnsweringYes(), change.asks == LinkedChange::Nothing ? QStringList{} : QStringList{question});
  EXPECT_FALSE(c.Program().bModified);
  EXPECT_EQ(ReadAll(victim), victimBytes);
  EXPECT_EQ(ReadAll(c.path), program);
  EXPECT_EQ(ReadAll(c.side), side);
  EXPECT_EQ(IsLink(c.path), change.programFollowed);
  EXPECT_EQ(IsLink(c.side), change.sideFollowed);
  EXPECT_EQ(ReadAll(c.realPath), change.programFollowed ? program : realProgram);
  EXPECT_EQ(ReadAll(c.realSide), change.sideFollowed ? side : realSide);
}

INSTANTIATE_TEST_SUITE_P(Changes, LinkedOnDisk, ::testing::ValuesIn(kLinkedChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Save As onto the window's own name, after the link it was opened through
// was swapped: the user agrees to replace the file, and the link gives way;
// its target is never written. The side file's link, untouched, is still
// written through.
TEST(LinkedFileSave, SaveAsOntoItsOwnNameReplacesASwappedLink) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start(true));
  const auto [program, side] = c.Expected();
  const QByteArray realProgram = ReadAll(c.realPath);
  const QString victim = c.reference.filePath(QStringLiteral("victim.txt"));
  const QByteArray victimBytes = "not a program: the user's own file\n";
  ASSERT_NO_FATAL_FAILURE(Write(victim, victimBytes));
  ASSERT_NO_FATAL_FAILURE(SwapLink(c.path, victim));
  c.h.watcher.stop();
  QStringList asked;
  {
    // The window's own name typed into the Save As dialog, then Yes to
    // replacing the file.
    ScriptedUser user({ScriptedUser::On<QFileDialog>([&](QFileDialog& files) {
                         files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(c.path);
                         QMetaObject::invokeMethod(&files, "accept", Qt::QueuedConnection);
                       }),
                       ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
                         asked << box.text();
                         box.button(QMessageBox::Yes)->click();
                       })});
    c.h.main->Item(QStringLiteral("IDM_FILE_SAVE_AS"))->trigger();
    RunPostedEvents();
    EXPECT_EQ(user.Done(), 2u);
  }
  EXPECT_EQ(asked, QStringList{ui::FromAnsi(SystemTextToMessage(c.path.toStdString()) + "\r\n" +
                                            LoadStringResource(Text::FileExistsReplace))});
  EXPECT_EQ(ReadAll(victim), victimBytes);
  EXPECT_FALSE(IsLink(c.path));
  EXPECT_EQ(ReadAll(c.path), program);
  EXPECT_EQ(ReadAll(c.realPath), realProgram);
  EXPECT_TRUE(IsLink(c.side));
  EXPECT_EQ(ReadAll(c.realSide), side);
  EXPECT_FALSE(c.Program().bModified);
}

TEST(ChangedFileSave, SecondWindowOnOneFileAsksBeforeUndoingTheFirsts) {
  ChangedFile c;
  ASSERT_NO_FATAL_FAILURE(c.Start());
  ProgramDocument* first = c.h.main->ActiveProgram();
  // File > Open of the same file: a window has lines, so a second one.
  c.h.named->next = c.path;
  c.h.main->Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
  RunPostedEvents();
  ASSERT_EQ(c.h.main->mdiArea()->subWindowList().size(), 2);
  ProgramDocument* second = c.h.main->ActiveProgram();
  ASSERT_NE(second, first);
  c.h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_CLEAR"))->trigger();
  RunPostedEvents();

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
  for (int i = 0; i < 5 && c.h.main->isVisible(); ++i) RunPostedEvents();
  EXPECT_EQ(user.Done(), 1u);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(ui::UiText(Text::SaveChangesTo))) << qPrintable(asked[0]);
  EXPECT_FALSE(c.h.main->isVisible());
  EXPECT_EQ(ReadAll(c.path), program);
  EXPECT_EQ(ReadAll(c.side), side);
  RunPostedEvents();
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
    RunPostedEvents();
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
  RunPostedEvents();
  EXPECT_FALSE(h.main->isVisible());
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

}  // namespace
}  // namespace kelvrin::testing
