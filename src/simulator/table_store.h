#pragma once
// The simulated table contents: one text array per table position 1..15,
// by field (1-based) and record (0-based). A run's set-up creates the arrays
// empty and fills them from the table data files.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvrin {

struct Context;

// The simulated table contents of one table position: cells by field (from
// 0) and record place (from 0). Only what is written is kept: each field's
// places come in pages of kPagePlaces cells, a page made when a cell of it is
// first written, so memory follows what a run stores whatever the record
// numbers and MaxRecords.
struct TableCells {
  static constexpr int64_t kPagePlaces = 64;
  bool created = false;
  int32_t fieldCount = 0;  // fields 0..fieldCount
  int64_t places = 0;      // places 0..places-1
  // PageKey(field, place) -> the page's cells, by place % kPagePlaces.
  std::unordered_map<int64_t, std::vector<std::string>> pages;
  static int64_t PageKey(int32_t field, int64_t place) {
    return (place / kPagePlaces) << 16 | static_cast<int64_t>(field & 0xFFFF);
  }
};

// A cell that cannot be reached: an array no run has created, a field or a
// record outside the array, or a value too long for its right-aligned field.
// Nothing was read or written; callers skip the failing statement.
class TableStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Table positions that have an array (1..15). The others show the "ERROR"
// box on every access through the three operations below.
constexpr int16_t kStoredTables = 15;
inline bool IsStoredTable(int16_t table) { return table >= 1 && table <= kStoredTables; }

std::string GetTableCell(Context& ctx, int16_t table, int16_t field, int32_t record);
// Right-aligned to the field's Size when the field is right-aligned.
std::string GetTableCellAligned(Context& ctx, int16_t table, int16_t field, int32_t record);
// A store that cannot be made for want of memory throws StepFailure (see
// simulator/step_tail.h): the step stops rather than lose the value.
void SetTableCell(Context& ctx, const std::string& value, int16_t table, int16_t field, int32_t record);

// The records (from 0, in order) that may hold something: every record of a
// page into which a cell was written. Empty when the array was not created.
std::vector<int32_t> StoredRecords(Context& ctx, int16_t table);

// One field's records as a walk over them sees them: the records that can be
// read (0 to records - 1; none when the array was not created or the field is
// outside it) and, in ascending order, the runs [first, end) of records in
// pages into which a cell of the field was written. Every other readable
// record reads empty, so a walk that passes over those costs what the run
// stored, whatever the table's size.
struct FieldRecords {
  struct Run {
    int64_t first, end;
  };
  int64_t records = 0;
  std::vector<Run> written;
};
FieldRecords WrittenRecords(Context& ctx, int16_t table, int16_t field);

// Re-creates the array of a table position (1..15), every cell empty, sized
// from the program's table at that position. Part of a run's set-up.
void ResetTableCells(Context& ctx, int16_t table);

}  // namespace kelvrin
