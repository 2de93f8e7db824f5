// Boxes that name lines whose labels are as long as a file may make them, on
// real windows under a window manager: the box of the lines put right at a
// load, and the check's refusal, each open with every label cut to a
// readable length, fit a screen of 1024 x 768 (the list of lines scrolls
// where it must), and are answered by the user; a signal that comes while
// the start-up's box is up is answered as at any box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <csignal>
#include <string>
#include <vector>

#include "app/qt/application.h"
#include "model/texts.h"
#include "qt/list_box.h"
#include "qt/qt_text.h"
#include "support/artefacts.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "support/window_manager.h"
#include "ui/dialogs/qt/program_window_files.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// The screen every box must fit, whatever screen the test has.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// A long label, 60,000 characters, different for each n: words and blanks,
// or one word.
std::string LongLabel(int n, bool blanks) {
  std::string label = "Line" + std::to_string(n) + (blanks ? " " : "");
  while (label.size() < 60000) label += blanks ? "word " : "x";
  label.resize(60000);
  return label;
}

std::string Block(const std::string& label, const char* kind,
                  const std::vector<std::string>& keys) {
  std::string b =
      "BEGIN Function\r\n   Label                    = " + label + "\r\n   BEGIN " + kind + "\r\n";
  for (const std::string& k : keys) b += "      " + k + "\r\n";
  return b + "   END\r\nEND\r\n";
}
std::string Key(const char* key, const std::string& value) {
  return std::string(key) + std::string(25 - std::string(key).size(), ' ') + "= " + value;
}

// 25 menu lines, each with a long label and a key " a" that the load puts in
// capitals, and the line they jump to.
std::string MenusWithLongLabels(bool blanks) {
  std::string text = "VERSION 1.0\r\n";
  for (int n = 1; n <= 25; ++n)
    text += Block(LongLabel(n, blanks), "Menu",
                  {Key("Key1", "True"), Key("KeyPressed1", " a"), Key("JumpTo1", "Fin"),
                   Key("Key2", "True"), Key("KeyPressed2", "2"), Key("JumpTo2", "Fin")});
  return text + Block("Fin", "Beep", {});
}

// Many operation lines with two repairs each (a join of a constant, a
// sub-string beside the operation), whose entries are long: the list is
// longer than any screen.
std::string OperationsWithTwoRepairs() {
  std::string text = "VERSION 1.0\r\n";
  for (int n = 1; n <= 400; ++n)
    text += Block(LongLabel(n, true).substr(0, 200), "Operation",
                  {Key("Flag1", "2"), Key("Register1", "2"), Key("Label2", "AB"), Key("Flag3", "0"),
                   Key("Label3", "CD"), Key("Operation", "1"), Key("SezStr", "True"),
                   Key("FirstPosiz", "1"), Key("LastPosiz", "2")});
  return text;
}

// A jump to no line from a line with a long label: the check's box names
// the line.
std::string RefusedLongLabel() {
  return "VERSION 1.0\r\n" +
         Block(LongLabel(1, false), "GoTo", {Key("JumpTo", LongLabel(2, true))});
}

QString WriteProgram(const QTemporaryDir& dir, const char* name, const std::string& text) {
  const QString path = dir.filePath(QLatin1String(name));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.data(), static_cast<qint64>(text.size()));
  return path;
}

// What a box showed the user.
struct Met {
  QString text;
  QStringList entries;
  QSize frame;
  QSize size;
};

// Looks at the box once it is on the screen and keeps a picture of it.
Met Look(QMessageBox& box, const char* picture) {
  EXPECT_TRUE(EventsUntil([&box] { return OnScreen(&box); }));
  // The window manager's frame, once it has put one round the box; a
  // title bar and borders are allowed for until it has.
  const bool framed = EventsUntil([&box] { return box.frameGeometry().size() != box.size(); });
  box.grab().save(QString::fromStdString(ArtefactPath(picture)));
  return {box.text(), ui::ListBoxEntries(box),
          framed ? box.frameGeometry().size() : box.size() + QSize(16, 40), box.size()};
}

void ExpectFits(const Met& met) {
  EXPECT_LE(met.frame.width(), kScreenWidth) << met.frame.width();
  EXPECT_LE(met.frame.height(), kScreenHeight) << met.frame.height();
  EXPECT_GT(met.size.height(), 0);
}

// Each entry names its line by a label cut to 40 characters and an
// ellipsis; the first begins with `first`.
void ExpectCutLabels(const QStringList& entries, const QString& first) {
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_TRUE(entries[0].startsWith(first)) << qPrintable(entries[0].left(80));
  for (const QString& e : entries) {
    if (e.startsWith(ui::UiText(Text::MoreLinesPutAsShown))) continue;
    EXPECT_TRUE(e.startsWith(QStringLiteral("Line"))) << qPrintable(e.left(80));
    EXPECT_EQ(e.indexOf(QChar(0x2026)), 40) << qPrintable(e.left(80));
    EXPECT_LT(e.size(), 400);
  }
}

TEST(LongLabels, EveryBoxThatNamesThemFitsTheScreenWithTheLabelsCut) {
  struct Case {
    const char* name;
    std::string program;
    // The first entry's start; the number of entries; the text's start.
    QString entryStart;
    int entries;
    QString text;
  };
  const Case cases[] = {
      {"menus_with_blanks", MenusWithLongLabels(true), QStringLiteral("Line1 word word"), 21,
       ui::UiText(Text::LinesPutAsShown)},
      {"menus_without_blanks", MenusWithLongLabels(false), QStringLiteral("Line1xxxx"), 21,
       ui::UiText(Text::LinesPutAsShown)},
      {"operations", OperationsWithTwoRepairs(), QStringLiteral("Line"), 21,
       ui::UiText(Text::LinesPutAsShown)},
      {"refused", RefusedLongLabel(), QString(), 0, QString()},
  };
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  // The boxes are the scripted user's to answer.
  h.watcher.stop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = WriteProgram(h.dir, (std::string(c.name) + ".app").c_str(), c.program);
    std::vector<Met> met;
    ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
      met.push_back(Look(box, (std::string("long_labels_") + c.name + ".png").c_str()));
      QTest::keyClick(&box, Qt::Key_Return);
    })});
    h.named->next = path;
    h.main->Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
    EXPECT_TRUE(EventsUntil([&user] { return user.Done() == 1u; }));
    ASSERT_EQ(met.size(), 1u);
    ExpectFits(met[0]);
    if (c.entries == 0) {
      // The refusal names the line by its label cut as every box cuts it.
      EXPECT_EQ(met[0].text, ui::UiText(Text::JumpTargetMissingInLine) + QStringLiteral("Line1") +
                                 QString(35, QLatin1Char('x')) + QChar(0x2026));
      EXPECT_TRUE(met[0].entries.isEmpty());
    } else {
      EXPECT_EQ(met[0].text, c.text);
      EXPECT_EQ(met[0].entries.size(), c.entries);
      ExpectCutLabels(met[0].entries, c.entryStart);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        EXPECT_FALSE(box->isVisible());
      }
    }
    CloseAll(*h.main);
  }
}

// The program named on the command line, its lines each with a long label
// and a repair: the box comes at start-up; a SIGTERM while it is up waits
// for it, and once it is answered the program asks its save question (the
// lines were put right), whose No ends the application with the file as it
// was.
TEST(LongLabels, ASignalWhileTheStartUpsBoxIsUpIsAnsweredAfterIt) {
  QTemporaryDir dir;
  SharedState state;
  Settings settings;
  ASSERT_NO_FATAL_FAILURE(PrivateSettings(dir, settings));
  const std::string program = MenusWithLongLabels(true);
  const QString path = WriteProgram(dir, "labels.app", program);
  ui::MainOptions o;
  o.commandLineFile = ui::CommandLineFile({QStringLiteral("kelvrin"), path}, dir.path());
  o.screen = QRect(0, 0, 1600, 1000);

  std::vector<Met> met;
  QStringList asked;
  ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
                       met.push_back(Look(box, "long_labels_start_up.png"));
                       ui::frmMain* main = nullptr;
                       for (QWidget* w : QApplication::topLevelWidgets())
                         if (auto* m = qobject_cast<ui::frmMain*>(w)) main = m;
                       // The signal's close request, once made, waits for the box.
                       ASSERT_EQ(::raise(SIGTERM), 0);
                       EXPECT_TRUE(main && EventsUntil([main] { return main->ExitWaiting(); }));
                       EXPECT_TRUE(box.isVisible());
                       box.button(QMessageBox::Ok)->click();
                     }),
                     ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
                       asked << box.text();
                       box.button(QMessageBox::No)->click();
                     })});
  const int status = app::RunMainWindow(state, settings, std::move(o));

  EXPECT_EQ(status, 0);
  EXPECT_EQ(user.Done(), 2u);
  ASSERT_EQ(met.size(), 1u);
  ExpectFits(met[0]);
  EXPECT_EQ(met[0].entries.size(), 21);
  ExpectCutLabels(met[0].entries, QStringLiteral("Line1 word"));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(ui::UiText(Text::SaveChangesTo)))
      << qPrintable(asked[0].left(200));
  EXPECT_EQ(ReadAll(path).toStdString(), program);
}

}  // namespace
}  // namespace kelvrin::testing
