/*
 * Tests the remark dialog through the shared dialog fixture. Each test adds a remark line to the
 * harness program, draws the dialog for it and drives its controls through the dialog's event
 * methods. It then leaves or updates the dialog and checks what was written back into the
 * FunctionRemark members. The checks cover the 4 by 16 preview, range repair of the column and row
 * boxes, and members the window cannot represent. They also cover the editable and run guards and
 * how the window position is stored on close.
 */
#include <gtest/gtest.h>

#include "instructions/display/function_remark.h"
#include "simulator/terminal_display.h"
#include "ui/dialogs/display/remark_dialog.h"
#include "ui/dialogs/dialog_test_support.h"

namespace kelvrin::testing {
namespace {

// Because gtest builds a new fixture for each TEST_F, every test starts with its own harness h,
// dialog and view from DialogFixture.
struct RemarkTest : ::testing::Test, DialogFixture<RemarkDialog> {};

// Drawing a default line leaves the program unmodified. Reading it back keeps Col1 = 1, Row4 = 4
// and Field1 = 1, so the defaults survive a round trip.
TEST_F(RemarkTest, NewRemarkPreviewsABlankDisplayAndReadsBackUnchanged) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  Draw(line);
  EXPECT_TRUE(h.dialogs.DialogOpen(kRemark));
  EXPECT_TRUE(view->visible);
  EXPECT_EQ(dialog->txtCol[0].text, "1");
  EXPECT_EQ(dialog->txtRow[3].text, "4");
  EXPECT_EQ(dialog->item[0].kind.kind, 0);
  EXPECT_TRUE(dialog->item[0].txtLabel.enabled);
  EXPECT_FALSE(dialog->item[0].cmbTable.enabled);
  // The field list is already filled while the table list is disabled.
  EXPECT_EQ(dialog->item[0].cmbField.items, (std::vector<std::string>{"Code", "Name", "Price"}));
  EXPECT_EQ(Rows(), std::vector<std::string>(4, std::string(16, ' ')));
  EXPECT_FALSE(h.program().bModified);
  Leave(line);
  auto& r = Fnc<FunctionRemark>(line);
  EXPECT_EQ(r.Col1, 1);
  EXPECT_EQ(r.Row4, 4);
  EXPECT_EQ(r.Field1, 1);
  EXPECT_FALSE(h.program().bModified);
  EXPECT_FALSE(view->visible);
}

// Item 1 starts at column 10, so ABCDEFG fills columns 10 to 16 and HIJ wraps to the start of row
// 2. Item 2 (kind 1, field 2) shows the field name Name at row 3. Item 3 (kind 2, register 3)
// shows Last at row 4, column 5.
TEST_F(RemarkTest, PreviewWrapsAtTheRowEndAndShowsNamesNotValues) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  auto& r = Fnc<FunctionRemark>(line);
  r.Col1 = 10;
  r.Label1 = "ABCDEFGHIJ";
  r.Flag2 = 1;
  r.Table2 = 1;
  r.Field2 = 2;
  r.Row2 = 3;
  r.Flag3 = 2;
  r.Register3 = 3;
  r.Row3 = 4;
  r.Col3 = 5;
  Draw(line);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"         ABCDEFG", "HIJ             ",
                                               "Name            ", "    Last        "}));
}

// Column 20 lies past the 16 columns. The box shows 20 as stored and the preview keeps OLD instead
// of clearing the screen, while item 2 still draws X at its default row 2.
TEST_F(RemarkTest, OutOfRangeColumnIsShownAsStoredAndDoesNotClear) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  auto& r = Fnc<FunctionRemark>(line);
  h.display.text = ClearedScreen(4, 16);
  h.display.text.replace(0, 3, "OLD");
  r.Col1 = 20;
  r.Label2 = "X";
  Draw(line);
  EXPECT_EQ(dialog->txtCol[0].text, "20");
  EXPECT_EQ(Rows()[0], "OLD             ");
  EXPECT_EQ(Rows()[1], "X               ");
  Leave(line);
  EXPECT_EQ(r.Col1, 20);
  // Leaving the box clamps it to the model's columns.
  Draw(line);
  dialog->BoxLeft(dialog->txtCol[0]);
  EXPECT_EQ(dialog->txtCol[0].text, "16");
}

// The second line's kind 7, table 9 and field 4 match no choice, so after the first line was drawn
// the kind shows -1, the table shows no selection and the field list is empty. Leaving writes none
// of these, so the first line's leftovers never reach the second line.
TEST_F(RemarkTest, OutOfRangeKindsAndPositionsDrawnAfterAnotherLineKeepTheirMembers) {
  BaseFunction& first = AddLine(h.program(), kRemark, "R1");
  auto& a = Fnc<FunctionRemark>(first);
  a.Flag1 = 1;
  a.Table1 = 2;
  a.Field1 = 1;
  a.Label1 = "first";
  BaseFunction& second = AddLine(h.program(), kRemark, "R2");
  auto& b = Fnc<FunctionRemark>(second);
  b.Flag1 = 7;
  b.Table1 = 9;
  b.Field1 = 4;
  b.Register1 = 0;
  Draw(first);
  Leave(first);
  Draw(second);
  EXPECT_EQ(dialog->item[0].kind.kind, -1);
  EXPECT_TRUE(dialog->item[0].txtLabel.enabled);
  EXPECT_TRUE(dialog->item[0].cmbRegister.enabled);
  EXPECT_EQ(dialog->item[0].cmbTable.index, -1);
  EXPECT_TRUE(dialog->item[0].cmbField.items.empty());
  EXPECT_EQ(dialog->item[0].txtLabel.text, "");
  Leave(second);
  EXPECT_EQ(b.Flag1, 7);
  EXPECT_EQ(b.Table1, 9);
  EXPECT_EQ(b.Field1, 4);
  EXPECT_EQ(b.Register1, 0);
  EXPECT_EQ(b.Label1, "");
}

// What the window cannot show stays until the user changes the control that
// holds it; each change writes its own members only.
TEST_F(RemarkTest, AUserChangeWritesItsOwnMembersOnly) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  auto& r = Fnc<FunctionRemark>(line);
  r.Flag1 = 7;
  r.Table1 = 9;
  r.Field1 = 4;
  r.Register1 = 40;
  Draw(line);
  dialog->TextEdited(dialog->item[0].txtLabel, "Hi");
  dialog->OnUpdate(h.ctx, line);
  EXPECT_EQ(r.Label1, "Hi");
  EXPECT_EQ(r.Flag1, 7);
  EXPECT_EQ(r.Register1, 40);
  dialog->OptionChosen(dialog->item[0].kind, 2);
  dialog->OnUpdate(h.ctx, line);
  EXPECT_EQ(r.Flag1, 2);
  EXPECT_EQ(r.Register1, 40);
  EXPECT_EQ(r.Table1, 9);
  // Register list index 1 reads back as Register1 = 2, so the index is one below the register
  // number.
  dialog->ListChosen(dialog->item[0].cmbRegister, 1);
  Leave(line);
  EXPECT_EQ(r.Register1, 2);
  EXPECT_EQ(r.Table1, 9);
  EXPECT_EQ(r.Field1, 4);
}

// While the program is in use (a transfer sends it as it stands) no dialog
// takes edits: its window greys out, also one loaded then, and OnUpdate
// writes nothing into the line, whoever asks. Taking edits again, the window
// writes what it holds.
TEST_F(RemarkTest, ADialogThatTakesNoEditsWritesNothing) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  auto& r = Fnc<FunctionRemark>(line);
  r.Label1 = "As sent";
  Draw(line);
  dialog->TextEdited(dialog->item[0].txtLabel, "Typed");
  h.dialogs.SetEditable(false);
  EXPECT_FALSE(view->editable);
  dialog->OnUpdate(h.ctx, line);
  Leave(line);
  EXPECT_EQ(r.Label1, "As sent");
  view->Unload();
  view->editable = true;
  Draw(line);
  EXPECT_FALSE(view->editable);
  EXPECT_EQ(dialog->item[0].txtLabel.text, "As sent");
  dialog->OnUpdate(h.ctx, line);
  EXPECT_EQ(r.Label1, "As sent");
  h.dialogs.SetEditable(true);
  EXPECT_TRUE(view->editable);
  dialog->TextEdited(dialog->item[0].txtLabel, "Typed");
  dialog->OnUpdate(h.ctx, line);
  EXPECT_EQ(r.Label1, "Typed");
}

// Picking list index 1 stores table 2 and replaces the field list with that table's single field,
// with nothing selected. The empty choice reads back as Field2 = 0, and picking marks the program
// modified.
TEST_F(RemarkTest, ChoosingATableEmptiesTheFieldChoiceWhichReadsBackZero) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  Draw(line);
  dialog->OptionChosen(dialog->item[1].kind, 1);
  dialog->ListChosen(dialog->item[1].cmbTable, 1);
  EXPECT_EQ(dialog->item[1].cmbField.items, (std::vector<std::string>{"Id"}));
  EXPECT_EQ(dialog->item[1].cmbField.index, -1);
  EXPECT_TRUE(h.program().bModified);
  Leave(line);
  auto& r = Fnc<FunctionRemark>(line);
  EXPECT_EQ(r.Flag2, 1);
  EXPECT_EQ(r.Table2, 2);
  EXPECT_EQ(r.Field2, 0);
}

// Spinning down from 1 stays at 1 but still marks the program modified, and spinning up from 16
// stays at 16. A row box holding x spun up shows 2.
TEST_F(RemarkTest, SpinsStayWithinOneAndTheModelsColumnsAndMark) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  Draw(line);
  dialog->BoxSpin(dialog->txtCol[0], -1);
  EXPECT_EQ(dialog->txtCol[0].text, "1");
  EXPECT_TRUE(h.program().bModified);
  dialog->txtCol[0].text = "16";
  dialog->BoxSpin(dialog->txtCol[0], 1);
  EXPECT_EQ(dialog->txtCol[0].text, "16");
  dialog->txtRow[0].text = "x";
  dialog->BoxSpin(dialog->txtRow[0], 1);
  EXPECT_EQ(dialog->txtRow[0].text, "2");
}

// Leaving a column box repairs it: 0, an empty box, letters or a negative number give 1, 99 gives
// 16, and 12 stays.
TEST_F(RemarkTest, LeavingRepairsABoxAsTheRulesSay) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"0", "1"}, {"99", "16"}, {"", "1"}, {"abc", "1"}, {"12", "12"}, {"-3", "1"}};
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  Draw(line);
  for (const auto& c : cases) {
    dialog->txtCol[0].text = c.typed;
    dialog->BoxLeft(dialog->txtCol[0]);
    EXPECT_EQ(dialog->txtCol[0].text, c.shown) << c.typed;
  }
}

// An emptied column box reads back as 1. The row box accepts the group separator in 1,000 and
// stores 1000 without clamping it to the 4 rows.
TEST_F(RemarkTest, ReadBackRepairsAnEmptiedBoxAndAcceptsGrouping) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  Draw(line);
  dialog->BoxEdited(dialog->txtCol[0], "");
  dialog->BoxEdited(dialog->txtRow[0], "1,000");
  Leave(line);
  auto& r = Fnc<FunctionRemark>(line);
  EXPECT_EQ(r.Col1, 1);
  EXPECT_EQ(r.Row1, 1000);
}

// An update for another line writes nothing into that line. While Run is set, OnUpdate writes
// nothing and OnDraw leaves the view hidden, and once Run is cleared the typed 5 reaches Col1.
TEST_F(RemarkTest, GuardsRunUnfilledAndOtherInstruction) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  BaseFunction& other = AddLine(h.program(), kRemark, "R2");
  // Never filled: OnUpdate keeps everything.
  dialog->OnUpdate(h.ctx, line);
  EXPECT_EQ(Fnc<FunctionRemark>(line).Row2, 2);
  Draw(line);
  dialog->BoxEdited(dialog->txtCol[0], "5");
  dialog->OnUpdate(h.ctx, other);
  EXPECT_EQ(Fnc<FunctionRemark>(other).Col1, 1);
  h.run().Run = true;
  dialog->OnUpdate(h.ctx, line);
  EXPECT_EQ(Fnc<FunctionRemark>(line).Col1, 1);
  view->visible = false;
  dialog->OnDraw(h.ctx, other);
  EXPECT_FALSE(view->visible);
  h.run().Run = false;
  dialog->OnUpdate(h.ctx, line);
  EXPECT_EQ(Fnc<FunctionRemark>(line).Col1, 5);
  dialog->OnClose(h.ctx, line);
  dialog->OnUpdate(h.ctx, line);  // closed: forgotten
}

// Without an active host window a spin changes neither the box nor the modified flag.
TEST_F(RemarkTest, NoActiveWindowMeansEventsDoNothing) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  Draw(line);
  h.host.active = false;
  dialog->BoxSpin(dialog->txtCol[0], 1);
  EXPECT_EQ(dialog->txtCol[0].text, "1");
  EXPECT_FALSE(h.program().bModified);
}

// Draw places the view at the stored position, and OnClose copies the moved position back. The
// dialog stays registered as open until Unload, which unloads the view exactly once.
TEST_F(RemarkTest, ClosingStoresThePositionAndUnloadClearsTheFlag) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  h.state.nDialogTop = 100;
  h.state.nDialogLeft = 200;
  Draw(line);
  EXPECT_EQ(view->top, 100);
  view->top = 300;
  view->left = 400;
  dialog->OnClose(h.ctx, line);
  EXPECT_EQ(h.state.nDialogTop, 300);
  EXPECT_EQ(h.state.nDialogLeft, 400);
  EXPECT_TRUE(h.dialogs.DialogOpen(kRemark));
  dialog->Unload();
  EXPECT_FALSE(h.dialogs.DialogOpen(kRemark));
  EXPECT_EQ(view->unloads, 1);
}

// An open modal window keeps the view hidden, yet the controls are still filled from the line.
TEST_F(RemarkTest, AModalWindowLeavesTheDialogHiddenYetFilled) {
  BaseFunction& line = AddLine(h.program(), kRemark, "R1");
  Fnc<FunctionRemark>(line).Label1 = "hi";
  view->modalOpen = true;
  Draw(line);
  EXPECT_FALSE(view->visible);
  EXPECT_EQ(dialog->item[0].txtLabel.text, "hi");
}

}  // namespace
}  // namespace kelvrin::testing
