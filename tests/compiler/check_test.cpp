/*
 * Checks SyntaxCheck, LenghtProgram and OnCommand on programs built from probe instructions of
 * chosen sizes inside a Harness, whose fake interface records the message boxes shown. The cases
 * cover line addresses and totals, the faulty line reported, refused control characters, the
 * 16-bit address limit and jump targets. A second suite checks that IndexFromLabel follows line
 * inserts, removals and renames.
 */
#include <gtest/gtest.h>

#include "compiler/compiler.h"
#include "compiler/probe_instruction.h"
#include "model/micro_constants.h"
#include "model/texts.h"
#include "support/fakes.h"

namespace kelvrin {
namespace {

using testing::AddProbe;
using testing::Harness;

// Each line's OffSet, the address SyntaxCheck gave it, in line order.
std::vector<int16_t> Offsets(Program& p) {
  std::vector<int16_t> out;
  for (int32_t i = 1; i <= p.LineCount(); ++i) out.push_back(p.Line(i).OffSet);
  return out;
}

TEST(SyntaxCheck, GivesEveryLineItsAddressAndTheTotal) {
  Harness h;
  AddProbe(h.program(), "A", 3);
  AddProbe(h.program(), "B", 0);  // compiles to nothing, like a message
  AddProbe(h.program(), "C", 5);
  int32_t total = -1;
  int16_t invalid = 0;
  EXPECT_TRUE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
  EXPECT_EQ(total, 8);
  EXPECT_EQ(invalid, 3);
  // B compiles to nothing, so C starts where B does: 0, 3, 3, and 3 + 5 = 8.
  EXPECT_EQ(Offsets(h.program()), (std::vector<int16_t>{0, 3, 3}));
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_EQ(LenghtProgram(h.ctx, h.program()), 8);
}

TEST(SyntaxCheck, RefusesAProgramThatCompilesToNothing) {
  Harness h;
  int32_t total = 5;
  int16_t invalid = 42;
  EXPECT_FALSE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
  // A program with no line gives total 0 and one critical message; a program of zero-size lines is
  // refused the same way, with invalid on its last line.
  EXPECT_EQ(total, 0);
  EXPECT_EQ(invalid, 42);  // no line: the caller's value stays
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::ProgramHasNoInstructions));
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);

  AddProbe(h.program(), "M1", 0);
  AddProbe(h.program(), "M2", 0);
  EXPECT_FALSE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(h.ui.messages.back().text, LoadStringResource(Text::ProgramHasNoInstructions));
}

TEST(SyntaxCheck, ALineThatCannotBeBuiltIsTheFaultyLine) {
  Harness h;
  AddProbe(h.program(), "A", 2);
  AddProbe(h.program(), "B", 1).Fail = true;
  AddProbe(h.program(), "C", 1);
  h.program().Line(3).OffSet = 99;
  int32_t total = 0;
  int16_t invalid = 0;
  EXPECT_FALSE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(total, 2);
  EXPECT_EQ(Offsets(h.program()), (std::vector<int16_t>{0, 2, 99}));  // later lines untouched
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text,
            LoadStringResource(Text::CommandsCannotBeBuilt) + "B\ntext longer than 223 characters");
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);
  // The size count never fails: the line adds what its type counts (a beep,
  // 1).
  EXPECT_EQ(LenghtProgram(h.ctx, h.program()), 4);
  EXPECT_EQ(h.ui.messages.size(), 1u);
}

TEST(SyntaxCheck, RefusesControlCharactersInsideFrames) {
  // An ESC inside a displayed text would close the frame early and let the
  // rest of the text pass as a command of its own.
  const std::string injected = MicroDisplay('0', '0', std::string("AB\x1b" "Z010101010101\x1b"));
  const std::string tab = MicroDisplay('0', '0', std::string("A\tB"));
  const std::string cut = MicroBeep('1', '2', '3').substr(0, 5);
  // Far into a long text, and after a "|" that ends nothing.
  const std::string late = MicroDisplay('0', '0', std::string("ABCDEFGH|JKLMNOPQRSTUV\x7fXYZ0123\n5"));
  // Each text gets a fresh harness, so exactly one message is expected: an ESC inside a frame, a
  // tab, a beep cut after five characters, and a DEL and newline far into a long text.
  for (const std::string& text : {injected, tab, cut, late}) {
    Harness h;
    AddProbe(h.program(), "A", 1);
    AddProbe(h.program(), "Bad", 1).Text = text;
    int32_t total = 0;
    int16_t invalid = 0;
    EXPECT_FALSE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
    EXPECT_EQ(invalid, 2);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::LineTextHoldsControl) + "Bad");
  }
}

TEST(SyntaxCheck, LongTextsWithBarsAndHighCharactersPass) {
  Harness h;
  // Bars and bytes above 127 are not control characters, so they pass.
  AddProbe(h.program(), "A", 0).Text =
      MicroDisplay('0', '0', std::string("0123456789|ABCDEFGH\xff\xa0|xyz||")) + MicroBeep('1', '2', '3');
  int32_t total = 0;
  EXPECT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
  EXPECT_EQ(total, 2);
}

TEST(SyntaxCheck, AddressesBeyondSixteenBitsAreRefusedNotWrapped) {
  Harness h;
  AddProbe(h.program(), "Big", 32767);
  AddProbe(h.program(), "Last", 2);  // begins at 32767: the last address
  int32_t total = 0;
  int16_t invalid = 0;
  EXPECT_TRUE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
  // 32767 + 2 = 32769: the second line starts at 32767, the largest int16_t, so it still fits.
  EXPECT_EQ(total, 32769);
  EXPECT_EQ(h.program().Line(2).OffSet, 32767);

  AddProbe(h.program(), "Over", 1);  // would begin at 32769
  // The third line would start at 32769, so it is refused with ProgramTooLong; total keeps the
  // 32769 of the lines before it, and OnCommand then gives an empty string.
  EXPECT_FALSE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
  EXPECT_EQ(invalid, 3);
  EXPECT_EQ(total, 32769);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::ProgramTooLong) + "Over");
  EXPECT_EQ(OnCommand(h.ctx, h.program()), "");

  // The size count goes on in 32 bits.
  EXPECT_EQ(LenghtProgram(h.ctx, h.program()), 32770);
}

TEST(SyntaxCheck, JumpsReadTheAddressesOfLaterLines) {
  Harness h;
  AddProbe(h.program(), "A", 0).JumpTo = "c";  // any case finds the line
  AddProbe(h.program(), "B", 4);
  AddProbe(h.program(), "C", 1).JumpTo = "A";
  int32_t total = 0;
  ASSERT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
  // A's size 0 plus its jump takes 1, B takes 4 beeps at 1..4, and C one beep and its jump from 5,
  // so 1 + 4 + 2 = 7; "c" finds C at 5.
  EXPECT_EQ(total, 7);
  EXPECT_EQ(Offsets(h.program()), (std::vector<int16_t>{0, 1, 5}));
  std::string text = OnCommand(h.ctx, h.program());
  std::string beep = MicroBeep('1', '2', '3');
  std::string expected = MicroJump(5) + beep + beep + beep + beep + beep + MicroJump(0);
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

// The first build of a program: no address is known before the check, and
// the lines after a jump's target move when a line is put in front.
TEST(SyntaxCheck, TheFirstBuildAndAMovedProgramJumpToTheFinalAddresses) {
  Harness h;
  AddProbe(h.program(), "A", 0).JumpTo = "C";
  AddProbe(h.program(), "B", 2);
  AddProbe(h.program(), "C", 1).JumpTo = "A";
  AddProbe(h.program(), "D", 1);
  std::string beep = MicroBeep('1', '2', '3');
  // OnCommand runs here with no SyntaxCheck before it, yet A already jumps to C's address 3 (A at
  // 0, B at 1..2).
  std::string text = OnCommand(h.ctx, h.program());
  std::string expected = MicroJump(3) + beep + beep + beep + MicroJump(0) + beep;
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);

  auto first = std::make_unique<testing::ProbeInstruction>(3);
  // Z's 3 units move every later line by 3: A now jumps to 6, and C jumps back to 3.
  h.program().InsertLine(std::make_unique<BaseFunction>("Z", std::move(first)), 0);
  text = OnCommand(h.ctx, h.program());
  expected = beep + beep + beep + MicroJump(6) + beep + beep + beep + MicroJump(3) + beep;
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

}  // namespace
}  // namespace kelvrin

namespace kelvrin {
namespace {

TEST(LabelPositions, FollowInsertsRemovalsAndRenames) {
  testing::Harness h;
  Program& p = h.program();
  testing::AddProbe(p, "A");
  testing::AddProbe(p, "B");
  EXPECT_EQ(p.IndexFromLabel("b"), 2);
  p.InsertLine(std::make_unique<BaseFunction>("Front", nullptr), 0);
  EXPECT_EQ(p.IndexFromLabel("B"), 3);
  p.RemoveLine(2);
  EXPECT_EQ(p.IndexFromLabel("A"), 0);
  EXPECT_EQ(p.IndexFromLabel("B"), 2);
  p.Relabel(2, "C");
  // The old label gives 0 after a rename, and the new one is found in any case.
  EXPECT_EQ(p.IndexFromLabel("B"), 0);
  EXPECT_EQ(p.IndexFromLabel("c"), 2);
}

}  // namespace
}  // namespace kelvrin
