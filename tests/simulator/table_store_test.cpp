/*
 * Exercises the table cell store through ResetTableCells, SetTableCell, GetTableCell and
 * GetTableCellAligned on one table at position 1. The table has five records and two fields: CODE,
 * six wide, and DESC, four wide. Records or fields out of range throw TableStoreError and show no
 * message. Positions outside the store show one "ERROR" box per call and read empty. A position
 * never reset also throws. Further tests check the written runs the store reports and the rows and
 * columns WatchModel builds from the same store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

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
  // Record 5 is one past MaxRecords, and field 3 is one past the two fields; these errors surface
  // as exceptions only.
  EXPECT_THROW(SetTableCell(h.ctx, "x", 1, 2, 5), TableStoreError);
  EXPECT_THROW(GetTableCell(h.ctx, 1, 2, 5), TableStoreError);
  EXPECT_THROW(GetTableCell(h.ctx, 1, 3, 0), TableStoreError);
  // A cell never written reads empty.
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 3), "");
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST_F(TableStoreTest, AlignedCells) {
  SetTableCell(h.ctx, "abc", 1, 1, 0);
  SetTableCell(h.ctx, "ab", 1, 2, 0);
  // CODE reads right-aligned to six, "abc" giving "   abc"; DESC comes back as written.
  EXPECT_EQ(GetTableCellAligned(h.ctx, 1, 1, 0), "   abc");
  EXPECT_EQ(GetTableCellAligned(h.ctx, 1, 1, 1), "      ");
  EXPECT_EQ(GetTableCellAligned(h.ctx, 1, 2, 0), "ab");
  // Seven characters are stored without complaint, but the aligned read of a six-wide field
  // throws.
  SetTableCell(h.ctx, "toolong", 1, 1, 2);
  EXPECT_THROW(GetTableCellAligned(h.ctx, 1, 1, 2), TableStoreError);
}

TEST_F(TableStoreTest, PositionsOutsideTheStoreShowErrorOncePerCall) {
  // Positions 16 and 0 lie outside the store. The read gives "" and the write has no effect; each
  // shows its own box with no icon.
  EXPECT_EQ(GetTableCell(h.ctx, 16, 1, 0), "");
  SetTableCell(h.ctx, "x", 0, 1, 0);
  ASSERT_EQ(h.ui.messages.size(), 2u);
  EXPECT_EQ(h.ui.messages[0].text, "ERROR");
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::None);
}

TEST_F(TableStoreTest, ArrayNotCreatedFails) {
  // Position 2 is in range but was never reset, so it throws without a message.
  EXPECT_THROW(GetTableCell(h.ctx, 2, 1, 0), TableStoreError);
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST_F(TableStoreTest, ResetEmptiesTheArray) {
  SetTableCell(h.ctx, "x", 1, 1, 0);
  ResetTableCells(h.ctx, 1);
  EXPECT_EQ(GetTableCell(h.ctx, 1, 1, 0), "");
}

// The written runs hold every record that holds something, lie within the
// table in order and apart, and stay as small as what was written, however
// large the table.
TEST_F(TableStoreTest, WrittenRunsHoldWhatWasWrittenAndLittleElse) {
  struct Write {
    int16_t field;
    int32_t record;
    const char* text;
  };
  struct Case {
    const char* name;
    int32_t maxRecords;
    std::vector<Write> writes;
  };
  const Case cases[] = {
      {"nothing written", 200, {}},
      {"only empty texts", 200, {{1, 0, ""}, {2, 150, ""}}},
      {"the first record", 200, {{1, 0, "a"}}},
      {"the last record", 200, {{2, 199, "z"}}},
      {"the place before record 0", 200, {{1, -1, "x"}}},
      {"two fields, records far apart", 200, {{1, 3, "a"}, {2, 140, "b"}, {1, 199, "c"}}},
      {"a run of records", 200, {{1, 60, "a"}, {1, 61, "b"}, {1, 62, "c"}, {1, 63, "d"}, {1, 64, "e"}}},
      {"written over empty", 200, {{1, 70, "a"}, {1, 70, ""}}},
      {"the farthest records", INT32_MAX, {{1, 0, "a"}, {2, 100'000'000, "b"}, {1, INT32_MAX - 1, "c"}}},
  };
  for (const Case& c : cases) {
    h.program().Tables[0].MaxRecords = c.maxRecords;
    ResetTableCells(h.ctx, 1);
    // Holds the latest state per record, because a later empty write can empty a record again.
    std::map<int32_t, bool> filled;  // by record: whether a field holds something
    for (const Write& w : c.writes) {
      SetTableCell(h.ctx, w.text, 1, w.field, w.record);
      filled[w.record] = !GetTableCell(h.ctx, 1, 1, w.record).empty() ||
                         !GetTableCell(h.ctx, 1, 2, w.record).empty();
    }
    const std::vector<RecordRun> runs = h.run().Store.WrittenRuns(1);
    // end starts at -1 so a first run beginning at record 0 passes the order check; runs are taken
    // as half-open, first to end.
    int64_t covered = 0, end = -1;
    for (const RecordRun& run : runs) {
      EXPECT_LT(end, run.first) << c.name << ": runs in order and apart";
      EXPECT_LT(run.first, run.end) << c.name;
      covered += run.end - run.first;
      end = run.end;
    }
    EXPECT_GE(runs.empty() ? 0 : runs.front().first, 0) << c.name;
    EXPECT_LE(end, c.maxRecords) << c.name;
    // The bound of 200 holds even when the table has INT32_MAX records. The runs grow with what
    // was written, not with the table.
    EXPECT_LE(covered, 200) << c.name << ": runs as small as what was written";
    for (const auto& [at, any] : filled) {
      const int32_t record = at;  // a lambda may not capture a binding before clang 16
      // Records left empty, and the negative one, need no run.
      if (!any || record < 0) continue;
      EXPECT_TRUE(std::any_of(runs.begin(), runs.end(),
                              [&](const RecordRun& run) { return run.first <= record && record < run.end; }))
          << c.name << ": record " << record;
    }
  }
  // A position no run created has none.
  EXPECT_TRUE(h.run().Store.WrittenRuns(2).empty());
}

TEST_F(TableStoreTest, WatchModelRowsAndColumns) {
  h.program().Tables[0].MaxRecords = 3;
  ResetTableCells(h.ctx, 1);
  SetTableCell(h.ctx, "12", 1, 1, 1);
  // The table's Index appears as the second cell of its row.
  h.program().Tables[0].Index = 2;
  h.program().Registers = {Register{"STATUS", Value("00")}, Register{"R2", Value(12.5)}};
  WatchModel m(h.ctx);
  ASSERT_EQ(m.Tables().size(), 1u);
  EXPECT_EQ(m.Tables()[0].cells, (std::vector<std::string>{"ART", "2"}));
  EXPECT_EQ(m.Registers()[1].cells, (std::vector<std::string>{"R2", "12.5"}));
  // A "No." column comes first, then the field names.
  EXPECT_EQ(m.RecordHeaders(1), (std::vector<std::string>{"No.", "CODE", "DESC"}));
  auto rows = m.Records(1);
  ASSERT_EQ(rows.size(), 3u);
  // Record 0's CODE reads as six spaces; DESC stays empty. Record 1 right-aligns "12".
  EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"0", "      ", ""}));
  EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"1", "    12", ""}));
  // A program without tables shows empty lists.
  EXPECT_EQ(m.RecordHeaders(2).size(), 1u);
  EXPECT_TRUE(m.Records(2).empty());
}

}  // namespace
}  // namespace kelvrin::testing
