/*
 * Drives InputBoxState directly, without a window, and checks how kind, size and the exception
 * settings shape the text that typing leaves, when the box closes and whether the run ends. Box
 * builds and activates a state, and Type feeds one KeyPress per character. KeyDown, Ok and
 * EndButton stand for the other keys and buttons. The last test goes through DInput on a harness
 * instead, where a scripted input string answers the box.
 */
#include <gtest/gtest.h>

#include "simulator/input_box.h"
#include "support/fakes.h"

namespace kelvrin::testing {
namespace {

// Activate comes before any typing here, and calling it again later selects the whole text, as
// BackFromWatchSelectsAll shows.
InputBoxState Box(int16_t kind, int16_t size = 0, bool exception = false, uint8_t key = 0) {
  InputBoxState b(kind, size, "Prompt", exception, key);
  b.Activate();
  return b;
}

void Type(InputBoxState& b, const std::string& s) {
  for (char c : s) b.KeyPress(c);
}

// With exceptions on and key 5, F1 leaves the box open, while Down closes it, puts the code string
// "$.6" in place of the typed "ab" and leaves bEnd false.
TEST(InputBox, AllowedExceptionKeyEndsWithItsCode) {
  auto b = Box(0, 10, true, 5);
  Type(b, "ab");
  b.KeyDown(InputKey::F1);
  EXPECT_FALSE(b.Closed());
  b.KeyDown(InputKey::Down);
  EXPECT_TRUE(b.Closed());
  EXPECT_EQ(b.Text(), "$.6");
  EXPECT_FALSE(b.bEnd());
}

TEST(InputBox, ExceptionsOffOnlyArrowsMoveTheCaret) {
  auto b = Box(0);
  Type(b, "abc");
  for (auto k : {InputKey::F1, InputKey::F2, InputKey::F3, InputKey::F4, InputKey::Up, InputKey::Down})
    b.KeyDown(k);
  EXPECT_FALSE(b.Closed());
  EXPECT_EQ(b.Text(), "abc");
  b.KeyDown(InputKey::Left);
  EXPECT_EQ(b.CaretCounter(), 2);
  b.KeyPress('X');
  EXPECT_EQ(b.Text(), "abXc");
  b.KeyDown(InputKey::Right);
  b.KeyDown(InputKey::Right);
  EXPECT_EQ(b.CaretCounter(), 4);
  b.KeyDown(InputKey::Home);
  EXPECT_EQ(b.CaretCounter(), 0);
  b.KeyDown(InputKey::End);
  EXPECT_EQ(b.CaretCounter(), 4);
}

TEST(InputBox, LongTextCutAtNextKeyAndOnOk) {
  auto b = Box(0);
  Type(b, std::string(33, 'x'));
  EXPECT_EQ(b.Text().size(), 33u);
  b.KeyDown(InputKey::Enter);
  EXPECT_TRUE(b.Closed());
  EXPECT_EQ(b.Text().size(), 32u);

  auto m = Box(0);
  Type(m, std::string(40, 'y'));
  EXPECT_EQ(m.Text().size(), 33u);  // every key cuts before it types
  m.Ok();                           // the mouse on OK cuts too
  EXPECT_EQ(m.Text().size(), 32u);
}

// Each key cuts the text past 32 before it types, so typing settles at 33 and only Enter brings it
// to 32. A size below 32 holds throughout: size 20 with 39 typed stays at 20. Sizes 0, 40 and 223
// all end at 32.
TEST(InputBox, EveryKeyCutsToThirtyTwoWhateverTheLength) {
  // The length is the box's maximum; past 32 the next key takes the text
  // back to 32 before it types, and Enter keeps 32.
  struct Case {
    int16_t size;
    size_t typed, whileTyping, entered;
  };
  for (const Case& c : {Case{0, 39, 33, 32}, Case{20, 39, 20, 20}, Case{20, 12, 12, 12}, Case{40, 39, 33, 32},
                        Case{223, 250, 33, 32}, Case{223, 32, 32, 32}}) {
    SCOPED_TRACE("length " + std::to_string(c.size) + ", typed " + std::to_string(c.typed));
    auto b = Box(0, c.size);
    Type(b, std::string(c.typed, 'z'));
    EXPECT_EQ(b.MaxLength(), c.size);
    EXPECT_EQ(b.Text().size(), c.whileTyping);
    b.KeyDown(InputKey::Enter);
    EXPECT_TRUE(b.Closed());
    EXPECT_EQ(b.Text(), std::string(c.entered, 'z'));
  }
}

TEST(InputBox, SizeOneTakesOneCharacter) {
  auto b = Box(0, 1);
  Type(b, "12");
  EXPECT_EQ(b.Text(), "1");
  auto e = Box(0, 1);
  e.KeyDown(InputKey::Enter);
  EXPECT_EQ(e.Text(), "");
}

TEST(InputBox, EndButtonEndsTheRun) {
  auto b = Box(0);
  Type(b, "x");
  b.EndButton();
  EXPECT_TRUE(b.Closed());
  EXPECT_TRUE(b.bEnd());
}

// Backspacing to an empty text sets the caret counter back to 0, so a minus is taken again as the
// first character. In "-1,5a," the letter and the second comma are refused.
TEST(InputBox, KindFourLeadingMinusAgainAfterBackspace) {
  auto b = Box(4);
  Type(b, "5");
  b.KeyDown(InputKey::Back);
  EXPECT_EQ(b.Text(), "");
  EXPECT_EQ(b.CaretCounter(), 0);
  Type(b, "-1,5a,");
  EXPECT_EQ(b.Text(), "-1,5");
  auto c = Box(4);
  Type(c, ",-");  // "," needs a digit before it
  EXPECT_EQ(c.Text(), "-");
  Type(c, ",");  // count 1 and a "-" in the text
  EXPECT_EQ(c.Text(), "-");
}

TEST(InputBox, KindOneUpperCases) {
  auto b = Box(1);
  Type(b, "ab1");
  EXPECT_EQ(b.Text(), "AB1");
}

// Kind 2 takes a minus only first and kind 3 takes no minus at all. Kind 4 takes one comma. Kinds
// 0 and 1 take every character shown, and kind 1 upper-cases the letters.
TEST(InputBox, FilterKindsThroughTheBox) {
  struct Case {
    int16_t kind;
    const char* typed;
    const char* expected;
  } cases[] = {
      {2, "-1-2a", "-12"}, {2, "1-", "1"},     {3, "-12x3", "123"}, {4, "1,2,3", "1,23"},
      {0, "aB-,x", "aB-,x"}, {1, "xy-", "XY-"},
  };
  for (const auto& c : cases) {
    auto b = Box(c.kind);
    Type(b, c.typed);
    EXPECT_EQ(b.Text(), c.expected) << "kind " << c.kind << " typed " << c.typed;
  }
}

TEST(InputBox, BackFromWatchSelectsAll) {
  auto b = Box(0);
  Type(b, "abc");
  b.Activate();
  EXPECT_EQ(b.SelectionLength(), 3);
  EXPECT_EQ(b.CaretCounter(), 0);
  b.KeyPress('z');  // replaces the selected text
  EXPECT_EQ(b.Text(), "z");
}

// The script "ab<F2>" with exception key 1 answers "$.2", and the caption reaches the fake's
// captions list. A second call, with the script used up, answers an empty text with bEnd set.
TEST(InputBox, DInputThroughTheWindows) {
  Harness h;
  h.program().AppendLine(std::make_unique<BaseFunction>("L1", nullptr));
  h.sim.inputs = {"ab<F2>"};
  bool bEnd = true;
  EXPECT_EQ(DInput(h.ctx, 0, 0, "Name", true, 1, bEnd), "$.2");
  EXPECT_FALSE(bEnd);
  EXPECT_EQ(h.sim.captions, std::vector<std::string>{"Name"});
  // No script left: the End button is pressed.
  EXPECT_EQ(DInput(h.ctx, 0, 1, "", false, 0, bEnd), "");
  EXPECT_TRUE(bEnd);
  EXPECT_EQ(h.run().step, 2);
}

}  // namespace
}  // namespace kelvrin::testing
