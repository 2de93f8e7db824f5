// Stores far out in a table, where a long loop leaves the record pointer:
// memory follows what is stored whatever the record number, and a store that
// cannot be made stops the run with a message rather than lose the value.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "compiler/compiler.h"
#include "instructions/capture/function_text.h"
#include "instructions/flow/function_loop.h"
#include "model/texts.h"
#include "simulator/table_store.h"
#include "support/builders.h"
#include "support/fakes.h"
#include "support/heap_count.h"

namespace kelvrin::testing {
namespace {

class FarRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeapIsCounted());
    Program& p = h.program();
    p.Tables = {MakeTable("FAR", INT32_MAX, {MakeField("CODE", 8)})};
    p.Registers = {Register{"STATUS", Value("00")}};
    AddLine<FunctionLoop>(p, "Next").JumpTo = "Store";
    AddLine<FunctionText>(p, "Store");  // into field 1 of table 1
    ResetTableCells(h.ctx, 1);
  }
  // The loop's last round: it moves the pointer from the record before onto
  // `record`, and the input stores what is typed there.
  void LoopAndStore(int32_t record, const std::string& typed) {
    Program& p = h.program();
    p.Tables[0].Index = record - 1;
    h.sim.inputs = {typed};
    h.run().Run = true;
    h.run().step = 1;
    h.run().OnStep(h.ctx);
    h.run().OnStep(h.ctx);
  }
  Harness h;
};

TEST_F(FarRecordsTest, StoresIntoTheFarthestRecordsCostLittleMemory) {
  HeapPeak heap;
  LoopAndStore(100'000'000, "FIRST");
  LoopAndStore(2'147'483'646, "LAST");
  EXPECT_LT(heap.Growth(), 64u << 10);
  EXPECT_EQ(h.program().Tables[0].Index, 2'147'483'646);
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 100'000'000), "FIRST");
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 2'147'483'646), "LAST");
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 99'999'999), "");
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_FALSE(h.run().Run);
}

// The store's room cannot be made: the line fails with a message naming it
// and the record, and the run ends.
TEST_F(FarRecordsTest, AStoreThatCannotBeMadeStopsTheRunWithAMessage) {
  {
    FailingAllocations noPage(TableStore::kBlockBytes);
    LoopAndStore(100'000'000, "TYPED");
  }
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::RunStoppedAtLine) + " Store\n" +
                                       LoadStringResource(Text::NoMemoryForRecord) + " 100000000");
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_FALSE(h.run().Run);
  EXPECT_TRUE(h.window.enabled);
  EXPECT_EQ(h.sim.inputs.size(), 0u);
}

TEST_F(FarRecordsTest, ADataFileRecordThatCannotBeStoredStopsTheSetUp) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("kelvrin_far_records_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "FAR.dat", std::ios::binary) << "ABC\r\n";
  h.program().MyPath = dir.string();
  bool ran;
  {
    FailingAllocations noPage(TableStore::kBlockBytes);
    ran = h.run().OnRun(h.ctx, RunCheck);
  }
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(ran);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::NoMemoryForRecord) + " 0");
  EXPECT_TRUE(h.sim.started.empty());
  EXPECT_FALSE(h.ui.hourglass);
}

}  // namespace
}  // namespace kelvrin::testing
