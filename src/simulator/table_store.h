#pragma once
// The simulated table contents: one text array per table position 1..15,
// by field (1-based) and record (0-based). A run's set-up creates the arrays
// empty and fills them from the table data files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvrin {

struct Context;
struct RunContext;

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

// Records first to end - 1.
struct RecordRun {
  int32_t first, end;
  bool operator==(const RecordRun&) const = default;
};

// The table contents of a run: for each table position that the run's
// set-up created, a cell for every field (0 to the table's fields) and
// record (-1 to MaxRecords - 1; field 0 and record -1 hold nothing a program
// names, but can be reached). Only what is written takes memory, whatever
// the record numbers and MaxRecords, and the walks over a field's records
// cost what the run wrote, not what the table could hold.
class TableStore {
 public:
  // Bytes of the one block a store makes when it is the first into its
  // stretch of a field's records (tests make it fail, as when memory runs
  // out).
  static const size_t kBlockBytes;

  // Re-creates the cells of a position (1..15), every one empty.
  void Reset(int16_t table, int32_t fields, int32_t maxRecords);
  // The fields a created position has cells for (beside field 0).
  int32_t FieldCount(int16_t table) const;

  // The text of a cell; TableStoreError when the position was not created
  // or the field or the record lies outside it.
  const std::string& Cell(int16_t table, int16_t field, int32_t record) const;
  // Stores the text; TableStoreError as Cell, std::bad_alloc when there is
  // no memory for it (nothing is then stored).
  void SetCell(int16_t table, int16_t field, int32_t record, const std::string& value);

  // The records a walk over a field reads, 0 to Records - 1: none when the
  // position was not created or the field lies outside it.
  int32_t Records(int16_t table, int16_t field) const;
  // In ascending order and apart, the runs of records (from 0) in which some
  // field may hold more than the empty text: every other record reads empty
  // in every field.
  std::vector<RecordRun> WrittenRuns(int16_t table) const;

  // Whether a walk takes a record, by its text.
  using Take = std::function<bool(const std::string&)>;
  // The first record from `from` to `end` - 1 whose text `take` takes; -1
  // when none does. Records outside Records() are none; `take` is asked
  // about the empty text once, for all the records that were never written.
  int32_t FirstRecord(int16_t table, int16_t field, int32_t from, int32_t end, const Take& take) const;
  // The last record below `end` whose text `take` takes; -1 when none does.
  int32_t LastRecord(int16_t table, int16_t field, int32_t end, const Take& take) const;

 private:
  // One field's cells come in blocks of kBlockPlaces places, a block made
  // by the first store into it.
  static constexpr int64_t kBlockPlaces = 64;
  using Block = std::array<std::string, kBlockPlaces>;
  struct Array {
    bool created = false;
    int32_t fieldCount = 0;  // fields 0..fieldCount
    int64_t places = 0;      // places 0..places - 1
    std::unordered_map<int64_t, std::unique_ptr<Block>> blocks;  // by BlockKey
  };
  static int64_t BlockKey(int64_t field, int64_t block) { return field << 32 | block; }
  static int64_t BlockOf(int64_t key) { return key & 0xFFFFFFFF; }
  static int64_t FieldOf(int64_t key) { return key >> 32; }
  // A field's blocks in order, by their numbers.
  using FieldBlocks = std::vector<std::pair<int64_t, const Block*>>;
  static FieldBlocks BlocksOf(const Array& a, int16_t field);

  // The array of a position that a run's set-up created, else none.
  const Array* CreatedArray(int16_t table) const;
  // The place of a cell that can be reached, else TableStoreError.
  int64_t Place(int16_t table, int16_t field, int32_t record) const;

  std::array<Array, kStoredTables> arrays_;
};

std::string GetTableCell(RunContext& ctx, int16_t table, int16_t field, int32_t record);
// Right-aligned to the field's Size when the field is right-aligned.
std::string GetTableCellAligned(RunContext& ctx, int16_t table, int16_t field, int32_t record);
// A store that cannot be made for want of memory throws StepFailure (see
// simulator/step_tail.h): the step stops rather than lose the value.
void SetTableCell(RunContext& ctx, const std::string& value, int16_t table, int16_t field, int32_t record);

// Re-creates the array of a table position (1..15), every cell empty, sized
// from the program's table at that position. Part of a run's set-up.
void ResetTableCells(RunContext& ctx, int16_t table);

}  // namespace kelvrin
