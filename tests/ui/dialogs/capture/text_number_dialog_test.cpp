// The text and number dialogs' forms and line operations, without windows.
#include <gtest/gtest.h>

#include "capture_dialogs_fixture.h"
#include "model/routines.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"

namespace kelvrin::capture_test {
namespace {

using capture::Ctl;
using kelvrin::kTicked;
using kelvrin::kUnticked;

class TextDialogTest : public DialogHarness, public ::testing::Test {};

// A length of 0 is shown as 0, which the run and the terminal take as no
// maximum of its own, and kept (a line the program window makes starts with
// 32: CaptureSourceBlock.NewLinesStartWithTheLongestInput...).
TEST_F(TextDialogTest, NewLineIsShownWithItsDefaultsAndKeepsThem) {
  Add<FunctionText>("TEXT1");
  Draw(1);
  capture::CaptureDialog& f = text();
  EXPECT_TRUE(dialogs.DialogOpen(kText));
  EXPECT_TRUE(views[kText]->visible);
  EXPECT_EQ(f.txtCol.text, "1");
  EXPECT_EQ(f.txtRow.text, "1");
  EXPECT_EQ(f.txtLabel.text, "");
  EXPECT_EQ(f.cmbTable.index, 0);
  EXPECT_EQ(f.cmbField.items, (std::vector<std::string>{"CODE", "QTY"}));
  EXPECT_EQ(f.cmbField.index, 0);
  EXPECT_EQ(f.cmbRegister.index, 0);
  EXPECT_TRUE(f.optTable());
  EXPECT_FALSE(f.cmbRegister.enabled);
  EXPECT_EQ(f.txtLen.text, "0");
  EXPECT_EQ(f.chkException.value, kUnticked);
  EXPECT_FALSE(f.cmbException.enabled);
  EXPECT_FALSE(f.cmbJump.enabled);
  EXPECT_EQ(f.cmbException.index, 0);
  EXPECT_EQ(f.cmbJump.text, "");
  EXPECT_FALSE(program().bModified);

  Update(1);
  auto& fnc = static_cast<FunctionText&>(*Line(1).Fnc);
  EXPECT_EQ(fnc.Size, 0);
  EXPECT_EQ(fnc.Col, 1);
  EXPECT_EQ(fnc.Table, 1);
  EXPECT_EQ(fnc.Field, 1);
  EXPECT_EQ(fnc.Flag, 1);
  EXPECT_EQ(window.jumpRedraws, 1);
}

struct ClampCase {
  Ctl box;
  const char* typed;
  const char* shown;
};

PositionBox& BoxOf(capture::CaptureDialog& f, Ctl c) {
  return c == Ctl::txtCol ? f.txtCol : c == Ctl::txtRow ? f.txtRow : f.txtLen;
}

TEST_F(TextDialogTest, LostFocusClampsToTheModel) {
  // "Quadrel 831": 16 columns, 4 rows, strings of 32.
  Add<FunctionText>("TEXT1");
  Draw(1);
  const ClampCase cases[] = {
      {Ctl::txtCol, "", "1"},  {Ctl::txtCol, "0", "1"},  {Ctl::txtCol, "20", "16"},
      {Ctl::txtCol, "07", "7"}, {Ctl::txtRow, "9", "4"},  {Ctl::txtRow, "", "1"},
      {Ctl::txtLen, "", "32"}, {Ctl::txtLen, "40", "32"}, {Ctl::txtLen, "0", "0"},
      {Ctl::txtLen, "-3", "32"}, {Ctl::txtLen, "a1", "32"},
  };
  capture::CaptureDialog& f = text();
  for (const auto& c : cases) {
    f.BoxEdited(BoxOf(f, c.box), c.typed);
    program().bModified = false;
    f.BoxLeft(BoxOf(f, c.box));
    const std::string shown = BoxOf(f, c.box).text;
    EXPECT_EQ(shown, c.shown) << "typed \"" << c.typed << "\"";
    EXPECT_FALSE(program().bModified) << "lost focus marks nothing";
  }
}

TEST_F(TextDialogTest, SpinArrowsStepWithinTheModelAndMark) {
  Add<FunctionText>("TEXT1");
  Draw(1);
  capture::CaptureDialog& f = text();
  struct { const char* before; bool up; const char* after; } cases[] = {
      {"16", true, "16"}, {"15", true, "16"}, {"1", false, "1"},
      {"20", false, "19"}, {"", true, "2"}, {"", false, "1"},
  };
  for (const auto& c : cases) {
    f.txtCol.text = c.before;
    program().bModified = false;
    f.BoxSpin(f.txtCol, c.up ? 1 : -1);
    EXPECT_EQ(f.txtCol.text, c.after) << c.before << (c.up ? " up" : " down");
    EXPECT_TRUE(program().bModified);
  }
  f.txtRow.text = "4";
  f.BoxSpin(f.txtRow, 1);
  EXPECT_EQ(f.txtRow.text, "4");
}

TEST_F(TextDialogTest, PreviewBlanksTheScreenAndWrapsThePrompt) {
  auto& t = Add<FunctionText>("TEXT1");
  t.Col = 14;
  t.Row = 2;
  t.label = "ABCDEF";
  Draw(1);
  auto rows = DisplayRows(display.text, 4, 16);
  EXPECT_EQ(rows[1], "             ABC");
  EXPECT_EQ(rows[2], "DEF             ");
  EXPECT_EQ(rows[0], std::string(16, ' '));
  EXPECT_TRUE(display.visible);

  // A column of 0, beyond the screen or empty leaves the display as it was.
  capture::CaptureDialog& f = text();
  for (const char* col : {"0", "20", ""}) {
    const std::string before = display.text;
    f.BoxEdited(f.txtCol, col);
    f.TextEdited(f.txtLabel, std::string("X") + col);
    EXPECT_EQ(display.text, before) << "column \"" << col << "\"";
  }
  f.BoxEdited(f.txtCol, "1");
  EXPECT_EQ(DisplayRows(display.text, 4, 16)[1], "X               ");
}

// The user's choice of F3 or F4 on a model without them: the choice moves
// to F1 or F2 at once, the program is marked and the message waits for the
// toolkit.
TEST_F(TextDialogTest, ModelRuleMovesF3AndF4OnModelsWithoutThem) {
  Add<FunctionText>("TEXT1");
  struct { const char* model; int chosen; int shown; bool message; } cases[] = {
      {"Quadrel 852", 2, 0, true}, {"Quadrel 874", 3, 1, true}, {"Quadrel 852", 1, 1, false},
      {"Quadrel 831", 2, 2, false}, {"Quadrel 831", 3, 3, false},
  };
  for (const auto& c : cases) {
    UseModel(c.model);
    Draw(1);
    ui.messages.clear();
    text().cmbException.index = 7;
    // The rule runs whether or not the exception box is ticked.
    text().CodedChosen(text().cmbException, c.chosen);
    EXPECT_EQ(text().cmbException.index, c.shown) << c.model << " " << c.chosen;
    EXPECT_TRUE(program().bModified);
    program().bModified = false;
    // The key is replaced at once; the box waits for the toolkit's turn.
    EXPECT_TRUE(ui.messages.empty());
    ui.RunPosted();
    ASSERT_EQ(ui.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(ui.messages[0].text, std::string(c.model) + LoadStringResource(Text::ModelKeysReplaced));
      EXPECT_EQ(ui.messages[0].icon, MsgIcon::None);
    }
    Update(1);
    EXPECT_EQ(static_cast<FunctionText&>(*Line(1).Fnc).ExceptionKey, c.shown);
  }
}

// A stored F3 or F4 on such a model is shown as the key the check makes of
// it; showing says and marks nothing, and the line keeps its key until the
// user picks one.
TEST_F(TextDialogTest, AStoredF4IsShownAsF2AndKept) {
  auto& t = Add<FunctionText>("TEXT1");
  t.ExceptionKey = 3;
  UseModel("Quadrel 874");
  for (int i = 0; i < 2; ++i) {
    Draw(1);
    EXPECT_EQ(text().cmbException.index, 1);
    Update(1);
    ui.RunPosted();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(program().bModified);
    EXPECT_EQ(t.ExceptionKey, 3);
  }
  UseModel("Quadrel 831");
  Draw(1);
  EXPECT_EQ(text().cmbException.index, 3);
  UseModel("Quadrel 874");
  Draw(1);
  text().CodedChosen(text().cmbException, 5);
  Update(1);
  EXPECT_EQ(t.ExceptionKey, 5);
}

TEST_F(TextDialogTest, FillsMarkNothing) {
  // Refused keys that still mark: CaptureWidgetsTest.MarkingTable.
  auto& t = Add<FunctionText>("TEXT1");
  t.Flag = 2;
  t.Register = 3;
  t.Exception = true;
  t.JumpTo = "TEXT1";
  Draw(1);
  EXPECT_FALSE(program().bModified);
}

TEST_F(TextDialogTest, ReadBackKeepsMembersWhoseBoxHoldsNoValue) {
  auto& t = Add<FunctionText>("TEXT1");
  t.Col = 3;
  t.Row = 2;
  t.Size = 10;
  t.ExceptionKey = 9;  // no entry: the list shows no choice
  t.JumpTo = "OLD";
  Draw(1);
  capture::CaptureDialog& f = text();
  EXPECT_EQ(f.cmbException.index, -1);
  // What pasting can bring into a box, past its key filter.
  f.txtRow.text = "x";
  f.txtLen.text = "";
  f.TextEdited(f.txtLabel, "NEW");
  f.JumpEdited(f.cmbJump, "THERE");
  Update(1);
  EXPECT_EQ(t.Col, 3);
  EXPECT_EQ(t.Row, 2);
  EXPECT_EQ(t.Size, 10);
  EXPECT_EQ(t.ExceptionKey, 9);
  EXPECT_EQ(t.label, "NEW");
  EXPECT_EQ(t.JumpTo, "THERE");
  EXPECT_EQ(window.jumpRedraws, 1);

  // An empty column box reads nothing at all.
  f.BoxEdited(f.txtCol, "");
  f.TextEdited(f.txtLabel, "OTHER");
  Update(1);
  EXPECT_EQ(t.label, "NEW");
  EXPECT_EQ(window.jumpRedraws, 1);
}

TEST_F(TextDialogTest, GroupedNumbersReadBackUnchanged) {
  auto& t = Add<FunctionText>("TEXT1");
  t.Col = 1234;
  t.Size = 1000;
  Draw(1);
  EXPECT_EQ(text().txtCol.text, "1,234");
  Update(1);
  EXPECT_EQ(t.Col, 1234);
  EXPECT_EQ(t.Size, 1000);
}

TEST_F(TextDialogTest, OnlyTheLineLastDrawnIsRead) {
  auto& a = Add<FunctionText>("A");
  auto& b = Add<FunctionText>("B");
  a.label = "first";
  b.label = "second";
  Draw(1);
  Update(2);
  EXPECT_EQ(b.label, "second");
  text().Unload();
  EXPECT_FALSE(dialogs.DialogOpen(kText));
  Update(1);
  EXPECT_EQ(a.label, "first");
}

TEST_F(TextDialogTest, DestinationChoices) {
  auto& t = Add<FunctionText>("TEXT1");
  t.Table = 2;
  t.Field = 3;
  Draw(1);
  capture::CaptureDialog& f = text();
  EXPECT_EQ(f.cmbField.index, 2);
  // The table already chosen changes nothing.
  f.ListChosen(f.cmbTable, 1);
  EXPECT_EQ(f.cmbField.index, 2);
  // Another table refills the fields and chooses the first.
  f.ListChosen(f.cmbTable, 0);
  EXPECT_EQ(f.cmbField.items, (std::vector<std::string>{"CODE", "QTY"}));
  EXPECT_EQ(f.cmbField.index, 0);

  // No table or register at the stored position: nothing chosen, no field
  // list; the line keeps them until the user chooses another.
  t.Table = 5;
  t.Register = 9;
  program().bModified = false;
  Draw(1);
  EXPECT_EQ(f.cmbTable.index, -1);
  EXPECT_EQ(f.cmbRegister.index, -1);
  EXPECT_TRUE(f.cmbField.items.empty());
  Update(1);
  EXPECT_EQ(t.Table, 5);
  EXPECT_EQ(t.Field, 3);
  EXPECT_EQ(t.Register, 9);
  EXPECT_FALSE(program().bModified);
  f.ListChosen(f.cmbTable, 1);
  Update(1);
  EXPECT_EQ(t.Table, 2);
  EXPECT_EQ(t.Field, 1);
  EXPECT_EQ(t.Register, 9);
}

TEST_F(TextDialogTest, AFlagOtherThanOneOrTwoIsKept) {
  auto& a = Add<FunctionText>("A");
  auto& b = Add<FunctionText>("B");
  a.Flag = 2;
  b.Flag = 7;
  Draw(1);
  EXPECT_TRUE(text().optRegister());
  Draw(2);
  EXPECT_FALSE(text().optRegister());
  EXPECT_FALSE(text().optTable());
  Update(2);
  EXPECT_EQ(b.Flag, 7);
  text().OptionChosen(text().destination, 1);
  Update(2);
  EXPECT_EQ(b.Flag, 1);
}

TEST_F(TextDialogTest, JumpChoiceCommitsTheLine) {
  Add<FunctionText>("B");
  Add<FunctionText>("a");
  Draw(1);
  capture::CaptureDialog& f = text();
  EXPECT_EQ(f.cmbJump.items, (std::vector<std::string>{"a", "B"}));
  window.onUpdateBookmarked = [&] { Update(1); };
  f.JumpPicked(f.cmbJump, f.cmbJump.items[0]);
  EXPECT_EQ(window.updates, 1);
  EXPECT_EQ(static_cast<FunctionText&>(*Line(1).Fnc).JumpTo, "a");
}

TEST_F(TextDialogTest, TypedAndPastedText) {
  EXPECT_EQ(FitNumericEdit("", "12", 2), "12");
  EXPECT_EQ(FitNumericEdit("1", "", 2), "");
  EXPECT_EQ(FitNumericEdit("12", "123", 2), "12");
  EXPECT_EQ(FitNumericEdit("", "a1", 2), "");
  EXPECT_EQ(FitNumericEdit("5", "-15", 2), "5");
  EXPECT_EQ(FitEdit("", "Name\r\nmore", 32), "Name");
  EXPECT_EQ(FitEdit("", std::string(40, 'x'), 32), std::string(32, 'x'));
  EXPECT_EQ(FitEdit("", "caf\xE9", 32), "caf\xE9");
  // A control character is dropped (the rest of the paste is kept).
  EXPECT_EQ(FitEdit("", "a\tb", 32), "ab");
}

TEST_F(TextDialogTest, CloseStoresThePlaceAndHides) {
  Add<FunctionText>("A");
  Draw(1);
  views[kText]->top = 1500;
  views[kText]->left = 300;
  text().OnClose(ctx, Line(1));
  EXPECT_FALSE(views[kText]->visible);
  EXPECT_EQ(state.nDialogTop, 1500);
  EXPECT_EQ(state.nDialogLeft, 300);
  EXPECT_TRUE(dialogs.DialogOpen(kText));
}

TEST_F(TextDialogTest, NothingWhileARunIsInProgress) {
  auto& t = Add<FunctionText>("A");
  run().Run = true;
  Draw(1);
  EXPECT_FALSE(views[kText]->loaded);
  run().Run = false;
  Draw(1);
  text().txtLabel.text = "changed";
  run().Run = true;
  Update(1);
  EXPECT_EQ(t.label, "");
}

class NumberDialogTest : public DialogHarness, public ::testing::Test {};

TEST_F(NumberDialogTest, PreviewShowsTheDialog) {
  auto& n = Add<FunctionNumber>("N");
  n.label = "QTY";
  n.Col = 2;
  Draw(1);
  EXPECT_TRUE(dialogs.DialogOpen(kNumber));
  views[kNumber]->visible = false;
  number().BoxEdited(number().txtCol, "");
  EXPECT_TRUE(views[kNumber]->visible);
  const std::string before = display.text;
  number().BoxEdited(number().txtCol, "3");
  EXPECT_NE(display.text, before);
  EXPECT_EQ(DisplayRows(display.text, 4, 16)[0], "  QTY           ");
  number().OnTerminalDisplay(ctx, false);
  EXPECT_FALSE(views[kNumber]->visible);
}

class ClockDialogTest : public DialogHarness, public ::testing::Test {};

TEST_F(ClockDialogTest, DateLineWithARegisterPutsTheNumberDialogAway) {
  auto& n = Add<FunctionNumber>("N");
  n.label = "QTY";
  auto& d = Add<FunctionDate>("D");
  d.Flag = 2;
  d.Register = 3;
  Draw(1);
  ASSERT_TRUE(views[kNumber]->visible);
  const std::string screen = display.text;
  program().bModified = false;
  Draw(2);
  capture::CaptureDialog& f = date();
  EXPECT_TRUE(dialogs.DialogOpen(kDate));
  EXPECT_EQ(f.cmbRegister.index, 2);
  EXPECT_TRUE(f.optRegister());
  EXPECT_FALSE(f.cmbTable.enabled);
  EXPECT_FALSE(f.cmbField.enabled);
  EXPECT_FALSE(program().bModified);
  // The number dialog: loaded, hidden, empty; the display hidden, text kept.
  EXPECT_TRUE(dialogs.DialogOpen(kNumber));
  EXPECT_TRUE(views[kNumber]->loaded);
  EXPECT_FALSE(views[kNumber]->visible);
  EXPECT_EQ(number().txtCol.text, "");
  EXPECT_TRUE(number().cmbField.items.empty());
  EXPECT_FALSE(number().optTable());
  EXPECT_EQ(number().cmbTable.items.size(), 2u);
  EXPECT_TRUE(state.bHideNumberDialog);
  EXPECT_FALSE(display.visible);
  EXPECT_EQ(display.text, screen);
  // The number line is no longer read from the emptied dialog.
  Update(1);
  EXPECT_EQ(n.label, "QTY");
}

TEST_F(ClockDialogTest, ShowingLinesMarksNothingTheUsersClickDoes) {
  Add<FunctionTime>("T1");
  auto& t2 = Add<FunctionTime>("T2");
  t2.Flag = 2;
  Add<FunctionDate>("D1");
  auto& d2 = Add<FunctionDate>("D2");
  d2.Flag = 2;
  for (int i = 1; i <= 4; ++i) Draw(i);
  EXPECT_FALSE(program().bModified);
  Draw(1);
  // Entering the options: CaptureWidgetsTest.MarkingTable.
  time().OptionChosen(time().destination, 2);
  EXPECT_TRUE(program().bModified);
}

TEST_F(ClockDialogTest, PutAwayLoadsANumberDialogNeverShown) {
  display.visible = true;
  display.text = "kept";
  capture::PutNumberDialogAway(ctx, dialogs);
  EXPECT_TRUE(views[kNumber]->loaded);
  EXPECT_FALSE(views[kNumber]->visible);
  EXPECT_EQ(views[kNumber]->shows, 0) << "put away without being shown";
  EXPECT_TRUE(dialogs.DialogOpen(kNumber));
  EXPECT_TRUE(state.bHideNumberDialog);
  EXPECT_FALSE(display.visible);
  EXPECT_EQ(display.text, "kept");
}

TEST_F(ClockDialogTest, FieldsAndRoundTrip) {
  auto& d = Add<FunctionDate>("D");
  d.Table = 2;
  d.Field = 3;
  Draw(1);
  EXPECT_EQ(date().cmbField.items.size(), 3u);
  EXPECT_EQ(date().cmbField.index, 2);
  Update(1);
  EXPECT_EQ(d.Table, 2);
  EXPECT_EQ(d.Field, 3);
  EXPECT_EQ(d.Flag, 1);
  EXPECT_EQ(d.Register, 1);
  program().Registers.clear();
  Draw(1);
  Update(1);
  EXPECT_EQ(d.Register, 1);
}

}  // namespace
}  // namespace kelvrin::capture_test
