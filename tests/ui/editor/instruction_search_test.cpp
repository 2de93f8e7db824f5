#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "instructions/display/function_remark.h"
#include "ui/editor/instruction_search.h"

namespace kelvrin {
namespace {

using testing::EditorHarness;
using V = std::vector<std::string>;

TEST(InstructionSearch, FillSelectsAndMoves) {
  EditorHarness h;
  h.Add<FunctionRemark>("R1");
  h.Add<FunctionGoTo>("G1");
  h.Add<FunctionRemark>("R2");
  h.Add<FunctionRemark>("R3");
  InstructionSearch s;

  s.FillFoundFunctions(&h.program(), kLoop);
  EXPECT_TRUE(s.Labels().empty());
  EXPECT_FALSE(s.GoEnabled());
  EXPECT_FALSE(s.NextEnabled());

  s.FillFoundFunctions(&h.program(), kGoTo);
  EXPECT_EQ(s.Labels(), V{"G1"});
  EXPECT_TRUE(s.GoEnabled());
  EXPECT_FALSE(s.NextEnabled());
  EXPECT_EQ(s.Selected(), -1);

  s.FillFoundFunctions(&h.program(), kRemark);
  EXPECT_EQ(s.Labels(), (V{"R1", "R2", "R3"}));
  s.Select(2);
  s.Next(h.editor.get());  // after the last: the first
  EXPECT_EQ(s.Selected(), 0);
  EXPECT_EQ(h.editor->Bookmark(), 1);
  s.Next(h.editor.get());
  EXPECT_EQ(h.editor->Bookmark(), 3);

  // The remembered place survives a refill; a shorter list selects the first.
  s.FillFoundFunctions(&h.program(), kRemark);
  EXPECT_EQ(s.Selected(), 1);
  s.FillFoundFunctions(&h.program(), kGoTo);
  EXPECT_EQ(s.Selected(), 0);

  // A label that names no line any more leaves the current row.
  s.FillFoundFunctions(&h.program(), kRemark);
  s.Select(0);
  h.program().Relabel(1, "Gone");
  s.GoToFoundFunction(h.editor.get());
  EXPECT_EQ(h.editor->Bookmark(), 3);

  s.FillFoundFunctions(nullptr, kRemark);
  EXPECT_FALSE(s.GoEnabled());
  EXPECT_FALSE(s.NextEnabled());
}

}  // namespace
}  // namespace kelvrin
