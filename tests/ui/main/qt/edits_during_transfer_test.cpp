// The windows answer while a program goes to a terminal, but the program
// cannot change: on the real windows, with a terminal on a pseudo-terminal
// (living on the test's own clock), a user types into the current line's
// dialog and saves, copies, moves along the grid, opens another window or
// saves under another name while Send runs; the terminal receives the
// command text of the program as it was when Send started, the file saved
// then holds exactly that program, and once the transfer has ended the
// dialog takes edits again. What was typed before Send (or Initialise) is
// kept.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "compiler/compiler.h"
#include "link/frames.h"
#include "link/hex_record.h"
#include "link/qt/link_windows.h"
#include "link/qt/qt_serial_line.h"
#include "link/quadrel.h"
#include "model/files/program_file.h"
#include "model/files/safe_save.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/clocked_terminal.h"
#include "support/fakes.h"
#include "support/private_config.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/main_commands.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// The frames of a text as the link cuts them; the clock commands keep their
// form, not their moment (each is built when it goes).
std::vector<std::string> Unclocked(std::vector<std::string> frames) {
  for (std::string& f : frames)
    if (f.size() > 2 && f[0] == link::kEsc && f[1] == 'Z')
      for (size_t i = 2; i + 1 < f.size(); ++i) f[i] = '#';
  return frames;
}

std::vector<std::string> FramesOf(std::string_view text) {
  std::vector<std::string> frames;
  while (!text.empty()) {
    const size_t n = link::FrameLength(text);
    frames.emplace_back(text.substr(0, n));
    text.remove_prefix(n);
  }
  return frames;
}

// What the user does while the program goes out, after typing into the
// first line's (the remark's) text box.
enum class Act { Save, CopyThenSave, RowKeysThenSave, OtherWindowThenSave, SaveAs };

struct Case {
  const char* name;
  bool initialise;  // Utility > Initialise instead of File > Send
  Act act;
};

// The stock count example (its remark line current, the remark dialog up)
// opened from the command line, and a terminal that acknowledges at once.
struct Transfer {
  void Start(const Case& c) {
    this->c = c;
    for (const char* name : {"stocktake.app", "stocktake.RVT", "ARTICLES.dat"}) {
      QFile::copy(kExamples + QLatin1Char('/') + QLatin1String(name), files.filePath(QLatin1String(name)));
      QFile::setPermissions(files.filePath(QLatin1String(name)), QFile::ReadOwner | QFile::WriteOwner);
    }
    path = files.filePath(QStringLiteral("stocktake.app"));
    // Elsewhere, a data file of the same name with other records.
    ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("elsewhere")));
    QFile other(files.filePath(QStringLiteral("elsewhere/ARTICLES.dat")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("4000009|Elsewhere    |    1|\n");
    other.close();
    terminal.whileWaiting = [this] {
      if (acted || terminal.Received().size() < kActAt) return;
      acted = true;
      During();
    };
    auto control = std::make_unique<link::Quadrel>(
        terminal.Line(std::make_unique<link::QtSerialLine>()),
        [this](int16_t) { return terminal.Device(); }, [] { return 0; }, link::LineSettings{},
        terminal.Clock());
    ASSERT_NO_FATAL_FAILURE(h.Start({path}, std::move(control)));
    // The start-up's posted work done, as it is long before a user types.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    form = qobject_cast<ui::frmProgram*>(h.main->ActiveSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    auto* remark = h.main->findChild<QWidget*>(QStringLiteral("frmFunctionRemark"));
    ASSERT_NE(remark, nullptr);
    ASSERT_TRUE(remark->isVisible());
    box = remark->findChild<QLineEdit*>(QStringLiteral("txtLabel(0)"));
    ASSERT_NE(box, nullptr);
  }

  kelvrin::Program& Program() { return form->Editor().xProgram(); }

  void Type(const QString& text, bool replace = true) {
    box->setFocus(Qt::MouseFocusReason);
    if (replace)
      box->selectAll();
    else
      QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, text);
  }

  void Trigger(const char* item) { h.main->Item(QLatin1String(item))->trigger(); }

  // The user during the transfer.
  void During() {
    gridLocked = !form->Grid()->isEnabled();
    dialogLocked = !box->isEnabled();
    enabledDuring = Enabled(*h.main);
    greyedDuring = Greyed();
    Type(QStringLiteral("ZZZ"), false);
    switch (c.act) {
      case Act::Save:
        break;
      case Act::CopyThenSave:
        Trigger("IDM_EDIT_COPY");
        break;
      case Act::RowKeysThenSave:
        QTest::keyClick(form->Grid(), Qt::Key_Down);
        QTest::keyClick(form->Grid(), Qt::Key_Up);
        break;
      case Act::OtherWindowThenSave: {
        QMdiSubWindow* own = h.main->ActiveSubWindow();
        Trigger("IDM_FILE_NEW");
        otherWindow = h.main->ActiveSubWindow() != own;
        h.main->findChild<QMdiArea*>()->setActiveSubWindow(own);
        break;
      }
      case Act::SaveAs:
        h.named->next = files.filePath(QStringLiteral("elsewhere/stocktake"));
        Trigger("IDM_FILE_SAVE_AS");
        savedAs = files.filePath(QStringLiteral("elsewhere/stocktake.app"));
        return;
    }
    Trigger("IDM_FILE_SAVE");
  }

  // The command, the port dialog answered as a user does (the file dialogs
  // get the test's names, the message boxes are noted and closed).
  void Run() {
    ScriptedUser user({ScriptedUser::On<link::SerialPortDialog>([](link::SerialPortDialog& d) {
      d.cmbCommPort->setCurrentIndex(0);
      d.cmdOk->click();
    })});
    if (c.initialise) h.named->next = HexFile();
    Trigger(c.initialise ? "IDM_UTILITY_INIT" : "IDM_FILE_SEND");
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
    answered = user.Done();
  }

  QString HexFile() {
    const QString name = files.filePath(QStringLiteral("TERM.HEX"));
    WriteFile(name.toStdString(), InterpreterFileText(6));
    return name;
  }

  // The commands that nothing but a transfer greys, as 0 and 1 in their
  // table's order.
  QString Greyed() {
    QString s;
    for (const ui::EnablingEntry& e : ui::kTransferGreyedTable) {
      QAction* a = e.button ? h.main->Button(QLatin1String(e.item)) : h.main->Item(QLatin1String(e.item));
      s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return s;
  }

  // What the window's program compiles to now, its data files looked for
  // in `folder`.
  std::vector<std::string> CommandText(const std::string& folder) {
    FakeUi quiet;
    Context ctx{form->Editor(), quiet, h.state, nullptr};
    const std::string kept = Program().MyPath;
    Program().MyPath = folder;
    const std::string text = OnCommand(ctx, Program());
    Program().MyPath = kept;
    EXPECT_TRUE(quiet.messages.empty());
    return FramesOf(text);
  }

  // What Save writes of the window's program.
  QByteArray Written() {
    const QString ref = reference.filePath(QStringLiteral("stocktake.app"));
    EXPECT_TRUE(WriteProgramFile(Program(), ref.toStdString(), form->Editor().ModelChoice()).saved);
    return ReadAll(ref);
  }

  Case c{};
  static constexpr size_t kActAt = 3;
  QTemporaryDir files, reference;
  ClockedTerminal terminal;
  RealMainWindow h;
  QString path, savedAs;
  ui::frmProgram* form = nullptr;
  QLineEdit* box = nullptr;
  bool acted = false, gridLocked = false, dialogLocked = false, otherWindow = false;
  QString enabledDuring, greyedDuring;
  size_t answered = 0;
};

const Case kCases[] = {
    {"Save", false, Act::Save},
    {"CopyThenSave", false, Act::CopyThenSave},
    {"RowKeysThenSave", false, Act::RowKeysThenSave},
    {"OtherWindowThenSave", false, Act::OtherWindowThenSave},
    {"SaveAsElsewhere", false, Act::SaveAs},
    {"OtherWindowDuringInitialise", true, Act::OtherWindowThenSave},
};

class DuringTransfer : public ::testing::TestWithParam<Case> {};

TEST_P(DuringTransfer, NothingChangesTheProgram) {
  const Case& c = GetParam();
  Transfer t;
  ASSERT_NO_FATAL_FAILURE(t.Start(c));
  const std::string folder = t.Program().MyPath;
  // Typed before the command, not committed yet.
  t.Type(QStringLiteral("Count now"));
  t.Run();
  ASSERT_TRUE(t.acted);
  EXPECT_EQ(t.answered, 1u);
  EXPECT_EQ(t.h.boxes, c.initialise ? QStringList{ui::UiText(Text::TerminalInitialised)} : QStringList{});
  if (c.act == Act::OtherWindowThenSave) {
    EXPECT_TRUE(t.otherWindow);
  }

  // During the transfer the lines and the dialog took no edits, and what
  // would change, run or compile the program was greyed.
  EXPECT_TRUE(t.gridLocked);
  EXPECT_TRUE(t.dialogLocked);
  EXPECT_EQ(t.enabledDuring, QStringLiteral("1111000000000101001"));
  EXPECT_EQ(t.greyedDuring, QString(static_cast<qsizetype>(ui::kTransferGreyedTable.size()), QLatin1Char('0')));
  // What was typed before went into the line; what was typed during it
  // went nowhere.
  EXPECT_EQ(t.box->text(), QStringLiteral("Count now"));
  const QByteArray written = t.Written();
  EXPECT_TRUE(written.contains("Label1                   = Count now\r\n"));
  EXPECT_FALSE(written.contains("ZZZ"));
  // The file saved during the transfer holds the program, byte for byte.
  const QString saved = c.act == Act::SaveAs ? t.savedAs : t.path;
  EXPECT_EQ(ReadAll(saved), written);
  if (c.act == Act::CopyThenSave) {
    const std::string clip = ui::ToAnsi(QGuiApplication::clipboard()->text());
    EXPECT_NE(clip.find("Label1                   = Count now"), std::string::npos);
  }

  if (!c.initialise) {
    // The terminal got the program as it was when Send started, its data
    // file's records from the folder the transfer started with.
    std::vector<std::string> expected{link::ClockCommand(std::tm{})};
    for (std::string& f : t.CommandText(folder)) expected.push_back(std::move(f));
    expected.push_back(link::kClosingCommand);
    EXPECT_EQ(Unclocked(t.terminal.Received()), Unclocked(expected));
    bool prompt = false;
    for (const std::string& f : t.terminal.Received()) prompt = prompt || f.find("Count now") != std::string::npos;
    EXPECT_TRUE(prompt);
  }
  // Saved elsewhere, the program looks for its data files there from now on.
  EXPECT_EQ(t.Program().MyPath, c.act == Act::SaveAs ? FolderOf(ui::ToPath(t.savedAs)) : folder);

  // Once the transfer has ended the dialog takes edits again, and the
  // commands act again.
  ASSERT_TRUE(t.box->isEnabled());
  EXPECT_TRUE(t.form->Grid()->isEnabled());
  EXPECT_EQ(t.Greyed(), QString(static_cast<qsizetype>(ui::kTransferGreyedTable.size()), QLatin1Char('1')));
  EXPECT_TRUE(t.h.main->Item(QStringLiteral("IDM_FILE_SEND"))->isEnabled());
  t.Type(QStringLiteral(" later"), false);
  t.Trigger("IDM_FILE_SAVE");
  EXPECT_TRUE(ReadAll(saved).contains("Label1                   = Count now later\r\n"));
  t.Program().bModified = false;
}

INSTANTIATE_TEST_SUITE_P(Acts, DuringTransfer, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
