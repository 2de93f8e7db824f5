// A data file far longer than its table: the lines beyond MaxRecords are
// still checked but cost no more than reading them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "compiler/compiler.h"
#include "instructions/display/function_beep.h"
#include "model/program.h"
#include "model/texts.h"
#include "simulator/table_store.h"
#include "support/fakes.h"
#include "support/heap_count.h"

namespace kelvrin::testing {
namespace {

namespace fs = std::filesystem;

class LargeDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kelvrin_large_data_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Program& p = h.program();
    p.MyPath = dir.string();
    p.AppendLine(std::make_unique<BaseFunction>("L1", std::make_unique<FunctionBeep>()));
    Table t;
    t.Name = "BIG";
    t.MaxRecords = 10;
    Field f;
    f.Name = "F"; f.Size = 7; f.Fill = ' '; f.CharacterFrom = 32; f.CharacterTo = 122;
    t.Fields = {f, f};
    p.Tables.push_back(t);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  Harness h;
};

TEST_F(LargeDataTest, AMillionLinesIntoTenRecordsKeepsTheFirstTen) {
  {
    std::ofstream out(dir / "BIG.dat", std::ios::binary);
    for (int i = 0; i < 1000000; ++i) out << "r" << i << " v\r\n";
  }
  ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "r0 v");
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 9), "r9 v");
  EXPECT_THROW(GetTableCell(h.ctx, 1, 1, 10), TableStoreError);
  EXPECT_TRUE(h.ui.messages.empty());
}

// Read a line at a time: the lines beyond the table's 50 records are read
// and checked, never kept, so the run's set-up holds no more than a chunk of
// the file. A refused value on the last of a million lines is still found.
TEST_F(LargeDataTest, AMillionLinesIntoFiftyRecordsReadFiftyAndCheckTheRest) {
  h.program().Tables[0].MaxRecords = 50;
  {
    std::ofstream out(dir / "BIG.dat", std::ios::binary);
    for (int i = 0; i < 999999; ++i) out << "r" << i << " v\r\n";
    out << "bad\x01\r\n";
  }
  ASSERT_TRUE(HeapIsCounted());
  HeapPeak heap;
  EXPECT_FALSE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_LT(heap.Growth(), 1u << 20);
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::TableDataValueRefused));
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "r0 v");
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 49), "r49 v");
  EXPECT_THROW(GetTableCell(h.ctx, 1, 1, 50), TableStoreError);
  EXPECT_EQ(h.program().Tables[0].Index, 50);
}

// A line far longer than the record keeps what its fields take.
TEST_F(LargeDataTest, ALongLineGivesItsFieldsAndTheNextLineComesWhole) {
  std::ofstream(dir / "BIG.dat", std::ios::binary)
      << "first  |second |" << std::string(1 << 20, 'x') << "\nnext\n";
  ASSERT_TRUE(h.run().OnRun(h.ctx, RunCheck));
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "first  ");
  EXPECT_EQ(GetTableCell(h.ctx, 1, 2, 0), "second ");
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 1), "next");
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST_F(LargeDataTest, ALineBeyondMaxRecordsIsStillChecked) {
  std::ofstream(dir / "BIG.dat", std::ios::binary) << std::string(10, '\n') << "bad\x01\n";
  EXPECT_FALSE(h.run().OnRun(h.ctx, RunCheck));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::TableDataValueRefused));
}

}  // namespace
}  // namespace kelvrin::testing
