// The check with the real instruction classes: their counts, the per-type
// refusals and the terminal-model rule.
#include <gtest/gtest.h>

#include <functional>

#include "compiler/compiler.h"
#include "compiler/rules_fixture.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_clear.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_message.h"
#include "instructions/display/function_remark.h"
#include "model/micro_constants.h"
#include "model/texts.h"

namespace kelvrin {
namespace {

TEST_F(RulesTest, CountsOfTheDisplayAndCaptureTypes) {
  FunctionRemark& remark = Add<FunctionRemark>("Remark");
  remark.Flag2 = 2;
  remark.Flag4 = 2;
  Add<FunctionMessage>("Message");
  Add<FunctionBeep>("Beep");
  Add<FunctionClear>("Clear");
  Add<FunctionDate>("Date");
  Add<FunctionText>("Text");
  FunctionBarcode& barcode = Add<FunctionBarcode>("Barcode");  // Standard39 on
  barcode.Standard39CheckDigit = true;
  barcode.Interleaved25 = true;
  barcode.MSICheckDigit = true;  // its symbology is off: adds nothing
  FunctionMenu& menu = Add<FunctionMenu>("Menu");  // choices 1 and 2
  menu.JumpTo1 = "End";
  menu.JumpTo2 = "Remark";
  Add<FunctionBeep>("End");
  // remark 10, message 0, beep 1, clear 2x4, date 2, text 22, barcode 24+2+1,
  // menu 2x4+4x2+4
  EXPECT_EQ(Offsets(10 + 0 + 1 + 8 + 2 + 22 + 27 + 20 + 1),
            (std::vector<int16_t>{0, 10, 10, 11, 19, 21, 43, 70, 90}));
  EXPECT_EQ(LenghtProgram(h.ctx, h.program()), 91);

  // On a model of 8 rows the clear and the menu's blank rows grow.
  h.window.SetModelChoice("Quadrel 852");
  EXPECT_EQ(Offsets(91 + 8 + 8)[4], 27);
}

TEST_F(RulesTest, TheEan128TableIsClearedByEveryPromptedInput) {
  AddEan128Table(3);
  Add<FunctionText>("Text");
  Add<FunctionDate>("Date");
  Add<FunctionNumber>("Number");
  EXPECT_EQ(Offsets(28 + 2 + 28), (std::vector<int16_t>{0, 28, 30}));
}

TEST_F(RulesTest, ExceptionJumps) {
  AddEan128Table(2);
  Add<FunctionBeep>("First");
  FunctionText& text = Add<FunctionText>("Text");
  Add<FunctionBeep>("Target");
  // Without Exception the target is not looked at.
  text.JumpTo = "";
  EXPECT_EQ(Offsets(1 + 26 + 1).size(), 3u);
  // In another case the label still names the line.
  text.Exception = true;
  text.JumpTo = "tARGET";
  EXPECT_EQ(Offsets(28)[2], 27);

  text.JumpTo = "Nowhere";
  int32_t total = 0;
  int16_t invalid = 0;
  EXPECT_EQ(Refusal(total, invalid), LoadStringResource(Text::ExceptionTargetMissingInLine) + "Text");
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(total, 1 + 4 + 5);  // clearing pairs, prompt, input, cursor, load
  EXPECT_EQ(h.ui.messages.back().icon, MsgIcon::Critical);

  // A barcode refused there has counted its inputs too.
  h.program().RemoveLine(2);
  FunctionBarcode& barcode = Add<FunctionBarcode>("Barcode");
  barcode.Interleaved25 = true;
  barcode.Interleaved25CheckDigit = true;
  barcode.Exception = true;
  barcode.JumpTo = "";
  EXPECT_EQ(Refusal(total, invalid), LoadStringResource(Text::ExceptionTargetMissingInLine) + "Barcode");
  EXPECT_EQ(total, 1 + 1 + 4 + 2 + 4 + 2);  // beeps, pairs, prompt, inputs, cursor and load
}

TEST_F(RulesTest, SmallerModelsLowerTheExceptionKeysF3AndF4) {
  h.window.SetModelChoice("Quadrel 874");
  FunctionNumber& number = Add<FunctionNumber>("Num");
  number.Exception = true;
  number.ExceptionKey = 3;  // F4
  number.JumpTo = "Num";
  FunctionBarcode& barcode = Add<FunctionBarcode>("Bar");
  barcode.ExceptionKey = 2;  // F3, even without Exception
  barcode.JumpTo = "missing";
  Add<FunctionBeep>("After");
  int32_t total = 0;
  ASSERT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
  EXPECT_EQ(total, 22 + 25 + 1);
  EXPECT_EQ(number.ExceptionKey, 1);
  EXPECT_EQ(barcode.ExceptionKey, 0);
  EXPECT_TRUE(h.program().bModified);
  ASSERT_EQ(h.ui.messages.size(), 2u);
  EXPECT_EQ(h.ui.messages[0].text, "Quadrel 874" + LoadStringResource(Text::ModelKeysChangedInLine) + " Num");
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::None);
  EXPECT_EQ(h.ui.messages[1].text, "Quadrel 874" + LoadStringResource(Text::ModelKeysChangedInLine) + " Bar");

  // The lowered key is kept: a second check says nothing.
  h.program().bModified = false;
  ASSERT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
  EXPECT_EQ(h.ui.messages.size(), 2u);
  EXPECT_FALSE(h.program().bModified);

  // The larger model keeps F3 and F4.
  h.window.SetModelChoice("Quadrel 831");
  number.ExceptionKey = 3;
  ASSERT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
  EXPECT_EQ(number.ExceptionKey, 3);
  EXPECT_EQ(h.ui.messages.size(), 2u);
}

TEST_F(RulesTest, MenuKeysAndTargets) {
  Add<FunctionBeep>("First");
  FunctionMenu& menu = Add<FunctionMenu>("Menu");
  menu.JumpTo1 = "first";
  menu.JumpTo2 = "Menu";  // a line may name itself
  menu.KeyPressed3 = "1";  // same key as choice 1, but choice 3 is off
  EXPECT_EQ(Offsets(1 + 8 + 8 + 4).size(), 2u);

  int32_t total = 0;
  int16_t invalid = 0;
  menu.Key3 = true;  // now it counts: choices 1 and 3 share a key
  EXPECT_EQ(Refusal(total, invalid), LoadStringResource(Text::MenuKeysRepeated) + "Menu");
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(total, 1 + 8);

  // The fifth choice takes no part in the key test, but its target counts.
  menu.Key3 = false;
  menu.Key5 = true;
  menu.KeyPressed5 = "1";
  menu.JumpTo5 = "";
  EXPECT_EQ(Refusal(total, invalid), LoadStringResource(Text::JumpTargetMissingInLine) + "Menu");
  EXPECT_EQ(total, 1 + 8 + 4 * 2);

  menu.JumpTo5 = "FIRST";
  menu.JumpTo2 = "gone";
  EXPECT_EQ(Refusal(total, invalid), LoadStringResource(Text::JumpTargetMissingInLine) + "Menu");
  EXPECT_EQ(total, 1 + 8 + 4);
}

// Values a file may hold pass as held, whatever the model's string size:
// lengths up to 223, beep codes no list holds, menu keys of several
// characters. Only what the command text cannot carry is refused, naming
// the line, the member and its value: a length below 0 or above 223 at the
// check of the command text, and at the run's check only where the run uses
// it (an input's own length, not a barcode's); a beep code of a control
// character, which the run never uses.
TEST_F(RulesTest, OnlyWhatTheCommandTextCannotCarryIsRefusedNamingTheMemberAndValue) {
  const std::string lengths = LoadStringResource(Text::LengthNotSent);
  const std::string beeps = LoadStringResource(Text::BeepCodeNotSent);
  struct Case {
    const char* what;
    int16_t stringSize;
    std::function<void(Program&)> make;
    // The check's refusal and the run's; empty: the line passes.
    std::string refusal;
    std::string runRefusal;
    // The micro-instructions of the line before the refused one.
    int32_t partial;
  };
  auto text = [](int16_t size) {
    return [size](Program& p) { AddLine<FunctionText>(p, "Ask").Size = size; };
  };
  auto scan = [](int16_t size) {
    return [size](Program& p) {
      auto& b = AddLine<FunctionBarcode>(p, "Scan");
      b.Standard39CheckDigit = true;
      b.Interleaved25 = true;
      b.Interleaved25Size3 = size;
    };
  };
  const std::vector<Case> cases = {
      {"text 0", 32, text(0), "", "", 0},
      {"text 40 on a model of 32", 32, text(40), "", "", 0},
      {"text 32 on a model of 16", 16, text(32), "", "", 0},
      {"text 223", 32, text(223), "", "", 0},
      {"text 224", 32, text(224), lengths + "Ask: Maximum length = 224",
       lengths + "Ask: Maximum length = 224", 2},
      {"text -3", 32, text(-3), lengths + "Ask: Maximum length = -3", lengths + "Ask: Maximum length = -3",
       2},
      {"number 150", 32, [](Program& p) { AddLine<FunctionNumber>(p, "Count").Size = 150; }, "", "", 0},
      {"barcode length 223 of a symbology it reads", 32, scan(223), "", "", 0},
      {"barcode length 224 of a symbology it reads", 32, scan(224),
       lengths + "Scan: Interleaved 2 of 5 Length 3 = 224", "", 2 + 2},
      {"barcode length -1 of a symbology it does not read", 32,
       [](Program& p) { AddLine<FunctionBarcode>(p, "Scan").MSISize1 = -1; }, "", "", 0},
      {"beep volume no list holds", 32, [](Program& p) { AddLine<FunctionBeep>(p, "Beep").Intensity = 65; },
       "", "", 0},
      {"beep pitch 255", 32, [](Program& p) { AddLine<FunctionBeep>(p, "Beep").Note = 255; }, "", "", 0},
      {"beep duration 0", 32, [](Program& p) { AddLine<FunctionBeep>(p, "Beep").Period = 0; },
       beeps + "Beep: Duration = 0", "", 0},
      {"menu key of two characters", 32,
       [](Program& p) {
         auto& m = AddLine<FunctionMenu>(p, "Menu");
         m.KeyPressed2 = "AB";
         m.JumpTo1 = m.JumpTo2 = "Menu";
       },
       "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (h.program().LineCount() > 0) h.program().RemoveLine(1);
    h.ui.messages.clear();
    h.window.models[0].StringSize = c.stringSize;
    Add<FunctionBeep>("First");
    c.make(h.program());
    int32_t total = 0;
    int16_t invalid = 0;
    if (c.refusal.empty()) {
      EXPECT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
    } else {
      EXPECT_EQ(Refusal(total, invalid), c.refusal);
      EXPECT_EQ(invalid, 2);
      EXPECT_EQ(total, 1 + c.partial);
    }
    h.ui.messages.clear();
    EXPECT_EQ(RunCheck(h.ctx, h.program()), c.runRefusal.empty());
    if (c.runRefusal.empty()) {
      EXPECT_TRUE(h.ui.messages.empty());
    } else {
      ASSERT_EQ(h.ui.messages.size(), 1u);
      EXPECT_EQ(h.ui.messages[0].text, c.runRefusal);
    }
  }
}

TEST_F(RulesTest, TheCommandTextOfRealLinesHoldsTheCheckedAddresses) {
  FunctionMenu& menu = Add<FunctionMenu>("Menu");
  menu.JumpTo1 = "Beep";
  menu.JumpTo2 = "Menu";
  Add<FunctionBeep>("Beep");
  std::string text = OnCommand(h.ctx, h.program());
  // The menu's own text, with the beep's address (20) and its own (0).
  std::string menuText = menu.OnCommand(h.ctx, 1);
  EXPECT_NE(menuText.find(MicroJumpIf('0', 20)), std::string::npos);
  EXPECT_NE(text.find(menuText + MicroBeep(h.program().Conf.Intensity, h.program().Conf.Note,
                                           h.program().Conf.Period)),
            std::string::npos);
  EXPECT_EQ(CountMicroFrames(text.substr(text.find("SourceCode") + 11)), 21);
}

}  // namespace
}  // namespace kelvrin
