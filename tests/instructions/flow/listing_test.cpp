// Listing lines of the flow instructions.
#include "flow_fixture.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "model/listing.h"
#include "model/texts.h"

namespace kelvrin::flowtest {
namespace {

using Lines = std::vector<std::string>;
std::string C(int n) { return CaptionText(n); }
std::string T(int n) { return LoadStringResource(n); }  // "&" kept

TEST_F(FlowTest, JumpAndLoopListings) {
  FunctionGoTo go;
  go.JumpTo = "Next";
  // A jump lists one item: 20 blanks, the caption padded to 30, then the label as written. Each
  // listing here ends with an empty line.
  EXPECT_EQ(Listing(go), (Lines{Item(C(Text::GoTo), "Next"), ""}));

  FunctionLoop loop;
  loop.JumpTo = "START";
  loop.Increase3 = true;
  loop.Table3 = 3;
  loop.Table2 = 9;  // not in use: never looked up
  // Slots list in order 1 to 3, and only when their Increase flag is set. Slot 1 is on by default
  // with Table1 1, so STOCK comes before WAREHOUSES from slot 3.
  EXPECT_EQ(Listing(loop),
            (Lines{Item(C(Text::GoTo), "START"), Item(C(Text::OperandTable), "STOCK"), Item(C(Text::OperandTable), "WAREHOUSES"), ""}));
}

TEST_F(FlowTest, CompareListingShowsBothOperandsAndTheOperator) {
  FunctionIfThen c;
  c.Flag1 = kOperandTableField;
  c.Table1 = 2;
  c.Field1 = 3;
  c.Flag2 = kOperandRegister;
  c.Register2 = 3;
  // Numeric key '3' lists as greater-or-equal. With Compare left at 0, the kind line is the
  // numeric one.
  c.CompareNumKey = '3';
  c.JumpToTrue = "Next";
  c.JumpToFalse = "DONE";
  // This end is shared by each compare listing below: the jump-target heading, the true label,
  // then the false label, then the closing empty line.
  const Lines tail = {Heading(C(Text::JumpTargets)), Item(C(Text::IfTrueGoTo), "Next"), Item(C(Text::IfFalseGoTo), "DONE"), ""};
  // A table-field operand takes two items: the table name, then the field name under the field
  // caption with a colon (ART field 3 is PRICE). Register 3 lists by its name REG3.
  Lines expected = {Heading(C(Text::Operand1)), Item(C(Text::OperandTable), "ART"), Item(C(Text::Field) + ":", "PRICE"),
                    Heading(C(Text::Comparison)), Item(C(Text::KindNumeric), T(Text::CompareGreaterOrEqual)), Heading(C(Text::Operand2)), Item(C(Text::OperandRegister), "REG3")};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Listing(c), expected);

  // Texts compare with '0', '2' and '4' only; another key prints no operator.
  c.Flag1 = kOperandConstant;
  c.Label1 = "abc";
  // A record-pointer operand lists only the table its Index names: 2 is ART.
  c.Flag2 = kOperandRecordPointer;
  c.Index2 = 2;
  c.Compare = 1;
  // With Compare 1 the text key applies, and '2' lists as greater under the text kind.
  c.CompareStrKey = '2';
  expected = {Heading(C(Text::Operand1)), Item(C(Text::OperandConstant), "abc"), Heading(C(Text::Comparison)), Item(C(Text::KindText), T(Text::CompareGreater)),
              Heading(C(Text::Operand2)), Item(C(Text::OperandRecordPointer), "ART")};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Listing(c), expected);
  c.CompareStrKey = '1';
  c.Flag2 = 4;  // a kind above 3 prints nothing either
  // The comparison and second-operand headings still print with nothing under them.
  expected = {Heading(C(Text::Operand1)), Item(C(Text::OperandConstant), "abc"), Heading(C(Text::Comparison)), Heading(C(Text::Operand2))};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Listing(c), expected);
}

TEST_F(FlowTest, OperationListing) {
  // A constant added to a register, stored into the same register: nine lines.
  FunctionOperation op;
  op.Flag1 = kOperandRegister;
  op.Register1 = 2;
  op.Flag2 = kOperandRegister;
  op.Register2 = 2;
  op.Operation = FunctionOperation::kNumeric;
  op.Label3 = "5";
  // Result comes first and shows Flag1's operand; Operand 1 shows Flag2's and Operand 2 shows
  // Flag3's. The default Flag3 0 is a constant showing Label3, and the default numeric key '1'
  // lists as plus.
  EXPECT_EQ(Listing(op), (Lines{Heading(C(Text::Result)), Item(C(Text::OperandRegister), "REG2"), Heading(C(Text::Operand1)),
                                Item(C(Text::OperandRegister), "REG2"), Heading(C(Text::OperationHeading)), Item(C(Text::KindNumeric), T(Text::OperationPlus)),
                                Heading(C(Text::Operand2)), Item(C(Text::OperandConstant), "5"), ""}));

  // A sub-string without operation; the "none" line ends with its column.
  op.Operation = FunctionOperation::kNone;
  op.SezStr = true;
  op.FirstPosiz = 2;
  op.LastPosiz = 14;
  op.Flag1 = kOperandRecordPointer;
  op.Index1 = 3;
  // With SezStr set, the from and to positions follow the first operand. Result record pointer 3
  // lists as WAREHOUSES.
  EXPECT_EQ(Listing(op), (Lines{Heading(C(Text::Result)), Item(C(Text::OperandRecordPointer), "WAREHOUSES"), Heading(C(Text::Operand1)),
                                Item(C(Text::OperandRegister), "REG2"), Item(C(Text::FromPosition), "2"), Item(C(Text::ToPosition), "14"),
                                Heading(C(Text::OperationHeading)), Item(C(Text::NoOperation), ""), ""}));
  // 20 blanks, plus the caption padded to 30, plus an empty value, gives 50 characters.
  EXPECT_EQ(Listing(op)[7].size(), 50u);

  // The string join; a numeric key outside '1' to '5' prints no operation line.
  op.SezStr = false;
  op.Operation = FunctionOperation::kString;
  op.Flag3 = kOperandTableField;
  op.Table3 = 1;
  op.Field3 = 2;
  Lines joined = Listing(op);
  EXPECT_EQ(joined[5], Item(C(Text::KindText), T(Text::OperationPlus)));
  EXPECT_EQ(joined[7], Item(C(Text::OperandTable), "STOCK"));
  EXPECT_EQ(joined[8], Item(C(Text::Field) + ":", "NAME"));
  op.Operation = FunctionOperation::kNumeric;
  op.OperationNumKey = '9';
  // Key '9' drops the operation item, but the operation heading stays.
  EXPECT_EQ(Listing(op), (Lines{Heading(C(Text::Result)), Item(C(Text::OperandRecordPointer), "WAREHOUSES"), Heading(C(Text::Operand1)),
                                Item(C(Text::OperandRegister), "REG2"), Heading(C(Text::OperationHeading)), Heading(C(Text::Operand2)),
                                Item(C(Text::OperandTable), "STOCK"), Item(C(Text::Field) + ":", "NAME"), ""}));
}

TEST_F(FlowTest, SearchListing) {
  FunctionFind find;
  find.label = "abc";
  // Default Operation 0 is the sequential search, which lists its sequential key: '4' shows as
  // less.
  find.OperationSeqKey = '4';
  // Begin 1 lists as a bare caption after 20 blanks, with no value column.
  find.Begin = 1;
  find.InTable = 2;
  find.InField = 2;
  find.JumpToFound = "Next";
  find.JumpToUnfound = "DONE";
  // The searched table and field (InTable 2, InField 2: ART, TEXT) and both jump targets print in
  // every case below.
  const Lines tail = {Item(C(Text::OperandTable), "ART"), Item(C(Text::Field) + ":", "TEXT"), Heading(C(Text::JumpTargets)),
                      Item(C(Text::IfFoundGoTo), "Next"), Item(C(Text::IfNotFoundGoTo), "DONE"), ""};
  Lines expected = {Heading(C(Text::ValueToFind)), Item(C(Text::OperandConstant), "abc"), Heading(C(Text::SearchMethod)), Item(C(Text::SequentialSearch), T(Text::CompareLess)),
                    std::string(20, ' ') + C(Text::FromCurrentRecord)};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Listing(find), expected);

  // The binary search lists its own key, left at '0', as equal. Begin 0 lists the first-record
  // line.
  find.Operation = FunctionFind::kBinary;
  find.Begin = 0;
  find.Flag = kOperandRegister;
  find.Register = 5;
  expected = {Heading(C(Text::ValueToFind)), Item(C(Text::OperandRegister), "REG5"), Heading(C(Text::SearchMethod)), Item(C(Text::BinarySearch), T(Text::CompareEqual)),
              std::string(20, ' ') + C(Text::FromFirstRecord)};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Listing(find), expected);

  // Unknown method, start and kind print nothing of their own.
  find.Operation = 2;
  find.Begin = 2;
  find.Flag = kOperandRecordPointer;
  expected = {Heading(C(Text::ValueToFind)), Heading(C(Text::SearchMethod))};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Listing(find), expected);
}

TEST_F(FlowTest, ListingFailsOnATableThatIsNotThere) {
  FunctionFind find;
  find.InTable = 4;
  // The fixture has three tables, so InTable 4 makes the listing throw.
  EXPECT_THROW(Listing(find), FlowError);
}

}  // namespace
}  // namespace kelvrin::flowtest
