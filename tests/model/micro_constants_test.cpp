/*
 * Checks the encoders that build micro frames. Each frame is ESC, "2", a body and then "|" and
 * ESC, and the body is a kind character followed by operands in fixed forms. The operand helpers
 * are tested alone first. Then every encoder is checked against its exact frame, followed by the
 * frame lengths, the byte limits past which an encoder throws EncodeError, the operands each kind
 * requires, and CountMicroFrames on joined frames. A register number n is written as the single
 * byte '0' + n, so 10 gives ':'.
 */
#include "model/micro_constants.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvrin {
namespace {

// A whole frame: ESC "2", the body, "|", ESC.
std::string F(const std::string& body) { return "\x1b" "2" + body + "|\x1b"; }

const std::string kItemsField = "ITEMS   0021000000000000";  // ITEMS, field 2, mode "1", record 0

// Lengths and positions are instead offset by 32: TextLiteral puts the byte 32 + length before the
// text, so "Code?" (5 characters) gets '%' (37).
TEST(MicroConstants, OperandForms) {
  EXPECT_EQ(RegisterOperand(1), "1");
  EXPECT_EQ(RegisterOperand(10), ":");
  EXPECT_EQ(TableIndexOperand("ITEMS"), "ITEMS   ");
  EXPECT_EQ(TableIndexOperand("LONGNAMES"), "LONGNAME");
  EXPECT_EQ(TableFieldOperand("ITEMS", 2, '1', 0), kItemsField);
  // A field operand is four parts in a row: the table name padded or cut to 8, the field in three
  // digits keeping the last three (1234 gives "234"), the record mode, and the record in twelve
  // digits.
  EXPECT_EQ(TableFieldOperand("T", 1234, '0', 5), "T       2340000000000005");
  EXPECT_EQ(TableFieldOperand("T", 0, '1', 0).substr(8, 3), "000");
  EXPECT_EQ(TextLiteral("Code?"), "%Code?");
  EXPECT_EQ(TextLiteral(""), " ");
  EXPECT_EQ(NumberLiteral("25"), "000000000025");
  EXPECT_EQ(NumberLiteral("12.5"), "0000000012.5");
  // Numbers are right-aligned in twelve zero-padded places; a longer number keeps its rightmost
  // twelve characters.
  EXPECT_EQ(NumberLiteral("1234567890123"), "234567890123");
  // A negative offset keeps its sign inside the twelve places, after the padding zeros.
  EXPECT_EQ(ProgramOffset(-5), "0000000000-5");
  EXPECT_EQ(ProgramOffset(37), "000000000037");
}

TEST(MicroConstants, EveryEncoderGivesItsExactFrame) {
  struct Case {
    std::string got, want;
  };
  // Frames written out split "\x1b" from "2", because a hex escape would otherwise swallow the hex
  // digits after it. MicroCalc of kind '2' with operation '5' is the case that gives two frames:
  // operation '4', then a kind '0' calc of 0000000000.01 with operation '4'.
  const Case cases[] = {
      {MicroLoad('0'), "\x1b" "200|\x1b"},
      {MicroLoad('4'), F("04")},
      {MicroLoad('5'), F("05")},
      {MicroLoad('1', MicroOperand::Register(12)), F("01<")},
      {MicroLoad('2', MicroOperand::TableIndex("ITEMS")), F("02ITEMS   ")},
      {MicroLoad('3', MicroOperand::TableField("ITEMS", 2)), F("03" + kItemsField)},
      {MicroLoad('6', MicroOperand::Text("")), "\x1b" "206 |\x1b"},
      {MicroLoad('6', MicroOperand::Text("Code?")), F("06%Code?")},
      {MicroInput('A', 0, 15, -32), F(std::string("1A /") + '\0')},
      {MicroCompareNumber('0', '=', MicroOperand::Number(25)), F("200000000000025=")},
      {MicroCompareNumber('1', '<', MicroOperand::TableField("ITEMS", 2)),
       F("201" + kItemsField + "<")},
      {MicroCompareNumber('2', '>', MicroOperand::Register(3)), F("2023>")},
      {MicroCompareNumber('3', '=', MicroOperand::TableIndex("T")), F("203T       =")},
      {MicroCompareNumber('9', '='), F("209=")},
      {MicroCompareString('0', '=', MicroOperand::Text("ab")), F("210\"ab=")},
      {MicroCompareString('1', '=', MicroOperand::TableField("ITEMS", 2)),
       F("211" + kItemsField + "=")},
      {MicroCompareString('2', '#', MicroOperand::Register(2)), F("2122#")},
      {MicroCompareString('3', '='), F("213=")},
      {MicroLocate(0, 3), F("3 #")},
      {MicroOperation(2), F("402")},
      {MicroFind('0', '=', MicroOperand::TableField("ITEMS", 2)), F("50" + kItemsField + "=")},
      // Other kinds: record mode "0", no key, whatever was passed.
      {MicroFind('1', '=', MicroOperand::TableField("ITEMS", 2, '1', 0)),
       F("51ITEMS   0020000000000000")},
      {MicroJumpIf('1', 37), "\x1b" "281000000000037|\x1b"},
      {MicroJump(-5), F(">0000000000-5")},
      {MicroCalc('0', '+', MicroOperand::Number("12.5")), F(":00000000012.5+")},
      {MicroCalc('2', '3', MicroOperand::Register(1)), F(":213")},
      {MicroCalc('3', '1', MicroOperand::TableIndex("T")), F(":3T       1")},
      {MicroCalc('2', '5', MicroOperand::Register(1)),
       F(":214") + "\x1b" "2:0000000000.014|\x1b"},
      {MicroStore('0', MicroOperand::TableField("ITEMS", 2)), F(";0" + kItemsField)},
      {MicroStore('1', MicroOperand::Register(4)), F(";14")},
      {MicroStore('2', MicroOperand::TableIndex("ITEMS")), F(";2ITEMS   ")},
      {MicroStore('9'), F(";9")},
      {MicroDisplay('0', '0', "Hi"), F("F00\"Hi")},
      {MicroDisplay('1', '0'), F("F10")},
      {MicroBeep('3', '4', '1'), F("G341")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Kind 3 writes the positions as offset bytes ('!' is 1 + 32, '%' is 5 + 32) and the register in
// decimal. So register 12 gives "12", where a register operand elsewhere gives '<'.
TEST(MicroConstants, StoreKindThreeWritesTheRegisterInDecimal) {
  MicroOperand op;
  op.FirstPos = 1;
  op.LastPos = 5;
  op.RegisterNumber = 12;
  EXPECT_EQ(MicroStore('3', op), F(";3!%12"));
  op.RegisterNumber = 3;
  EXPECT_EQ(MicroStore('3', op), F(";3!%3"));
}

// The fixed widths add up. MicroInput is ESC, "2", "1", the kind, three bytes, "|" and ESC, 9 in
// all. MicroFind of kind '0' carries 24 field bytes and a key, 31 in all; kind '1' drops the key,
// giving 30.
TEST(MicroConstants, LengthsOfTheFrames) {
  EXPECT_EQ(MicroInput('1', 0, 0, 0).size(), 9u);
  EXPECT_EQ(MicroLocate(0, 0).size(), 7u);
  EXPECT_EQ(MicroOperation(1).size(), 7u);
  EXPECT_EQ(MicroFind('0', '=', MicroOperand::TableField("T", 0)).size(), 31u);
  EXPECT_EQ(MicroFind('1', '=', MicroOperand::TableField("T", 0)).size(), 30u);
  EXPECT_EQ(MicroJumpIf('0', 0).size(), 18u);
  EXPECT_EQ(MicroJump(0).size(), 17u);
  EXPECT_EQ(MicroBeep('1', '1', '1').size(), 8u);
  // The two frames of a kind '2', operation '5' calc: 8 bytes, then 19 for the frame holding the
  // twelve-place number.
  EXPECT_EQ(MicroCalc('2', '5', MicroOperand::Register(1)).size(), 8u + 19u);
}

// Every limit comes from fitting one byte: registers -48 to 207, positions -32 to 223, text up to
// 223 characters, plain codes 0 to 255.
TEST(MicroConstants, CodesOutsideAByteFail) {
  // 224 characters would need a length byte of 256.
  const std::string longText(224, 'x');
  // Each call must throw and so produce no text at all.
  const std::function<std::string()> failing[] = {
      [] { return MicroLoad('1', MicroOperand::Register(208)); },
      [] { return MicroLoad('1', MicroOperand::Register(-49)); },
      [&] { return MicroLoad('6', MicroOperand::Text(longText)); },
      [] { return MicroLoad(256); },
      [] { return MicroLoad(-1); },
      [] { return MicroInput('1', 224, 0, 0); },
      [] { return MicroInput('1', 0, -33, 0); },
      [] { return MicroInput(300, 0, 0, 0); },
      [] { return MicroLocate(224, 0); },
      [] { return MicroCompareString('0', 256, MicroOperand::Text("a")); },
      [] { return MicroCompareNumber('1', '=', MicroOperand::TableField("T", 1, 256)); },
      [] { return MicroFind('0', -1, MicroOperand::TableField("T", 1)); },
      [] { return MicroJumpIf(256, 0); },
      [] { return MicroCalc('2', 256, MicroOperand::Register(1)); },
      [] { return MicroOperation(208); },
      [] { return MicroDisplay('1', 256); },
      [&] { return MicroDisplay('0', '0', longText); },
      [] { return MicroBeep('1', '1', 256); },
      [] {
        // The store form writes FirstPos as 32 + position, so 224 lands one past the byte.
        MicroOperand op;
        op.FirstPos = 224; op.LastPos = 0; op.RegisterNumber = 1;
        return MicroStore('3', op);
      },
  };
  for (size_t i = 0; i < std::size(failing); ++i)
    EXPECT_THROW(failing[i](), EncodeError) << "case " << i;
  // The longest text that fits, and the edges of the register range.
  EXPECT_EQ(TextLiteral(std::string(223, 'x')).front(), '\xff');
  // These are the ends of the register range: '0' + 207 is 255, and '0' - 48 is 0.
  EXPECT_EQ(RegisterOperand(207), "\xff");
  EXPECT_EQ(RegisterOperand(-48), std::string(1, '\0'));
}

// An encoder throws EncodeError when its kind needs an operand, or a part of one, that is absent
// or of another form.
TEST(MicroConstants, MissingArgumentsFail) {
  // A table field with no record mode set, which shows which kinds read the mode.
  MicroOperand fieldWithoutMode;
  fieldWithoutMode.TableName = "T";
  fieldWithoutMode.FieldIndex = 1;
  fieldWithoutMode.RecordNumber = 0;
  // Positions without a register number, which store kind '3' needs.
  MicroOperand partial;
  partial.FirstPos = 1;
  partial.LastPos = 2;
  const std::function<std::string()> failing[] = {
      [] { return MicroLoad('1'); },
      [] { return MicroLoad('2'); },
      [] { return MicroLoad('3', MicroOperand::TableIndex("T")); },
      [] { return MicroLoad('6', MicroOperand::Register(1)); },
      [] { return MicroCompareNumber('0', '='); },
      [] { return MicroCompareNumber('0', '=', MicroOperand::Text("5")); },
      [] { return MicroCompareNumber('3', '='); },
      [] { return MicroCompareString('0', '=', MicroOperand::Number(5)); },
      [] { return MicroCompareString('2', '='); },
      [&] { return MicroCompareString('1', '=', fieldWithoutMode); },
      [] { return MicroFind('1', '=', MicroOperand::TableIndex("T")); },
      [&] { return MicroFind('0', '=', fieldWithoutMode); },
      [] { return MicroCalc('0', '+'); },
      [] { return MicroStore('0'); },
      [&] { return MicroStore('3', partial); },
      [] { return MicroDisplay('0', '0'); },
  };
  for (size_t i = 0; i < std::size(failing); ++i)
    EXPECT_THROW(failing[i](), EncodeError) << "case " << i;
  // A kind that names no operand reads none.
  EXPECT_NO_THROW(MicroStore('5'));
  // MicroFind of another kind needs no record mode.
  EXPECT_NO_THROW(MicroFind('1', 0, fieldWithoutMode));
}

// The count follows the frame structure, so bytes inside a body are not taken for frame marks.
TEST(MicroConstants, CountMicroFramesFollowsTheFrames) {
  EXPECT_EQ(CountMicroFrames(""), 0);
  EXPECT_EQ(CountMicroFrames(MicroBeep('1', '2', '3')), 1);
  EXPECT_EQ(CountMicroFrames(MicroCalc('2', '5', MicroOperand::Register(1))), 2);
  // Literals holding "|" or "2" do not add frames.
  std::string text = MicroDisplay('0', '0', "a|2b|") + MicroLoad('6', MicroOperand::Text("|")) +
                     MicroJump(3);
  // A display, a load and a jump make three frames, although their texts hold "|" and "2".
  EXPECT_EQ(CountMicroFrames(text), 3);
}

}  // namespace
}  // namespace kelvrin
