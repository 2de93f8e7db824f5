// The command text builds each line once, before the addresses of the lines
// further on are known, and writes those addresses in afterwards. It must be
// the text that building every line again after the check gives.
#include <gtest/gtest.h>

#include "compiler/command_fields.h"
#include "compiler/compiler.h"
#include "compiler/probe_instruction.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_text.h"
#include "instructions/display/function_menu.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "model/texts.h"
#include "support/fakes.h"

namespace kelvrin {
namespace {

using testing::AddProbe;
using testing::Harness;

template <typename T>
T& Add(Program& p, const std::string& label) {
  auto fnc = std::make_unique<T>();
  T& ref = *fnc;
  p.AppendLine(std::make_unique<BaseFunction>(label, std::move(fnc)));
  return ref;
}

std::string Label(int n) { return "L" + std::to_string(n); }

// Jumps of every kind forward, back and to their own line, between filler
// lines of `beeps` frames, so that the addresses pass from one digit to five.
void Build(Program& p, int beeps, int lines) {
  Table t;
  t.Name = "Stock";
  t.MaxRecords = 10;
  Field f;
  f.Name = "Code";
  f.Size = 6;
  f.Fill = '0';
  f.CharacterFrom = '0';
  f.CharacterTo = '9';
  f.Alignment = '0';
  t.Fields.push_back(f);
  p.Tables.push_back(t);
  for (int n = 1; n <= lines; ++n) {
    // Line 30 has no label: the jumps that would go there go to 31.
    auto name = [](int k) { return Label(k == 30 ? 31 : k); };
    const std::string self = Label(n), back = name(n > 3 ? n - 3 : 1),
                      ahead = name(n + 4 <= lines ? n + 4 : lines);
    switch (n % 10) {
      case 0:
        AddProbe(p, n == 30 ? std::string() : self, beeps);
        break;
      case 1:
        Add<FunctionGoTo>(p, self).JumpTo = ahead;
        break;
      case 2: {
        auto& i = Add<FunctionIfThen>(p, self);
        i.JumpToTrue = back;
        i.JumpToFalse = ahead;
        break;
      }
      case 3: {
        auto& f = Add<FunctionFind>(p, self);
        f.JumpToFound = self;
        f.JumpToUnfound = ahead;
        break;
      }
      case 4:
        Add<FunctionLoop>(p, self).JumpTo = back;
        break;
      case 5: {
        auto& m = Add<FunctionMenu>(p, self);
        m.JumpTo1 = ahead;
        m.JumpTo2 = back;
        break;
      }
      case 6: {
        auto& t = Add<FunctionText>(p, self);
        t.Exception = true;
        t.JumpTo = ahead;
        break;
      }
      case 7: {
        auto& b = Add<FunctionBarcode>(p, self);
        b.Exception = true;
        b.JumpTo = self;
        break;
      }
      case 8:
        AddProbe(p, self, 2).JumpTo = "nowhere";
        break;  // a missing target is address 0
      case 9:
        AddProbe(p, self, 1).JumpTo = Label(lines);
        break;
    }
  }
}

std::vector<int16_t> Offsets(Program& p) {
  std::vector<int16_t> out;
  for (int32_t i = 1; i <= p.LineCount(); ++i) out.push_back(p.Line(i).OffSet);
  return out;
}

// The check gives every line its address; then every line is built again.
std::string LinesBuiltAfterTheCheck(Harness& h) {
  int32_t total = 0;
  EXPECT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
  std::string lines;
  for (int32_t i = 1; i <= h.program().LineCount(); ++i)
    if (h.program().Line(i).Fnc) lines += compiler::LineCommandText(h.ctx, h.program().Line(i), i);
  return lines;
}

TEST(JumpFields, CommandTextIsWhatBuildingEveryLineAfterTheCheckGives) {
  struct Case {
    int beeps, lines;
  } cases[] = {{1, 40}, {3, 60}, {90, 60}, {300, 60}, {2500, 50}};
  for (const Case& c : cases) {
    Harness h;
    Build(h.program(), c.beeps, c.lines);
    const std::string text = OnCommand(h.ctx, h.program());
    const std::vector<int16_t> offsets = Offsets(h.program());
    ASSERT_TRUE(h.ui.messages.empty()) << h.ui.messages[0].text;
    ASSERT_GT(offsets.back(), c.beeps > 1000 ? 10000 : 0);
    const std::string lines = LinesBuiltAfterTheCheck(h);
    ASSERT_GE(text.size(), lines.size());
    EXPECT_EQ(text.substr(text.size() - lines.size()), lines) << c.beeps;
    EXPECT_EQ(Offsets(h.program()), offsets);
    // Built again with every address already in place, nothing differs.
    EXPECT_EQ(OnCommand(h.ctx, h.program()), text);
  }
}

TEST(JumpFields, ARefusedProgramLeavesTheLinesAfterTheFaultAsTheyWere) {
  Harness h;
  AddProbe(h.program(), "A", 2).JumpTo = "C";
  Add<FunctionGoTo>(h.program(), "B").JumpTo = "missing";
  AddProbe(h.program(), "C", 1);
  h.program().Line(3).OffSet = 99;
  int16_t invalid = 0;
  EXPECT_EQ(OnCommand(h.ctx, h.program(), &invalid), "");
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(Offsets(h.program()), (std::vector<int16_t>{0, 3, 99}));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::JumpTargetMissingInLine) + "B");
}

TEST(JumpFields, TextsWrittenInPlaceAreTheLinesOwnAndARefusedOneLeavesNothing) {
  Harness h;
  Add<FunctionGoTo>(h.program(), "A").JumpTo = "C";
  Add<FunctionGoTo>(h.program(), "B").JumpTo = "b";
  AddProbe(h.program(), "C", 3).JumpTo = "A";
  AddProbe(h.program(), "Bad", 0).Text = MicroDisplay('0', '0', std::string("A\tB"));
  for (int32_t i = 1; i <= 3; ++i) h.program().Line(i).OffSet = static_cast<int16_t>(100 * i);
  for (int32_t i = 1; i <= 3; ++i) {
    const Instruction& fnc = *h.program().Line(i).Fnc;
    std::string out = "before";
    fnc.AppendCommand(h.ctx, static_cast<int16_t>(i), out);
    EXPECT_EQ(out, "before" + fnc.OnCommand(h.ctx, static_cast<int16_t>(i))) << i;
  }
  std::string out = "before";
  EXPECT_THROW(compiler::AppendLineCommandText(h.ctx, h.program().Line(4), 4, out), CompileError);
  EXPECT_EQ(out, "before");
}

TEST(JumpFields, TheWalksLookUpAnswersAsTheProgramsLookUp) {
  Harness h;
  for (const char* label :
       {"Start", "", "a much longer label than fits inline", "X1", "x10", "\xe9t\xe9"})
    AddProbe(h.program(), label);
  const Program& p = h.program();
  const std::vector<std::string> asked = {"start", "START", "", "A MUCH LONGER LABEL THAN FITS INLINE",
                                          "x1", "X10", "X100", "\xc9T\xc9", "Star", "missing"};
  // Whichever line the walk is at: its neighbours are tried first.
  for (int32_t near = 0; near <= p.LineCount() + 1; ++near) {
    p.Labels().Near(near);
    for (const std::string& label : asked)
      EXPECT_EQ(p.TargetLine(label), p.IndexFromLabel(label)) << label << " near " << near;
  }

  // A line given a label behind the program's back (SetLabel is for a line in
  // no program) is not found by it, from its neighbours neither.
  h.program().Line(4).SetLabel("START");
  for (int32_t near = 0; near <= p.LineCount() + 1; ++near) {
    p.Labels().Near(near);
    EXPECT_EQ(p.TargetLine("START"), 1) << near;
  }
  p.Labels().Near(0);
}

}  // namespace
}  // namespace kelvrin
