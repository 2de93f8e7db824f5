// Source-file blocks of the flow instructions: exact text of new lines, the
// round trip through a line block, and what loading does with odd input.
#include "flow_fixture.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "model/ansi.h"

namespace kelvrin::flowtest {
namespace {

using Lines = std::vector<std::string>;

TEST_F(FlowTest, NewLinesSaveTheirDefaultsExactly) {
  // A new instruction saves a BEGIN line, one key line per member in a fixed order, then END.
  // Booleans are written as True or False, and key members as decimal character codes: '0' is 48
  // and '1' is 49.
  EXPECT_EQ(Saved(FunctionLoop()),
            (Lines{"   BEGIN Loop", K("JumpTo", ""), K("Increase1", "True"), K("Increase2", "False"),
                   K("Increase3", "False"), K("Table1", "1"), K("Table2", "1"), K("Table3", "1"),
                   "   END"}));
  EXPECT_EQ(Saved(FunctionGoTo()), (Lines{"   BEGIN GoTo", K("JumpTo", ""), "   END"}));
  EXPECT_EQ(Saved(FunctionIfThen()),
            (Lines{"   BEGIN IfThen", K("Flag1", "0"), K("Flag2", "0"), K("Label1", ""),
                   K("Label2", ""), K("Table1", "1"), K("Table2", "1"), K("Field1", "1"),
                   K("Field2", "1"), K("Register1", "1"), K("Register2", "1"), K("Index1", "1"),
                   K("Index2", "1"), K("Compare", "0"), K("CompareNumKey", "48"),
                   K("CompareStrKey", "48"), K("JumpToTrue", ""), K("JumpToFalse", ""), "   END"}));
  // Unlike IfThen, Operation's Flag1 defaults to 1. Its Operation defaults to 2, and both of its
  // keys to '1'.
  EXPECT_EQ(Saved(FunctionOperation()),
            (Lines{"   BEGIN Operation", K("Flag1", "1"), K("Flag2", "0"), K("Flag3", "0"),
                   K("Label2", ""), K("Label3", ""), K("Table1", "1"), K("Table2", "1"),
                   K("Table3", "1"), K("Field1", "1"), K("Field2", "1"), K("Field3", "1"),
                   K("Register1", "1"), K("Register2", "1"), K("Register3", "1"), K("Index1", "1"),
                   K("Index2", "1"), K("Index3", "1"), K("Operation", "2"),
                   K("OperationNumKey", "49"), K("OperationStrKey", "49"), K("SezStr", "False"),
                   K("FirstPosiz", "1"), K("LastPosiz", "1"), "   END"}));
  EXPECT_EQ(Saved(FunctionFind()),
            (Lines{"   BEGIN Find", K("Flag", "0"), K("Label", ""), K("Table", "1"), K("Field", "1"),
                   K("Register", "1"), K("Operation", "0"), K("OperationSeqKey", "48"),
                   K("OperationBinKey", "48"), K("Begin", "0"), K("InTable", "1"),
                   K("InField", "1"), K("JumpToFound", ""), K("JumpToUnfound", ""), "   END"}));
  // The key lines put "=" in column 32 and the value from column 34.
  EXPECT_EQ(K("Flag1", "1"), "      Flag1                    = 1");
}

// Saves the line through its line block and reads it back as a new line.
std::unique_ptr<BaseFunction> RoundTrip(const std::string& label, std::unique_ptr<Instruction> fnc) {
  BaseFunction line(label, std::move(fnc));
  ClipboardText clip;
  // The line's own save writes the whole block, headed by an unindented "BEGIN Function" line.
  line.OnSave(clip);
  std::string first;
  // The header is taken off here, so the new line's OnLoad reads from the block's body.
  EXPECT_TRUE(clip.ReadSourceLine(first));
  EXPECT_EQ(first, "BEGIN Function");
  auto back = std::make_unique<BaseFunction>();
  back->OnLoad(clip);
  // The label, like the instruction checked by As, comes only from the loaded block.
  EXPECT_EQ(back->label(), label);
  // Nothing is left over: loading consumed every line the save wrote.
  EXPECT_EQ(clip.Text(), "");
  return back;
}

template <typename T>
const T& As(const BaseFunction& line) {
  // Checks that loading made an instruction of the expected type before its members are compared.
  const T* fnc = dynamic_cast<const T*>(line.Fnc.get());
  EXPECT_NE(fnc, nullptr);
  return *fnc;
}

// Members are set away from their defaults, so a member that is not saved or not read back shows
// up as a failure.
TEST_F(FlowTest, EveryMemberSurvivesTheLineBlock) {
  auto loop = std::make_unique<FunctionLoop>();
  loop->JumpTo = "Top ";  // trailing blank kept
  loop->Increase1 = false;
  loop->Increase3 = true;
  loop->Table2 = 3;
  // A negative table number is saved and read back unchanged.
  loop->Table3 = -2;
  auto l = RoundTrip("L1", std::move(loop));
  const auto& lb = As<FunctionLoop>(*l);
  EXPECT_EQ(lb.JumpTo, "Top ");
  EXPECT_FALSE(lb.Increase1);
  // Never set, so it comes back as its default, false.
  EXPECT_FALSE(lb.Increase2);
  EXPECT_TRUE(lb.Increase3);
  EXPECT_EQ(lb.Table2, 3);
  EXPECT_EQ(lb.Table3, -2);

  auto cmp = std::make_unique<FunctionIfThen>();
  cmp->Flag1 = 3;
  cmp->Flag2 = 2;
  // Leading, inner and trailing blanks in a value all survive.
  cmp->Label1 = "  a b  ";
  // An "=" inside the value does not cut it.
  cmp->Label2 = "x=y";
  cmp->Field2 = 12;
  cmp->Index1 = 2;
  cmp->Compare = 1;
  cmp->CompareNumKey = '5';
  cmp->CompareStrKey = '4';
  cmp->JumpToTrue = "yes";
  cmp->JumpToFalse = "no";
  auto c = RoundTrip("C1", std::move(cmp));
  const auto& cb = As<FunctionIfThen>(*c);
  EXPECT_EQ(cb.Flag1, 3);
  EXPECT_EQ(cb.Flag2, 2);
  EXPECT_EQ(cb.Label1, "  a b  ");
  EXPECT_EQ(cb.Label2, "x=y");
  EXPECT_EQ(cb.Field2, 12);
  EXPECT_EQ(cb.Index1, 2);
  EXPECT_EQ(cb.Compare, 1);
  EXPECT_EQ(cb.CompareNumKey, '5');
  EXPECT_EQ(cb.CompareStrKey, '4');
  EXPECT_EQ(cb.JumpToTrue, "yes");
  EXPECT_EQ(cb.JumpToFalse, "no");

  auto op = std::make_unique<FunctionOperation>();
  op->Flag1 = 2;
  op->Flag3 = 1;
  op->Label2 = "AB";
  // A decimal comma stays as written, because labels are kept as text.
  op->Label3 = "0,5";
  op->Table3 = 2;
  op->Field3 = 3;
  op->Register1 = 7;
  op->Index3 = 3;
  op->Operation = 0;
  op->OperationNumKey = '5';
  op->SezStr = true;
  op->FirstPosiz = 2;
  op->LastPosiz = 4;
  auto o = RoundTrip("O1", std::move(op));
  const auto& ob = As<FunctionOperation>(*o);
  EXPECT_EQ(ob.Flag1, 2);
  EXPECT_EQ(ob.Flag3, 1);
  EXPECT_EQ(ob.Label2, "AB");
  EXPECT_EQ(ob.Label3, "0,5");
  EXPECT_EQ(ob.Table3, 2);
  EXPECT_EQ(ob.Field3, 3);
  EXPECT_EQ(ob.Register1, 7);
  EXPECT_EQ(ob.Index3, 3);
  EXPECT_EQ(ob.Operation, 0);
  EXPECT_EQ(ob.OperationNumKey, '5');
  EXPECT_TRUE(ob.SezStr);
  EXPECT_EQ(ob.FirstPosiz, 2);
  EXPECT_EQ(ob.LastPosiz, 4);

  auto find = std::make_unique<FunctionFind>();
  find->Flag = 1;
  find->label = "abc";
  find->Table = 2;
  find->Field = 2;
  find->Register = 4;
  find->Operation = 1;
  find->OperationSeqKey = '2';
  find->Begin = 1;
  find->InTable = 2;
  find->InField = 3;
  find->JumpToFound = "hit";
  find->JumpToUnfound = "miss";
  auto f = RoundTrip("F1", std::move(find));
  const auto& fb = As<FunctionFind>(*f);
  EXPECT_EQ(fb.Flag, 1);
  EXPECT_EQ(fb.label, "abc");
  EXPECT_EQ(fb.Table, 2);
  EXPECT_EQ(fb.Field, 2);
  EXPECT_EQ(fb.Register, 4);
  EXPECT_EQ(fb.Operation, 1);
  EXPECT_EQ(fb.OperationSeqKey, '2');
  // Never set, so it comes back as its default '0'.
  EXPECT_EQ(fb.OperationBinKey, '0');
  EXPECT_EQ(fb.Begin, 1);
  EXPECT_EQ(fb.InTable, 2);
  EXPECT_EQ(fb.InField, 3);
  EXPECT_EQ(fb.JumpToFound, "hit");
  EXPECT_EQ(fb.JumpToUnfound, "miss");

  auto go = std::make_unique<FunctionGoTo>();
  go->JumpTo = "START";
  EXPECT_EQ(As<FunctionGoTo>(*RoundTrip("G1", std::move(go))).JumpTo, "START");
}

TEST_F(FlowTest, LoadingTakesKeysInAnyOrderAndStopsAtTheExactEnd) {
  FunctionOperation op;
  // Keys match by name in any order, and "Junk" is skipped. Neither "END" without the indent nor "
  // end" in small letters closes the block.
  LineBuffer in({K("LastPosiz", "9"), "      Junk = 5", "END", "   end", K("Flag1", "3"),
                 K("SezStr", "true"), "   END", K("Flag2", "2")});
  op.OnLoad(in);
  EXPECT_EQ(op.LastPosiz, 9);
  EXPECT_EQ(op.Flag1, 3);
  // "true" in small letters loads as a boolean, while "Yes" in the next test is refused.
  EXPECT_TRUE(op.SezStr);
  EXPECT_EQ(op.Flag2, 0);  // after "   END": not read
  // A key absent from the block keeps its default.
  EXPECT_EQ(op.FirstPosiz, 1);
  std::string rest;
  // The closing END is consumed, and the line after it stays for the caller.
  ASSERT_TRUE(in.ReadSourceLine(rest));
  EXPECT_EQ(rest, K("Flag2", "2"));

  // A block without "   END" is read to the end of the input.
  FunctionLoop loop;
  LineBuffer partial({K("Table2", "4")});
  loop.OnLoad(partial);
  EXPECT_EQ(loop.Table2, 4);
  // Increase1 is not in the block and keeps its default, true.
  EXPECT_TRUE(loop.Increase1);
}

TEST_F(FlowTest, AValueThatDoesNotConvertFailsToTheCaller) {
  struct Case {
    std::unique_ptr<Instruction> fnc;
    std::string line;
  };
  std::vector<Case> cases;
  // Each line holds a value its member refuses: 256 for a flag, 32768 for a table, "Yes" for a
  // boolean, -1 for Begin, "x" for a position.
  cases.push_back({std::make_unique<FunctionIfThen>(), K("Flag1", "256")});
  cases.push_back({std::make_unique<FunctionIfThen>(), K("Table1", "32768")});
  cases.push_back({std::make_unique<FunctionLoop>(), K("Increase2", "Yes")});
  cases.push_back({std::make_unique<FunctionFind>(), K("Begin", "-1")});
  cases.push_back({std::make_unique<FunctionOperation>(), K("FirstPosiz", "x")});
  for (auto& c : cases) {
    LineBuffer in({c.line, "   END"});
    // The error leaves OnLoad even though END is still ahead.
    EXPECT_THROW(c.fnc->OnLoad(in), ConversionError) << c.line;
  }
  // Members read before the bad value stay read.
  FunctionFind find;
  LineBuffer in({K("InTable", "3"), K("Operation", "x"), K("InField", "2"), "   END"});
  EXPECT_THROW(find.OnLoad(in), ConversionError);
  // InTable, read before the bad Operation, keeps 3. InField comes after it, is never read, and
  // keeps its default 1.
  EXPECT_EQ(find.InTable, 3);
  EXPECT_EQ(find.InField, 1);
}

}  // namespace
}  // namespace kelvrin::flowtest
