/*
 * Builds the data the watch window shows. The constructor copies each table's name and index, and
 * each register's name and value as text using the UI's decimal separator. The record methods read
 * one table's stored cells when asked. Tables are numbered from 1, and a number outside the
 * program's tables gives only the number column's header, no records, and rows holding just their
 * record number. ShowWatch builds the model under the hourglass and passes it to the simulator's
 * watch window.
 */
#include <algorithm>

#include "model/context.h"
#include "model/program.h"
#include "model/texts.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"
#include "simulator/table_store.h"

namespace kelvrin {

WatchModel::WatchModel(RunContext& ctx) : ctx_(ctx) {
  Program& p = ctx.program();
  for (const Table& t : p.Tables) tables_.push_back({{t.Name, std::to_string(t.Index)}});
  char decimal = ctx.ui.DecimalSeparator();
  for (const Register& r : p.Registers) registers_.push_back({{r.Name, r.Value.ToText(decimal)}});
}

std::vector<std::string> WatchModel::RecordHeaders(int16_t table) const {
  std::vector<std::string> headers{LoadStringResource(Text::NumberColumn)};
  const auto& tables = ctx_.program().Tables;
  // Field names follow the number column's header only for a table number from 1 to the table
  // count.
  if (table >= 1 && static_cast<size_t>(table) <= tables.size())
    for (const Field& f : tables[table - 1].Fields) headers.push_back(f.Name);
  return headers;
}

int32_t WatchModel::RecordCount(int16_t table) const {
  const auto& tables = ctx_.program().Tables;
  if (table < 1 || static_cast<size_t>(table) > tables.size()) return 0;
  // A negative MaxRecords counts as no records.
  return std::max<int32_t>(0, tables[table - 1].MaxRecords);
}

WatchRow WatchModel::Record(int16_t table, int32_t record) const {
  // The first cell is the record number, so record 3 of a two-field table gives three cells: "3"
  // and the two field cells.
  WatchRow row{{std::to_string(record)}};
  const auto& tables = ctx_.program().Tables;
  if (table < 1 || static_cast<size_t>(table) > tables.size()) return row;
  int16_t fields = static_cast<int16_t>(tables[table - 1].Fields.size());
  for (int16_t j = 1; j <= fields; ++j) {
    std::string cell;
    // Tables above the stored positions show empty cells, without a box.
    if (IsStoredTable(table)) {
      // A cell the store cannot give stays empty, and the rest of the row is still read.
      try {
        cell = GetTableCellAligned(ctx_, table, j, record);
      } catch (const TableStoreError&) {
      }
    }
    row.cells.push_back(std::move(cell));
  }
  return row;
}

std::vector<WatchRow> WatchModel::Records(int16_t table) const {
  std::vector<WatchRow> rows;
  int32_t n = RecordCount(table);
  rows.reserve(n);
  // Records are numbered from 0 to RecordCount - 1.
  for (int32_t r = 0; r < n; ++r) rows.push_back(Record(table, r));
  return rows;
}

void ShowWatch(RunContext& ctx) {
  // Without a simulator nothing is built or shown.
  if (!ctx.sim) return;
  // The hourglass covers only building the snapshot, not showing the window.
  ctx.ui.SetHourglass(true);
  WatchModel model(ctx);
  ctx.ui.SetHourglass(false);
  ctx.sim->ShowWatchWindow(ctx, model);
}

}  // namespace kelvrin
