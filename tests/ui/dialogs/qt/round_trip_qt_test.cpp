/*
 * Tests that the Qt property dialogs never change a program file unless the user edits it. The
 * fixture makes a temporary folder named by process id, used for the saves and removed in the
 * destructor. The first test fills lines with values no dialog would offer, then selects every
 * line to show its dialog. It expects the file is not marked modified and the saved bytes are
 * unchanged. The second test edits each line through its widgets and compares the save with an
 * expected file. It then reloads and resaves, expecting identical bytes, and compiles, comparing
 * the command text with an expected file.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler/compiler.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_message.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "ui/dialogs/qt/qt_dialog_support.h"
#include "support/program_files.h"

namespace kelvrin::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  // Binary mode keeps CR/LF pairs as written, so comparisons are byte for byte.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RoundTripQtTest : ::testing::Test, QtDialogFixture {
  RoundTripQtTest() {
    // The process id in the name keeps test processes running in parallel from sharing save files.
    dir = fs::temp_directory_path() / ("kelvrin_dialogs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~RoundTripQtTest() override { fs::remove_all(dir); }
  // Makes every line current in turn, then the first again, as a user
  // walking the grid does; no value may change.
  void VisitEveryLine() {
    for (int32_t i = 1; i <= program().LineCount(); ++i) Select(program().Line(i));
    Select(program().Line(1));
  }
  std::string Save(const char* name) {
    const std::string path = (dir / name).string();
    // EXPECT rather than ASSERT: a failed save still returns whatever is read, and the comparison
    // that follows reports the mismatch.
    EXPECT_TRUE(testing::SaveProgramFile(ctx, path));
    return ReadFile(path);
  }
  fs::path dir;
};

TEST_F(RoundTripQtTest, AFileWithOutOfRangeValuesKeepsItsBytesWhenEveryLineIsVisited) {
  // Each field below is given a value the dialogs would not produce, such as a 40-character
  // Label4, a jump label padded with blanks, or a GoTo to a label no line has.
  auto& r = Fnc<FunctionRemark>(AddLine(program(), kRemark, "REM"));
  r.Flag1 = 7;
  r.Table2 = 9;
  r.Flag2 = 1;
  r.Col3 = 20;
  r.Label4 = std::string(40, 'x');
  auto& m = Fnc<FunctionMessage>(AddLine(program(), kMessage, "MSG"));
  m.Flag3 = 5;
  m.Register2 = 0;
  Fnc<FunctionBeep>(AddLine(program(), kBeep, "BEEP")).Intensity = 65;
  AddLine(program(), kClear, "CLS");
  auto& menu = Fnc<FunctionMenu>(AddLine(program(), kMenu, "MENU"));
  menu.KeyPressed1 = "AB";
  menu.Key5 = true;
  menu.Label5 = "five";
  menu.Row3 = 9;
  auto& loop = Fnc<FunctionLoop>(AddLine(program(), kLoop, "LOOP"));
  loop.Table2 = 0;
  loop.JumpTo = " MENU ";
  auto& cmp = Fnc<FunctionIfThen>(AddLine(program(), kIfThen, "IF"));
  cmp.CompareStrKey = '3';
  cmp.Flag2 = 3;
  cmp.Index2 = 4;
  Fnc<FunctionGoTo>(AddLine(program(), kGoTo, "GO")).JumpTo = "nowhere";
  auto& op = Fnc<FunctionOperation>(AddLine(program(), kOperation, "OP"));
  op.OperationNumKey = '0';
  op.Flag1 = 2;
  op.Flag2 = 2;
  op.SezStr = true;
  op.FirstPosiz = 3;
  op.LastPosiz = 40;
  op.Flag3 = 3;
  auto& find = Fnc<FunctionFind>(AddLine(program(), kFind, "FIND"));
  find.Operation = 1;
  find.Begin = 1;
  find.OperationSeqKey = '5';
  find.InField = 7;
  // The baseline is saved before any dialog has been shown for these lines.
  const std::string before = Save("odd.app");
  VisitEveryLine();
  EXPECT_FALSE(program().bModified);
  EXPECT_EQ(Save("odd2.app"), before);
}

TEST_F(RoundTripQtTest, LinesEditedInTheirWindowsSaveReopenAndSaveAgainAlike) {
  BaseFunction& remark = AddLine(program(), kRemark, "START");
  BaseFunction& message = AddLine(program(), kMessage, "MSG");
  BaseFunction& beep = AddLine(program(), kBeep, "BEEP");
  AddLine(program(), kClear, "CLS");
  BaseFunction& menu = AddLine(program(), kMenu, "MENU");
  BaseFunction& loop = AddLine(program(), kLoop, "LOOP");
  BaseFunction& cmp = AddLine(program(), kIfThen, "IF");
  BaseFunction& go = AddLine(program(), kGoTo, "GO");
  BaseFunction& op = AddLine(program(), kOperation, "OP");
  BaseFunction& find = AddLine(program(), kFind, "FIND");

  Select(remark);
  auto* label = Child<QLineEdit>("frmFunctionRemark", QStringLiteral("txtLabel(0)"));
  Enter(label);
  QTest::keyClicks(label, QStringLiteral("Welcome"));
  auto* col = Child<QLineEdit>("frmFunctionRemark", QStringLiteral("txtCol(0)"));
  Enter(col);
  // Selecting all first makes the typed 4 replace the column's current text instead of being
  // appended to it.
  col->selectAll();
  QTest::keyClicks(col, QStringLiteral("4"));

  Select(message);
  Child<QRadioButton>("frmFunctionMessage", QStringLiteral("optRegister(1)"))->click();

  Select(beep);
  auto* note = Child<QComboBox>("frmFunctionBeep", QStringLiteral("cmbNote"));
  Enter(note);
  QTest::keyClick(note, Qt::Key_Down);

  Select(menu);
  auto* jump = Child<QComboBox>("frmFunctionMenu", QStringLiteral("cmbJump(0)"));
  const int target = jump->findText(QStringLiteral("FIND"));
  // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so the
  // test emits it to act as a pick.
  jump->setCurrentIndex(target);
  emit jump->activated(target);
  auto* text = Child<QLineEdit>("frmFunctionMenu", QStringLiteral("txtLabel(1)"));
  Enter(text);
  QTest::keyClicks(text, QStringLiteral("Quit"));
  auto* jump2 = Child<QComboBox>("frmFunctionMenu", QStringLiteral("cmbJump(1)"));
  Enter(jump2);
  QTest::keyClicks(jump2, QStringLiteral("CLS"));

  Select(loop);
  Child<QCheckBox>("frmFunctionLoop", QStringLiteral("chkTable(1)"))->click();
  auto* loopJump = Child<QComboBox>("frmFunctionLoop", QStringLiteral("cmbJump"));
  Enter(loopJump);
  QTest::keyClicks(loopJump, QStringLiteral("LOOP"));  // a line jumping to itself

  Select(cmp);
  Child<QRadioButton>("frmFunctionIf", QStringLiteral("optString"))->click();
  auto* whenTrue = Child<QComboBox>("frmFunctionIf", QStringLiteral("cmbTrue"));
  const int goIndex = whenTrue->findText(QStringLiteral("GO"));
  whenTrue->setCurrentIndex(goIndex);
  emit whenTrue->activated(goIndex);
  auto* whenFalse = Child<QComboBox>("frmFunctionIf", QStringLiteral("cmbFalse"));
  Enter(whenFalse);
  QTest::keyClicks(whenFalse, QStringLiteral("CLS"));
  Select(go);
  auto* goJump = Child<QComboBox>("frmFunctionGoto", QStringLiteral("cmbJump"));
  Enter(goJump);
  QTest::keyClicks(goJump, QStringLiteral("START"));
  Select(op);
  Child<QRadioButton>("frmFunctionOperation", QStringLiteral("optNumber"))->click();
  Select(find);
  Child<QRadioButton>("frmFunctionFind", QStringLiteral("optBinary"))->click();
  for (const char* name : {"cmbFound", "cmbUnfound"}) {
    auto* combo = Child<QComboBox>("frmFunctionFind", QLatin1String(name));
    Enter(combo);
    QTest::keyClicks(combo, QStringLiteral("START"));
  }
  // Moving back to the first line leaves the Find dialog, so its edits are stored before bModified
  // is checked.
  Select(remark);
  EXPECT_TRUE(program().bModified);

  const std::string first = Save("edited.app");
  // Artefacts for review in the build folder.
  std::ofstream(ArtefactPath("dialogs_edited.app"), std::ios::binary) << first;
  const std::string expected = ReadFile(fs::path(KELVRIN_TEST_DATA) / "dialogs" / "edited.app");
  // The copy written to the build folder lets a mismatch with the expected file be inspected.
  EXPECT_EQ(first, expected);

  // Reopened into a new program, every line visited, saved again: alike.
  dialogs.Find(kRemark)->OnClose(ctx, remark);
  // Clearing the current line and the program makes the load start from an empty window.
  window.current = 0;
  window.program = Program();
  ASSERT_TRUE(testing::LoadProgramFile(ctx, (dir / "edited.app").string()));
  VisitEveryLine();
  // The reloaded program must save to exactly the bytes written before the reload.
  EXPECT_EQ(Save("edited2.app"), first);

  // Compiled with the fixed clock of the fake platform.
  const std::string command = OnCommand(ctx, program());
  // Any message raised while compiling is reported as a separate failure, with its text.
  for (const auto& m : ui.messages) ADD_FAILURE() << m.text;
  std::ofstream(ArtefactPath("dialogs_edited.cmd"), std::ios::binary) << command;
  EXPECT_EQ(command, ReadFile(fs::path(KELVRIN_TEST_DATA) / "dialogs" / "edited.cmd"));
}

}  // namespace
}  // namespace kelvrin::testing
