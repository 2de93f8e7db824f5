// Record pointers at the ends of the 32-bit range: no step may overflow.
#include <cstdint>

#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "flow_fixture.h"

namespace kelvrin::flowtest {
namespace {

// Each case steps the loop once over STOCK (slot 1, Table1 1) and checks where the pointer lands.
// A pointer at INT32_MAX comes back as INT32_MAX - 1, and with MaxRecords 0 a pointer of -1 stays
// -1.
TEST_F(FlowTest, LoopAndStoreAtTheEndsOfTheRange) {
  StartRun();
  auto& loop = Running<FunctionLoop>();
  loop.JumpTo = "Start";
  Table& stock = h.program().Tables[0];
  const struct {
    int32_t maxRecords, pointer, after;
  } cases[] = {{INT32_MIN, 0, INT32_MIN},
               {INT32_MIN, INT32_MIN, INT32_MIN},
               {INT32_MAX, INT32_MAX - 1, INT32_MAX - 1},
               {INT32_MAX, INT32_MAX, INT32_MAX - 1},
               {0, -1, -1}};
  for (const auto& c : cases) {
    stock.MaxRecords = c.maxRecords;
    Pointer(1) = c.pointer;
    // Reset each time, so the 30 checked below comes from this step alone.
    Reg(1) = Value("00");
    Step(loop);
    EXPECT_EQ(Pointer(1), c.after) << c.maxRecords << " " << c.pointer;
    EXPECT_EQ(Reg(1), Value(30));
  }
}

TEST_F(FlowTest, StoreIntoAPointerOfATableOfNegativeSize) {
  StartRun();
  Table& stock = h.program().Tables[0];
  auto& op = Running<FunctionOperation>();
  op.Flag1 = kOperandRecordPointer;
  op.Index1 = 1;
  op.Label2 = "5";
  // Storing the constant 5 into pointer 1 of this table leaves the pointer at INT32_MIN.
  stock.MaxRecords = INT32_MIN;
  Step(op);
  EXPECT_EQ(Pointer(1), INT32_MIN);
  EXPECT_EQ(Reg(1), Value(30));
}

}  // namespace
}  // namespace kelvrin::flowtest
