#include <gtest/gtest.h>

#include "model/terminal_configuration.h"
#include "simulator/terminal_display.h"
#include "support/fakes.h"

namespace kelvrin::testing {
namespace {

class DisplayTest : public ::testing::Test {
 protected:
  TerminalConfiguration& term() { return h.window.xTerminalConfiguration(); }
  std::vector<std::string> rows() {
    return DisplayRows(h.display.text, term().Rows, term().Columns);
  }
  Harness h;
};

TEST_F(DisplayTest, ClearGivesScreenLayout) {
  term().RPrint(h.ctx, 1, 1, "", true);
  EXPECT_EQ(h.display.text.size(), 76u);
  EXPECT_EQ(h.display.text, ClearedScreen(4, 16));
  EXPECT_EQ(h.display.text.substr(0, 19), std::string(17, ' ') + "\r\n");
  EXPECT_TRUE(h.display.visible);
}

TEST_F(DisplayTest, TextWrapsToNextRowsAndIsCutAtTheEnd) {
  term().RPrint(h.ctx, 1, 1, "", true);
  term().RPrint(h.ctx, 15, 1, "ABCDE", false);
  EXPECT_EQ(rows()[0], "              AB");
  EXPECT_EQ(rows()[1], "CDE             ");
  term().RPrint(h.ctx, 10, 4, "0123456789", false);
  EXPECT_EQ(rows()[3], "         0123456");
  EXPECT_EQ(h.display.text.size(), 76u);
}

TEST_F(DisplayTest, OutsideTheScreenNothingHappens) {
  term().RPrint(h.ctx, 1, 1, "", true);
  term().RPrint(h.ctx, 1, 1, "X", false);
  const std::string before = h.display.text;
  for (auto [c, r] : {std::pair{17, 1}, {0, 1}, {1, 5}, {1, 0}}) {
    term().RPrint(h.ctx, c, r, "Y", true);
    EXPECT_EQ(h.display.text, before) << c << "," << r;
  }
}

TEST_F(DisplayTest, ShortTextLeavesTheTailOfALongerOne) {
  term().RPrint(h.ctx, 1, 2, "", true);
  term().RPrint(h.ctx, 1, 2, "LONGTEXT", false);
  term().RPrint(h.ctx, 1, 2, "ab", false);
  EXPECT_EQ(rows()[1], "abNGTEXT        ");
}

TEST_F(DisplayTest, TooShortDisplayFailsWithoutChange) {
  h.display.text = "short";
  EXPECT_THROW(term().RPrint(h.ctx, 1, 2, "X", false), DisplayError);
  EXPECT_EQ(h.display.text, "short");
}

TEST_F(DisplayTest, ChangeRuleOnlyOnSixteenColumns) {
  // On 16 columns the 17th character is the blank after row 1; a frame line
  // is shorter, so the rule moves the next line on by one.
  term().MPrint(h.ctx, "A", "B", "C");
  EXPECT_EQ(h.display.text.substr(0, 20), std::string("A             \r\n ") + "B  ");
  // On 20 columns a non-blank at character 17 stays where it is.
  h.window.SetModelChoice("Quadrel 852");
  term().RPrint(h.ctx, 1, 1, "", true);
  term().RPrint(h.ctx, 17, 1, "Z", false);
  EXPECT_EQ(h.display.text.size(), 8u * 23u);
  EXPECT_EQ(h.display.text[16], 'Z');
}

TEST_F(DisplayTest, MessageFrame) {
  h.window.SetModelChoice("Quadrel 852");
  term().MPrint(h.ctx, "one", "a text longer than the frame", "three");
  auto r = DisplayRows(h.display.text, 8, 18);
  EXPECT_EQ(r[0], "one               ");
  EXPECT_EQ(r[1], "a text longer than");
  EXPECT_EQ(r[2], "three             ");
  EXPECT_EQ(r[3], std::string(18, ' '));
  EXPECT_EQ(r[7], std::string(18, static_cast<char>(205)));
  EXPECT_EQ(h.display.text.size(), 8u * 20u);
}

TEST_F(DisplayTest, OneRowFrameIsOnlyTheRule) {
  h.window.models[0].Rows = 1;
  term().MPrint(h.ctx, "A", "B", "C");
  EXPECT_EQ(h.display.text, std::string(14, static_cast<char>(205)) + "\r\n");
}

TEST_F(DisplayTest, SaveAndRestore) {
  term().RPrint(h.ctx, 1, 1, "", true);
  term().RPrint(h.ctx, 3, 2, "kept", false);
  const std::string kept = h.display.text;
  term().SaveDisplay(h.ctx);
  term().MPrint(h.ctx, "msg", "", "");
  term().RestoreDisplay(h.ctx);
  EXPECT_EQ(h.display.text, kept);
}

}  // namespace
}  // namespace kelvrin::testing
