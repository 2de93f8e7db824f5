// Lines put as their dialogs show them where they come into a program (the
// walk a load, a paste and a model chosen make): the barcode's conflicting
// switches end as the two barcode dialogs show them whatever line they
// showed before; a line of any type as the program makes it is left as it
// is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "capture_dialogs_fixture.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_menu.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_operation.h"
#include "model/instruction_types.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "ui/dialogs/line_repairs.h"

namespace kelvrin::capture_test {
namespace {

class LineRepairsTest : public DialogHarness, public ::testing::Test {};

// Random switches, many of them excluding one another, drawn after a line of
// other random switches (a row keeps its tick from the line before when the
// fill sets it to what it has): the rows the dialogs tick are the switches
// the line holds once put as shown; Code 128 has no exclusion. The box
// names the line and the switches that went.
TEST_F(LineRepairsTest, BarcodeSwitchesEndAsTheDialogsShowThem) {
  const auto& all = BarcodeSymbologies();
  std::mt19937 random(4821);
  auto randomLine = [&](const std::string& label) -> FunctionBarcode& {
    auto& b = Add<FunctionBarcode>(label);
    for (size_t k = 0; k < all.size(); ++k) b.SetSymbology(k, random() % 3 == 0, 4, 5, 6, random() % 2 == 0);
    return b;
  };
  for (int round = 0; round < 400; ++round) {
    ClearLines();
    randomLine("Before");
    FunctionBarcode& line = randomLine("Line");
    Draw(1);
    Draw(2);
    std::vector<bool> before;
    for (const BarcodeSymbology& s : all) before.push_back(line.*s.Enabled);
    const std::vector<std::string> told =
        PutLinesAsShown(program(), 2, 2, "Quadrel 831", nullptr).entries;
    bool off = false;
    for (const capture::FillStep& step : capture::FillOrder()) {
      const BarcodeSymbology& s = all[step.symbology];
      ASSERT_EQ(line.*s.Enabled, barcode().Row(step.dialog, step.row).chkCode.Ticked())
          << "round " << round << ", " << s.Name;
      off = off || (before[step.symbology] && !(line.*s.Enabled));
    }
    EXPECT_EQ(line.Code128, before[kelvrin::kCode128Row]);
    // The box names what went, and only when something did.
    ASSERT_EQ(told.size(), off ? 1u : 0u);
    if (off) {
      EXPECT_EQ(told[0].rfind("Line: " + LoadStringResource(Text::SymbologiesSwitchedOff), 0), 0u);
    }
  }
}

// What a program of this version makes or writes is never changed: a new
// line of every type, on every model, and the lines the dialogs store.
TEST_F(LineRepairsTest, LinesTheProgramMakesAreLeftAsTheyAre) {
  // The line put right alone, as a paste puts it: nothing to tell.
  const auto leftAsItIs = [&](const std::string& model) {
    const int32_t last = program().LineCount();
    return !PutLinesAsShown(program(), last, last, model, nullptr).Any();
  };
  for (const char* model : {"Quadrel 831", "Quadrel 852", "Quadrel 874"}) {
    for (int16_t type = 1; type <= kInstructionTypeCount; ++type) {
      std::unique_ptr<Instruction> fnc = CreateInstruction(type);
      fnc->FitUngivenToModel(testing::FakeWindow::Model(model, 4, 16, 10, 7, 32));
      ClearLines();
      program().AppendLine(std::make_unique<BaseFunction>("New", std::move(fnc)));
      EXPECT_TRUE(leftAsItIs(model)) << model << " " << type;
    }
  }
  // A menu as its dialog stores it, and an operation's every combination
  // the dialog makes.
  ClearLines();
  Add<FunctionBeep>("Next");
  auto& menu = Add<FunctionMenu>("Menu");
  // Made, not assigned from a literal: g++ 12 at -O3 warns falsely
  // (-Wrestrict) on the short literal's copy into the string.
  menu.KeyPressed1 = std::string(1, 'Z');
  menu.Label1 = "Go on";
  menu.JumpTo1 = "Next";
  EXPECT_TRUE(leftAsItIs("Quadrel 831"));
  for (uint8_t operation : {FunctionOperation::kNumeric, FunctionOperation::kString, FunctionOperation::kNone})
    for (uint8_t result : {kOperandTableField, kOperandRegister, kOperandRecordPointer}) {
      ClearLines();
      auto& op = Add<FunctionOperation>("Operation");
      op.Operation = operation;
      op.Flag1 = result;
      op.Flag3 = operation == FunctionOperation::kString ? kOperandRegister : kOperandTableField;
      op.SezStr = operation == FunctionOperation::kNone && result == kOperandRegister;
      EXPECT_TRUE(leftAsItIs("Quadrel 831")) << int(operation) << " " << int(result);
    }
}

// Labels and jumps with blanks around them, as a file or a paste brings
// them, end as the label box and the jump boxes show them. A label whose
// trimmed form is another line's gets a new label, and the jumps that named
// it follow it, so that every jump still goes where it went; the box names
// each line by its label cut as a message names it.
TEST_F(LineRepairsTest, LabelsAndJumpsEndWithoutTheBlanksTheirBoxesDoNotShow) {
  auto& go = Add<FunctionGoTo>("Go");
  go.JumpTo = "twin ";  // names the fourth line, without regard to case
  auto& ifThen = Add<FunctionIfThen>(" End");
  ifThen.JumpToTrue = " Go";
  ifThen.JumpToFalse = "Twin";
  Add<FunctionBeep>("Twin");
  Add<FunctionBeep>("Twin ");
  auto& input = Add<FunctionText>(std::string(60000, 'x') + " ");
  input.JumpTo = " End ";  // shown though the exception is off
  auto& find = Add<FunctionFind>("Find");
  find.JumpToFound = "End";
  find.JumpToUnfound = "Go";
  std::vector<std::string> fresh;
  const LinesPutRight put = PutLinesAsShown(program(), 1, program().LineCount(), "Quadrel 831",
                                            [&](const BaseFunction& line) {
                                              fresh.push_back(line.label());
                                              return std::string("Beep9");
                                            });
  EXPECT_EQ(fresh, (std::vector<std::string>{"Twin "}));
  std::vector<std::string> labels;
  for (int32_t i = 1; i <= program().LineCount(); ++i) labels.push_back(program().Line(i).label());
  EXPECT_EQ(labels, (std::vector<std::string>{"Go", "End", "Twin", "Beep9", std::string(60000, 'x'),
                                              "Find"}));
  EXPECT_EQ(go.JumpTo, "Beep9");
  EXPECT_EQ(ifThen.JumpToTrue, "Go");
  EXPECT_EQ(ifThen.JumpToFalse, "Twin");
  EXPECT_EQ(input.JumpTo, "End");
  const std::string trimmed = LoadStringResource(Text::LabelTrimmed);
  const std::string jumps = LoadStringResource(Text::JumpsTrimmed);
  EXPECT_EQ(put.entries, (std::vector<std::string>{
                             "Go: " + jumps,
                             "End: " + trimmed + "; " + jumps,
                             "Beep9: " + LoadStringResource(Text::LabelTakenRenamed) + "\"Twin \"; " +
                                 LoadStringResource(Text::JumpsFollowNewLabel),
                             std::string(40, 'x') + "\x85: " + trimmed + "; " + jumps,
                         }));
  EXPECT_EQ(put.more, 0);
  // Put right, the lines are left as they are.
  EXPECT_FALSE(PutLinesAsShown(program(), 1, program().LineCount(), "Quadrel 831", nullptr).Any());
}

// A line of a case: a beep, or a jump to `jump` when one is given.
struct Labelled {
  std::string label;
  const char* jump = nullptr;
};

struct TrimCase {
  const char* name;
  std::vector<Labelled> lines;
  // The lines put right (1-based, inclusive): a paste puts one.
  int32_t first, last;
  std::vector<Labelled> after;
  std::vector<std::string> told;
};

// Labels trimmed all at once, then new labels where a trim would take
// another line's label or leave nothing, none of them a trimmed label or
// what a jump names once trimmed; the jumps follow. Every jump that named a
// line (as the run finds one: the whole text, without regard to case) names
// the same line afterwards, and the box says only what happened.
TEST_F(LineRepairsTest, LabelsTrimmedAtOnceKeepEveryJumpOnItsLine) {
  const std::string trimmed = LoadStringResource(Text::LabelTrimmed);
  const std::string taken = LoadStringResource(Text::LabelTakenRenamed);
  const std::string blanks = LoadStringResource(Text::LabelOnlyBlanksRenamed);
  const std::string followed = LoadStringResource(Text::JumpsFollowNewLabel);
  const std::string jumps = LoadStringResource(Text::JumpsTrimmed);
  const std::vector<TrimCase> cases = {
      // The new label of the second A is not the label the third line's
      // trim gives, which the jump names.
      {"a new label is no trimmed label",
       {{"A"}, {"A "}, {"Beep1 "}, {"Go", "Beep1"}},
       1, 4,
       {{"A"}, {"Beep2"}, {"Beep1"}, {"Go", "Beep1"}},
       {"Beep2: " + taken + "\"A \"", "Beep1: " + trimmed}},
      // A jump to no line goes on naming none.
      {"a new label is no jump's target",
       {{"A"}, {"A "}, {"Go", "Beep1"}},
       1, 3,
       {{"A"}, {"Beep2"}, {"Go", "Beep1"}},
       {"Beep2: " + taken + "\"A \""}},
      // Nothing is left of the label: a new one, and the jump that named it
      // follows; a jump of blanks that named no line names none.
      {"a label of only blanks",
       {{"  "}, {"Go", "  "}, {"Other", " "}},
       1, 3,
       {{"Beep1"}, {"Go", "Beep1"}, {"Other", ""}},
       {"Beep1: " + blanks + "\"  \"; " + followed, "Go: " + jumps, "Other: " + jumps}},
      // Two labels with one trimmed form: the first line takes it. Each jump
      // follows the line it named; one that named none is trimmed and names
      // the line whose label it shows.
      {"two labels trimmed alike",
       {{" B"}, {"B "}, {"Go", "B "}, {"Go2", " b"}, {"Go3", "b  "}},
       1, 5,
       {{"B"}, {"Beep1"}, {"Go", "Beep1"}, {"Go2", "b"}, {"Go3", "b"}},
       {"B: " + trimmed, "Beep1: " + taken + "\"B \"; " + followed, "Go: " + jumps, "Go2: " + jumps,
        "Go3: " + jumps}},
      // A trimmed form that a later line carries as it is: the earlier line
      // gets a new label, and the jump that named it follows it.
      {"a trimmed form a later line carries",
       {{"A "}, {"Go", "A "}, {"A"}},
       1, 3,
       {{"Beep1"}, {"Go", "Beep1"}, {"A"}},
       {"Beep1: " + taken + "\"A \"; " + followed, "Go: " + jumps}},
      // A label given twice, one with other letters' case: the second line
      // never comes in.
      {"a label with blanks given twice",
       {{"Y "}, {"y "}, {"Go", "Y "}},
       1, 2,
       {{"Y"}, {"Go", "Y"}},
       {"Y: " + trimmed, "Go: " + jumps}},
      // A pasted line whose trimmed label is another line's, and that no
      // jump names: the box says nothing of jumps.
      {"a paste no jump named",
       {{"X"}, {"Go", "X"}, {"x "}},
       3, 3,
       {{"X"}, {"Go", "X"}, {"Beep1"}},
       {"Beep1: " + taken + "\"x \""}},
      // A pasted line that jumps to itself: its jump follows it.
      {"a paste that names itself",
       {{"X"}, {"x ", "X "}},
       2, 2,
       {{"X"}, {"GoTo1", "GoTo1"}},
       {"GoTo1: " + taken + "\"x \"; " + followed + "; " + jumps}},
  };
  // Each case as the lines come into the window, and, where they are a
  // whole program, as a file brings them with the labels trimmed as read
  // where no choice is needed (the rest left to the window): alike.
  for (const TrimCase& c : cases)
    for (const bool asRead : {false, true}) {
    if (asRead && (c.first != 1 || c.last != static_cast<int32_t>(c.after.size()))) continue;
    SCOPED_TRACE(std::string(c.name) + (asRead ? ", trimmed as read" : ""));
    ClearLines();
    Program::TrimsAsRead trims;
    for (const Labelled& l : c.lines) {
      std::unique_ptr<Instruction> fnc;
      if (l.jump) {
        auto go = std::make_unique<FunctionGoTo>();
        go->JumpTo = l.jump;
        fnc = std::move(go);
      } else {
        fnc = std::make_unique<FunctionBeep>();
      }
      auto line = std::make_unique<BaseFunction>(l.label, std::move(fnc));
      if (asRead) {
        program().AppendLineTrimmed(std::move(line), trims);
      } else {
        program().AppendLine(std::move(line));
      }
    }
    const Program::LabelsTrimmed ahead = asRead ? program().FinishTrims(trims) : Program::LabelsTrimmed{};
    // The line each jump names before, as the run finds it.
    std::vector<const BaseFunction*> named;
    for (int32_t i = 1; i <= program().LineCount(); ++i) {
      const auto* go = dynamic_cast<const FunctionGoTo*>(program().Line(i).Fnc.get());
      named.push_back(go && !asRead ? program().Labels().Find(go->JumpTo) : nullptr);
    }
    // The window's new labels: the type's name and a count, past the labels
    // the program holds.
    std::array<int32_t, 2> counters{1, 1};
    const auto fresh = [&](const BaseFunction& line) {
      const bool go = line.Fnc->FncType == kGoTo;
      int32_t& n = counters[go ? 1 : 0];
      for (;; ++n) {
        const std::string label = (go ? "GoTo" : "Beep") + std::to_string(n);
        if (program().FindFncLabel(label)) continue;
        ++n;
        return label;
      }
    };
    const LinesPutRight put =
        PutLinesAsShown(program(), c.first, c.last, "Quadrel 831", fresh, asRead ? &ahead : nullptr);
    std::vector<std::string> labels, targets, expectedLabels, expectedTargets;
    for (int32_t i = 1; i <= program().LineCount(); ++i) {
      const BaseFunction& line = program().Line(i);
      labels.push_back(line.label());
      const auto* go = dynamic_cast<const FunctionGoTo*>(line.Fnc.get());
      targets.push_back(go ? go->JumpTo : "-");
      if (go && named[static_cast<size_t>(i - 1)]) {
        EXPECT_EQ(program().Labels().Find(go->JumpTo), named[static_cast<size_t>(i - 1)]) << line.label();
      }
    }
    for (const Labelled& l : c.after) {
      expectedLabels.push_back(l.label);
      expectedTargets.push_back(l.jump ? l.jump : "-");
    }
    EXPECT_EQ(labels, expectedLabels);
    EXPECT_EQ(targets, expectedTargets);
    EXPECT_EQ(put.entries, c.told);
    // The jump lists hold the labels as given, in order, and the run finds
    // each line by its label.
    std::vector<std::string> sorted = labels;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return SortedLabels::Before(a, b); });
    EXPECT_EQ(program().Labels().Sorted()->Items(), sorted);
    for (int32_t i = 1; i <= program().LineCount(); ++i)
      EXPECT_EQ(program().IndexFromLabel(program().Line(i).label()), i);
  }
}

// Keys that differed only in small letters or blanks become one key, which
// the check refuses: the box says so, naming the key; a key of withdrawn
// choices, which the check leaves alone, is not named.
TEST_F(LineRepairsTest, MenuKeysMadeOneAreNamed) {
  auto& menu = Add<FunctionMenu>("Menu");
  menu.KeyPressed1 = std::string(1, 'a');
  menu.KeyPressed2 = std::string(1, 'A');
  menu.KeyPressed3 = std::string(" b");
  menu.KeyPressed4 = std::string(1, 'B');  // choices 3 and 4 are withdrawn
  EXPECT_EQ(PutLinesAsShown(program(), 1, 1, "Quadrel 831", nullptr).entries,
            (std::vector<std::string>{"Menu: " + LoadStringResource(Text::MenuKeysInCapitals) +
                                      "; " + LoadStringResource(Text::MenuKeysMerged) + "A"}));
  EXPECT_EQ(menu.KeyPressed1, "A");
  EXPECT_EQ(menu.KeyPressed3, "B");
}

}  // namespace
}  // namespace kelvrin::capture_test
