/*
 * Unit tests for the flow-control property dialogs (loop, jump, compare, table search and
 * operation), run through DialogFixture on control models with no real window. Each test adds a
 * line to the fixture's program, calls Draw to fill the dialog from it, then acts as the user by
 * calling the dialog's handlers on those controls. It then calls Leave and checks the fields
 * written back to the function object. Draw must come before any handler call, and Leave is where
 * values reach the line: GotoTest shows a typed jump staying out of JumpTo until Leave. Several
 * tests check that stored values the controls cannot show survive a Draw and Leave round trip
 * unchanged.
 */
#include <gtest/gtest.h>

#include <random>

#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/dialogs/flow/flow_dialogs.h"

namespace kelvrin::testing {
namespace {

// ---- Loop ----

struct LoopTest : ::testing::Test, DialogFixture<LoopDialog> {};

// For a new loop line, drawing is expected to call the hideNumberDialog callback exactly once, set
// bHideNumberDialog and hide the display. Only row one's table list is enabled. Checking row two
// then enables its list.
TEST_F(LoopTest, NewLoopEnablesRowOneAndPutsTheNumberDialogAndDisplayAway) {
  BaseFunction& line = AddLine(h.program(), kLoop, "L1");
  int numberHidden = 0;
  dialog->hideNumberDialog = [&] { ++numberHidden; };
  h.display.visible = true;
  Draw(line);
  EXPECT_EQ(numberHidden, 1);
  EXPECT_TRUE(h.state.bHideNumberDialog);
  EXPECT_FALSE(h.display.visible);
  EXPECT_TRUE(dialog->cmbTable[0].enabled);
  EXPECT_FALSE(dialog->cmbTable[1].enabled);
  EXPECT_EQ(dialog->cmbTable[2].index, 0);
  dialog->CheckClicked(dialog->chkTable[1], true);
  EXPECT_TRUE(dialog->cmbTable[1].enabled);
  dialog->CheckClicked(dialog->chkTable[0], false);
  // The jump text is typed with a blank on each side, and Leave is expected to store it trimmed.
  dialog->JumpEdited(dialog->cmbJump, " L1 ");
  Leave(line);
  auto& l = Fnc<FunctionLoop>(line);
  // Unchecking row one clears Increase1, and checking row two sets Increase2.
  EXPECT_FALSE(l.Increase1);
  EXPECT_TRUE(l.Increase2);
  EXPECT_EQ(l.Table1, 1);
  EXPECT_EQ(l.JumpTo, "L1");  // as the box shows it: no label has blanks around it
  // One edit of the jump box is expected to cause exactly one jump redraw of the window.
  EXPECT_EQ(h.window.jumpRedraws, 1);
}

// Table2 of 0 draws as list index -1, meaning nothing is selected, and Table3 is 9. Leave must not
// overwrite either value from a list with no selection, so both come back unchanged.
TEST_F(LoopTest, TablePositionsWithoutEntryAreKept) {
  BaseFunction& line = AddLine(h.program(), kLoop, "L1");
  auto& l = Fnc<FunctionLoop>(line);
  l.Table2 = 0;
  l.Table3 = 9;
  Draw(line);
  EXPECT_EQ(dialog->cmbTable[1].index, -1);
  Leave(line);
  EXPECT_EQ(l.Table2, 0);
  EXPECT_EQ(l.Table3, 9);
}

// ---- Jump ----

struct GotoTest : ::testing::Test, DialogFixture<GotoDialog> {};

// The jump list holds the label of every line, including the line being edited ("Alpha"), in
// sorted order. The box starts empty because a new jump line has an empty JumpTo.
TEST_F(GotoTest, ListsEveryLabelSortedAndStoresTypedTextAsIs) {
  AddLine(h.program(), kClear, "zeta");
  BaseFunction& line = AddLine(h.program(), kGoTo, "Alpha");
  AddLine(h.program(), kClear, "beta");
  Draw(line);
  EXPECT_EQ(dialog->cmbJump.items, (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  EXPECT_EQ(dialog->cmbJump.text, "");
  // A label that no line carries is still accepted. The edit marks the program modified at once,
  // but JumpTo stays empty until Leave.
  dialog->JumpEdited(dialog->cmbJump, "nowhere");
  EXPECT_TRUE(h.program().bModified);
  EXPECT_EQ(Fnc<FunctionGoTo>(line).JumpTo, "");
  Leave(line);
  EXPECT_EQ(Fnc<FunctionGoTo>(line).JumpTo, "nowhere");
}

// ---- Compare and jump ----

struct IfTest : ::testing::Test, DialogFixture<IfDialog> {};

// A new compare line draws operand kind 0 with its index list disabled and comparison 0, so the
// number list is enabled and the three-entry string list is disabled. Leave reads back Flag1 0,
// Index1 1, code '0' and Compare 0.
TEST_F(IfTest, NewLineShowsDefaultsAndReadsBackUnchanged) {
  BaseFunction& line = AddLine(h.program(), kIfThen, "I1");
  Draw(line);
  EXPECT_EQ(dialog->operand1.kind.kind, 0);
  EXPECT_EQ(dialog->operand1.cmbIndex.index, 0);
  EXPECT_FALSE(dialog->operand1.cmbIndex.enabled);
  EXPECT_EQ(dialog->compare.kind, 0);
  EXPECT_TRUE(dialog->cmbNumber.enabled);
  EXPECT_FALSE(dialog->cmbString.enabled);
  EXPECT_EQ(dialog->cmbString.items.size(), 3u);
  Leave(line);
  auto& f = Fnc<FunctionIfThen>(line);
  EXPECT_EQ(f.Flag1, 0);
  EXPECT_EQ(f.Index1, 1);
  EXPECT_EQ(f.CompareNumKey, '0');
  EXPECT_EQ(f.Compare, 0);
}

// The first line is drawn with a valid kind (Flag2 1) so the controls hold real choices before the
// second line is drawn. The test then checks that those choices do not leak into the second line.
TEST_F(IfTest, OutOfRangeKindsAndCodesSurviveAfterAnotherLine) {
  BaseFunction& first = AddLine(h.program(), kIfThen, "I1");
  Fnc<FunctionIfThen>(first).Flag2 = 1;
  BaseFunction& second = AddLine(h.program(), kIfThen, "I2");
  auto& f = Fnc<FunctionIfThen>(second);
  f.Flag2 = 3;
  f.Index2 = 7;
  f.CompareStrKey = '3';
  f.Compare = 1;
  Draw(first);
  Leave(first);
  Draw(second);
  // Kind 3 has no button and string code '3' has no list entry, so both show as -1. The string
  // list is enabled because Compare is 1. Leave keeps every stored value and does not mark the
  // program modified.
  EXPECT_EQ(dialog->operand2.kind.kind, -1);
  EXPECT_EQ(dialog->cmbString.index, -1);
  EXPECT_TRUE(dialog->cmbString.enabled);
  Leave(second);
  EXPECT_EQ(f.Flag2, 3);
  EXPECT_EQ(f.Index2, 7);
  EXPECT_EQ(f.CompareStrKey, '3');
  EXPECT_EQ(f.Compare, 1);
  EXPECT_FALSE(h.program().bModified);
}

// Switching to comparison 1 disables the number list. Picking string entry 2 is expected to store
// code '4', while the number code '5' set before is kept.
TEST_F(IfTest, SwitchingTheComparisonKeepsBothCodes) {
  BaseFunction& line = AddLine(h.program(), kIfThen, "I1");
  Fnc<FunctionIfThen>(line).CompareNumKey = '5';
  Draw(line);
  dialog->OptionChosen(dialog->compare, 1);
  EXPECT_FALSE(dialog->cmbNumber.enabled);
  dialog->CodedChosen(dialog->cmbString, 2);
  Leave(line);
  auto& f = Fnc<FunctionIfThen>(line);
  EXPECT_EQ(f.Compare, 1);
  EXPECT_EQ(f.CompareNumKey, '5');
  EXPECT_EQ(f.CompareStrKey, '4');
}

// ---- Table search ----

struct FindTest : ::testing::Test, DialogFixture<FindDialog> {};

// Begin 1 draws with the current-record option enabled, and the binary list is disabled for a
// sequential search. Choosing binary (option 1) moves the start to the first record and disables
// the current-record option. Leave stores Operation 1 and Begin 0.
TEST_F(FindTest, BinarySearchChoosesTheFirstRecordAndDisablesTheCurrent) {
  BaseFunction& line = AddLine(h.program(), kFind, "F1");
  Fnc<FunctionFind>(line).Begin = 1;
  Draw(line);
  EXPECT_EQ(dialog->begin.kind, 1);
  EXPECT_TRUE(dialog->optCurrentRecordEnabled);
  EXPECT_FALSE(dialog->cmbBinary.enabled);
  dialog->OptionChosen(dialog->search, 1);
  EXPECT_EQ(dialog->begin.kind, 0);
  EXPECT_FALSE(dialog->optCurrentRecordEnabled);
  Leave(line);
  auto& f = Fnc<FunctionFind>(line);
  EXPECT_EQ(f.Operation, 1);
  EXPECT_EQ(f.Begin, 0);
}

// A stored binary search that starts at the current record is shown as stored, even though that
// option is disabled. Sequential code '3' has no entry, so it draws as -1. Leave keeps both values
// because the user changed nothing.
TEST_F(FindTest, StoredBinaryWithCurrentRecordIsShownAndKept) {
  BaseFunction& line = AddLine(h.program(), kFind, "F1");
  auto& f = Fnc<FunctionFind>(line);
  f.Operation = 1;
  f.Begin = 1;
  f.OperationSeqKey = '3';
  Draw(line);
  EXPECT_EQ(dialog->begin.kind, 1);
  EXPECT_FALSE(dialog->optCurrentRecordEnabled);
  EXPECT_EQ(dialog->cmbSequential.index, -1);
  Leave(line);
  EXPECT_EQ(f.Begin, 1);
  EXPECT_EQ(f.OperationSeqKey, '3');
}

// The field list starts with three entries. Choosing searched table entry 1 refills it with only
// "Id". Leave stores InTable 2, one above the list index, and field 0.
TEST_F(FindTest, ChoosingASearchedTableRefillsItsFields) {
  BaseFunction& line = AddLine(h.program(), kFind, "F1");
  Draw(line);
  EXPECT_EQ(dialog->cmbInField.items.size(), 3u);
  dialog->ListChosen(dialog->cmbInTable, 1);
  EXPECT_EQ(dialog->cmbInField.items, (std::vector<std::string>{"Id"}));
  Leave(line);
  EXPECT_EQ(Fnc<FunctionFind>(line).InTable, 2);
  EXPECT_EQ(Fnc<FunctionFind>(line).InField, 0);
}

// ---- Operation ----

struct OperationTest : ::testing::Test, DialogFixture<OperationDialog> {};

// A new operation line draws result kind 1, so the field list is enabled and the register list is
// disabled. The sub-string check and positions are off, operation kind is 2, both code lists are
// disabled, and tab 3 is disabled. Leave also closes the dialog and unloads its view exactly once.
TEST_F(OperationTest, NewLineShowsTheRulesAndReadsBackUnchanged) {
  BaseFunction& line = AddLine(h.program(), kOperation, "O1");
  Draw(line);
  EXPECT_EQ(dialog->result.kind.kind, 1);
  EXPECT_TRUE(dialog->result.cmbField.enabled);
  EXPECT_FALSE(dialog->result.cmbRegister.enabled);
  EXPECT_FALSE(dialog->chkFirstPos.value);
  EXPECT_FALSE(dialog->chkFirstPos.enabled);
  EXPECT_FALSE(dialog->txtFirstPos.enabled);
  EXPECT_EQ(dialog->operation.kind, 2);
  EXPECT_FALSE(dialog->cmbNumber.enabled);
  EXPECT_FALSE(dialog->cmbString.enabled);
  EXPECT_EQ(dialog->cmbNumber.index, 0);
  EXPECT_FALSE(dialog->tab3Enabled);
  Leave(line);
  auto& f = Fnc<FunctionOperation>(line);
  EXPECT_EQ(f.Flag1, 1);
  EXPECT_EQ(f.Operation, 2);
  EXPECT_FALSE(f.SezStr);
  EXPECT_EQ(f.FirstPosiz, 1);
  EXPECT_FALSE(h.dialogs.DialogOpen(kOperation));  // unloaded by OnClose
  EXPECT_EQ(view->unloads, 1);
}

// Result kind 2 enables the sub-string check, and checking it enables the positions. Operand kind
// 3 clears and disables the check. Going back to kind 2 re-enables it but leaves it unchecked.
TEST_F(OperationTest, SubStringBoxFollowsResultOperandAndOperation) {
  BaseFunction& line = AddLine(h.program(), kOperation, "O1");
  Draw(line);
  dialog->OptionChosen(dialog->result.kind, 2);
  EXPECT_TRUE(dialog->chkFirstPos.enabled);
  EXPECT_FALSE(dialog->txtFirstPos.enabled);
  dialog->CheckClicked(dialog->chkFirstPos, true);
  EXPECT_TRUE(dialog->txtLastPos.enabled);
  dialog->OptionChosen(dialog->operand1.kind, 3);
  EXPECT_FALSE(dialog->chkFirstPos.value);
  EXPECT_FALSE(dialog->chkFirstPos.enabled);
  dialog->OptionChosen(dialog->operand1.kind, 2);
  EXPECT_TRUE(dialog->chkFirstPos.enabled);
  EXPECT_FALSE(dialog->chkFirstPos.value);
  // Operation 0 disables the sub-string check and enables tab 3.
  dialog->OptionChosen(dialog->operation, 0);
  EXPECT_FALSE(dialog->chkFirstPos.enabled);
  EXPECT_TRUE(dialog->tab3Enabled);
  // Operation 1 forces operand 2 to kind 2 and disables button 0. It also enables the register
  // list and disables the label box.
  dialog->OptionChosen(dialog->operation, 1);
  EXPECT_EQ(dialog->operand2.kind.kind, 2);
  EXPECT_FALSE(dialog->operand2Button[0]);
  EXPECT_TRUE(dialog->operand2.cmbRegister.enabled);
  EXPECT_FALSE(dialog->operand2.txtLabel.enabled);
  // Going back to operation 0 re-enables button 0 but leaves operand 2 at kind 2, which Leave
  // stores as Flag3 2.
  dialog->OptionChosen(dialog->operation, 0);
  EXPECT_TRUE(dialog->operand2Button[0]);
  EXPECT_EQ(dialog->operand2.kind.kind, 2);
  Leave(line);
  EXPECT_EQ(Fnc<FunctionOperation>(line).Flag3, 2);
}

// Flag1 2 with SezStr set makes the position boxes active. Each case fills both boxes, leaves one
// of them, and checks the result.
TEST_F(OperationTest, PositionsStayOrderedWhenLeftSpunOrDeactivated) {
  BaseFunction& line = AddLine(h.program(), kOperation, "O1");
  auto& f = Fnc<FunctionOperation>(line);
  f.Flag1 = 2;
  f.SezStr = true;
  Draw(line);
  struct Case {
    const char* first;
    const char* last;
    bool leaveFirst;
    const char* wantFirst;
    const char* wantLast;
  } leaves[] = {{"", "1", true, "1", "1"},   {"0", "1", true, "1", "1"},  {"40", "1", true, "32", "32"},
                {"10", "5", true, "10", "10"}, {"10", "3", false, "3", "3"}};
  // The values in a left box are kept within 1 to 32: empty or 0 becomes 1, and 40 becomes 32. The
  // box just left wins when the two are out of order. For example, leaving first at 10 with last
  // at 5 raises last to 10, and leaving last at 3 with first at 10 lowers first to 3.
  for (const auto& c : leaves) {
    dialog->txtFirstPos.text = c.first;
    dialog->txtLastPos.text = c.last;
    dialog->BoxLeft(c.leaveFirst ? dialog->txtFirstPos : dialog->txtLastPos);
    EXPECT_EQ(dialog->txtFirstPos.text, c.wantFirst) << c.first << " " << c.last;
    EXPECT_EQ(dialog->txtLastPos.text, c.wantLast) << c.first << " " << c.last;
  }
  // Spinning first up from 5 and 5 pushes last to 6. Spinning last down pushes first to 4.
  // Spinning first up at 32 leaves it at 32.
  dialog->txtFirstPos.text = "5";
  dialog->txtLastPos.text = "5";
  dialog->BoxSpin(dialog->txtFirstPos, 1);
  EXPECT_EQ(dialog->txtLastPos.text, "6");
  dialog->txtFirstPos.text = "5";
  dialog->txtLastPos.text = "5";
  dialog->BoxSpin(dialog->txtLastPos, -1);
  EXPECT_EQ(dialog->txtFirstPos.text, "4");
  dialog->txtFirstPos.text = "32";
  dialog->BoxSpin(dialog->txtFirstPos, 1);
  EXPECT_EQ(dialog->txtFirstPos.text, "32");
  dialog->txtFirstPos.text = "8";
  dialog->txtLastPos.text = "5";
  // Deactivating the window with first 8 and last 5 swaps the two boxes to 5 and 8 instead of
  // clamping one to the other.
  dialog->WindowDeactivate();
  EXPECT_EQ(dialog->txtFirstPos.text, "5");
  EXPECT_EQ(dialog->txtLastPos.text, "8");
}

// A stored combination the controls would not let the user make shows the sub-string checked and
// enabled. Leave keeps SezStr, Flag3 3 and number code '0'.
TEST_F(OperationTest, StoredLinesOutsideTheRulesAreShownAsTheRulesLeaveThemAndKept) {
  BaseFunction& line = AddLine(h.program(), kOperation, "O1");
  auto& f = Fnc<FunctionOperation>(line);
  f.Flag1 = 2;
  f.Flag2 = 2;
  f.SezStr = true;
  f.Flag3 = 3;
  f.OperationNumKey = '0';
  Draw(line);
  EXPECT_TRUE(dialog->chkFirstPos.value);
  EXPECT_TRUE(dialog->chkFirstPos.enabled);
  Leave(line);
  EXPECT_TRUE(f.SezStr);
  EXPECT_EQ(f.Flag3, 3);
  EXPECT_EQ(f.OperationNumKey, '0');
  // Positions out of order are shown as stored.
  f.FirstPosiz = 8;
  f.LastPosiz = 5;
  Draw(line);
  EXPECT_EQ(dialog->txtFirstPos.text, "8");
  EXPECT_EQ(dialog->txtLastPos.text, "5");
  Leave(line);
  // Leave without a user change keeps the out-of-order pair.
  EXPECT_EQ(f.LastPosiz, 5);
  // A numeric operation shows no sub-string; the line keeps it until the
  // user changes the sub-string's controls.
  f.Operation = 0;
  Draw(line);
  EXPECT_FALSE(dialog->chkFirstPos.value);
  Leave(line);
  EXPECT_TRUE(f.SezStr);
  // A kind byte without a button keeps it; an operation outside 0-2 is shown
  // as none and kept.
  f.Flag1 = 9;
  f.Operation = 7;
  Draw(line);
  EXPECT_EQ(dialog->operation.kind, 2);
  Leave(line);
  EXPECT_EQ(f.Flag1, 9);
  EXPECT_EQ(f.Operation, 7);
  // The user's choice of another operation is stored, and the sub-string the
  // numeric operation refuses goes with it.
  Draw(line);
  dialog->OptionChosen(dialog->operation, 0);
  Leave(line);
  EXPECT_EQ(f.Operation, 0);
  EXPECT_FALSE(f.SezStr);
}

// Random user acts keep an operation line within its combinations.
TEST_F(OperationTest, RandomUserSequencesKeepTheCombinations) {
  // The fixed seed makes the act sequence repeat on every run. Each of 200 rounds draws the line,
  // makes 12 random acts, leaves the line, then checks the stored fields.
  std::mt19937 rng(1234);
  BaseFunction& line = AddLine(h.program(), kOperation, "O1");
  auto& f = Fnc<FunctionOperation>(line);
  for (int round = 0; round < 200; ++round) {
    Draw(line);
    for (int step = 0; step < 12; ++step) {
      switch (rng() % 7) {
        case 0: dialog->OptionChosen(dialog->result.kind, 1 + rng() % 3); break;
        case 1: dialog->OptionChosen(dialog->operand1.kind, rng() % 4); break;
        case 2:
          // Operand 2 is only acted on when a randomly picked button of it is enabled, as a click
          // on a disabled button would do nothing.
          if (dialog->operand2Button[rng() % 4]) dialog->OptionChosen(dialog->operand2.kind, 2);
          break;
        case 3: dialog->OptionChosen(dialog->operation, rng() % 3); break;
        case 4:
          if (dialog->chkFirstPos.enabled) dialog->CheckClicked(dialog->chkFirstPos, rng() % 2);
          break;
        case 5:
          // Values from 0 to 49 cover both sides of the 1 to 32 position range.
          dialog->txtFirstPos.text = std::to_string(rng() % 50);
          dialog->BoxLeft(dialog->txtFirstPos);
          break;
        default:
          dialog->BoxSpin(rng() % 2 ? dialog->txtFirstPos : dialog->txtLastPos, rng() % 2 ? 1 : -1);
          break;
      }
    }
    Leave(line);
    // The invariants checked are these. Result kind is 1 to 3, and the other kinds are at most 3.
    // Operation 1 forces Flag3 to 2. A sub-string exists only with operation 2, result kind 2 and
    // Flag2 not 3. Positions satisfy 1 ≤ first ≤ last ≤ 32.
    ASSERT_TRUE(f.Flag1 >= 1 && f.Flag1 <= 3);
    ASSERT_LE(f.Flag2, 3);
    ASSERT_LE(f.Flag3, 3);
    if (f.Operation == 1) {
      ASSERT_EQ(f.Flag3, 2);
    }
    if (f.SezStr) {
      ASSERT_TRUE(f.Operation == 2 && f.Flag1 == 2 && f.Flag2 != 3);
    }
    ASSERT_TRUE(1 <= f.FirstPosiz && f.FirstPosiz <= f.LastPosiz && f.LastPosiz <= 32);
  }
}

}  // namespace
}  // namespace kelvrin::testing
