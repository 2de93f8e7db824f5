#include <gtest/gtest.h>

#include "simulator/table_store.h"
#include "support/builders.h"
#include "support/fakes.h"

namespace kelvrin::testing {
namespace {

class TableStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Table t;
    t.Name = "ART";
    t.MaxRecords = 5;
    t.Fields = {MakeField("CODE", 6, '0'), MakeField("DESC", 4, '1')};
    h.program().Tables.push_back(t);
    ResetTableCells(h.ctx, 1);
  }
  Harness h;
};

TEST_F(TableStoreTest, RecordsWithinMaxRecords) {
  for (int r = 0; r < 5; ++r) SetTableCell(h.ctx, "v" + std::to_string(r), 1, 2, r);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(GetTableCell(h.ctx, 1, 2, r), "v" + std::to_string(r));
  EXPECT_THROW(SetTableCell(h.ctx, "x", 1, 2, 5), TableStoreError);
  EXPECT_THROW(GetTableCell(h.ctx, 1, 2, 5), TableStoreError);
  EXPECT_THROW(GetTableCell(h.ctx, 1, 3, 0), TableStoreError);
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 3), "");
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST_F(TableStoreTest, AlignedCells) {
  SetTableCell(h.ctx, "abc", 1, 1, 0);
  SetTableCell(h.ctx, "ab", 1, 2, 0);
  EXPECT_EQ(GetTableCellAligned(h.ctx, 1, 1, 0), "   abc");
  EXPECT_EQ(GetTableCellAligned(h.ctx, 1, 1, 1), "      ");
  EXPECT_EQ(GetTableCellAligned(h.ctx, 1, 2, 0), "ab");
  SetTableCell(h.ctx, "toolong", 1, 1, 2);
  EXPECT_THROW(GetTableCellAligned(h.ctx, 1, 1, 2), TableStoreError);
}

TEST_F(TableStoreTest, PositionsOutsideTheStoreShowErrorOncePerCall) {
  EXPECT_EQ(GetTableCell(h.ctx, 16, 1, 0), "");
  SetTableCell(h.ctx, "x", 0, 1, 0);
  ASSERT_EQ(h.ui.messages.size(), 2u);
  EXPECT_EQ(h.ui.messages[0].text, "ERROR");
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::None);
}

TEST_F(TableStoreTest, ArrayNotCreatedFails) {
  EXPECT_THROW(GetTableCell(h.ctx, 2, 1, 0), TableStoreError);
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST_F(TableStoreTest, ResetEmptiesTheArray) {
  SetTableCell(h.ctx, "x", 1, 1, 0);
  ResetTableCells(h.ctx, 1);
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "");
}

TEST_F(TableStoreTest, WatchModelRowsAndColumns) {
  h.program().Tables[0].MaxRecords = 3;
  ResetTableCells(h.ctx, 1);
  SetTableCell(h.ctx, "12", 1, 1, 1);
  h.program().Tables[0].Index = 2;
  h.program().Registers = {Register{"STATUS", Value("00")}, Register{"R2", Value(12.5)}};
  WatchModel m(h.ctx);
  ASSERT_EQ(m.Tables().size(), 1u);
  EXPECT_EQ(m.Tables()[0].cells, (std::vector<std::string>{"ART", "2"}));
  EXPECT_EQ(m.Registers()[1].cells, (std::vector<std::string>{"R2", "12.5"}));
  EXPECT_EQ(m.RecordHeaders(1), (std::vector<std::string>{"No.", "CODE", "DESC"}));
  auto rows = m.Records(1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"0", "      ", ""}));
  EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"1", "    12", ""}));
  // A program without tables shows empty lists.
  EXPECT_EQ(m.RecordHeaders(2).size(), 1u);
  EXPECT_TRUE(m.Records(2).empty());
}

}  // namespace
}  // namespace kelvrin::testing
