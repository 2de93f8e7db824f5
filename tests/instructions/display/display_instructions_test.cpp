/*
 * Tests the display instructions remark, message, beep, clear and menu along four paths: the
 * command text built by OnCommand, the source block written by OnSave and read back by OnLoad, the
 * printed listing from OnPrint, and a simulated OnStep. Local helpers wrap each path. Frame builds
 * one escape-delimited frame. Saved and Loaded round-trip a LineBuffer. Listing prints into a
 * FakePrinter. AddTable and NumField build tables for items to read. Step tests run against a
 * Harness whose fakes record the display text, beeps, messages, captions and the step the run is
 * on.
 */
#include <gtest/gtest.h>

#include "instructions/display/display_items.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_clear.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_message.h"
#include "instructions/display/function_remark.h"
#include "model/ansi.h"
#include "model/micro_constants.h"
#include "model/printer_lines.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "simulator/table_store.h"
#include "simulator/terminal_display.h"
#include "support/fake_printer.h"
#include "support/fakes.h"

namespace kelvrin::testing {
namespace {

// A single escape character, which opens and closes every frame.
const std::string E(1, '\x1b');

std::string Pad30(std::string s) {
  // resize both pads and truncates, so the listing's 30-column label slot always has a fixed
  // width.
  s.resize(30, ' ');
  return s;
}

// Frame("013") gives ESC, '2', "013", '|', ESC; the tests compare compiled text against
// concatenations of these.
std::string Frame(const std::string& body) { return E + "2" + body + "|" + E; }

std::vector<std::string> Saved(const Instruction& i) {
  LineBuffer b;
  i.OnSave(b);
  // The saved lines include the BEGIN line first and END last.
  return b.Lines();
}

template <typename T>
std::unique_ptr<T> Loaded(std::vector<std::string> lines) {
  auto t = std::make_unique<T>();
  LineBuffer b(std::move(lines));
  // OnLoad reads key lines through END, so callers pass the saved block without its BEGIN line.
  t->OnLoad(b);
  return t;
}

std::vector<std::string> Listing(Harness& h, const Instruction& i) {
  FakePrinter dev;
  PrinterLines lines(dev);
  // A page of 1000 lines keeps page breaks out of the captured listing.
  lines.nPageLines = 1000;
  h.ctx.printer = &lines;
  int16_t n = 1;
  i.OnPrint(h.ctx, n);
  // lines and dev are destroyed when this returns, so the context must not keep pointing at them.
  h.ctx.printer = nullptr;
  return dev.Lines();
}

void AddTable(Program& p, const char* name, std::vector<Field> fields, int32_t max = 5) {
  Table t;
  t.Name = name;
  t.MaxRecords = max;
  t.Fields = std::move(fields);
  // Tables are appended, so a table's number is its 1-based position in p.Tables.
  p.Tables.push_back(std::move(t));
}

Field NumField(const char* name, int16_t size, char align = '1', uint8_t to = 57) {
  Field f;
  f.Name = name; f.Size = size; f.Alignment = static_cast<uint8_t>(align);
  // By default the allowed characters run from 32 up to 57, blank to the digit 9; callers widen
  // this with the to argument.
  f.Fill = ' '; f.CharacterFrom = 32; f.CharacterTo = to;
  return f;
}

// ---------------------------------------------------------------- remark

TEST(Remark, NewRemarkCommandText) {
  Harness h;
  FunctionRemark r;
  std::string expected;
  for (int n = 1; n <= 4; ++n)
    expected += E + "23" + char(32) + char(31 + n) + "|" + E + E + "2F00" + char(32) + "|" + E;
  EXPECT_EQ(r.OnCommand(h.ctx, 1), expected);
  EXPECT_EQ(CountMicroFrames(expected), 8);
}

TEST(Remark, RegisterAndFieldLoads) {
  Harness h;
  h.program().Registers.resize(3);
  std::vector<Field> fields(12, NumField("F", 4));
  AddTable(h.program(), "ART", fields);
  FunctionRemark r;
  r.Flag2 = 2; r.Register2 = 3;
  r.Flag4 = 1; r.Table4 = 1; r.Field4 = 12;
  std::string text = r.OnCommand(h.ctx, 1);
  // Two loaded items bring the count from the 8 frames of a plain remark to 10.
  EXPECT_EQ(CountMicroFrames(text), 10);
  EXPECT_NE(text.find(Frame("013") + Frame("F10")), std::string::npos);
  EXPECT_NE(text.find(Frame("03ART     0111000000000000") + Frame("F10")), std::string::npos);
  r.Register2 = 4;  // no such register
  // Only three registers exist, so register 4 makes OnCommand throw.
  EXPECT_THROW(r.OnCommand(h.ctx, 1), std::runtime_error);
}

TEST(Remark, SourceBlockRoundTrip) {
  FunctionRemark r;
  r.Label2 = "  kept blanks ";
  r.Flag3 = 2;
  auto lines = Saved(r);
  // BEGIN, 28 key lines and END make 30.
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "   BEGIN Remark");
  EXPECT_EQ(lines[1], "      Col1                     = 1");
  EXPECT_EQ(lines[6], "      Row2                     = 2");
  EXPECT_EQ(lines[11], "      Flag3                    = 2");
  // The label's leading and trailing blanks are written unchanged.
  EXPECT_EQ(lines[14], "      Label2                   =   kept blanks ");
  EXPECT_EQ(lines[28], "      Register4                = 1");
  EXPECT_EQ(lines[29], "   END");
  auto back = Loaded<FunctionRemark>({lines.begin() + 1, lines.end()});
  // Reloading the saved block and saving again gives exactly the same lines.
  EXPECT_EQ(Saved(*back), lines);
  EXPECT_THROW(Loaded<FunctionRemark>({"      Col1                     = x", "   END"}), ConversionError);
}

TEST(Remark, ListingOfANewRemark) {
  Harness h;
  auto lines = Listing(h, FunctionRemark());
  // Each of the four items lists four lines (heading, column, row and kind of value), and a
  // closing blank line makes 17; lines[6] is item 2's row.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "          Text 1");
  EXPECT_EQ(lines[1], std::string(20, ' ') + Pad30("Column:") + "1");
  EXPECT_EQ(lines[6], std::string(20, ' ') + Pad30("Row:") + "2");
  EXPECT_EQ(lines[3], std::string(20, ' ') + Pad30("Constant"));
  EXPECT_EQ(lines[16], "");
}

TEST(Remark, NumberRewriting) {
  struct Case {
    const char* in;
    char sep;
    const char* out;
  } cases[] = {
      {"00", '.', "00"},       {"0012", '.', "0012"},     {"+5", '.', "+5"},     {"-0", '.', "-0"},
      {"12.", '.', "12."},     {"1E3", '.', "1E3"},       {"  42  ", '.', "  42"}, {"1.5", '.', "1,50"},
      {"12.345", '.', "12,34"}, {"-12.345", '.', "-12,34"}, {"-0.5", '.', "-0,50"}, {"0.5", '.', "0,50"},
      {"0.05", '.', "0,05"},   {"7.001", '.', "7"},       {"12.50", '.', "12.50"}, {"12.0", '.', "12.0"},
      {"12.5", ',', "12.5"},   {"12,5", ',', "12,5"},     {"12", ',', "12"},     {"", '.', ""},
      {"abc", '.', "abc"},
  };
  // With '.' as separator, "12.345" becomes "12,34", so the third decimal is dropped rather than
  // rounded. "7.001" becomes "7", and texts that are not plain decimals come back as they were.
  // With ',' nothing changes.
  for (const auto& c : cases) EXPECT_EQ(RewriteNumber(c.in, c.sep), c.out) << c.in << " " << c.sep;
  // A 26-character input comes back as 21 characters: 20 blanks and the 7.
  EXPECT_EQ(RewriteNumber(std::string(25, ' ') + "7", '.'), std::string(20, ' ') + "7");
}

TEST(Remark, StepWritesItemsInOrderAndAdvances) {
  Harness h;
  Program& p = h.program();
  p.Registers = {Register{"S", Value("00")}, Register{"R", Value(12.5)}};
  AddTable(p, "T", {NumField("N", 6, '0'), NumField("D", 6, '1', 'z')});
  ResetTableCells(h.ctx, 1);
  SetTableCell(h.ctx, "12.5", 1, 1, 0);
  SetTableCell(h.ctx, "12.5", 1, 2, 0);
  p.AppendLine(std::make_unique<BaseFunction>("A", nullptr));
  p.AppendLine(std::make_unique<BaseFunction>("B", nullptr));
  h.run().Run = true;
  h.run().step = 1;
  RPrint(h.ctx, h.window.xTerminalConfiguration(), 1, 1, "", true);
  FunctionRemark r;
  r.Label1 = "overwritten";
  // Item 2 sits on row 1, so it is written after item 1 and its "12,50" covers the first five
  // characters of "overwritten".
  r.Flag2 = 2; r.Register2 = 2; r.Row2 = 1;  // over item 1
  r.Flag3 = 1; r.Table3 = 1; r.Field3 = 1;
  r.Flag4 = 1; r.Table4 = 1; r.Field4 = 2;
  r.OnStep(h.ctx);
  auto rows = DisplayRows(h.display.text, 4, 16);
  EXPECT_EQ(rows[0], "12,50ritten     ");
  EXPECT_EQ(rows[2], "  12,50         ");
  // Field D's character range runs up to 'z', and its 12.5 is shown unrewritten, while field N's
  // becomes 12,50.
  EXPECT_EQ(rows[3], "12.5            ");
  EXPECT_EQ(h.run().step, 2);
  EXPECT_EQ(h.ui.events, 1);
  EXPECT_EQ(h.window.bookmarks.back(), 2);
  // With "," the register's text is not a number and shows as it is.
  h.ui.decimal = ',';
  FunctionRemark reg;
  reg.Flag1 = 2; reg.Register1 = 2; reg.Col1 = 7;
  reg.OnStep(h.ctx);
  // "12,5" lands at columns 7 to 10, over "itte", giving "12,50r12,5n".
  EXPECT_EQ(DisplayRows(h.display.text, 4, 16)[0], "12,50r12,5n     ");
}

TEST(Remark, ItemsThatShowNothingStillShowTheDisplayWhenNothingElseDid) {
  struct Case {
    const char* label1;
    int16_t col1;
    const char* screen;
  } cases[] = {
      {"", 1, ""},          // every item empty
      {"AB", 20, ""},       // the first item stands beyond the model's columns
      {"AB", 1, ""},        // the display does not hold the screen layout
  };
  for (const Case& c : cases) {
    Harness h;
    h.program().AppendLine(std::make_unique<BaseFunction>("A", nullptr));
    h.run().Run = true;
    h.run().step = 1;
    h.display.text = c.screen;
    FunctionRemark r;
    r.Label1 = c.label1;
    r.Col1 = c.col1;
    r.OnStep(h.ctx);
    // Whatever the case, the step leaves the display loaded and visible and its text unchanged.
    EXPECT_TRUE(h.display.loaded && h.display.visible) << c.label1 << " " << c.col1 << " " << c.screen;
    EXPECT_EQ(h.display.text, c.screen);
  }
}

// A table above the stored positions is reported in a message box while the
// step runs: the items before it are on the screen, shown, by then.
TEST(Remark, ItemsBeforeAMessageBoxAreShownFirst) {
  // Records how many times the display had been shown when the message box opened.
  struct WatchingUi : FakeUi {
    MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                         const std::string& title, std::optional<MsgResult> defaultButton) override {
      shownAtBox = display->shown;
      return FakeUi::MessageBox(text, icon, buttons, title, defaultButton);
    }
    FakeDisplay* display = nullptr;
    int shownAtBox = -1;
  };
  FakeWindow window;
  WatchingUi ui;
  FakeDisplay display;
  ui.display = &display;
  SharedState state;
  FakeSimulatorWindows sim;
  // The context is built by hand so that it carries WatchingUi instead of the harness's own ui.
  RunContext ctx{{window, ui, state, &display}, window.run, &sim};
  Program& p = window.program;
  for (int t = 1; t <= 16; ++t) AddTable(p, "T", {NumField("N", 6)});
  p.AppendLine(std::make_unique<BaseFunction>("A", nullptr));
  window.run.Run = true;
  window.run.step = 1;
  RPrint(ctx, window.xTerminalConfiguration(), 1, 1, "", true);
  const int before = display.shown;
  FunctionRemark r;
  r.Label1 = "AB";
  // Item 2 reads table 16, which brings up the one message box.
  r.Flag2 = 1; r.Table2 = 16; r.Field2 = 1;
  r.OnStep(ctx);
  ASSERT_EQ(ui.messages.size(), 1u);
  // Exactly one more show happened before the box: item 1's "AB" was already visible.
  EXPECT_EQ(ui.shownAtBox, before + 1);
  EXPECT_EQ(DisplayRows(display.text, 4, 16)[0], "AB              ");
}

// ---------------------------------------------------------------- message

TEST(Message, CommandTextIsEmpty) {
  Harness h;
  // A message compiles to no command text.
  EXPECT_EQ(FunctionMessage().OnCommand(h.ctx, 1), "");
}

TEST(Message, SourceBlockAndListing) {
  FunctionMessage m;
  m.Label1 = "Hi";
  auto lines = Saved(m);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[1], "      Flag1                    = 0");
  EXPECT_EQ(lines[4], "      Label1                   = Hi");
  EXPECT_EQ(lines[15], "      Register3                = 1");
  auto back = Loaded<FunctionMessage>({lines.begin() + 1, lines.end()});
  EXPECT_EQ(Saved(*back), lines);
  Harness h;
  auto listing = Listing(h, FunctionMessage());
  ASSERT_EQ(listing.size(), 7u);
  EXPECT_EQ(listing[0], "          Line 1");
}

TEST(Message, StepShowsStoredValueAndRestoresTheDisplay) {
  Harness h;
  Program& p = h.program();
  p.Registers = {Register{"S", Value("00")}, Register{"R", Value(12.5)}};
  AddTable(p, "T", {NumField("N", 6, '0')});
  ResetTableCells(h.ctx, 1);
  SetTableCell(h.ctx, "42", 1, 1, 0);
  p.AppendLine(std::make_unique<BaseFunction>("A", nullptr));
  h.run().Run = true;
  h.run().step = 1;
  auto& term = h.window.xTerminalConfiguration();
  RPrint(h.ctx, term, 1, 1, "", true);
  RPrint(h.ctx, term, 2, 2, "before", false);
  const std::string before = h.display.text;
  FunctionMessage m;
  // Flag 1 reads table 1, field 1, which holds "42".
  m.Flag1 = 1;
  m.Flag2 = 2; m.Register2 = 2;
  m.Flag3 = 2; m.Register3 = 9;  // cannot be fetched: empty
  h.sim.inputs = {"x"};
  m.OnStep(h.ctx);
  ASSERT_EQ(h.sim.displays.size(), 1u);
  // The message's own display is read as 4 rows of 14 columns, not the terminal's 16.
  auto shown = DisplayRows(h.sim.displays[0], 4, 14);
  EXPECT_EQ(shown[0], "42            ");
  EXPECT_EQ(shown[1], " 12.5         ");  // the display's rule moved it on by one
  // The terminal display is put back exactly as it was before the box.
  EXPECT_EQ(h.display.text, before);
  EXPECT_EQ(h.run().step, 2);
  EXPECT_FALSE(h.run().Run);  // the tail ended the run past the last line
}

TEST(Message, EndButtonEndsTheRunAndStepModeShowsTheStepWindowOnce) {
  Harness h;
  Program& p = h.program();
  p.AppendLine(std::make_unique<BaseFunction>("A", nullptr));
  p.AppendLine(std::make_unique<BaseFunction>("B", nullptr));
  h.run().Run = true;
  h.run().step = 1;
  h.state.bStepMode = true;
  RPrint(h.ctx, h.window.xTerminalConfiguration(), 1, 1, "", true);
  const std::string before = h.display.text;
  h.sim.inputs = {"<EndButton>"};
  FunctionMessage().OnStep(h.ctx);
  EXPECT_FALSE(h.run().Run);
  EXPECT_TRUE(h.window.enabled);
  EXPECT_EQ(h.display.text, before);
  // Two lines: the box moves step past the last line to 3, and the step's own advance makes it 4.
  EXPECT_EQ(h.run().step, 4);  // past the last line by the box, then + 1
  EXPECT_EQ(h.sim.stepWindowShown, 1);
}

// ---------------------------------------------------------------- beep

TEST(Beep, DefaultsSaveCompileAndList) {
  FunctionBeep b;
  EXPECT_EQ(Saved(b), (std::vector<std::string>{"   BEGIN Beep", "      Intensity                = 51",
                                                "      Note                     = 52",
                                                "      Period                   = 49", "   END"}));
  Harness h;
  // The Intensity byte follows G; setting it to 144 below puts char(144) in that spot.
  EXPECT_EQ(b.OnCommand(h.ctx, 1), E + "2G341|" + E);
  b.Intensity = 144;
  EXPECT_EQ(b.OnCommand(h.ctx, 1), E + "2G" + char(144) + "41|" + E);
  auto lines = Listing(h, b);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(20, ' ') + Pad30("Volume") + "High");
  EXPECT_EQ(lines[3], "");
}

TEST(Beep, BadValuesLeaveTheSetting) {
  auto b = Loaded<FunctionBeep>({"      Note                     = 53", "      Intensity                = 300",
                                 "      Period                   = abc", "   END"});
  EXPECT_EQ(b->Note, 53);
  // Out-of-range and unreadable values leave the defaults: '3' is 51 and '1' is 49.
  EXPECT_EQ(b->Intensity, '3');
  EXPECT_EQ(b->Period, '1');
  Harness h;
  EXPECT_EQ(Listing(h, *b).size(), 3u);  // no note line
}

TEST(Beep, StepBeepsAndAdvances) {
  Harness h;
  h.program().AppendLine(std::make_unique<BaseFunction>("A", nullptr));
  h.program().AppendLine(std::make_unique<BaseFunction>("B", nullptr));
  h.run().Run = true;
  h.run().step = 1;
  FunctionBeep().OnStep(h.ctx);
  EXPECT_EQ(h.ui.beeps, 1);
  EXPECT_EQ(h.run().step, 2);
  // A beep asks for nothing.
  EXPECT_TRUE(h.sim.captions.empty());
}

// ---------------------------------------------------------------- clear

TEST(Clear, CommandTextFollowsTheModel) {
  Harness h;
  h.window.models[0].Rows = 2;
  h.window.models[0].Columns = 20;
  std::string blanks(20, ' ');
  // For a 2-row, 20-column model, each row gets a locate frame and an F00 frame with 20 blanks, so
  // 4 frames in all.
  EXPECT_EQ(FunctionClear().OnCommand(h.ctx, 1),
            Frame(std::string("3") + char(32) + char(32)) + Frame("F00" + std::string(1, char(52)) + blanks) +
                Frame(std::string("3") + char(32) + char(33)) + Frame("F00" + std::string(1, char(52)) + blanks));
  h.window.SetModelChoice("Quadrel 874");
  // At two frames per row, another model's 32 frames follow its own row count.
  EXPECT_EQ(CountMicroFrames(FunctionClear().OnCommand(h.ctx, 1)), 32);
}

TEST(Clear, BlockIgnoresExtraLinesAndListsOneEmptyLine) {
  auto c = Loaded<FunctionClear>({"      Junk = 1", "   END"});
  // Unknown keys are dropped on load, and a clear saves only its BEGIN and END lines.
  EXPECT_EQ(Saved(*c), (std::vector<std::string>{"   BEGIN Clear", "   END"}));
  Harness h;
  EXPECT_EQ(Listing(h, *c), std::vector<std::string>{""});
}

TEST(Clear, StepClearsTheDisplay) {
  Harness h;
  h.program().AppendLine(std::make_unique<BaseFunction>("A", nullptr));
  h.run().Run = true;
  h.run().step = 1;
  h.display.text = "anything";
  FunctionClear().OnStep(h.ctx);
  // The step leaves the 4 by 16 display blank.
  EXPECT_EQ(h.display.text, ClearedScreen(4, 16));
  EXPECT_EQ(h.run().step, 2);
}

// ---------------------------------------------------------------- menu

TEST(Menu, RowsFollowTheModel) {
  FunctionMenu four;
  // Choice N goes on row N, or on the model's last row when N is greater: four rows give 1, 2, 3,
  // 4, 4.
  EXPECT_EQ(std::vector<int>({four.Row1, four.Row2, four.Row3, four.Row4, four.Row5}),
            std::vector<int>({1, 2, 3, 4, 4}));
  FunctionMenu two(2);
  EXPECT_EQ(std::vector<int>({two.Row1, two.Row2, two.Row3, two.Row4, two.Row5}),
            std::vector<int>({1, 2, 2, 2, 2}));
  FunctionMenu eight(8);
  EXPECT_EQ(eight.Row5, 5);
}

TEST(Menu, NewMenuCommandText) {
  Harness h;
  Program& p = h.program();
  p.AppendLine(std::make_unique<BaseFunction>("M", nullptr));
  p.AppendLine(std::make_unique<BaseFunction>("X", nullptr));
  p.Line(1).OffSet = 7;
  p.Line(2).OffSet = 27;
  FunctionMenu m;
  m.JumpTo1 = "x";
  m.JumpTo2 = "M";
  std::string text = m.OnCommand(h.ctx, 1);
  // Keys 3 to 5 are off by default, so only choices 1 and 2 appear in the tail.
  EXPECT_EQ(CountMicroFrames(text), 20);
  std::string tail = Frame(std::string("3") + char(32) + char(32)) + Frame("F00" + std::string(1, char(34)) + "1-") +
                     Frame(std::string("3") + char(32) + char(33)) + Frame("F00" + std::string(1, char(34)) + "2-") +
                     Frame("1Z!!!") + Frame(std::string("3") + char(46) + char(35)) + Frame("00") +
                     Frame("210!10") + Frame("80000000000027") + Frame("210!20") + Frame("80000000000007") +
                     Frame(">000000000007");
  // JumpTo1 "x" resolves to line "X", whose offset 27 follows choice 1's frame; "M" gives offset 7
  // for choice 2.
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  m.JumpTo2 = "nowhere";
  // A jump label that names no line makes OnCommand throw.
  EXPECT_THROW(m.OnCommand(h.ctx, 1), std::runtime_error);
  FunctionMenu none;
  none.Key1 = none.Key2 = false;
  // Each withdrawn choice drops four frames, so two fewer choices take the 20 frames down to 12.
  EXPECT_EQ(CountMicroFrames(none.OnCommand(h.ctx, 1)), 12);
}

TEST(Menu, SourceBlockAndListing) {
  FunctionMenu m;
  auto lines = Saved(m);
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[11], "      Key1                     = True");
  EXPECT_EQ(lines[13], "      Key3                     = False");
  EXPECT_EQ(lines[16], "      KeyPressed1              = 1");
  EXPECT_EQ(lines[30], "      JumpTo5                  = ");
  auto only = Loaded<FunctionMenu>({"      Key3                     = True", "   END"});
  EXPECT_TRUE(only->Key3);
  // Keys not in the block keep their defaults: Key1 stays on and KeyPressed3 stays "3".
  EXPECT_TRUE(only->Key1);
  EXPECT_EQ(only->KeyPressed3, "3");
  EXPECT_THROW(Loaded<FunctionMenu>({"      Key1                     = maybe", "   END"}), ConversionError);

  Harness h;
  FunctionMenu listed;
  listed.Key2 = false;
  listed.Key3 = true;
  listed.Label3 = "Go";
  listed.JumpTo3 = "L3";
  auto listing = Listing(h, listed);
  // With choice 2 off, the listing holds choices 1 and 3.
  ASSERT_EQ(listing.size(), 11u);
  EXPECT_EQ(listing[0], "          Choice 1");
  EXPECT_EQ(listing[5], "          Choice 3");
  EXPECT_EQ(listing[8], std::string(20, ' ') + Pad30("Key") + "3 - Go");
  EXPECT_EQ(listing[9], std::string(20, ' ') + Pad30("Go to") + "L3");
  // Only choice 3's label is a jump target; choice 1's empty JumpTo is not listed.
  EXPECT_EQ(listed.JumpTargets(), std::vector<std::string>{"L3"});
}

// The step does what the command text does: keys are compared exactly, and
// a key takes the first offered choice that has it, the fifth too; a
// withdrawn choice neither shows nor takes its key.
TEST(Menu, StepTakesTheFirstOfferedChoiceWithTheKeyAsTheCommandTextDoes) {
  Harness h;
  Program& p = h.program();
  for (const char* l : {"M", "T1", "T2"}) p.AppendLine(std::make_unique<BaseFunction>(l, nullptr));
  h.run().Run = true;
  h.run().step = 1;
  FunctionMenu m;
  m.Key1 = false; m.KeyPressed1 = "A"; m.JumpTo1 = "T1";
  m.KeyPressed2 = "A"; m.JumpTo2 = "T2";
  m.Key5 = true; m.KeyPressed5 = "5"; m.JumpTo5 = "T1";
  // "a" matches nothing; "A" is the withdrawn choice 1's and the offered
  // choice 2's key.
  h.sim.inputs = {"a", "A"};
  m.OnStep(h.ctx);
  // "a" matches no key and asks again. "A" skips withdrawn choice 1 and takes choice 2, landing on
  // T2 at step 3.
  EXPECT_EQ(h.run().step, 3);
  EXPECT_EQ(h.sim.captions.size(), 2u);
  auto rows = DisplayRows(h.sim.displays[0], 4, 16);
  // Withdrawn choice 1 leaves its row blank, and choice 5 shares row 4 of the four-row model.
  EXPECT_EQ(rows[0], std::string(16, ' '));
  EXPECT_EQ(rows[1], "A-              ");
  EXPECT_EQ(rows[3], "5-              ");
  h.run().step = 1;
  h.sim.inputs = {"5"};
  m.OnStep(h.ctx);
  // Key "5" takes choice 5 to T1.
  EXPECT_EQ(h.run().step, 2);
}

TEST(Menu, EndButtonEndsWithoutTheTail) {
  Harness h;
  Program& p = h.program();
  p.AppendLine(std::make_unique<BaseFunction>("M", nullptr));
  h.run().Run = true;
  h.run().step = 1;
  h.state.bStepMode = true;
  h.sim.inputs = {"<EndButton>"};
  FunctionMenu().OnStep(h.ctx);
  EXPECT_FALSE(h.run().Run);
  // Unlike a message in step mode, an ended menu shows no step window.
  EXPECT_EQ(h.sim.stepWindowShown, 0);
}

TEST(Registry, FactoryBuildsTheDisplayTypes) {
  for (int16_t t : {kRemark, kMessage, kBeep, kClear, kMenu}) {
    auto i = CreateInstruction(t);
    ASSERT_TRUE(i) << t;
    // Each type constant builds an instruction whose FncType equals that constant.
    EXPECT_EQ(i->FncType, t);
  }
}

}  // namespace
}  // namespace kelvrin::testing
