// The table search walks only what a run stored: on small tables it gives
// exactly the answers of a plain search that reads every record, and on a
// table of two thousand million records with a few written it answers at once
// in a few kilobytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "instructions/flow/calculation.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/operand.h"
#include "model/texts.h"
#include "simulator/table_store.h"
#include "support/builders.h"
#include "support/fakes.h"
#include "support/heap_count.h"

namespace kelvrin::testing {
namespace {

// What one run of the line left behind.
struct Outcome {
  int32_t step = 0;
  std::vector<int32_t> pointers;
  std::string status;
  std::vector<std::string> messages;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  out << "step " << o.step << ", pointers";
  for (int32_t p : o.pointers) out << ' ' << p;
  out << ", status \"" << o.status << "\", messages";
  for (const std::string& m : o.messages) out << " \"" << m << '"';
  return out;
}

std::string Trim(std::string text, bool right) {
  if (right) {
    const size_t b = text.find_first_not_of(' ');
    return b == std::string::npos ? "" : text.substr(b);
  }
  const size_t e = text.find_last_not_of(' ');
  return e == std::string::npos ? "" : text.substr(0, e + 1);
}

// The search read plainly: every record of the table, one by one, as the
// step did before it learnt to pass over what no run wrote. Its message
// boxes are noted, not shown.
std::optional<int32_t> PlainSearch(RunContext& ctx, const FunctionFind& f, const std::string& wanted,
                                   std::vector<std::string>& boxes) {
  Program& p = ctx.program();
  if (f.InTable < 1 || f.InTable > static_cast<int>(p.Tables.size())) return std::nullopt;
  const Table& t = p.Tables[f.InTable - 1];
  if (f.InField < 1 || f.InField > static_cast<int>(t.Fields.size())) return std::nullopt;
  const int32_t records = std::max(t.MaxRecords, 0);
  auto cell = [&](int32_t r) -> std::optional<std::string> {
    try {
      return GetTableCell(ctx, f.InTable, f.InField, r);
    } catch (const TableStoreError&) {
      return std::nullopt;
    }
  };
  if (f.Operation == FunctionFind::kSequential) {
    if (f.OperationSeqKey == '3' || f.OperationSeqKey == '5') return std::nullopt;
    if (!IsStoredTable(f.InTable)) {
      boxes.push_back("ERROR");
      return std::nullopt;
    }
    const bool right = t.Fields[f.InField - 1].Alignment == '0';
    const std::string a = Trim(wanted, right);
    for (int32_t r = f.Begin != 0 ? std::max(t.Index, 0) : 0; r < records; ++r) {
      std::optional<std::string> b = cell(r);
      if (b && CompareTexts(a, Trim(*b, right), f.OperationSeqKey).value_or(false)) return r;
    }
    return std::nullopt;
  }
  // Any other method is the binary search, as the command text sends it.
  if (!IsStoredTable(f.InTable)) {
    boxes.push_back("ERROR");
    return std::nullopt;
  }
  std::vector<std::string> cells;
  for (int32_t r = 0; r < records; ++r) cells.push_back(cell(r).value_or(""));
  int32_t last = records - 1;
  while (last >= 0 && cells[last].empty()) --last;
  for (int32_t i = 1; i <= last; ++i) {
    if (cells[i - 1] >= cells[i]) {
      boxes.push_back(LoadStringResource(Text::BinarySearchNotSorted));
      last = i - 1;
      break;
    }
  }
  if (last < 0) return std::nullopt;
  int32_t low = 0, high = last;
  for (;;) {
    int32_t mid = low + (high - low + 1) / 2;
    if (cells[mid] == wanted) return mid;
    if (high - low == 1 && mid == high) {
      mid = low;
      if (cells[low] == wanted) return low;
    }
    if (mid == low || mid == high) return std::nullopt;
    if (wanted < cells[mid]) high = mid;
    else low = mid;
  }
}

class TableSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Program& p = h.program();
    const auto named = [](const char* prefix, int i) {
      std::string name = prefix;
      name += std::to_string(i);
      return name;
    };
    for (int i = 1; i <= 16; ++i)
      p.Tables.push_back(MakeTable(named("T", i), 4,
                                   {MakeField("LEFT", 8, '1'), MakeField("RIGHT", 8, '0')}));
    for (int i = 1; i <= 3; ++i) p.Registers.push_back(Register{named("R", i), Value("00")});
    AddLine<FunctionFind>(p, "Found");
    AddLine<FunctionFind>(p, "Unfound");
    find = &AddLine<FunctionFind>(p, "Search");
    find->JumpToFound = "Found";
    find->JumpToUnfound = "Unfound";
  }
  void StartRun() {
    Program& p = h.program();
    for (size_t i = 0; i < p.Tables.size(); ++i) ResetTableCells(h.ctx, static_cast<int16_t>(i + 1));
    h.run().Run = true;
  }
  // One run of the search line.
  Outcome Step() {
    Program& p = h.program();
    h.ui.messages.clear();
    h.run().step = 3;
    find->OnStep(h.ctx);
    Outcome o;
    o.step = h.run().step;
    for (const Table& t : p.Tables) o.pointers.push_back(t.Index);
    o.status = p.Registers[0].Value.ToText();
    for (const auto& m : h.ui.messages) o.messages.push_back(m.text);
    return o;
  }
  // What the plain search says the same run leaves.
  Outcome Expected() {
    Program& p = h.program();
    Outcome o;
    std::string wanted;
    try {
      wanted = ReadOperand(h.ctx, find->SearchValue(), CellRead::Stored).ToText(h.ui.DecimalSeparator());
    } catch (const std::exception&) {
    }
    std::optional<int32_t> hit = PlainSearch(h.ctx, *find, wanted, o.messages);
    o.step = hit ? 1 : 2;
    for (const Table& t : p.Tables) o.pointers.push_back(t.Index);
    if (hit) o.pointers[find->InTable - 1] = *hit;
    o.status = p.Registers[0].Value.ToText();
    return o;
  }

  Harness h;
  FunctionFind* find = nullptr;
};

// Small tables, sparse and dense, filled at random; searches of every method,
// key, start and kind of value, on fields of both alignments, in tables
// that are not there and with pointers outside their table. Texts with
// blanks, empty ones and texts that begin others meet the trimming and the
// order check; sizes around a page's end meet the walk's edges.
TEST_F(TableSearchTest, GivesThePlainSearchsAnswerOnRandomTables) {
  const std::vector<std::string> texts = {"", " ", "  ", "A", "A ", " A", "AB", "B", "B ", "b",
                                          "10", "9", "C", "CC", "Z"};
  const std::vector<int32_t> sizes = {0, 1, 2, 5, 62, 63, 64, 65, 66, 127, 128, 129, 200};
  std::mt19937 random(20261215);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto text = [&] { return texts[pick(static_cast<int>(texts.size()))]; };
  Program& p = h.program();
  for (int round = 0; round < 3000; ++round) {
    for (int t = 0; t < 2; ++t) p.Tables[t].MaxRecords = sizes[pick(static_cast<int>(sizes.size()))];
    StartRun();
    for (int16_t t = 1; t <= 2; ++t) {
      const int32_t records = p.Tables[t - 1].MaxRecords;
      for (int16_t field = 1; field <= 2; ++field) {
        if (records == 0) break;
        switch (pick(4)) {
          case 0:  // a few records anywhere, some written empty
            for (int n = pick(4); n > 0; --n) SetTableCell(h.ctx, text(), t, field, pick(records));
            break;
          case 1: {  // the first records ascending, as a binary search wants them
            std::vector<std::string> sorted;
            for (int n = pick(records) + 1; n > 0; --n) sorted.push_back(text());
            std::sort(sorted.begin(), sorted.end());
            sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
            if (sorted.size() > 1 && sorted.front().empty() && pick(2)) sorted.erase(sorted.begin());
            for (size_t r = 0; r < sorted.size(); ++r) SetTableCell(h.ctx, sorted[r], t, field, r);
            if (pick(3) == 0) SetTableCell(h.ctx, text(), t, field, pick(records));  // a fault
            break;
          }
          case 2:  // dense at random
            for (int32_t r = 0, n = pick(records) + 1; r < n; ++r) SetTableCell(h.ctx, text(), t, field, r);
            break;
          default:  // nothing written
            break;
        }
      }
      // The table's size changed behind the store's back: records it cannot
      // reach are none.
      if (pick(8) == 0) p.Tables[t - 1].MaxRecords = std::max(0, records + pick(80) - 10);
    }
    for (int search = 0; search < 8; ++search) {
      FunctionFind& f = *find;
      f.Flag = static_cast<uint8_t>(pick(3));
      f.label = text();
      f.Table = static_cast<int16_t>(1 + pick(2));
      f.Field = static_cast<int16_t>(1 + pick(2));
      f.Register = 2;
      p.Registers[1].Value = pick(2) ? Value(text()) : Value::Double(pick(20) / 2.0);
      f.Operation = static_cast<uint8_t>(pick(9) == 0 ? 2 : pick(2));
      f.OperationSeqKey = static_cast<uint8_t>("0124359"[pick(7)]);
      f.Begin = static_cast<uint8_t>(pick(2));
      f.InTable = static_cast<int16_t>(std::vector<int>{1, 1, 2, 16, 17}[pick(5)]);
      f.InField = static_cast<int16_t>(1 + pick(3) % 3);
      for (Table& t : p.Tables) t.Index = pick(t.MaxRecords + 4) - 2;
      const Outcome expected = Expected();
      const Outcome got = Step();
      ASSERT_EQ(got, expected) << "round " << round << " search " << search << ": method "
                               << int(f.Operation) << " key " << f.OperationSeqKey << " begin "
                               << int(f.Begin) << " table " << f.InTable << " field " << f.InField
                               << " kind " << int(f.Flag) << " records "
                               << (f.InTable <= 16 ? p.Tables[f.InTable - 1].MaxRecords : -1);
    }
  }
}

// A table as large as a table can be, with a few records written near its
// start and at its far end: every search answers as the plain one would,
// walking only the written pages, in a few kilobytes of heap.
TEST_F(TableSearchTest, ATableOfTwoThousandMillionRecordsIsSearchedInWhatWasWritten) {
  ASSERT_TRUE(HeapIsCounted());
  constexpr int32_t kRecords = 2'147'483'646;
  Program& p = h.program();
  p.Tables[0].MaxRecords = kRecords;
  StartRun();
  const char* first[] = {"C", "F", "K"};
  for (int32_t r = 0; r < 3; ++r) SetTableCell(h.ctx, first[r], 1, 1, r);
  SetTableCell(h.ctx, "M", 1, 1, 100'000'000);
  SetTableCell(h.ctx, "Q", 1, 1, kRecords - 1);
  SetTableCell(h.ctx, "Q", 1, 2, kRecords - 1);

  struct Case {
    uint8_t operation, key;
    int16_t field;
    const char* value;
    int32_t begin;     // -1: from the first record, else from this pointer
    int32_t expected;  // the record found, -1 none
    int messages;      // boxes of text 366
  };
  const Case cases[] = {
      {FunctionFind::kSequential, '0', 1, "Q", -1, kRecords - 1, 0},
      {FunctionFind::kSequential, '0', 1, "M", 100'000'001, -1, 0},
      {FunctionFind::kSequential, '0', 1, "M", 5, 100'000'000, 0},
      {FunctionFind::kSequential, '0', 1, "X", -1, -1, 0},
      {FunctionFind::kSequential, '0', 2, "Q", -1, kRecords - 1, 0},
      // The empty records between the written ones answer too.
      {FunctionFind::kSequential, '1', 1, "C", -1, 1, 0},
      {FunctionFind::kSequential, '0', 1, "", -1, 3, 0},
      {FunctionFind::kSequential, '2', 1, "A", 100'000'000, 100'000'001, 0},
      {FunctionFind::kSequential, '4', 1, "L", 3, 100'000'000, 0},
      {FunctionFind::kSequential, '0', 2, "", kRecords - 1, -1, 0},
      {FunctionFind::kSequential, '0', 1, "", 63, 63, 0},
      {FunctionFind::kSequential, '2', 2, "A", -1, 0, 0},
      {FunctionFind::kSequential, '1', 2, "Q", 200'000'000, 200'000'000, 0},
      // The order check stops at the first empty record, and the ordered
      // beginning is searched.
      {FunctionFind::kBinary, '0', 1, "F", -1, 1, 1},
      {FunctionFind::kBinary, '0', 1, "M", -1, -1, 1},
      {FunctionFind::kBinary, '0', 1, "Q", -1, -1, 1},
      // Nothing but the last record: record 0 is empty, and so is the one
      // after it.
      {FunctionFind::kBinary, '0', 2, "Q", -1, -1, 1},
      {FunctionFind::kBinary, '0', 2, "", -1, 0, 1},
  };
  HeapPeak heap;
  for (const Case& c : cases) {
    find->Operation = c.operation;
    find->OperationSeqKey = c.key;
    find->InField = c.field;
    find->label = c.value;
    find->Begin = c.begin >= 0;
    p.Tables[0].Index = c.begin >= 0 ? c.begin : 7;
    const int32_t before = p.Tables[0].Index;
    const Outcome got = Step();
    EXPECT_EQ(got.step, c.expected >= 0 ? 1 : 2) << c.value;
    EXPECT_EQ(got.pointers[0], c.expected >= 0 ? c.expected : before) << c.value;
    EXPECT_EQ(got.messages, std::vector<std::string>(c.messages, LoadStringResource(Text::BinarySearchNotSorted))) << c.value;
  }
  EXPECT_LT(heap.Growth(), 64u << 10);
}

}  // namespace
}  // namespace kelvrin::testing
