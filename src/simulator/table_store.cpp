#include "simulator/table_store.h"

#include <algorithm>
#include <climits>
#include <new>

#include "model/context.h"
#include "model/program.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/step_tail.h"

namespace kelvrin {
namespace {

// "The value could not be stored: no memory is left for the table's records.
// Record:", then its number.
constexpr int kTextNotStored = Text::NoMemoryForRecord;

void ReportBadTable(Context& ctx) { ctx.ui.MessageBox("ERROR", MsgIcon::None); }

// The array of a position, checked; the place of (field, record).
TableCells& Array(Context& ctx, int16_t table, int16_t field, int32_t record, int64_t& place) {
  auto& store = ctx.run().TableStore;
  if (table < 1 || static_cast<size_t>(table) > store.size() || !store[table - 1].created)
    throw TableStoreError("table " + std::to_string(table) + " has no contents yet");
  TableCells& a = store[table - 1];
  if (field < 0 || field > a.fieldCount)
    throw TableStoreError("field " + std::to_string(field) + " outside table " + std::to_string(table));
  place = static_cast<int64_t>(record) + 1;
  if (place < 0 || place >= a.places)
    throw TableStoreError("record " + std::to_string(record) + " outside table " + std::to_string(table));
  return a;
}

}  // namespace

std::string GetTableCell(Context& ctx, int16_t table, int16_t field, int32_t record) {
  if (!IsStoredTable(table)) {
    ReportBadTable(ctx);
    return "";
  }
  int64_t place;
  TableCells& a = Array(ctx, table, field, record, place);
  auto page = a.pages.find(TableCells::PageKey(field, place));
  return page == a.pages.end() ? std::string() : page->second[place % TableCells::kPagePlaces];
}

std::string GetTableCellAligned(Context& ctx, int16_t table, int16_t field, int32_t record) {
  std::string v = GetTableCell(ctx, table, field, record);
  const auto& tables = ctx.program().Tables;
  if (table < 1 || static_cast<size_t>(table) > tables.size())
    throw TableStoreError("no table at position " + std::to_string(table));
  const auto& fields = tables[table - 1].Fields;
  if (field < 1 || static_cast<size_t>(field) > fields.size())
    throw TableStoreError("no field " + std::to_string(field) + " in table " + std::to_string(table));
  const Field& f = fields[field - 1];
  if (f.Alignment != '0') return v;
  if (static_cast<int>(v.size()) > f.Size) throw TableStoreError("value longer than its field");
  return std::string(f.Size - v.size(), ' ') + v;
}

void SetTableCell(Context& ctx, const std::string& value, int16_t table, int16_t field, int32_t record) {
  if (!IsStoredTable(table)) {
    ReportBadTable(ctx);
    return;
  }
  int64_t place;
  TableCells& a = Array(ctx, table, field, record, place);
  const int64_t key = TableCells::PageKey(field, place);
  auto page = a.pages.find(key);
  try {
    if (page == a.pages.end()) {
      if (value.empty()) return;  // an unwritten cell already reads empty
      page = a.pages.emplace(key, std::vector<std::string>(TableCells::kPagePlaces)).first;
    }
    page->second[place % TableCells::kPagePlaces] = value;
  } catch (const std::bad_alloc&) {
    // The value would be lost without a word: the step fails instead.
    throw StepFailure(LoadStringResource(kTextNotStored) + " " + std::to_string(record));
  }
}

std::vector<int32_t> StoredRecords(Context& ctx, int16_t table) {
  std::vector<int32_t> records;
  const auto& store = ctx.run().TableStore;
  if (!IsStoredTable(table) || static_cast<size_t>(table) > store.size() || !store[table - 1].created)
    return records;
  std::vector<int64_t> pages;
  for (const auto& [key, cells] : store[table - 1].pages) pages.push_back(key >> 16);
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  for (int64_t page : pages)
    for (int64_t place = page * TableCells::kPagePlaces; place < (page + 1) * TableCells::kPagePlaces; ++place)
      if (place >= 1 && place <= INT32_MAX) records.push_back(static_cast<int32_t>(place - 1));
  return records;
}

FieldRecords WrittenRecords(Context& ctx, int16_t table, int16_t field) {
  FieldRecords out;
  const auto& store = ctx.run().TableStore;
  if (!IsStoredTable(table) || static_cast<size_t>(table) > store.size() || !store[table - 1].created)
    return out;
  const TableCells& a = store[table - 1];
  if (field < 0 || field > a.fieldCount) return out;
  // Record r lives in place r + 1; place 0 is no record a walk reads.
  out.records = std::max<int64_t>(a.places - 1, 0);
  std::vector<int64_t> pages;
  for (const auto& [key, cells] : a.pages)
    if (key == TableCells::PageKey(field, (key >> 16) * TableCells::kPagePlaces)) pages.push_back(key >> 16);
  std::sort(pages.begin(), pages.end());
  for (int64_t page : pages) {
    const int64_t first = std::max<int64_t>(page * TableCells::kPagePlaces - 1, 0);
    const int64_t end = std::min<int64_t>((page + 1) * TableCells::kPagePlaces - 1, out.records);
    if (first >= end) continue;
    if (!out.written.empty() && out.written.back().end == first)
      out.written.back().end = end;
    else
      out.written.push_back({first, end});
  }
  return out;
}

void ResetTableCells(Context& ctx, int16_t table) {
  Program& p = ctx.program();
  if (!IsStoredTable(table) || static_cast<size_t>(table) > p.Tables.size()) return;
  std::vector<TableCells>& store = ctx.run().TableStore;
  if (store.size() < static_cast<size_t>(kStoredTables)) store.resize(kStoredTables);
  const Table& t = p.Tables[table - 1];
  TableCells& a = store[table - 1];
  a.created = true;
  a.fieldCount = static_cast<int32_t>(t.Fields.size());
  a.places = t.MaxRecords >= 0 ? static_cast<int64_t>(t.MaxRecords) + 1 : 0;
  a.pages.clear();
}

}  // namespace kelvrin
