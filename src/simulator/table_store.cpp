/*
 * Keeps the cell texts of table positions 1..15 in per-field blocks of 64 places, each made by the
 * first store into it, so memory follows what was written. A position must be created by Reset,
 * through ResetTableCells, before Place lets any of its cells be read or written. Records,
 * WrittenRuns and the two walks read only the block map, and the free functions add the ERROR box
 * for bad positions and turn a failed allocation into a StepFailure.
 */
#include "simulator/table_store.h"

#include <algorithm>
#include <new>

#include "model/context.h"
#include "model/program.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"

namespace kelvrin {
namespace {

// Record r lives in place r + 1 of its array: place 0 comes before record 0.
// A program reaches it as record -1, but no walk over the records visits it.
int64_t PlaceOf(int64_t record) { return record + 1; }
int64_t RecordAt(int64_t place) { return place - 1; }

// "The value could not be stored: no memory is left for the table's records.
// Record:", then its number.
constexpr int kTextNotStored = Text::NoMemoryForRecord;

void ReportBadTable(Context& ctx) { ctx.ui.MessageBox("ERROR", MsgIcon::None); }

const std::string kEmpty;

// What a walk's `take` says of the records never written: asked once.
class EmptyTakes {
 public:
  explicit EmptyTakes(const TableStore::Take& take) : take_(take) {}
  // The first call asks take about the empty text and keeps the answer; later gaps reuse it, since
  // every never-written cell reads as the same empty text.
  bool operator()() {
    if (!asked_) {
      answer_ = take_(kEmpty);
      asked_ = true;
    }
    return answer_;
  }

 private:
  const TableStore::Take& take_;
  bool asked_ = false, answer_ = false;
};

}  // namespace

const size_t TableStore::kBlockBytes = sizeof(TableStore::Block);

void TableStore::Reset(int16_t table, int32_t fields, int32_t maxRecords) {
  if (!IsStoredTable(table)) return;
  Array& a = arrays_[table - 1];
  a.created = true;
  a.fieldCount = fields;
  // A negative maxRecords leaves no places, so Place rejects every record and Records is 0;
  // maxRecords 100 gives 101 places, for records -1..99.
  a.places = maxRecords >= 0 ? PlaceOf(maxRecords) : 0;
  a.blocks.clear();
}

int32_t TableStore::FieldCount(int16_t table) const {
  const Array* a = CreatedArray(table);
  return a ? a->fieldCount : 0;
}

const TableStore::Array* TableStore::CreatedArray(int16_t table) const {
  return IsStoredTable(table) && arrays_[table - 1].created ? &arrays_[table - 1] : nullptr;
}

int64_t TableStore::Place(int16_t table, int16_t field, int32_t record) const {
  const Array* a = CreatedArray(table);
  if (!a) throw TableStoreError("table " + std::to_string(table) + " has no contents yet");
  // Field 0 passes this check, as does fieldCount itself, so fields 0..fieldCount are reachable.
  if (field < 0 || field > a->fieldCount)
    throw TableStoreError("field " + std::to_string(field) + " outside table " + std::to_string(table));
  const int64_t place = PlaceOf(record);
  // A record below -1 gives a negative place; record MaxRecords gives place MaxRecords + 1, which
  // is past places.
  if (place < 0 || place >= a->places)
    throw TableStoreError("record " + std::to_string(record) + " outside table " + std::to_string(table));
  return place;
}

const std::string& TableStore::Cell(int16_t table, int16_t field, int32_t record) const {
  const int64_t place = Place(table, field, record);
  const Array& a = arrays_[table - 1];
  // Record 70 is place 71: block 1 of the field, slot 7; with no such block the cell was never
  // written and reads kEmpty.
  auto block = a.blocks.find(BlockKey(field, place / kBlockPlaces));
  return block == a.blocks.end() ? kEmpty : (*block->second)[place % kBlockPlaces];
}

void TableStore::SetCell(int16_t table, int16_t field, int32_t record, const std::string& value) {
  const int64_t place = Place(table, field, record);
  Array& a = arrays_[table - 1];
  const int64_t key = BlockKey(field, place / kBlockPlaces);
  auto block = a.blocks.find(key);
  if (block == a.blocks.end()) {
    // Storing the empty text where no block exists needs no allocation, so it cannot fail for want
    // of memory.
    if (value.empty()) return;  // a cell never written already reads empty
    block = a.blocks.emplace(key, std::make_unique<Block>()).first;
  }
  (*block->second)[place % kBlockPlaces] = value;
}

int32_t TableStore::Records(int16_t table, int16_t field) const {
  const Array* a = CreatedArray(table);
  if (!a || field < 0 || field > a->fieldCount) return 0;
  // Place 0 (record -1) is left out; an array of 0 places would give -1, clamped to 0.
  return static_cast<int32_t>(std::max<int64_t>(RecordAt(a->places), 0));
}

std::vector<RecordRun> TableStore::WrittenRuns(int16_t table) const {
  std::vector<RecordRun> runs;
  const Array* a = CreatedArray(table);
  if (!a) return runs;
  std::vector<int64_t> blocks;
  // Blocks of different fields can share a number, so the numbers are sorted and deduplicated
  // before runs are built.
  for (const auto& [key, cells] : a->blocks) blocks.push_back(BlockOf(key));
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  const int64_t records = RecordAt(a->places);
  for (int64_t block : blocks) {
    // Block 0 starts at place 0, which is record -1, so its first record is clamped to 0: block 0
    // covers records 0..62, block 1 records 63..126, and touching runs are merged below.
    const int64_t first = std::max<int64_t>(RecordAt(block * kBlockPlaces), 0);
    const int64_t end = std::min(RecordAt((block + 1) * kBlockPlaces), records);
    if (first >= end) continue;
    if (!runs.empty() && runs.back().end == first)
      runs.back().end = static_cast<int32_t>(end);
    else
      runs.push_back({static_cast<int32_t>(first), static_cast<int32_t>(end)});
  }
  return runs;
}

TableStore::FieldBlocks TableStore::BlocksOf(const Array& a, int16_t field) {
  FieldBlocks blocks;
  for (const auto& [key, cells] : a.blocks)
    if (FieldOf(key) == field) blocks.emplace_back(BlockOf(key), cells.get());
  std::sort(blocks.begin(), blocks.end());
  return blocks;
}

// Both walks go from block to block of the field, and ask `take` about the
// empty text once for the records between the blocks.
int32_t TableStore::FirstRecord(int16_t table, int16_t field, int32_t from, int32_t end,
                                const Take& take) const {
  // Records outside Records() count as none: stop caps end, and a negative from starts at 0.
  const int64_t stop = std::min(end, Records(table, field));
  int64_t r = std::max(from, 0);
  if (r >= stop) return -1;
  EmptyTakes takesEmpty(take);
  const FieldBlocks blocks = BlocksOf(arrays_[table - 1], field);
  auto block = std::lower_bound(blocks.begin(), blocks.end(), PlaceOf(r) / kBlockPlaces,
                                [](const auto& b, int64_t number) { return b.first < number; });
  for (; r < stop; ++block) {
    const bool written = block != blocks.end();
    const int64_t first = written ? RecordAt(block->first * kBlockPlaces) : stop;
    // Records between r and the next written block were never written, so take is asked once about
    // the empty text; r 5 with the first block being 2 (records 127..190) returns 5 or jumps to
    // 127.
    if (r < first) {
      if (takesEmpty()) return static_cast<int32_t>(r);
      r = first;
    }
    if (!written) break;
    const Block& cells = *block->second;
    for (const int64_t blockEnd = std::min(RecordAt((block->first + 1) * kBlockPlaces), stop); r < blockEnd; ++r)
      if (take(cells[PlaceOf(r) % kBlockPlaces])) return static_cast<int32_t>(r);
  }
  return -1;
}

int32_t TableStore::LastRecord(int16_t table, int16_t field, int32_t end, const Take& take) const {
  int64_t r = static_cast<int64_t>(std::min(end, Records(table, field))) - 1;
  if (r < 0) return -1;
  EmptyTakes takesEmpty(take);
  const FieldBlocks blocks = BlocksOf(arrays_[table - 1], field);
  // The first block after the one of record r.
  auto block = std::upper_bound(blocks.begin(), blocks.end(), PlaceOf(r) / kBlockPlaces,
                                [](int64_t number, const auto& b) { return number < b.first; });
  while (r >= 0) {
    const bool written = block != blocks.begin();
    if (written) --block;
    // The highest record of the block, or -1 when no written block is left, so the gap below r
    // then reaches down to record 0.
    const int64_t last = written ? RecordAt((block->first + 1) * kBlockPlaces) - 1 : -1;
    if (r > last) {
      // As in FirstRecord, a gap of never-written records asks take once, and on a yes its highest
      // record, r, is the answer.
      if (takesEmpty()) return static_cast<int32_t>(r);
      r = last;
    }
    if (!written) break;
    const Block& cells = *block->second;
    for (const int64_t first = std::max<int64_t>(RecordAt(block->first * kBlockPlaces), 0); r >= first; --r)
      if (take(cells[PlaceOf(r) % kBlockPlaces])) return static_cast<int32_t>(r);
  }
  return -1;
}

std::string GetTableCell(RunContext& ctx, int16_t table, int16_t field, int32_t record) {
  // Positions outside 1..15 show the box and read as empty; a TableStoreError from Cell goes on to
  // the caller.
  if (!IsStoredTable(table)) {
    ReportBadTable(ctx);
    return "";
  }
  return ctx.run().Store.Cell(table, field, record);
}

std::string GetTableCellAligned(RunContext& ctx, int16_t table, int16_t field, int32_t record) {
  std::string v = GetTableCell(ctx, table, field, record);
  const auto& tables = ctx.program().Tables;
  if (table < 1 || static_cast<size_t>(table) > tables.size())
    throw TableStoreError("no table at position " + std::to_string(table));
  const auto& fields = tables[table - 1].Fields;
  if (field < 1 || static_cast<size_t>(field) > fields.size())
    throw TableStoreError("no field " + std::to_string(field) + " in table " + std::to_string(table));
  const Field& f = fields[field - 1];
  // Only a field whose Alignment is '0' is padded: with Size 5, "42" becomes three spaces then
  // "42", and a text longer than Size throws instead.
  if (f.Alignment != '0') return v;
  if (static_cast<int>(v.size()) > f.Size) throw TableStoreError("value longer than its field");
  return std::string(f.Size - v.size(), ' ') + v;
}

void SetTableCell(RunContext& ctx, const std::string& value, int16_t table, int16_t field, int32_t record) {
  if (!IsStoredTable(table)) {
    ReportBadTable(ctx);
    return;
  }
  try {
    ctx.run().Store.SetCell(table, field, record, value);
  } catch (const std::bad_alloc&) {
    // The value would be lost without a word: the step fails instead.
    throw StepFailure(LoadStringResource(kTextNotStored) + " " + std::to_string(record));
  }
}

void ResetTableCells(RunContext& ctx, int16_t table) {
  const Program& p = ctx.program();
  // A position beyond the program's tables keeps its array as it was.
  if (!IsStoredTable(table) || static_cast<size_t>(table) > p.Tables.size()) return;
  const Table& t = p.Tables[table - 1];
  ctx.run().Store.Reset(table, static_cast<int32_t>(t.Fields.size()), t.MaxRecords);
}

}  // namespace kelvrin
