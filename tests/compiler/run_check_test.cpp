// The run refuses only what stops the run itself; compile still refuses every
// line whose text cannot be built. The size count never under-reports a flow
// line that has no target yet.
#include <gtest/gtest.h>

#include <functional>

#include "compiler/command_fields.h"
#include "compiler/compiler.h"
#include "compiler/rules_fixture.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_text.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_clear.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "model/texts.h"
#include "simulator/table_store.h"

namespace kelvrin {
namespace {

// One line naming something the program lacks (as a model with fewer tables
// or registers leaves it), followed by the beep "End".
struct BrokenLine {
  // Used both as the test-name suffix and by PrintTo, so each value needs a distinct name made
  // only of letters, digits and underscores.
  const char* name;
  std::function<void(Program&)> add;
};

// gtest finds this overload by argument lookup to print the parameter in failure output; only the
// name is shown, since the std::function member has no printable form.
void PrintTo(const BrokenLine& line, std::ostream* os) { *os << line.name; }

class RunCheckTest : public RulesTest, public ::testing::WithParamInterface<BrokenLine> {};

TEST_P(RunCheckTest, TheRunGoesOnAndCompileRefuses) {
  GetParam().add(h.program());
  Add<FunctionBeep>("End");
  // One queued simulator input, so a line that reads text during the run has one to take; the
  // checks below show it ended up nowhere.
  h.sim.inputs = {"abc"};

  EXPECT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(h.ui.beeps, 1) << "the broken line's step moved on to the next line";
  for (const auto& m : h.ui.messages) EXPECT_NE(m.icon, MsgIcon::Critical) << m.text;
  // Register 6 is the one operation destination in these cases that exists, so a wrongly executed
  // operation would leave a value there.
  EXPECT_EQ(h.program().Registers[6].Value, Value(""));  // nothing stored by mistake
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "");
  EXPECT_TRUE(h.window.enabled);

  // Cleared so the single message asserted below can only come from SyntaxCheck.
  h.ui.messages.clear();
  int32_t total = 0;
  int16_t invalid = 0;
  // SyntaxCheck fails and writes through the pointer the 1-based number of the refused line: 1,
  // the broken line, not the beep.
  EXPECT_FALSE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
  EXPECT_EQ(invalid, 1);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  // rfind at position 0 is a prefix test: the message must start with the cannot-be-built text
  // followed directly by the label "Broken"; what follows is not fixed.
  EXPECT_EQ(h.ui.messages[0].text.rfind(LoadStringResource(Text::CommandsCannotBeBuilt) + "Broken", 0), 0u) << h.ui.messages[0].text;
  // Compiling the refused program yields empty command text.
  EXPECT_EQ(OnCommand(h.ctx, h.program()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Removed, RunCheckTest,
    ::testing::Values(
        BrokenLine{"InputIntoTable",
                   [](Program& p) { AddLine<FunctionText>(p, "Broken").Table = 2; }},
        BrokenLine{"InputIntoField",
                   [](Program& p) { AddLine<FunctionText>(p, "Broken").Field = 3; }},
        BrokenLine{"InputIntoRegister",
                   [](Program& p) {
                     auto& in = AddLine<FunctionText>(p, "Broken");
                     // Flag 2 pairs with a register item, as in the remark cases; register 9 is
                     // what the program lacks.
                     in.Flag = 2;
                     in.Register = 9;
                   }},
        BrokenLine{"OperationIntoRegister",
                   [](Program& p) {
                     auto& op = AddLine<FunctionOperation>(p, "Broken");
                     op.Flag1 = kOperandRegister;
                     op.Register1 = 9;
                     // The second operand is the constant "7", so register 9 is the only named
                     // item that can be missing.
                     op.Label2 = "7";
                   }},
        BrokenLine{"OperationFromField",
                   [](Program& p) {
                     auto& op = AddLine<FunctionOperation>(p, "Broken");
                     op.Flag1 = kOperandRegister;
                     // Register 6 is the destination here and in the next case; the missing item
                     // is field 4 of the second operand.
                     op.Register1 = 6;
                     op.Flag2 = kOperandTableField;
                     op.Field2 = 4;
                   }},
        BrokenLine{"SubStringFromZero",
                   [](Program& p) {
                     auto& op = AddLine<FunctionOperation>(p, "Broken");
                     op.Flag1 = kOperandRegister;
                     op.Register1 = 6;
                     op.Label2 = "abc";
                     // Same destination and a constant source, so the refusal comes from the
                     // substring positions, which start at 0.
                     op.SezStr = true;
                     op.FirstPosiz = 0;
                     op.LastPosiz = 2;
                   }},
        BrokenLine{"RemarkOfRegister",
                   [](Program& p) {
                     auto& r = AddLine<FunctionRemark>(p, "Broken");
                     r.Flag1 = 2;
                     r.Register1 = 9;
                   }},
        BrokenLine{"LoopOverTable",
                   [](Program& p) {
                     auto& loop = AddLine<FunctionLoop>(p, "Broken");
                     loop.Increase1 = true;
                     loop.Table1 = 3;
                     // The target is the beep added after this line; a missing target would make
                     // the run itself refuse (see the test below), so only table 3 is missing.
                     loop.JumpTo = "End";
                   }}),
    [](const ::testing::TestParamInfo<BrokenLine>& info) { return std::string(info.param.name); });

// The only line of the program cannot be built (its second item names a
// register the program does not have), yet it counts as the remark it is: 8
// and one for the register. So the run starts and shows what it can, and
// compile still refuses the line.
TEST_F(RulesTest, AOneRemarkProgramWithARegisterBeyondTheListRunsAndShowsItsConstant) {
  auto& remark = Add<FunctionRemark>("Only");
  remark.Label1 = "HELLO";
  remark.Flag2 = 2;
  remark.Register2 = 99;
  EXPECT_EQ(LenghtProgram(h.ctx, h.program()), 9);

  EXPECT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  // Exactly one start recorded; an empty list would mean the run was refused.
  EXPECT_EQ(h.sim.started, std::vector<int32_t>{1});
  for (const auto& m : h.ui.messages) EXPECT_NE(m.icon, MsgIcon::Critical) << m.text;
  // The first 16 characters shown are the constant padded with spaces; the missing register adds
  // nothing there.
  EXPECT_EQ(h.display.text.substr(0, 16), "HELLO           ");
  EXPECT_TRUE(h.window.enabled);

  h.ui.messages.clear();
  int32_t total = 0;
  int16_t invalid = 0;
  // Refusal gives the text compile refuses with; as above, rfind at 0 checks that it starts with
  // the cannot-be-built text and the label "Only".
  EXPECT_EQ(Refusal(total, invalid).rfind(LoadStringResource(Text::CommandsCannotBeBuilt) + "Only", 0), 0u);
  EXPECT_EQ(OnCommand(h.ctx, h.program()), "");
}

// Each type's count from its sizes, for a line whose text cannot be built,
// equals the frames the same line compiles to once what it names exists.
TEST_F(RulesTest, ALineThatCannotBeBuiltCountsWhatItCompilesToOnceItCan) {
  AddEan128Table(2);
  h.window.chosen = 1;  // 8 display rows
  struct Case {
    const char* name;
    std::function<Instruction&(Program&)> add;
  };
  const Case cases[] = {
      {"Remark", [](Program& p) -> Instruction& {
         auto& r = AddLine<FunctionRemark>(p, "L");
         r.Flag1 = 1;
         r.Flag3 = 2;
         return r;
       }},
      {"Clear", [](Program& p) -> Instruction& { return AddLine<FunctionClear>(p, "L"); }},
      {"Barcode", [](Program& p) -> Instruction& {
         auto& b = AddLine<FunctionBarcode>(p, "L");
         b.Standard39 = true;
         b.Standard39CheckDigit = true;
         b.MSICheckDigit = true;  // its symbology is off: it counts nothing
         return b;
       }},
      {"Text", [](Program& p) -> Instruction& { return AddLine<FunctionText>(p, "L"); }},
      {"Menu", [](Program& p) -> Instruction& {
         auto& m = AddLine<FunctionMenu>(p, "L");
         m.Key3 = true;
         m.KeyPressed3 = "3";
         return m;
       }},
      {"Loop", [](Program& p) -> Instruction& {
         auto& l = AddLine<FunctionLoop>(p, "L");
         l.Increase2 = true;
         return l;
       }},
      {"Percent", [](Program& p) -> Instruction& {
         auto& o = AddLine<FunctionOperation>(p, "L");
         o.Operation = FunctionOperation::kNumeric;
         o.OperationNumKey = '5';
         o.Label2 = "7";
         return o;
       }},
      {"Find", [](Program& p) -> Instruction& { return AddLine<FunctionFind>(p, "L"); }},
  };
  for (const Case& c : cases) {
    while (h.program().LineCount() > 0) h.program().RemoveLine(1);
    c.add(h.program());
    // Must be positive, so the equality below cannot pass as 0 equal to 0 on a line that counts
    // nothing.
    const int32_t built = LenghtProgram(h.ctx, h.program());
    EXPECT_GT(built, 0) << c.name;
    EXPECT_EQ(compiler::CountFromSizes(h.ctx, h.program(), h.program().Line(1)), built) << c.name;
  }
}

// What stops the run itself is still refused before any line runs.
TEST_F(RulesTest, TheRunRefusesMissingTargetsAndDuplicateMenuKeys) {
  Add<FunctionGoTo>("Jump").JumpTo = "Nowhere";
  // Unlike the broken lines above, a missing jump target makes the run itself refuse.
  EXPECT_FALSE(h.run().OnRun(h.ctx, RunCheck));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::JumpTargetMissingInLine) + "Jump");
  EXPECT_TRUE(h.sim.started.empty());
}

// A new flow line has no target yet: it counts the frames it will compile to
// once the target exists.
struct NewFlowLine {
  const char* name;
  // Appends the flow line with each of its jumps set to the given target; an empty string means no
  // target yet.
  std::function<void(Program&, const std::string& target)> add;
  // The frames the finished line compiles to, which the count must match whatever the target.
  int32_t count;
};

void PrintTo(const NewFlowLine& line, std::ostream* os) { *os << line.name; }

class NewFlowLineCount : public RulesTest, public ::testing::WithParamInterface<NewFlowLine> {};

TEST_P(NewFlowLineCount, CountsItsFullSize) {
  Add<FunctionBeep>("Before");
  GetParam().add(h.program(), "");
  Add<FunctionBeep>("After");
  // Each beep counts 1: for Jump, with count 1, the program totals 1 + 1 + 1 = 3.
  EXPECT_EQ(LenghtProgram(h.ctx, h.program()), 1 + GetParam().count + 1);
  EXPECT_EQ(h.program().Line(3).OffSet, 1 + GetParam().count);
  EXPECT_FALSE(h.ctx.counting);

  // A target naming no line counts the same, and so does the finished line.
  h.program().RemoveLine(2);
  GetParam().add(h.program(), "Missing");
  EXPECT_EQ(LenghtProgram(h.ctx, h.program()), 1 + 1 + GetParam().count);
  h.program().RemoveLine(3);
  GetParam().add(h.program(), "Before");
  int32_t total = 0;
  // With a real target the check passes, and its total is the same 1 + 1 + count as before.
  EXPECT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
  EXPECT_EQ(total, 1 + 1 + GetParam().count);
  EXPECT_EQ(LenghtProgram(h.ctx, h.program()), total);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NewFlowLineCount,
    ::testing::Values(
        NewFlowLine{"Jump", [](Program& p, const std::string& to) { AddLine<FunctionGoTo>(p, "Flow").JumpTo = to; }, 1},
        NewFlowLine{"Loop",
                    [](Program& p, const std::string& to) {
                      auto& loop = AddLine<FunctionLoop>(p, "Flow");
                      loop.Increase1 = true;
                      loop.JumpTo = to;
                    },
                    3 + 1},
        NewFlowLine{"Compare",
                    [](Program& p, const std::string& to) {
                      auto& c = AddLine<FunctionIfThen>(p, "Flow");
                      c.JumpToTrue = to;
                      c.JumpToFalse = to;
                    },
                    4},
        NewFlowLine{"Search",
                    [](Program& p, const std::string& to) {
                      auto& f = AddLine<FunctionFind>(p, "Flow");
                      f.JumpToFound = to;
                      f.JumpToUnfound = to;
                    },
                    4},
        NewFlowLine{"Menu",
                    [](Program& p, const std::string& to) {
                      auto& m = AddLine<FunctionMenu>(p, "Flow");
                      m.JumpTo1 = to;
                      m.JumpTo2 = to;
                    },
                    2 * 4 + 4 * 2 + 4},
        NewFlowLine{"TextInputException",
                    [](Program& p, const std::string& to) {
                      auto& in = AddLine<FunctionText>(p, "Flow");
                      in.Exception = true;
                      in.JumpTo = to;
                    },
                    22}),
    [](const ::testing::TestParamInfo<NewFlowLine>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin
