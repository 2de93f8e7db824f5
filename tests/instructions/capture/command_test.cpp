/*
 * Checks the command texts the five capture instructions build. Each text is an exact sequence of
 * ESC-framed micro-instructions: prompt frames, enabled symbologies, eight exception-key jump
 * pairs and a final store into a table field or register. Each test builds a CaptureHarness and
 * adds lines whose offsets serve as jump targets. It then sets members and calls OnCommand with
 * the line's 1-based position. Further tests cover failures for missing tables, fields, registers
 * and jump labels, encoder range limits, the symbology table, SetSymbology, JumpTargets and
 * fitting exception keys to a model.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/texts.h"
#include "capture_fixture.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/capture/function_time.h"
#include "model/micro_constants.h"

namespace kelvrin {
namespace {

using capture_test::CaptureHarness;
using capture_test::F;

// Zero-pads to twelve digits, so 22 gives "000000000022".
std::string Offset12(int n) {
  std::string s = std::to_string(n);
  return std::string(12 - s.size(), '0') + s;
}

// The eight exception pairs: every value jumps to `own` but the one of key
// `key` (0..7), which jumps to `target`; key -1 for none.
std::string Pairs(int own, int key = -1, int target = 0) {
  // Two frames per key, sixteen in all. Key k's first frame carries the digit '1' + k.
  std::string out;
  for (int k = 0; k < 8; ++k) {
    out += F(std::string("210#$.") + char('1' + k) + "0");
    out += F("80" + Offset12(k == key ? target : own));
  }
  return out;
}

// The final frame expected when a line stores into ARTICLES with its default field.
const std::string kStoreArticlesCode = F(";0ARTICLES0001000000000000");

// The new barcode line sits at position 2 with offset 22 and sets no exception key, so all eight
// pairs jump to 22. That gives 6 frames before the pairs, 16 pairs frames and 3 after, 25 in all.
TEST(CaptureCommand, NewBarcodeLineGivesItsTwentyFiveMicroInstructions) {
  CaptureHarness h;
  h.Add<FunctionText>("Start", 0);
  auto& b = h.Add<FunctionBarcode>("Scan", 22);
  const std::string expected = F("3  ") + F("F00 ") + F("1@   ") + F("1Z   ") + F("3  ") + F("00") +
                               Pairs(22) + F("3  ") + F("F10") + kStoreArticlesCode;
  const std::string text = b.OnCommand(h.ctx, 2);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(CountMicroFrames(text), 25);
}

// JumpTo "back" finds the line labelled "Back" at offset 40, so key 1's pair carries 40 while the
// other seven carry 7. Register is 10 - 3 = 7, the last of the seven registers.
TEST(CaptureCommand, BarcodeSendsEnabledSymbologiesInTableOrderWithCheckDigits) {
  CaptureHarness h;
  auto& b = h.Add<FunctionBarcode>("Scan", 7);
  h.Add<FunctionText>("Back", 40);
  b.Col = 3; b.Row = 2; b.label = "Code:";
  b.Standard39CheckDigit = true;
  b.Standard39Size1 = 1; b.Standard39Size2 = 2; b.Standard39Size3 = 3;
  b.MSI = true; b.MSICheckDigit = true;
  b.Interleaved25CheckDigit = true;  // its symbology is off: nothing
  b.Monarch27 = true; b.Monarch27Size1 = 10;
  b.NW7 = true; b.NW7Size1 = 20;
  b.UpcB = true; b.UpcAPlus0 = true;  // row order, not code order
  b.Flag = 2; b.Register = 10 - 3;
  b.Exception = true; b.ExceptionKey = 1; b.JumpTo = "back";
  const std::string expected = F("3\"!") + F("F00%Code:") + F("1@!\"#") + F("1\\   ") +
                               F("1K   ") + F("1`   ") + F("1H*  ") + F("1H4  ") + F("1V   ") +
                               F("1U   ") + F("1Z   ") + F("3'!") + F("00") + Pairs(7, 1, 40) +
                               F("3'!") + F("F10") + F(";17");
  EXPECT_EQ(b.OnCommand(h.ctx, 1), expected);
}

// Two tables share the name EAN128tb, and the expected clearing covers only the first one's three
// fields, two frames each. These 6 frames come before the 25 of a plain barcode line, giving 31. A
// text line also starts with the same clearing.
TEST(CaptureCommand, TheEan128TableIsClearedFirstByEveryPromptedInput) {
  CaptureHarness h;
  h.AddEan128Table(3);
  h.program().Tables.push_back(capture_test::MakeTable("EAN128tb", 1, {capture_test::MakeField("X", 1)}));
  auto& b = h.Add<FunctionBarcode>("Scan", 0);
  b.Standard39 = false;
  b.Code128 = true;
  const std::string clearing = F("06 ") + F(";0EAN128tb0001000000000000") + F("06 ") +
                               F(";0EAN128tb0011000000000000") + F("06 ") +
                               F(";0EAN128tb0021000000000000");
  const std::string text = b.OnCommand(h.ctx, 1);
  EXPECT_EQ(text.substr(0, clearing.size()), clearing);
  EXPECT_NE(text.find(F("1L   ")), std::string::npos);
  EXPECT_EQ(CountMicroFrames(text), 31);

  auto& t = h.Add<FunctionText>("Qty", 31);
  EXPECT_EQ(t.OnCommand(h.ctx, 2).substr(0, clearing.size()), clearing);
}

// With no exception set, all pairs of the text line jump to its own offset 2, and it stores into
// ARTICLES field 1. The number line's key 6 pair carries 0, the offset of line "D", which JumpTo
// "d" finds. That gives 5 + 16 + 1 = 22 frames, the same on a repeated call.
TEST(CaptureCommand, TextAndNumberWithAndWithoutExceptionKey) {
  CaptureHarness h;
  h.Add<FunctionDate>("D", 0);
  auto& t = h.Add<FunctionText>("Name", 2);
  auto& n = h.Add<FunctionNumber>("Qty", 24);
  t.Col = 1; t.Row = 2; t.label = "Name"; t.Size = 10; t.Field = 1;
  EXPECT_EQ(t.OnCommand(h.ctx, 2), F("3 !") + F("F00$Name") + F("1Y **") + F("3$!") + F("00") +
                                       Pairs(2) + kStoreArticlesCode);

  n.Size = 0; n.Table = 1; n.Field = 2;
  n.Exception = true; n.ExceptionKey = 6; n.JumpTo = "d";
  EXPECT_EQ(n.OnCommand(h.ctx, 3), F("3  ") + F("F00 ") + F("1[   ") + F("3  ") + F("00") +
                                       Pairs(24, 6, 0) + F(";0ARTICLES0011000000000000"));
  EXPECT_EQ(CountMicroFrames(n.OnCommand(h.ctx, 3)), 22);

  // An exception key outside 0..7 jumps nowhere but to the line itself.
  n.ExceptionKey = 9; n.JumpTo = "missing";
  // With key 9 and an unknown label, the call does not throw, and all eight pairs carry the line's
  // own offset 24.
  EXPECT_EQ(n.OnCommand(h.ctx, 3).find(Pairs(24)) != std::string::npos, true);
}

// The long table name appears cut to its first eight characters. Field 12 exists after nine fields
// are added to the three. Register 1 is written as "1" and register 10 as the single character
// ":", each after a single date or time frame.
TEST(CaptureCommand, DateAndTimeIntoAFieldAndIntoARegister) {
  CaptureHarness h;
  h.program().Tables[1].Name = "ORDERSLONGNAME";
  for (int i = 0; i < 9; ++i) h.program().Tables[1].Fields.push_back(capture_test::MakeField("F", 1));
  auto& d = h.Add<FunctionDate>("D");
  auto& t = h.Add<FunctionTime>("T");
  d.Table = 2; d.Field = 12;
  EXPECT_EQ(d.OnCommand(h.ctx, 1), F("04") + F(";0ORDERSLO0111000000000000"));
  t.Flag = 2; t.Register = 1;
  EXPECT_EQ(t.OnCommand(h.ctx, 2), F("05") + F(";11"));
  for (int i = 0; i < 3; ++i) h.program().Registers.emplace_back();
  t.Register = 10;
  EXPECT_EQ(t.OnCommand(h.ctx, 2), F("05") + F(";1:"));
}

// Each message holds the resource text followed by the table, table-and-field, or register asked
// for; table 0 and register 0 also fail. Jump "t" finds line T, but position 2 has no line yet, so
// that call throws.
TEST(CaptureCommand, AMissingDestinationOrJumpLineThrowsNamingIt) {
  CaptureHarness h;
  auto& t = h.Add<FunctionText>("T");
  auto expectThrow = [&](const Instruction& fnc, const std::string& what) {
    try {
      fnc.OnCommand(h.ctx, 1);
      ADD_FAILURE() << "no failure for " << what;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
    }
  };
  t.Table = 3;
  expectThrow(t, LoadStringResource(Text::NoTableAtPosition) + " 3");
  t.Table = 0;
  expectThrow(t, LoadStringResource(Text::NoTableAtPosition) + " 0");
  t.Table = 2; t.Field = 4;
  expectThrow(t, LoadStringResource(Text::NoFieldAtPosition) + " ORDERS 4");
  t.Field = 3; t.Flag = 2; t.Register = 8;
  expectThrow(t, LoadStringResource(Text::NoRegisterAtPosition) + " 8");
  t.Register = 0;
  expectThrow(t, LoadStringResource(Text::NoRegisterAtPosition) + " 0");
  t.Register = 7; t.Exception = true; t.JumpTo = "Nowhere";
  expectThrow(t, "Nowhere");
  t.JumpTo = "t";
  EXPECT_NO_THROW(t.OnCommand(h.ctx, 1));
  EXPECT_THROW(t.OnCommand(h.ctx, 2), std::runtime_error);
  // A label holding the ESC "2" sequence that opens a frame is refused.
  t.label = std::string("A\x1b" "2B");
  EXPECT_THROW(t.OnCommand(h.ctx, 1), std::runtime_error);
  // Values the terminal cannot take fail in the encoders.
  t.label = std::string(224, 'x');
  EXPECT_THROW(t.OnCommand(h.ctx, 1), EncodeError);
  t.label = "";
  t.Col = 300;
  EXPECT_THROW(t.OnCommand(h.ctx, 1), EncodeError);
  auto& b = h.Add<FunctionBarcode>("B");
  b.Standard39Size2 = 224;
  EXPECT_THROW(b.OnCommand(h.ctx, 2), EncodeError);
  b.Standard39Size2 = -33;
  EXPECT_THROW(b.OnCommand(h.ctx, 2), EncodeError);
  b.Standard39Size2 = -32;
  EXPECT_NO_THROW(b.OnCommand(h.ctx, 2));

  // Date line at position 3 with table 9, which does not exist.
  auto& d = h.Add<FunctionDate>("D");
  d.Table = 9;
  EXPECT_THROW(d.OnCommand(h.ctx, 3), std::runtime_error);
}

// Walks the symbology table in row order. Every row adds its input code, and only rows with
// CheckDigit set add a check-digit code.
TEST(CaptureCommand, SymbologyTableAndTheDialogsWriteBack) {
  std::string codes, checks, names;
  for (const BarcodeSymbology& s : BarcodeSymbologies()) {
    codes += s.InputCode;
    if (s.CheckDigit) checks += s.CheckDigitCode;
    names += std::to_string(s.NameText) + " ";
  }
  EXPECT_EQ(codes, "@DGJKABCEFHHILMNOPQRSTVUWX");
  EXPECT_EQ(checks, "\\]^_`");
  EXPECT_EQ(names,
            "309 310 311 312 313 325 326 327 328 329 330 331 332 334 333 314 320 318 319 321 322 "
            "323 335 337 336 324 ");
  EXPECT_STREQ(BarcodeSymbologies()[kCode128Row].Name, "Code128");

  FunctionBarcode b;
  // Turning a row off clears its flags and sizes even though sizes were passed. Turning MSI on
  // keeps what was given, and Code128 can be given just one size.
  b.SetSymbology(0, false, 5, 6, 7, true);
  EXPECT_FALSE(b.Standard39 || b.Standard39CheckDigit);
  EXPECT_EQ(b.Standard39Size1 + b.Standard39Size2 + b.Standard39Size3, 0);
  b.SetSymbology(4, true, 1, 2, 3, true);
  EXPECT_TRUE(b.MSI && b.MSICheckDigit);
  EXPECT_EQ(b.MSISize3, 3);
  b.SetSymbology(kCode128Row, true, 9);
  EXPECT_TRUE(b.Code128);
  EXPECT_EQ(b.Code128Size1, 9);
}

// JumpTargets lists JumpTo only when Exception is set and the label is not empty.
// FitExceptionKeyToModel returns whether it changed the key and writes the fitted key back.
TEST(CaptureCommand, JumpTargetsAndTheModelRuleOfExceptionKeys) {
  FunctionNumber n;
  n.JumpTo = "Next";
  EXPECT_TRUE(n.JumpTargets().empty());
  n.Exception = true;
  EXPECT_EQ(n.JumpTargets(), std::vector<std::string>{"Next"});
  n.JumpTo = "";
  EXPECT_TRUE(n.JumpTargets().empty());
  EXPECT_TRUE(FunctionDate().JumpTargets().empty());

  struct Case {
    const char* model;
    uint8_t key, fitted;
  } cases[] = {{"Quadrel 852", 2, 0}, {"Quadrel 874", 3, 1}, {"Quadrel 874", 4, 4},
               {"Quadrel 831", 3, 3}, {"Quadrel 852", 1, 1}};
  for (const auto& c : cases) {
    uint8_t key = c.key;
    EXPECT_EQ(FitExceptionKeyToModel(key, c.model), c.key != c.fitted) << c.model;
    EXPECT_EQ(key, c.fitted) << c.model;
  }
}

// The compiler counts a line as the frames its command text holds, so the
// text must be whole or not at all, also for values only an edited file holds.
TEST(CaptureCommand, TheTextIsWholeOrFailsForEveryTypeAndDestination) {
  // Runs once without and once with a two-field EAN128tb table. That table adds 2n clearing frames
  // to the barcode, text and number lines.
  for (bool ean : {false, true}) {
    CaptureHarness h;
    const int n = ean ? 2 : 0;
    if (ean) h.AddEan128Table(n);
    auto& b = h.Add<FunctionBarcode>("B");
    b.Code128 = true; b.MSI = true; b.MSICheckDigit = true; b.Matrix25CheckDigit = true;
    auto& t = h.Add<FunctionText>("T");
    auto& u = h.Add<FunctionNumber>("N");
    auto& d = h.Add<FunctionDate>("D");
    auto& c = h.Add<FunctionTime>("C");
    struct Line {
      CaptureInstruction& fnc;
      int16_t index;
      int framesWithoutStore;
    } lines[] = {{b, 1, 2 * n + 2 + (3 + 1 + 1) + 2 + 16 + 2},
                 {t, 2, 2 * n + 2 + 1 + 2 + 16},
                 {u, 3, 2 * n + 2 + 1 + 2 + 16},
                 {d, 4, 1},
                 {c, 5, 1}};
    for (auto& line : lines) {
      for (int flag : {0, 1, 2, 3, 255}) {
        for (int16_t position : {int16_t(1), int16_t(40)}) {
          line.fnc.Flag = static_cast<uint8_t>(flag);
          line.fnc.Table = line.fnc.Field = line.fnc.Register = position;
          // Only flags 1 and 2 store. At position 40 no table, field or register exists, so only
          // those flags fail; flags 0, 3 and 255 never look up a destination.
          const bool stores = flag == 1 || flag == 2;
          const bool missing = stores && position == 40;
          SCOPED_TRACE("type " + std::to_string(line.fnc.FncType) + " flag " +
                       std::to_string(flag) + " position " + std::to_string(position));
          if (missing) {
            EXPECT_THROW(line.fnc.OnCommand(h.ctx, line.index), std::runtime_error);
          } else {
            EXPECT_EQ(CountMicroFrames(line.fnc.OnCommand(h.ctx, line.index)),
                      line.framesWithoutStore + (stores ? 1 : 0));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvrin
