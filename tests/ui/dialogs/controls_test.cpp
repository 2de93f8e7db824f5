#include <gtest/gtest.h>

#include "instructions/display/function_clear.h"
#include "simulator/terminal_display.h"
#include "ui/dialogs/controls.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/dialogs/property_dialog.h"

namespace kelvrin::testing {
namespace {

TEST(FitEditTest, PastedTextLosesControlCharactersAndIsCutToTheRoomLeft) {
  struct Case {
    const char* before;
    const char* after;
    int max;
    const char* fitted;
  } cases[] = {
      {"ab", "abXYZ", 3, "abX"},            // paste at the end, cut
      {"ab", "aXYZb", 3, "aXb"},            // paste in the middle
      {"abcd", "abcdE", 3, "abcd"},         // already longer (from a file): nothing added, nothing cut
      {"", "A\x1b" "B\tC", 0, "ABC"},       // control characters dropped, no limit
      {"hello", "hi", 3, "hi"},             // deleting is never refused
      {"abc", "aXc", 3, "aXc"},             // replacing a selection
  };
  for (const auto& c : cases) EXPECT_EQ(FitEdit(c.before, c.after, c.max), c.fitted) << c.after;
}

// The spin arrows of a column box on a 16-column model: each steps by one;
// a stored value above the maximum goes down by one, not to the maximum.
TEST(PositionBoxTest, SpinArrowsStepByOneWithinTheirBound) {
  DialogHarness h;
  PositionBox box;
  box.maximum = [](Context& ctx) { return static_cast<int>(ctx.terminal().Columns); };
  struct Case {
    const char* before;
    int delta;
    const char* after;
  } cases[] = {{"20", -1, "19"}, {"20", +1, "16"}, {"16", +1, "16"}, {"15", +1, "16"},
               {"1", -1, "1"},   {"0", +1, "1"},   {"", +1, "2"},    {"", -1, "1"}};
  for (const auto& c : cases) {
    box.text = c.before;
    box.Spin(h.ctx, c.delta);
    EXPECT_EQ(box.text, c.after) << c.before << " " << c.delta;
  }
}

TEST(UpperAsciiTest, MapsOnlyAToZ) {
  EXPECT_EQ(UpperAscii("az{~\xe9" "1"), "AZ{~\xe9" "1");
}

TEST(JumpComboTest, SortsWithoutRegardToCaseAndKeepsTheText) {
  JumpCombo c;
  c.text = "typed";
  c.Load({"b", "A", "c", "B2"});
  EXPECT_EQ(c.items, (std::vector<std::string>{"A", "b", "B2", "c"}));
  EXPECT_EQ(c.text, "typed");
}

TEST(CodedListTest, AnUnknownCodeChoosesNothingAndKeepsTheMember) {
  CodedList l;
  l.Load({{109, 48}, {110, 51}});
  l.Show(65);
  EXPECT_EQ(l.index, -1);
  EXPECT_EQ(l.Read(65), 65);
  l.Show(51);
  EXPECT_EQ(l.Read(65), 51);
}

TEST(OptionGroupTest, AStoredByteWithoutButtonClearsTheGroupAndEnablesEverything) {
  OperandGroup g;
  g.kind.Show(1);
  g.kind.Enable();
  EXPECT_FALSE(g.txtLabel.enabled);
  EXPECT_TRUE(g.cmbField.enabled);
  g.kind.Show(5);
  g.kind.Enable();
  EXPECT_EQ(g.kind.kind, -1);
  EXPECT_TRUE(g.txtLabel.enabled && g.cmbTable.enabled && g.cmbRegister.enabled);
  EXPECT_EQ(g.kind.Read(5), 5);
}

TEST(ClearLineTest, DrawHidesTheDisplayLoadingItHiddenAndTheOthersDoNothing) {
  DialogHarness h;
  AddTablesAndRegisters(h.program());
  BaseFunction& line = AddLine(h.program(), kClear, "C1");
  ClearLine clear;
  h.display.visible = true;
  clear.OnDraw(h.ctx, line);
  EXPECT_TRUE(h.display.loaded);
  EXPECT_FALSE(h.display.visible);
  clear.OnUpdate(h.ctx, line);
  clear.OnClose(h.ctx, line);
  h.display.visible = true;
  h.run().Run = true;
  clear.OnDraw(h.ctx, line);
  EXPECT_TRUE(h.display.visible);
}

}  // namespace
}  // namespace kelvrin::testing
