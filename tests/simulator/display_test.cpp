/*
 * Tests the simulated terminal screen, which is kept as one text of rows. Each row holds one
 * character per column, then a blank, then CR LF, as the default 4 by 16 screen of 76 bytes shows.
 * RPrint writes at a column and row, clearing first when asked; MPrint draws a three-line message
 * frame closed by a rule; SaveDisplay and RestoreDisplay keep a screen and bring it back. The last
 * two tests check the core against two kinds of view: one written in place and told the changed
 * byte range through TextChanged, and one that takes whole texts because TextInPlace returns null.
 * Both kinds must end with the same text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/terminal_configuration.h"
#include "simulator/terminal_display.h"
#include "support/fakes.h"

namespace kelvrin::testing {
namespace {

class DisplayTest : public ::testing::Test {
 protected:
  TerminalConfiguration& term() { return h.window.xTerminalConfiguration(); }
  // Splits the display text into the configured number of rows, each cut to the configured
  // columns, which leaves out the blank and line end after each row.
  std::vector<std::string> rows() {
    return DisplayRows(h.display.text, term().Rows, term().Columns);
  }
  Harness h;
};

TEST_F(DisplayTest, ClearGivesScreenLayout) {
  RPrint(h.ctx, term(), 1, 1, "", true);
  // 4 rows of 16 columns, a blank and CR LF: 4 × 19 = 76 bytes.
  EXPECT_EQ(h.display.text.size(), 76u);
  EXPECT_EQ(h.display.text, ClearedScreen(4, 16));
  EXPECT_EQ(h.display.text.substr(0, 19), std::string(17, ' ') + "\r\n");
  EXPECT_TRUE(h.display.visible);
}

TEST_F(DisplayTest, TextWrapsToNextRowsAndIsCutAtTheEnd) {
  RPrint(h.ctx, term(), 1, 1, "", true);
  // Column 15 leaves room for two characters on row 1. The rest continues at column 1 of row 2,
  // skipping the blank and the line end.
  RPrint(h.ctx, term(), 15, 1, "ABCDE", false);
  EXPECT_EQ(rows()[0], "              AB");
  EXPECT_EQ(rows()[1], "CDE             ");
  // Seven characters fit from column 10 to 16 of the last row. The rest is dropped, and the text
  // keeps its length.
  RPrint(h.ctx, term(), 10, 4, "0123456789", false);
  EXPECT_EQ(rows()[3], "         0123456");
  EXPECT_EQ(h.display.text.size(), 76u);
}

TEST_F(DisplayTest, OutsideTheScreenNothingHappens) {
  RPrint(h.ctx, term(), 1, 1, "", true);
  RPrint(h.ctx, term(), 1, 1, "X", false);
  const std::string before = h.display.text;
  // Columns 17 and 0 and rows 5 and 0 all lie outside the 16 by 4 screen, and the text stays
  // unchanged even when clearing is asked for.
  for (auto [c, r] : {std::pair{17, 1}, {0, 1}, {1, 5}, {1, 0}}) {
    RPrint(h.ctx, term(), c, r, "Y", true);
    EXPECT_EQ(h.display.text, before) << c << "," << r;
  }
}

TEST_F(DisplayTest, ShortTextLeavesTheTailOfALongerOne) {
  RPrint(h.ctx, term(), 1, 2, "", true);
  RPrint(h.ctx, term(), 1, 2, "LONGTEXT", false);
  // Writing does not clear the rest of the row, so only the first two bytes of the old text are
  // replaced.
  RPrint(h.ctx, term(), 1, 2, "ab", false);
  EXPECT_EQ(rows()[1], "abNGTEXT        ");
}

TEST_F(DisplayTest, TooShortDisplayFailsWithoutChange) {
  h.display.text = "short";
  // The text is too short to hold row 2, so RPrint throws DisplayError and leaves the text as it
  // was.
  EXPECT_THROW(RPrint(h.ctx, term(), 1, 2, "X", false), DisplayError);
  EXPECT_EQ(h.display.text, "short");
}

TEST_F(DisplayTest, ChangeRuleOnlyOnSixteenColumns) {
  // On 16 columns the 17th character is the blank after row 1; a frame line
  // is shorter, so the rule moves the next line on by one.
  MPrint(h.ctx, term(), "A", "B", "C");
  // The first frame line is 14 characters plus CR LF, so row 2 starts with a blank and B follows
  // in its second place.
  EXPECT_EQ(h.display.text.substr(0, 20), std::string("A             \r\n ") + "B  ");
  // On 20 columns a non-blank at character 17 stays where it is.
  h.window.SetModelChoice("Quadrel 852");
  RPrint(h.ctx, term(), 1, 1, "", true);
  RPrint(h.ctx, term(), 17, 1, "Z", false);
  // Quadrel 852 gives 8 rows of 23 bytes each, 184 in all.
  EXPECT_EQ(h.display.text.size(), 8u * 23u);
  EXPECT_EQ(h.display.text[16], 'Z');
}

TEST_F(DisplayTest, MessageFrame) {
  h.window.SetModelChoice("Quadrel 852");
  MPrint(h.ctx, term(), "one", "a text longer than the frame", "three");
  // Rows are cut to 18 characters, the frame's width on this model, and the long second line is
  // cut to that width.
  auto r = DisplayRows(h.display.text, 8, 18);
  EXPECT_EQ(r[0], "one               ");
  EXPECT_EQ(r[1], "a text longer than");
  EXPECT_EQ(r[2], "three             ");
  EXPECT_EQ(r[3], std::string(18, ' '));
  // The last row is the frame's rule, 18 bytes of value 205. The texts fill the first rows, and
  // the rows between stay blank.
  EXPECT_EQ(r[7], std::string(18, static_cast<char>(205)));
  // 8 rows of 18 characters plus CR LF make 160 bytes. Unlike the cleared screen, there is no
  // trailing blank column.
  EXPECT_EQ(h.display.text.size(), 8u * 20u);
}

TEST_F(DisplayTest, OneRowFrameIsOnlyTheRule) {
  h.window.models[0].Rows = 1;
  MPrint(h.ctx, term(), "A", "B", "C");
  // With a single row only the rule fits, so the three texts are dropped.
  EXPECT_EQ(h.display.text, std::string(14, static_cast<char>(205)) + "\r\n");
}

TEST_F(DisplayTest, SaveAndRestore) {
  RPrint(h.ctx, term(), 1, 1, "", true);
  RPrint(h.ctx, term(), 3, 2, "kept", false);
  const std::string kept = h.display.text;
  SaveDisplay(h.ctx, term());
  // The message frame overwrites the screen, and restoring must bring back the saved text exactly.
  MPrint(h.ctx, term(), "msg", "", "");
  RestoreDisplay(h.ctx, term());
  EXPECT_EQ(h.display.text, kept);
}

// A view that only takes whole texts, as a view may: the core hands it
// every new text through SetText.
class WholeTextDisplay : public FakeDisplay {
 public:
  // Returning null makes the core hand this view each new text whole through SetText.
  std::string* TextInPlace() override { return nullptr; }
};

// A view written in place that records what it is told.
class RecordingDisplay : public FakeDisplay {
 public:
  void TextChanged(size_t first, size_t last, bool sameLines) override {
    changes.push_back({first, last, sameLines});
  }
  struct Change {
    size_t first, last;
    bool sameLines;
  };
  std::vector<Change> changes;
};

// Every operation gives the same text, whether the core writes the view's
// text in place or hands it whole texts.
TEST(DisplayInPlace, SameTextsAsWholeTextViews) {
  using Step = std::function<void(Context&)>;
  auto rprint = [](int c, int r, std::string t, bool clear) {
    return Step([=](Context& ctx) { RPrint(ctx, ctx.terminal(), c, r, t, clear); });
  };
  auto mprint = [](std::string a, std::string b, std::string c) {
    return Step([=](Context& ctx) { MPrint(ctx, ctx.terminal(), a, b, c); });
  };
  const Step save = [](Context& ctx) { SaveDisplay(ctx, ctx.terminal()); };
  const Step restore = [](Context& ctx) { RestoreDisplay(ctx, ctx.terminal()); };
  // Each script pairs the index of the chosen model with its steps. The scripts cover wrapping,
  // clearing, frames over saved screens, printing before any clear, and text that holds line ends.
  const std::vector<std::pair<size_t, std::vector<Step>>> scripts = {
      {0, {rprint(1, 1, "", true), rprint(15, 1, "ABCDE", false), rprint(10, 4, "0123456789", false)}},
      {0, {rprint(3, 2, "first", true), rprint(1, 1, "", true), rprint(1, 1, "x", false)}},
      {0, {rprint(1, 1, "", true), save, mprint("one", "two", "three"), rprint(1, 2, "Z", false), restore}},
      {0, {mprint("A", "B", "C"), rprint(1, 1, "in a frame", false), rprint(1, 1, "wide", true)}},
      {0, {rprint(2, 2, "not loaded yet", false)}},
      {0, {rprint(1, 1, "", true), rprint(1, 2, "line\r\nends", false), rprint(1, 1, "", true)}},
      {1, {rprint(1, 1, "", true), rprint(17, 1, "Z", false), mprint("a", "b", "c"), save,
           rprint(1, 1, "", true), restore}},
      {2, {rprint(5, 16, "last row and beyond it", true), rprint(1, 1, "", false)}},
  };
  for (size_t n = 0; n < scripts.size(); ++n) {
    std::string texts[2];
    int shown[2];
    for (int kind = 0; kind < 2; ++kind) {
      Harness h;
      WholeTextDisplay whole;
      // Kind 0 keeps the harness's own display, which is written in place; kind 1 swaps in the
      // whole-text view.
      if (kind == 1) h.ctx.display = &whole;
      h.window.chosen = scripts[n].first;
      for (const Step& step : scripts[n].second) {
        try {
          // DisplayError is swallowed so that a failing step, such as printing before any clear,
          // does not stop the script; the texts are compared afterwards either way.
          step(h.ctx);
        } catch (const DisplayError&) {
        }
      }
      const FakeDisplay& view = kind == 1 ? whole : h.display;
      texts[kind] = view.text;
      shown[kind] = view.shown;
    }
    EXPECT_EQ(texts[0], texts[1]) << "script " << n;
    EXPECT_EQ(shown[0], shown[1]) << "script " << n;
  }
}

// The view hears which bytes changed, once per operation, and whether the
// line ends stayed.
TEST(DisplayInPlace, ViewToldOnlyWhatChanged) {
  Harness h;
  RecordingDisplay view;
  h.ctx.display = &view;
  TerminalConfiguration& t = h.window.xTerminalConfiguration();
  RPrint(h.ctx, t, 1, 1, "", true);  // a new text: no line ends yet
  ASSERT_EQ(view.changes.size(), 1u);
  EXPECT_FALSE(view.changes[0].sameLines);
  RPrint(h.ctx, t, 3, 2, "AB", false);  // row 2, columns 3 and 4
  ASSERT_EQ(view.changes.size(), 2u);
  // Row 2 starts at byte 19, so columns 3 and 4 are bytes 21 and 22, and last is one past them,
  // 23.
  EXPECT_EQ(view.changes[1].first, 19u + 2);
  EXPECT_EQ(view.changes[1].last, 19u + 4);
  EXPECT_TRUE(view.changes[1].sameLines);
  RPrint(h.ctx, t, 3, 2, "A", false);  // nothing changes: nothing told
  EXPECT_EQ(view.changes.size(), 2u);
  RPrint(h.ctx, t, 1, 1, "", true);  // cleared again: only the written bytes
  ASSERT_EQ(view.changes.size(), 3u);
  // Clearing touched only the two bytes that AB had changed, not the whole screen.
  EXPECT_EQ(view.changes[2].first, 21u);
  EXPECT_EQ(view.changes[2].last, 23u);
  RPrint(h.ctx, t, 1, 1, "\n", false);  // a line end written
  ASSERT_EQ(view.changes.size(), 4u);
  // A line end written into the text changes the row layout, so sameLines is false.
  EXPECT_FALSE(view.changes[3].sameLines);
  EXPECT_EQ(view.text.size(), 76u);
}

}  // namespace
}  // namespace kelvrin::testing
