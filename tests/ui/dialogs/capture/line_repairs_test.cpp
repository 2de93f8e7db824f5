// Lines put as their dialogs show them: the barcode's conflicting switches
// end as the two barcode dialogs show them whatever line they showed before;
// a line of any type as the program makes it is left as it is.
#include <gtest/gtest.h>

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
// the line holds once put as shown; Code 128 has no exclusion.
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
    const std::vector<std::string> told = PutAsShown(line, "Quadrel 831");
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
      EXPECT_EQ(told[0].rfind(LoadStringResource(Text::SymbologiesSwitchedOff), 0), 0u);
    }
  }
}

// What a program of this version makes or writes is never changed: a new
// line of every type, on every model, and the lines the dialogs store.
TEST_F(LineRepairsTest, LinesTheProgramMakesAreLeftAsTheyAre) {
  for (const char* model : {"Quadrel 831", "Quadrel 852", "Quadrel 874"}) {
    for (int16_t type = 1; type <= kInstructionTypeCount; ++type) {
      std::unique_ptr<Instruction> fnc = CreateInstruction(type);
      fnc->FitUngivenToModel(testing::FakeWindow::Model(model, 4, 16, 10, 7, 32));
      EXPECT_TRUE(PutAsShown(*fnc, model).empty()) << model << " " << type;
    }
  }
  // A menu as its dialog stores it, and an operation's every combination
  // the dialog makes.
  FunctionMenu menu;
  // Made, not assigned from a literal: g++ 12 at -O3 warns falsely
  // (-Wrestrict) on the short literal's copy into the string.
  menu.KeyPressed1 = std::string(1, 'Z');
  menu.Label1 = "Go on";
  menu.JumpTo1 = "Next";
  EXPECT_TRUE(PutAsShown(menu, "Quadrel 831").empty());
  for (uint8_t operation : {FunctionOperation::kNumeric, FunctionOperation::kString, FunctionOperation::kNone})
    for (uint8_t result : {kOperandTableField, kOperandRegister, kOperandRecordPointer}) {
      FunctionOperation op;
      op.Operation = operation;
      op.Flag1 = result;
      op.Flag3 = operation == FunctionOperation::kString ? kOperandRegister : kOperandTableField;
      op.SezStr = operation == FunctionOperation::kNone && result == kOperandRegister;
      EXPECT_TRUE(PutAsShown(op, "Quadrel 831").empty()) << int(operation) << " " << int(result);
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
                             "End: " + trimmed + "; " + jumps,
                             "Beep9: " + LoadStringResource(Text::LabelTakenRenamed) + "\"Twin \"",
                             std::string(40, 'x') + "\x85: " + trimmed + "; " + jumps,
                         }));
  EXPECT_EQ(put.more, 0);
  // Put right, the lines are left as they are.
  EXPECT_FALSE(PutLinesAsShown(program(), 1, program().LineCount(), "Quadrel 831", nullptr).Any());
}

// Keys that differed only in small letters or blanks become one key, which
// the check refuses: the box says so, naming the key; a key of withdrawn
// choices, which the check leaves alone, is not named.
TEST_F(LineRepairsTest, MenuKeysMadeOneAreNamed) {
  FunctionMenu menu;
  menu.KeyPressed1 = std::string(1, 'a');
  menu.KeyPressed2 = std::string(1, 'A');
  menu.KeyPressed3 = std::string(" b");
  menu.KeyPressed4 = std::string(1, 'B');  // choices 3 and 4 are withdrawn
  EXPECT_EQ(PutAsShown(menu, "Quadrel 831"),
            (std::vector<std::string>{LoadStringResource(Text::MenuKeysInCapitals),
                                      LoadStringResource(Text::MenuKeysMerged) + "A"}));
}

}  // namespace
}  // namespace kelvrin::capture_test
