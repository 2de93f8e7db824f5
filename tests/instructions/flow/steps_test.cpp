// Simulator steps of the flow instructions.
#include "flow_fixture.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "model/texts.h"

namespace kelvrin::flowtest {
namespace {

// ---------------------------------------------------------------- jump, loop

TEST_F(FlowTest, JumpMovesToTheLabelWhateverItsCase) {
  StartRun();
  auto& go = Running<FunctionGoTo>();
  go.JumpTo = "next";
  Step(go);
  EXPECT_EQ(h.run().step, 2);
  EXPECT_EQ(h.window.bookmarks.back(), 2);  // the grid follows
  EXPECT_GE(h.ui.events, 1);                // window events ran first

  go.JumpTo = "HERE";  // its own line
  Step(go);
  EXPECT_EQ(h.run().step, 4);
  go.JumpTo = "nowhere";
  Step(go);
  EXPECT_EQ(h.run().step, 0);
}

TEST_F(FlowTest, StepEndsWithTheTail) {
  StartRun();
  auto& go = Running<FunctionGoTo>();
  // In step mode the step window decides; the grid is left alone.
  h.state.bStepMode = true;
  h.sim.stepChoices = {StepChoice::Step};
  go.JumpTo = "START";
  Step(go);
  EXPECT_EQ(h.sim.stepWindowShown, 1);
  EXPECT_TRUE(h.window.bookmarks.empty());
  // A run ended during the event pump: the work is done, the grid stays.
  h.state.bStepMode = false;
  h.ui.onEvents = [&] { h.run().Run = false; };
  go.JumpTo = "DONE";
  Step(go);
  EXPECT_EQ(h.run().step, 3);
  EXPECT_TRUE(h.window.bookmarks.empty());
}

TEST_F(FlowTest, LoopHoldsThePointerAtTheLastRecordAndSetsStatus30) {
  StartRun();
  auto& loop = Running<FunctionLoop>();
  loop.JumpTo = "Start";
  Pointer(1) = 8;  // STOCK has 10 records
  Step(loop);
  EXPECT_EQ(Pointer(1), 9);
  EXPECT_EQ(Reg(1), Value("00"));
  EXPECT_EQ(h.run().step, 1);
  for (int i = 0; i < 2; ++i) {
    Step(loop);
    EXPECT_EQ(Pointer(1), 9);
    EXPECT_EQ(Reg(1), Value(30));
  }
  // Two slots on one table, and a slot whose table is gone: the step still
  // jumps.
  Pointer(2) = 0;
  loop.Table1 = loop.Table2 = 2;
  loop.Increase2 = loop.Increase3 = true;
  loop.Table3 = 9;
  loop.JumpTo = "DONE";
  Step(loop);
  EXPECT_EQ(Pointer(2), 2);
  EXPECT_EQ(h.run().step, 3);
}

// ---------------------------------------------------------------- compare

struct CompareCase {
  const char* left;
  const char* right;
  uint8_t compare, key;
  bool holds;
};

TEST_F(FlowTest, ComparisonsOfConstants) {
  const CompareCase cases[] = {
      {"7", "007", 0, '0', true},
      {"7", "007", 1, '0', false},
      {"16777217", "16777216", 0, '0', true},  // single precision
      {"abc", "0", 0, '0', true},              // not a number counts as 0
      {"", "0", 0, '0', true},
      {" 12 ", "12", 0, '0', true},
      {"3", "12", 0, '4', true},
      {"3", "12", 1, '4', false},  // "3" comes after "12" as text
      {"word", "WORD", 1, '0', false},
      {"WORD", "word", 1, '4', true},
      {"ab ", "ab", 1, '2', true},
      {"ab", "abc", 1, '4', true},
      {"5", "5", 0, '1', false},
      {"5", "5", 0, '3', true},
      {"5", "4", 0, '5', false},
  };
  for (char separator : {'.', ','}) {
    StartRun(separator);
    auto& c = Running(std::make_unique<FunctionIfThen>(), std::string("C") + separator);
    c.JumpToTrue = "Next";
    c.JumpToFalse = "done";
    for (const CompareCase& k : cases) {
      c.Label1 = k.left;
      c.Label2 = k.right;
      c.Compare = k.compare;
      (k.compare == 0 ? c.CompareNumKey : c.CompareStrKey) = k.key;
      Step(c);
      EXPECT_EQ(h.run().step, k.holds ? 2 : 3) << k.left << " " << k.key << " " << k.right;
    }
    // Decimals follow the regional separator.
    c.Compare = 0;
    c.CompareNumKey = '0';
    c.Label1 = separator == ',' ? "1,5" : "1.5";
    c.Label2 = separator == ',' ? "1,50" : "1.50";
    Step(c);
    EXPECT_EQ(h.run().step, 2) << separator;
  }
}

TEST_F(FlowTest, ComparisonsReadFieldsAsStoredRegistersAndPointers) {
  StartRun(',');
  auto& c = Running<FunctionIfThen>();
  c.JumpToTrue = "Next";
  c.JumpToFalse = "DONE";
  // The field at the table's record pointer, blanks kept: numeric holds,
  // text fails.
  Put(2, 1, 3, " 42 ");
  Pointer(2) = 3;
  c.Flag1 = kOperandTableField;
  c.Table1 = 2;
  c.Field1 = 1;
  c.Label2 = "42";
  Step(c);
  EXPECT_EQ(h.run().step, 2);
  c.Compare = 1;
  Step(c);
  EXPECT_EQ(h.run().step, 3);
  // A number in a register compares as text in its regional form.
  Reg(3) = Value::Double(2.5);
  c.Flag1 = kOperandRegister;
  c.Register1 = 3;
  c.Label2 = "2,5";
  Step(c);
  EXPECT_EQ(h.run().step, 2);
  // A record pointer, numbered from 0.
  c.Compare = 0;
  c.Flag1 = kOperandRecordPointer;
  c.Index1 = 2;
  c.Flag2 = kOperandConstant;
  c.Label2 = "3";
  Step(c);
  EXPECT_EQ(h.run().step, 2);
  c.Flag2 = kOperandRecordPointer;
  c.Index2 = 1;
  c.CompareNumKey = '2';
  Step(c);
  EXPECT_EQ(h.run().step, 2);
}

TEST_F(FlowTest, AComparisonThatCannotBeDecidedEndsTheRunNamingTheLine) {
  struct Case {
    uint8_t compare, numKey, strKey, flag1;
    int16_t register1;
  };
  const Case cases[] = {
      {2, '0', '1', 0, 1},        // sent as a text comparison, with no such key
      {0, '9', '0', 0, 1},        // no such numeric key
      {1, '0', '1', 0, 1},        // "not equal" is not a text comparison
      {0, '0', '0', 2, 9},        // a register the program does not have
  };
  for (const Case& k : cases) {
    StartRun();
    h.ui.messages.clear();
    h.window.enabled = false;
    auto& c = Running(std::make_unique<FunctionIfThen>(), "Check" + std::to_string(h.program().LineCount()));
    c.Compare = k.compare;
    c.CompareNumKey = k.numKey;
    c.CompareStrKey = k.strKey;
    c.Flag1 = k.flag1;
    c.Register1 = k.register1;
    c.JumpToTrue = c.JumpToFalse = "START";
    const int32_t at = h.program().LineCount();
    Step(c);
    EXPECT_FALSE(h.run().Run);
    EXPECT_TRUE(h.window.enabled);
    EXPECT_EQ(h.run().step, at);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::ComparisonUndecidable) + " Check" + std::to_string(at - 1));
    EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);
  }
}

// ---------------------------------------------------------------- operation

// A register result of the operation on two constants.
struct ArithmeticCase {
  const char* a;
  uint8_t key;
  const char* b;
  const char* result;  // with "." as separator; "," is swapped in
};

TEST_F(FlowTest, ArithmeticInBothRegionalFormats) {
  const ArithmeticCase cases[] = {
      {"10", '3', "3", "3.33"},   {"2", '3', "3", "0.66"},   {"-7", '3', "4", "-1.75"},
      {"1", '3', "8", "0.12"},    {"0.7", '4', "3", "2.1"},  {"10", '4', "3", "30"},
      {"50", '5', "8", "4"},      {"7", '2', "2.5", "4.5"},  {"1.5", '1', "1.25", "2.75"},
      {"12.5", '5', "3", "0.37"}, {"abc", '1', "1", "abc"},  {"1", '1', "x", "1"},
      {"4", '9', "2", "4"},       {"3e38", '4', "10", "3e38"},
  };
  for (char separator : {'.', ','}) {
    auto local = [&](std::string s) {
      for (char& ch : s)
        if (ch == '.') ch = separator;
      return s;
    };
    StartRun(separator);
    auto& op = Running(std::make_unique<FunctionOperation>(), std::string("OP") + separator);
    op.Operation = FunctionOperation::kNumeric;
    op.Flag1 = kOperandRegister;
    op.Register1 = 2;
    for (const ArithmeticCase& k : cases) {
      op.Label2 = local(k.a);
      op.Label3 = local(k.b);
      op.OperationNumKey = k.key;
      Step(op);
      EXPECT_EQ(Reg(2).ToText(separator), local(k.result)) << k.a << k.key << k.b << separator;
      EXPECT_EQ(Reg(1), Value("00"));
    }
  }
  EXPECT_EQ(h.run().step, h.program().LineCount() + 1);
}

// Text read as a number takes the regional grouping between digit groups;
// what is not grouped as the region groups stays text.
TEST_F(FlowTest, GroupedNumbersInTheRegionalFormat) {
  struct Case {
    char decimal;
    const char* a;
    const char* sum;     // a + 1, as text in the regional format
    bool equals1234;     // a compared with 1234
  } cases[] = {
      {'.', "1,234", "1235", true},      {'.', "1,000", "1001", false},
      {'.', "12,345.5", "12346.5", false}, {'.', "1,234,567", "1234568", false},
      {',', "1.234", "1235", true},      {',', "1.234,5", "1235,5", false},
      {'.', "1,23", "1,23", false},      {'.', ",123", ",123", false},
      {'.', "1,,234", "1,,234", false},  {'.', "1234,567", "1234,567", false},
      {'.', "1,234.5,6", "1,234.5,6", false}, {'.', "1,234,", "1,234,", false},
  };
  for (const Case& k : cases) {
    StartRun(k.decimal);
    auto& op = Running(std::make_unique<FunctionOperation>(), std::string("OP") + k.a);
    op.Operation = FunctionOperation::kNumeric;
    op.OperationNumKey = '1';
    op.Flag1 = kOperandRegister;
    op.Register1 = 2;
    op.Label2 = k.a;
    op.Label3 = '1';
    Step(op);
    EXPECT_EQ(Reg(2).ToText(k.decimal), k.sum) << k.a;

    auto& c = Running(std::make_unique<FunctionIfThen>(), std::string("C") + k.a);
    c.JumpToTrue = "Next";
    c.JumpToFalse = "done";
    c.Compare = 0;
    c.CompareNumKey = '0';
    c.Label1 = k.a;
    c.Label2 = "1234";
    Step(c);
    EXPECT_EQ(h.run().step, k.equals1234 ? 2 : 3) << k.a;
  }
}

TEST_F(FlowTest, DivisionByZeroSetsStatus10AndStoresOperand1) {
  StartRun();
  auto& op = Running<FunctionOperation>();
  op.Operation = FunctionOperation::kNumeric;
  op.OperationNumKey = '3';
  op.Flag1 = kOperandRegister;
  op.Register1 = 2;
  op.Label2 = "7";
  for (const char* divisor : {"0", "abc", "0.0"}) {
    Reg(1) = Value("00");
    op.Label3 = divisor;
    Step(op);
    EXPECT_EQ(Reg(1), Value(10)) << divisor;
    EXPECT_EQ(Reg(2), Value("7")) << divisor;
  }
  // An empty register as operand 1 skips the arithmetic: empty text stored.
  Reg(1) = Value("00");
  op.Flag2 = kOperandRegister;
  op.Register2 = 5;
  op.OperationNumKey = '1';
  op.Label3 = "3";
  Step(op);
  EXPECT_EQ(Reg(2), Value(""));
  EXPECT_EQ(Reg(1), Value("00"));
}

TEST_F(FlowTest, AnOperandThatCannotBeReadIsEmpty) {
  StartRun();
  auto& op = Running<FunctionOperation>();
  op.Operation = FunctionOperation::kNumeric;
  op.Flag1 = kOperandRegister;
  op.Register1 = 2;
  op.Flag2 = kOperandRegister;
  op.Register2 = 9;  // the program has 7: empty, which counts as 0
  op.Label3 = "5";
  Step(op);
  EXPECT_EQ(Reg(2), Value(5));
  op.Flag2 = 6;  // a kind outside 0 to 3 reads empty too
  op.OperationNumKey = '2';
  Step(op);
  EXPECT_EQ(Reg(2), Value(-5));
  op.Operation = FunctionOperation::kNone;
  Step(op);
  EXPECT_TRUE(Reg(2).IsEmpty());
  EXPECT_EQ(Reg(2).ToText(), "");
}

TEST_F(FlowTest, JoinsAndSubStrings) {
  StartRun();
  auto& op = Running<FunctionOperation>();
  op.Flag1 = kOperandRegister;
  op.Register1 = 2;
  op.Operation = FunctionOperation::kString;
  op.Label2 = "AB";
  op.Flag3 = kOperandRegister;
  op.Register3 = 3;
  Reg(3) = Value("CD");
  Step(op);
  EXPECT_EQ(Reg(2), Value("ABCD"));

  // A right-aligned field is read padded to its size.
  Put(1, 3, 0, "12");  // QTY, size 5, right-aligned
  op.Flag2 = kOperandTableField;
  op.Table2 = 1;
  op.Field2 = 3;
  Reg(3) = Value("");
  Step(op);
  EXPECT_EQ(Reg(2), Value("   12"));

  op.Operation = FunctionOperation::kNone;
  op.Flag2 = kOperandConstant;
  op.Label2 = "ABCDEF";
  op.SezStr = true;
  const struct {
    int16_t first, last;
    const char* result;
  } cuts[] = {{2, 4, "BCD"}, {5, 9, "EF"}, {3, 2, ""}, {0, 3, "ABCDEF"}};
  for (const auto& c : cuts) {
    op.FirstPosiz = c.first;
    op.LastPosiz = c.last;
    Step(op);
    EXPECT_EQ(Reg(2), Value(c.result)) << c.first << "-" << c.last;
  }
  // The run does what the terminal does with the command text: beside an
  // operation the sub-string is not cut; a join's second operand is its
  // register, whatever kind the line names and whatever its key; a
  // sub-string goes into the result's register, whatever the result names.
  op.Operation = FunctionOperation::kString;
  op.FirstPosiz = 1;
  op.LastPosiz = 2;
  Reg(3) = Value("!");
  Step(op);
  EXPECT_EQ(Reg(2), Value("ABCDEF!"));
  op.SezStr = false;
  op.Label2 = "AB";
  op.Flag3 = kOperandConstant;
  op.Label3 = "XY";
  op.OperationStrKey = '0';
  Reg(3) = Value("CD");
  Step(op);
  EXPECT_EQ(Reg(2), Value("ABCD"));
  op.Operation = FunctionOperation::kNone;
  op.SezStr = true;
  op.FirstPosiz = 2;
  op.LastPosiz = 2;
  op.Flag1 = kOperandTableField;
  op.Table1 = 2;  // ART, its TEXT field
  op.Field1 = 2;
  Put(2, 2, 0, "77");
  Step(op);
  EXPECT_EQ(Reg(2), Value("B"));
  EXPECT_EQ(Cell(2, 2, 0), "77");
}

// A compare whose Compare byte is neither 0 nor 1 is sent as a text
// comparison, and runs as one.
TEST_F(FlowTest, AnyOtherComparisonRunsAsTheTextComparison) {
  StartRun();
  auto& c = Running(std::make_unique<FunctionIfThen>(), "Check");
  c.Compare = 7;
  c.CompareNumKey = '0';
  c.CompareStrKey = '0';
  c.Label1 = "7";
  c.Label2 = "007";
  c.JumpToTrue = "START";
  c.JumpToFalse = "Check";
  Step(c);
  EXPECT_EQ(h.run().step, h.program().LineCount());
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST_F(FlowTest, StoreIntoAFieldIsChecked) {
  StartRun();
  auto& op = Running<FunctionOperation>();
  AddLine("AFTER", 2000);
  op.Table1 = 2;  // ART, field KEY of size 4
  op.Field1 = 1;
  Pointer(2) = 5;
  op.Label2 = "ABCD";
  Step(op);
  EXPECT_EQ(Cell(2, 1, 5), "ABCD");
  // Too long for the field: status 31, the cell keeps its value.
  op.Label2 = "ABCDE";
  Step(op);
  EXPECT_EQ(Reg(1), Value(31));
  EXPECT_EQ(Cell(2, 1, 5), "ABCD");
  EXPECT_TRUE(h.run().Run);
}

TEST_F(FlowTest, StoreWithStatus30StopsTheRunWithDbaseFull) {
  StartRun();
  h.window.enabled = false;
  auto& op = Running<FunctionOperation>();
  op.Label2 = "XY";
  Reg(1) = Value(30);
  Step(op);
  EXPECT_FALSE(h.run().Run);
  EXPECT_TRUE(h.window.enabled);
  EXPECT_EQ(h.ui.slept, 2000);
  EXPECT_NE(h.display.text.find("DBASE FULL"), std::string::npos);
  EXPECT_EQ(Cell(1, 1, 0), "XY");  // still stored
  EXPECT_TRUE(h.window.bookmarks.empty());
}

TEST_F(FlowTest, StoreIntoARecordPointerKeepsItInsideTheTable) {
  StartRun();
  auto& op = Running<FunctionOperation>();
  op.Flag1 = kOperandRecordPointer;
  op.Index1 = 1;  // STOCK, 10 records
  const struct {
    const char* value;
    int32_t pointer;
    bool status30;
  } cases[] = {{"-3", 0, true}, {"10", 9, true}, {"250", 9, true}, {"2.5", 2, false},
               {"3.5", 4, false}, {"abc", 4, false}, {"40000", 4, false}, {"9", 9, false}};
  for (const auto& c : cases) {
    Reg(1) = Value("00");
    op.Label2 = c.value;
    Step(op);
    EXPECT_EQ(Pointer(1), c.pointer) << c.value;
    EXPECT_EQ(Reg(1), c.status30 ? Value(30) : Value("00")) << c.value;
  }
  // A pointer as operand: one more than the pointer of another table.
  Pointer(2) = 4;
  op.Flag2 = kOperandRecordPointer;
  op.Index2 = 2;
  op.Operation = FunctionOperation::kNumeric;
  op.Label3 = "1";
  Step(op);
  EXPECT_EQ(Pointer(1), 5);
}

// ---------------------------------------------------------------- search

class FindTest : public FlowTest {
 protected:
  FunctionFind& NewFind() {
    StartRun();
    auto& f = Running<FunctionFind>();
    f.JumpToFound = "Next";
    f.JumpToUnfound = "DONE";
    return f;
  }
  bool Found() { return h.run().step == 2; }
};

TEST_F(FindTest, SequentialSearchTrimsByAlignment) {
  auto& f = NewFind();
  f.label = "abc";
  f.InTable = 1;
  f.InField = 2;  // NAME, left-aligned
  Put(1, 2, 3, "abc  ");
  Step(f);
  EXPECT_TRUE(Found());
  EXPECT_EQ(Pointer(1), 3);
  f.InField = 1;  // CODE, right-aligned
  Put(1, 1, 6, "   abc");
  Put(1, 1, 2, "abc   ");  // trailing blanks count in a right-aligned field
  Step(f);
  EXPECT_TRUE(Found());
  EXPECT_EQ(Pointer(1), 6);
  f.label = "abd";
  Step(f);
  EXPECT_FALSE(Found());
  EXPECT_EQ(Pointer(1), 6);  // kept without a hit
}

TEST_F(FindTest, SequentialKeysAndStart) {
  auto& f = NewFind();
  f.InTable = 2;
  f.InField = 1;
  const char* keys[] = {"B", "D", "A", "C", "E"};
  for (int r = 0; r < 5; ++r) Put(2, 1, r, keys[r]);
  f.label = "C";
  f.OperationSeqKey = '2';  // the value greater than the field
  Step(f);
  EXPECT_EQ(Pointer(2), 0);
  f.OperationSeqKey = '4';  // the value less than the field
  Step(f);
  EXPECT_EQ(Pointer(2), 1);
  f.OperationSeqKey = '1';
  f.label = "B";
  Step(f);
  EXPECT_EQ(Pointer(2), 1);
  for (uint8_t key : {'3', '5', '7'}) {
    f.OperationSeqKey = key;
    Step(f);
    EXPECT_FALSE(Found()) << key;
  }
  // From the current record: the same record again until the pointer moves.
  f.OperationSeqKey = '0';
  f.label = "C";
  f.Begin = 1;
  Pointer(2) = 3;
  Step(f);
  Step(f);
  EXPECT_TRUE(Found());
  EXPECT_EQ(Pointer(2), 3);
  Pointer(2) = 4;
  Step(f);
  EXPECT_FALSE(Found());
  // A number in a register is searched as its text.
  f.Begin = 0;
  f.Flag = kOperandRegister;
  f.Register = 4;
  Reg(4) = Value::Double(1.5);
  Put(2, 1, 6, "1.5");
  Step(f);
  EXPECT_EQ(Pointer(2), 6);
}

TEST_F(FindTest, SearchForTheCurrentFieldOfTheSameTableHitsAtOnce) {
  auto& f = NewFind();
  Put(2, 2, 0, "same");
  Put(2, 2, 4, "same");
  Pointer(2) = 4;
  f.Flag = kOperandTableField;
  f.Table = f.InTable = 2;
  f.Field = f.InField = 2;
  f.Begin = 1;
  Step(f);
  EXPECT_TRUE(Found());
  EXPECT_EQ(Pointer(2), 4);
}

TEST_F(FindTest, BinarySearchInAnAscendingTable) {
  auto& f = NewFind();
  f.Operation = FunctionFind::kBinary;
  f.InTable = 2;  // ART, 8 records
  f.InField = 2;
  for (int r = 0; r < 8; ++r) Put(2, 2, r, std::string(1, static_cast<char>('B' + 2 * r)));
  for (int r = 0; r < 8; ++r) {
    f.label = std::string(1, static_cast<char>('B' + 2 * r));
    Pointer(2) = 0;
    Step(f);
    EXPECT_TRUE(Found()) << r;
    EXPECT_EQ(Pointer(2), r);
  }
  for (const char* missing : {"A", "C", "O", "Z"}) {
    f.label = missing;
    Step(f);
    EXPECT_FALSE(Found()) << missing;
    EXPECT_EQ(Pointer(2), 7);
  }
  EXPECT_TRUE(h.ui.messages.empty());
  f.Begin = 1;  // the binary search always starts at record 0
  f.label = "B";
  Step(f);
  EXPECT_EQ(Pointer(2), 0);
}

TEST_F(FindTest, BinarySearchChecksTheOrderAndSearchesTheOrderedBeginning) {
  auto& f = NewFind();
  f.Operation = FunctionFind::kBinary;
  f.InTable = 2;
  f.InField = 2;
  const char* cells[] = {"A", "B", "C", "D", "E", "E", "F", "G"};
  for (int r = 0; r < 8; ++r) Put(2, 2, r, cells[r]);
  f.label = "G";
  Step(f);
  EXPECT_FALSE(Found());
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::BinarySearchNotSorted));
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);
  f.label = "B";
  Step(f);
  EXPECT_TRUE(Found());
  EXPECT_EQ(h.ui.messages.size(), 2u);  // at every run of the line
}

TEST_F(FindTest, BinarySearchStopsBeforeTheUnfilledRest) {
  auto& f = NewFind();
  f.Operation = FunctionFind::kBinary;
  f.InTable = 2;
  f.InField = 2;
  Put(2, 2, 0, "K");
  f.label = "K";
  Step(f);  // one record filled, seven empty
  EXPECT_TRUE(Found());
  f.label = "";
  Step(f);
  EXPECT_FALSE(Found());
  EXPECT_TRUE(h.ui.messages.empty());
  // An empty record between filled ones is a fault of the order.
  Put(2, 2, 2, "M");
  f.label = "M";
  Step(f);
  EXPECT_FALSE(Found());
  EXPECT_EQ(h.ui.messages.size(), 1u);
}

TEST_F(FindTest, SearchInATableThatIsNotThereGoesOnAtUnfound) {
  auto& f = NewFind();
  f.InTable = 7;
  Pointer(1) = 2;
  Step(f);
  EXPECT_FALSE(Found()) << h.run().step;
  f.InTable = 1;
  f.Operation = 5;  // no such method: nothing is searched
  f.label = "";
  Step(f);
  EXPECT_FALSE(Found());
  EXPECT_EQ(Pointer(1), 2);
}

}  // namespace
}  // namespace kelvrin::flowtest
