/*
 * Tests the message, beep and menu dialogs through DialogFixture: each test appends a line with
 * AddLine, sets its members, draws it so the dialog fills its controls and the terminal preview,
 * then drives the dialog's handlers as a user would and leaves the line so OnUpdate reads the
 * controls back. The checks cover the preview rows, which controls are enabled, which members
 * survive a read back, and whether program().bModified is set. The last test runs each user act
 * between a draw and a leave that must not mark the program.
 */
#include <gtest/gtest.h>

#include "instructions/display/function_beep.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_message.h"
#include "simulator/terminal_display.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/dialogs/display/beep_dialog.h"
#include "ui/dialogs/display/menu_dialog.h"
#include "ui/dialogs/display/message_dialog.h"

namespace kelvrin::testing {
namespace {

// ---- Message ----

struct MessageTest : ::testing::Test, DialogFixture<MessageDialog> {};

// With Flag2 of 1 the second item names table 1's third field, Price in the Goods table of
// AddTablesAndRegisters; with Flag3 of 2 the third names register 2, Count.
TEST_F(MessageTest, PreviewIsTheFramedMessageWithNames) {
  BaseFunction& line = AddLine(h.program(), kMessage, "M1");
  auto& m = Fnc<FunctionMessage>(line);
  m.Label1 = "Hello";
  m.Flag2 = 1;
  m.Table2 = 1;
  m.Field2 = 3;
  m.Flag3 = 2;
  m.Register3 = 2;
  Draw(line);
  const auto rows = Rows();
  EXPECT_EQ(rows[0].substr(0, 5), "Hello");
  // (The 16-column display puts a blank before a 17th character.)
  EXPECT_NE(rows[1].find("Price"), std::string::npos);
  EXPECT_NE(rows[2].find("Count"), std::string::npos);
  EXPECT_TRUE(h.display.visible);
  EXPECT_FALSE(h.program().bModified);
}

// Only two rows are taken from the display, so a second label can appear only in rows[1]; its
// absence shows the second item is not drawn.
TEST_F(MessageTest, TwoRowModelShowsOnlyTheFirstRow) {
  h.window.models[0].Rows = 2;
  BaseFunction& line = AddLine(h.program(), kMessage, "M1");
  auto& m = Fnc<FunctionMessage>(line);
  m.Label1 = "one";
  m.Label2 = "two";
  Draw(line);
  const auto rows = DisplayRows(h.display.text, 2, 16);
  EXPECT_EQ(rows[0].substr(0, 3), "one");
  EXPECT_EQ(rows[1].find("two"), std::string::npos);
}

TEST_F(MessageTest, SwitchingKindKeepsTheOtherKindsMembers) {
  BaseFunction& line = AddLine(h.program(), kMessage, "M1");
  auto& m = Fnc<FunctionMessage>(line);
  m.Flag1 = 2;
  m.Register1 = 3;
  Draw(line);
  // Choosing kind 0 for the first item changes Flag1 on read back, but Register1 keeps the 3 set
  // before drawing.
  dialog->OptionChosen(dialog->item[0].kind, 0);
  EXPECT_TRUE(h.program().bModified);
  Leave(line);
  EXPECT_EQ(m.Flag1, 0);
  EXPECT_EQ(m.Register1, 3);
}

// ---- Beep ----

struct BeepTest : ::testing::Test, DialogFixture<BeepDialog> {};

// Each case gives the three stored codes and the list index each should show; the last case holds
// codes with no entry, which show -1 and read back unchanged. Each line gets a label from the line
// count so no two lines share a name.
TEST_F(BeepTest, CodesAreChosenByTheirOwnListAndUnknownOnesSurvive) {
  struct Case {
    uint8_t intensity, note, period;
    int i, n, p;
  } cases[] = {{51, 52, 49, 1, 0, 0}, {64, 64, 64, 2, 3, 4}, {144, 112, 56, 3, 15, 3}, {65, 53, 0, -1, -1, -1}};
  for (const auto& c : cases) {
    BaseFunction& line = AddLine(h.program(), kBeep, "B" + std::to_string(h.program().LineCount()));
    auto& b = Fnc<FunctionBeep>(line);
    b.Intensity = c.intensity;
    b.Note = c.note;
    b.Period = c.period;
    h.display.visible = true;
    Draw(line);
    // The beep dialog hides a display that was visible before drawing.
    EXPECT_FALSE(h.display.visible);
    EXPECT_EQ(dialog->cmbIntensity.index, c.i);
    EXPECT_EQ(dialog->cmbNote.index, c.n);
    EXPECT_EQ(dialog->cmbPeriod.index, c.p);
    EXPECT_EQ(dialog->cmbNote.items.size(), 16u);
    Leave(line);
    EXPECT_EQ(b.Intensity, c.intensity);
    EXPECT_EQ(b.Note, c.note);
    EXPECT_EQ(b.Period, c.period);
  }
  EXPECT_FALSE(h.program().bModified);
}

TEST_F(BeepTest, ChoosingAnEntryStoresItsCodeAndMarks) {
  BaseFunction& line = AddLine(h.program(), kBeep, "B1");
  Fnc<FunctionBeep>(line).Intensity = 65;
  Draw(line);
  // Index 3 of the intensity list is the entry whose code is 144, as the third case shows; it
  // replaces the unknown 65.
  dialog->CodedChosen(dialog->cmbIntensity, 3);
  EXPECT_TRUE(h.program().bModified);
  Leave(line);
  EXPECT_EQ(Fnc<FunctionBeep>(line).Intensity, 144);
}

// ---- Menu ----

struct MenuTest : ::testing::Test, DialogFixture<MenuDialog> {};

TEST_F(MenuTest, NewMenuPreviewsTheTwoOfferedKeys) {
  BaseFunction& line = AddLine(h.program(), kMenu, "MENU");
  Draw(line);
  // A new menu offers only keys 1 and 2, so only their tabs appear, with empty labels.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1-              ", "2-              ",
                                               "                ", "                "}));
  EXPECT_TRUE(dialog->txtKey[1].enabled);
  EXPECT_FALSE(dialog->txtKey[2].enabled);
  EXPECT_FALSE(dialog->cmbJump[3].enabled);
  // The jump list holds the only line's own label.
  EXPECT_EQ(dialog->cmbJump[0].items, (std::vector<std::string>{"MENU"}));
}

TEST_F(MenuTest, UntickingWithdrawsAChoiceButKeepsItsValues) {
  BaseFunction& line = AddLine(h.program(), kMenu, "MENU");
  auto& m = Fnc<FunctionMenu>(line);
  m.Label2 = "Second";
  Draw(line);
  // Unticking the second key disables its label box and blanks row 1 of the preview.
  dialog->CheckClicked(dialog->chkKey[1], false);
  EXPECT_FALSE(dialog->txtLabel[1].enabled);
  EXPECT_EQ(Rows()[1], std::string(16, ' '));
  Leave(line);
  // Key2 is cleared on read back while Label2 keeps its text.
  EXPECT_FALSE(m.Key2);
  EXPECT_EQ(m.Label2, "Second");
  EXPECT_EQ(h.window.jumpRedraws, 1);
}

// A key is shown as the line holds it (a file's keys are put in capitals
// as the program is loaded); once the user changes the window, every key it
// shows is in capitals and the line takes them, texts and jumps trimmed;
// choice 5 is shown in the preview only, and kept.
TEST_F(MenuTest, KeysAreUpperCasedTextsTrimmedAndChoiceFiveUntouched) {
  BaseFunction& line = AddLine(h.program(), kMenu, "MENU");
  AddLine(h.program(), kClear, "END");
  auto& m = Fnc<FunctionMenu>(line);
  m.KeyPressed1 = "ab";
  m.Key5 = true;
  m.Label5 = "five";
  m.JumpTo5 = "END";
  Draw(line);
  EXPECT_EQ(dialog->txtKey[0].text, "ab");
  // Editing the second key box puts every shown key in capitals, the first key's "ab" included.
  dialog->TextEdited(dialog->txtKey[1], "z");
  EXPECT_EQ(dialog->txtKey[0].text, "AB");
  EXPECT_EQ(dialog->txtKey[1].text, "Z");
  dialog->TextEdited(dialog->txtLabel[1], "  Go  ");
  dialog->JumpEdited(dialog->cmbJump[1], " END ");
  // The preview keeps the label's leading spaces; only the read back trims them.
  EXPECT_EQ(Rows()[1], "Z-  Go          ");
  // The fifth choice has no tab; offered, it is previewed as the line holds
  // it, as the run and the terminal show it.
  EXPECT_EQ(Rows()[3], "5-five          ");
  Leave(line);
  EXPECT_EQ(m.KeyPressed1, "AB");
  EXPECT_EQ(m.KeyPressed2, "Z");
  EXPECT_EQ(m.Label2, "Go");
  EXPECT_EQ(m.JumpTo2, "END");
  EXPECT_TRUE(m.Key5);
  EXPECT_EQ(m.Label5, "five");
  EXPECT_EQ(m.JumpTo5, "END");
}

// A key box may be left empty or holding one character from '!' to 'Z'; a space, '{' and '~' fall
// outside that range.
TEST_F(MenuTest, KeyBoxMayBeLeftOnlyFromBangToZOrEmpty) {
  BaseFunction& line = AddLine(h.program(), kMenu, "MENU");
  Draw(line);
  struct Case {
    const char* key;
    bool leaves;
  } cases[] = {{" ", false}, {"{", false}, {"~", false}, {"!", true}, {"Z", true}, {"", true}};
  for (const auto& c : cases) {
    dialog->txtKey[0].text = c.key;
    EXPECT_EQ(dialog->KeyMayLeave(0), c.leaves) << c.key;
  }
}

TEST_F(MenuTest, APickedJumpCommitsTheWholeWindowAtOnce) {
  BaseFunction& line = AddLine(h.program(), kMenu, "MENU");
  AddLine(h.program(), kClear, "TARGET");
  Draw(line);
  dialog->TextEdited(dialog->txtLabel[0], "Pay");
  // Picking a jump commits the whole window at once, so the label typed just before is stored too,
  // with one commit.
  dialog->JumpPicked(dialog->cmbJump[0], "TARGET");
  auto& m = Fnc<FunctionMenu>(line);
  EXPECT_EQ(m.JumpTo1, "TARGET");
  EXPECT_EQ(m.Label1, "Pay");
  EXPECT_EQ(h.window.commits, 1);
  EXPECT_TRUE(h.program().bModified);
}

TEST_F(MenuTest, OverlappingChoicesShowTheLaterTab) {
  BaseFunction& line = AddLine(h.program(), kMenu, "MENU");
  auto& m = Fnc<FunctionMenu>(line);
  // Row2 of 1 puts choice 2 on the same row as choice 1; the later "2-" tab overwrites "1-" while
  // choice 1's label stays.
  m.Row2 = 1;
  m.Label1 = "AAAA";
  Draw(line);
  EXPECT_EQ(Rows()[0], "2-AAAA          ");
}

}  // namespace
}  // namespace kelvrin::testing

namespace kelvrin::testing {
namespace {

// Each act of the user marks the program; filling and reading back never do.
TEST_F(MenuTest, EveryUserActMarksAndDrawOrReadBackNever) {
  BaseFunction& line = AddLine(h.program(), kMenu, "MENU");
  const std::vector<std::pair<const char*, std::function<void()>>> acts = {
      {"key typed", [&] { dialog->Mark(); }},
      {"box edited", [&] { dialog->BoxEdited(dialog->txtCol[0], "3"); }},
      {"spin", [&] { dialog->BoxSpin(dialog->txtRow[0], 1); }},
      {"text edited", [&] { dialog->TextEdited(dialog->txtLabel[0], "x"); }},
      {"check", [&] { dialog->CheckClicked(dialog->chkKey[2], true); }},
      {"jump typed", [&] { dialog->JumpEdited(dialog->cmbJump[0], "MENU"); }},
      {"jump picked", [&] { dialog->JumpPicked(dialog->cmbJump[1], "MENU"); }},
  };
  // Each pass first draws and leaves with no act, checking those alone never mark, then draws
  // again, runs the act and expects a mark before resetting it.
  for (const auto& [name, act] : acts) {
    Draw(line);
    Leave(line);
    EXPECT_FALSE(h.program().bModified) << name;
    Draw(line);
    act();
    EXPECT_TRUE(h.program().bModified) << name;
    h.program().bModified = false;
    Leave(line);
  }
  // Leaving a box repairs it without marking.
  Draw(line);
  // A column of 0 is raised to 1 on leaving the box, with no mark.
  dialog->txtCol[0].text = "0";
  dialog->BoxLeft(dialog->txtCol[0]);
  EXPECT_EQ(dialog->txtCol[0].text, "1");
  EXPECT_FALSE(h.program().bModified);
}

}  // namespace
}  // namespace kelvrin::testing
