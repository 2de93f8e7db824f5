#include "simulator/table_store.h"

#include "model/context.h"
#include "model/program.h"

namespace kelvrin {
namespace {

void ReportBadTable(Context& ctx) { ctx.ui.MessageBox("ERROR", MsgIcon::None); }

// The array of a position, checked; the place of (field, record).
TableCells& Array(Context& ctx, int16_t table, int16_t field, int32_t record, int64_t& place) {
  auto& store = ctx.program().TableStore;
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
  const auto& column = a.cells[field];
  return place < static_cast<int64_t>(column.size()) ? column[place] : std::string();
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
  auto& column = a.cells[field];
  if (place >= static_cast<int64_t>(column.size())) {
    if (value.empty()) return;  // an unwritten cell already reads empty
    column.resize(place + 1);
  }
  column[place] = value;
}

void ResetTableCells(Context& ctx, int16_t table) {
  Program& p = ctx.program();
  if (!IsStoredTable(table) || static_cast<size_t>(table) > p.Tables.size()) return;
  if (p.TableStore.size() < static_cast<size_t>(kStoredTables)) p.TableStore.resize(kStoredTables);
  const Table& t = p.Tables[table - 1];
  TableCells& a = p.TableStore[table - 1];
  a.created = true;
  a.fieldCount = static_cast<int32_t>(t.Fields.size());
  a.places = t.MaxRecords >= 0 ? static_cast<int64_t>(t.MaxRecords) + 1 : 0;
  a.cells.assign(a.fieldCount + 1, {});
}

}  // namespace kelvrin
