// Command text of the flow instructions, byte for byte, and the rule that the
// count of a line is what its command text holds.
#include "flow_fixture.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "instructions/flow/operand.h"
#include "model/micro_constants.h"

namespace kelvrin::flowtest {
namespace {

// Jumps to the fixture's lines: START at 0, Next at 37, DONE at 1234.
const std::string kJumpTrue = F("80" + Zeros(10) + "37");
const std::string kJumpFalse = F("81" + Zeros(8) + "1234");
std::string Len(size_t n) { return std::string(1, static_cast<char>(32 + n)); }

TEST_F(FlowTest, LoopAdvancesEachSlotThenJumps) {
  FunctionLoop loop;
  loop.JumpTo = "next";  // found whatever the case
  loop.Table1 = 2;       // ART: three blanks follow... five, to 8 characters
  loop.Increase3 = true;
  loop.Table3 = 3;       // WAREHOUSES: cut to 8
  const std::string add1 = F(":0" + Zeros(11) + "1" + "1");
  EXPECT_EQ(loop.OnCommand(h.ctx, 5),
            F("02ART     ") + add1 + F(";2ART     ") + F("02WAREHOUS") + add1 + F(";2WAREHOUS") +
                F(">" + Zeros(10) + "37"));

  loop.Increase1 = loop.Increase3 = false;
  EXPECT_EQ(loop.OnCommand(h.ctx, 5), F(">" + Zeros(10) + "37"));

  // Two slots on one table emit its triple twice.
  loop.Increase1 = loop.Increase2 = true;
  loop.Table1 = loop.Table2 = 1;
  EXPECT_EQ(CountMicroFrames(loop.OnCommand(h.ctx, 5)), 7);
}

TEST_F(FlowTest, JumpNamesTheTargetOffset) {
  FunctionGoTo go;
  go.JumpTo = "done";
  EXPECT_EQ(go.OnCommand(h.ctx, 1), F(">" + Zeros(8) + "1234"));
  go.JumpTo = "START";
  EXPECT_EQ(go.OnCommand(h.ctx, 1), F(">" + Zeros(12)));
}

TEST_F(FlowTest, CompareByOperandKinds) {
  FunctionIfThen c;
  c.JumpToTrue = "Next";
  c.JumpToFalse = "DONE";
  c.Label1 = "7";
  c.Label2 = "7";
  // Constants: a literal load and a 12-digit constant.
  EXPECT_EQ(c.OnCommand(h.ctx, 1),
            F("06" + Len(1) + "7") + F("200" + Zeros(11) + "7" + "0") + kJumpTrue + kJumpFalse);

  // A table field against a register, numeric "<=".
  c.Flag1 = kOperandTableField;
  c.Table1 = 2;
  c.Field1 = 3;
  c.Flag2 = kOperandRegister;
  c.Register2 = 3;
  c.CompareNumKey = '5';
  EXPECT_EQ(c.OnCommand(h.ctx, 1),
            F("03ART     0021" + Zeros(12)) + F("20235") + kJumpTrue + kJumpFalse);

  // Record pointers on both sides.
  c.Flag1 = kOperandRecordPointer;
  c.Index1 = 1;
  c.Flag2 = kOperandRecordPointer;
  c.Index2 = 2;
  c.CompareNumKey = '3';
  EXPECT_EQ(c.OnCommand(h.ctx, 1), F("02STOCK   ") + F("203ART     3") + kJumpTrue + kJumpFalse);

  // A register against field 12 of a table, as texts.
  c.Flag1 = kOperandRegister;
  c.Register1 = 2;
  c.Compare = 1;
  c.CompareStrKey = '4';
  c.Flag2 = kOperandTableField;
  c.Table2 = 1;
  c.Field2 = 12;
  EXPECT_EQ(c.OnCommand(h.ctx, 1),
            F("012") + F("211STOCK   0111" + Zeros(12) + "4") + kJumpTrue + kJumpFalse);

  // A text constant carries its length; a long numeric constant keeps its last 12.
  c.Flag2 = kOperandConstant;
  c.Label2 = "abc";
  EXPECT_EQ(c.OnCommand(h.ctx, 1), F("012") + F("210" + Len(3) + "abc4") + kJumpTrue + kJumpFalse);
  c.Compare = 0;
  c.Label2 = "1234567890ABCDE";
  c.CompareNumKey = '1';
  EXPECT_EQ(c.OnCommand(h.ctx, 1), F("012") + F("2004567890ABCDE1") + kJumpTrue + kJumpFalse);
}

TEST_F(FlowTest, CompareWithoutAnEncodingWritesNoComparison) {
  FunctionIfThen c;
  c.JumpToTrue = "Next";
  c.JumpToFalse = "DONE";
  c.Compare = 1;
  c.Flag2 = kOperandRecordPointer;  // no text encoding for a record pointer
  EXPECT_EQ(c.OnCommand(h.ctx, 1), F("06" + Len(0)) + kJumpTrue + kJumpFalse);
  // Any Compare other than 0 is written as a text comparison with its key.
  c.Compare = 7;
  c.Flag2 = kOperandConstant;
  c.Label2 = "x";
  c.CompareStrKey = 'Z';
  EXPECT_EQ(c.OnCommand(h.ctx, 1), F("06" + Len(0)) + F("210" + Len(1) + "xZ") + kJumpTrue + kJumpFalse);
  // A kind above 3 has neither load nor comparison.
  c.Flag1 = 9;
  c.Flag2 = 4;
  EXPECT_EQ(c.OnCommand(h.ctx, 1), kJumpTrue + kJumpFalse);
}

TEST_F(FlowTest, CompareCountMatchesItsTextForEveryMemberValue) {
  FunctionIfThen c;
  c.JumpToTrue = "START";
  c.JumpToFalse = "DONE";
  for (int f1 = 0; f1 <= 5; ++f1)
    for (int f2 = 0; f2 <= 5; ++f2)
      for (int cmp = 0; cmp <= 2; ++cmp) {
        c.Flag1 = static_cast<uint8_t>(f1);
        c.Flag2 = static_cast<uint8_t>(f2);
        c.Compare = static_cast<uint8_t>(cmp);
        int expected = (f1 <= 3) + (cmp == 0 ? f2 <= 3 : f2 <= 2) + 2;
        EXPECT_EQ(CountMicroFrames(c.OnCommand(h.ctx, 1)), expected) << f1 << f2 << cmp;
      }
}

TEST_F(FlowTest, OperationDefaultsLoadAConstantAndStoreIntoAField) {
  FunctionOperation op;
  EXPECT_EQ(op.OnCommand(h.ctx, 1), F("06" + Len(0)) + F(";0STOCK   0001" + Zeros(12)));
}

TEST_F(FlowTest, OperationByKindAndOperator) {
  FunctionOperation op;
  op.Flag2 = kOperandRegister;
  op.Register2 = 2;
  op.Flag1 = kOperandRegister;
  op.Register1 = 2;
  op.Operation = FunctionOperation::kNumeric;
  op.OperationNumKey = '1';
  op.Label3 = "5";
  EXPECT_EQ(op.OnCommand(h.ctx, 1), F("012") + F(":0" + Zeros(11) + "51") + F(";12"));

  // Percent takes two calculations: multiply, then multiply by 0.01.
  op.OperationNumKey = '5';
  op.Flag3 = kOperandTableField;
  op.Table3 = 2;
  op.Field3 = 3;
  EXPECT_EQ(op.OnCommand(h.ctx, 1),
            F("012") + F(":1ART     0021" + Zeros(12) + "4") + F(":0000000000.014") + F(";12"));

  // Record pointers: load kind 2, calculation kind 3, store kind 2.
  op.Flag2 = kOperandRecordPointer;
  op.Index2 = 2;
  op.Flag3 = kOperandRecordPointer;
  op.Index3 = 1;
  op.OperationNumKey = '2';
  op.Flag1 = kOperandRecordPointer;
  op.Index1 = 3;
  EXPECT_EQ(op.OnCommand(h.ctx, 1),
            F("02ART     ") + F(":3STOCK   2") + F(";2WAREHOUS"));

  // The string operation names Register3 whatever Flag3 holds.
  op.Operation = FunctionOperation::kString;
  op.Flag2 = kOperandConstant;
  op.Label2 = "AB";
  op.Flag3 = kOperandConstant;
  op.Register3 = 5;
  op.Flag1 = kOperandTableField;
  op.Table1 = 2;
  op.Field1 = 2;
  EXPECT_EQ(op.OnCommand(h.ctx, 1),
            F("06" + Len(2) + "AB") + F("405") + F(";0ART     0011" + Zeros(12)));
}

TEST_F(FlowTest, SubStringStoreIsWrittenOnlyWithoutAnOperation) {
  FunctionOperation op;
  op.SezStr = true;
  op.FirstPosiz = 2;
  op.LastPosiz = 4;
  op.Flag1 = kOperandTableField;  // ignored by the sub-string store
  op.Register1 = 3;
  op.Flag2 = kOperandRegister;
  op.Register2 = 4;
  EXPECT_EQ(op.OnCommand(h.ctx, 1), F("014") + F(";3" + Len(1) + Len(3) + "3"));
  // With an operation the terminal works on the whole operand.
  op.Operation = FunctionOperation::kString;
  EXPECT_EQ(op.OnCommand(h.ctx, 1), F("014") + F("401") + F(";0STOCK   0001" + Zeros(12)));
  // Positions the terminal could not read are refused, not written.
  op.Operation = FunctionOperation::kNone;
  for (auto [first, last] : {std::pair{0, 3}, std::pair{1, 0}, std::pair{2, 300}}) {
    op.FirstPosiz = static_cast<int16_t>(first);
    op.LastPosiz = static_cast<int16_t>(last);
    EXPECT_THROW(op.OnCommand(h.ctx, 1), FlowError) << first << "-" << last;
  }
}

TEST_F(FlowTest, OperationCountMatchesItsTextForEveryMemberValue) {
  FunctionOperation op;
  for (int f1 = 0; f1 <= 4; ++f1)
    for (int f2 = 0; f2 <= 4; ++f2)
      for (int f3 = 0; f3 <= 4; ++f3)
        for (int operation = 0; operation <= 3; ++operation)
          for (char key : {'1', '3', '5', '9'})
            for (bool sez : {false, true}) {
              op.Flag1 = static_cast<uint8_t>(f1);
              op.Flag2 = static_cast<uint8_t>(f2);
              op.Flag3 = static_cast<uint8_t>(f3);
              op.Operation = static_cast<uint8_t>(operation);
              op.OperationNumKey = static_cast<uint8_t>(key);
              op.SezStr = sez;
              int expected = (f2 <= 3);
              if (operation == 0 && f3 <= 3) expected += key == '5' ? 2 : 1;
              if (operation == 1) expected += 1;
              if ((operation == 2 && sez) || (f1 >= 1 && f1 <= 3)) expected += 1;
              EXPECT_EQ(CountMicroFrames(op.OnCommand(h.ctx, 1)), expected)
                  << f1 << f2 << f3 << operation << key << sez;
            }
}

TEST_F(FlowTest, SearchCommands) {
  FunctionFind find;
  find.JumpToFound = "next";
  find.JumpToUnfound = "done";
  find.label = "abc";
  find.InTable = 2;
  find.InField = 3;
  find.Begin = 1;
  find.OperationSeqKey = '2';
  EXPECT_EQ(find.OnCommand(h.ctx, 1),
            F("06" + Len(3) + "abc") + F("50ART     0021" + Zeros(12) + "2") + kJumpTrue + kJumpFalse);

  // The binary search starts at record 0 and writes no key.
  find.Operation = FunctionFind::kBinary;
  find.Flag = kOperandTableField;
  find.Table = 1;
  find.Field = 2;
  EXPECT_EQ(find.OnCommand(h.ctx, 1), F("03STOCK   0011" + Zeros(12)) +
                                          F("51ART     0020" + Zeros(12)) + kJumpTrue + kJumpFalse);
  find.Operation = 7;  // written as a binary search
  find.Flag = kOperandRegister;
  find.Register = 4;
  EXPECT_EQ(find.OnCommand(h.ctx, 1),
            F("014") + F("51ART     0020" + Zeros(12)) + kJumpTrue + kJumpFalse);
  find.Flag = kOperandRecordPointer;  // no record pointer as a search value
  EXPECT_EQ(CountMicroFrames(find.OnCommand(h.ctx, 1)), 3);
}

TEST_F(FlowTest, CommandTextFailsWholeOnAPositionOrLabelThatNamesNothing) {
  FunctionIfThen c;
  c.JumpToTrue = "Next";
  c.JumpToFalse = "DONE";
  c.Flag1 = kOperandRegister;
  c.Register1 = 8;  // the program has 7
  EXPECT_THROW(c.OnCommand(h.ctx, 1), FlowError);
  c.Register1 = 0;
  EXPECT_THROW(c.OnCommand(h.ctx, 1), FlowError);
  c.Flag1 = kOperandTableField;
  c.Table1 = 4;
  EXPECT_THROW(c.OnCommand(h.ctx, 1), FlowError);
  c.Table1 = 3;
  c.Field1 = 2;  // WAREHOUSES has one field
  EXPECT_THROW(c.OnCommand(h.ctx, 1), FlowError);
  c.Flag1 = kOperandConstant;
  c.Label1 = std::string(224, 'x');  // too long for its length character
  EXPECT_THROW(c.OnCommand(h.ctx, 1), EncodeError);
  c.Label1 = "";
  c.JumpToFalse = "nowhere";
  EXPECT_THROW(c.OnCommand(h.ctx, 1), FlowError);
  c.JumpToFalse = "";
  EXPECT_THROW(c.OnCommand(h.ctx, 1), FlowError);

  FunctionLoop loop;
  loop.JumpTo = "START";
  loop.Table1 = 9;
  EXPECT_THROW(loop.OnCommand(h.ctx, 1), FlowError);
  FunctionOperation op;
  op.Operation = FunctionOperation::kString;
  op.Register3 = 8;
  EXPECT_THROW(op.OnCommand(h.ctx, 1), FlowError);
  FunctionFind find;
  find.JumpToFound = find.JumpToUnfound = "START";
  find.InField = 13;  // STOCK has 12 fields
  EXPECT_THROW(find.OnCommand(h.ctx, 1), FlowError);
}

TEST_F(FlowTest, LoopAndSearchCountsMatchTheirTextForEveryMemberValue) {
  FunctionLoop loop;
  loop.JumpTo = "DONE";
  for (int slots = 0; slots < 8; ++slots) {
    loop.Increase1 = slots & 1;
    loop.Increase2 = slots & 2;
    loop.Increase3 = slots & 4;
    EXPECT_EQ(CountMicroFrames(loop.OnCommand(h.ctx, 1)),
              3 * (loop.Increase1 + loop.Increase2 + loop.Increase3) + 1);
  }
  FunctionFind find;
  find.JumpToFound = find.JumpToUnfound = "Next";
  for (int flag = 0; flag <= 4; ++flag)
    for (int method = 0; method <= 2; ++method)
      for (int begin = 0; begin <= 2; ++begin) {
        find.Flag = static_cast<uint8_t>(flag);
        find.Operation = static_cast<uint8_t>(method);
        find.Begin = static_cast<uint8_t>(begin);
        EXPECT_EQ(CountMicroFrames(find.OnCommand(h.ctx, 1)), (flag <= 2) + 3);
      }
}

TEST_F(FlowTest, JumpTargetsAreTheLabelsNamedWithoutTheEmptyOnes) {
  using Labels = std::vector<std::string>;
  FunctionIfThen c;
  c.JumpToFalse = "no";
  EXPECT_EQ(c.JumpTargets(), Labels{"no"});
  c.JumpToTrue = "yes";
  EXPECT_EQ(c.JumpTargets(), (Labels{"yes", "no"}));
  FunctionFind find;
  find.JumpToFound = "hit";
  find.JumpToUnfound = "miss";
  EXPECT_EQ(find.JumpTargets(), (Labels{"hit", "miss"}));
  FunctionLoop loop;
  EXPECT_TRUE(loop.JumpTargets().empty());
  loop.JumpTo = "top";
  EXPECT_EQ(loop.JumpTargets(), Labels{"top"});
  FunctionGoTo go;
  go.JumpTo = "x";
  EXPECT_EQ(go.JumpTargets(), Labels{"x"});
  EXPECT_TRUE(FunctionOperation().JumpTargets().empty());
}

}  // namespace
}  // namespace kelvrin::flowtest
