// The check with the flow and data instructions: their counts and the
// refusal of jumps to no line.
#include <gtest/gtest.h>

#include "compiler/compiler.h"
#include "compiler/rules_fixture.h"
#include "instructions/display/function_beep.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "model/texts.h"

namespace kelvrin {
namespace {

// Offsets are running sums of each line's count. Loop's 7 puts If at 7, If's 4 puts GoTo at 11,
// GoTo's 1 puts Find at 12 and Find's 4 puts Op0 at 16. The counts 4, 3, 3 and 2 then put Op1,
// Op2, Op3 and End at 20, 23, 26 and 28.
TEST_F(RulesTest, CountsOfTheFlowTypes) {
  FunctionLoop& loop = Add<FunctionLoop>("Loop");
  loop.Increase2 = true;  // two tables advanced
  // Lowercase end still names End, so labels are matched without regard to case.
  loop.JumpTo = "end";
  FunctionIfThen& ifThen = Add<FunctionIfThen>("If");
  ifThen.JumpToTrue = "Loop";
  ifThen.JumpToFalse = "If";
  Add<FunctionGoTo>("GoTo").JumpTo = "If";
  FunctionFind& find = Add<FunctionFind>("Find");
  find.JumpToFound = "Loop";
  find.JumpToUnfound = "End";
  struct Operation { uint8_t operation, key; int count; } operations[] = {
      {FunctionOperation::kNumeric, '5', 4}, {FunctionOperation::kNumeric, '1', 3},
      {FunctionOperation::kString, '5', 3},  {FunctionOperation::kNone, '5', 2}};
  // The numeric key changes the count (4 for '5', 3 for '1'), a string operation counts 3 and none
  // counts 2.
  for (size_t i = 0; i < 4; ++i) {
    FunctionOperation& op = Add<FunctionOperation>("Op" + std::to_string(i));
    op.Operation = operations[i].operation;
    op.OperationNumKey = operations[i].key;
    if (op.Operation == FunctionOperation::kString) op.Flag3 = 2;  // joins a register
  }
  Add<FunctionBeep>("End");
  EXPECT_EQ(Offsets(7 + 4 + 1 + 4 + 4 + 3 + 3 + 2 + 1),
            (std::vector<int16_t>{0, 7, 11, 12, 16, 20, 23, 26, 28}));
}

TEST_F(RulesTest, JumpsToNoLineAreRefusedNamingTheJumpingLine) {
  // partial is what the refused line counted before the refusal, and full is what the size count
  // gives it.
  struct Case {
    const char* label;
    std::function<void(Program&)> add;
    int32_t partial;
    int32_t full;
  } cases[] = {
      {"Loop", [](Program& p) { AddLine<FunctionLoop>(p, "Loop").Increase3 = true; }, 6, 7},
      {"Go", [](Program& p) { AddLine<FunctionGoTo>(p, "Go").JumpTo = "Nowhere"; }, 0, 1},
      {"If", [](Program& p) { AddLine<FunctionIfThen>(p, "If").JumpToTrue = "First"; }, 0, 4},
      {"If", [](Program& p) { AddLine<FunctionIfThen>(p, "If").JumpToFalse = "First"; }, 0, 4},
      {"Find", [](Program& p) { AddLine<FunctionFind>(p, "Find").JumpToUnfound = "First"; }, 0, 4},
  };
  for (const Case& c : cases) {
    while (h.program().LineCount() > 0) h.program().RemoveLine(1);
    h.ui.messages.clear();
    Add<FunctionBeep>("First");
    // Each If or Find case sets one target to First and leaves the other empty; the empty one is
    // the target refused.
    c.add(h.program());
    Add<FunctionBeep>("Last");
    int32_t total = 0;
    int16_t invalid = 0;
    EXPECT_EQ(Refusal(total, invalid), LoadStringResource(Text::JumpTargetMissingInLine) + c.label) << c.label;
    EXPECT_EQ(invalid, 2) << c.label;
    // The check stops at the refused line: the total is the first beep's 1 plus that line's
    // partial count, e.g. 1 + 6 for the Loop.
    EXPECT_EQ(total, 1 + c.partial) << c.label;
    // The size count goes on past such a line and counts it in full.
    EXPECT_EQ(LenghtProgram(h.ctx, h.program()), 2 + c.full) << c.label;
  }
}

TEST_F(RulesTest, AnEmptyTargetIsRefusedEvenWhenALineHasAnEmptyLabel) {
  // A source file can hold a line without a label; an empty target must not
  // find it.
  Add<FunctionBeep>("");
  Add<FunctionGoTo>("Go");
  int32_t total = 0;
  int16_t invalid = 0;
  EXPECT_EQ(Refusal(total, invalid), LoadStringResource(Text::JumpTargetMissingInLine) + "Go");
  EXPECT_EQ(invalid, 2);
  // Only the unlabelled beep's single micro-instruction is counted before Go is refused.
  EXPECT_EQ(total, 1);
}

}  // namespace
}  // namespace kelvrin
