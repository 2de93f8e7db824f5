#pragma once
// Whether the program's lines use a table, and the renumbering of the table
// positions the lines hold after a table is removed. Lines name tables by
// their 1-based position, so removing a table moves every position behind it.
#include <cstdint>
#include <string>

#include "model/context.h"

namespace kelvrin {

class BaseFunction;

namespace settings {

// The literal message for a line whose instruction the check cannot read.
inline constexpr const char* kCaseUnknownMessage = "Error: Case Unknown in TableUsedBy()";

// Whether the line uses table n. A line without an instruction shows
// kCaseUnknownMessage and counts as not using it.
bool TableUsedBy(Context& ctx, BaseFunction& line, int16_t n);

struct TableUse {
  int32_t count = 0;     // using lines; a line with several references counts once
  std::string label;     // label of the using line with the lowest position
  int32_t position = 0;  // that line's 1-based position; 0 when unused
};

// Scans the lines for users of table n, from the last line to the first.
TableUse TableInUse(Context& ctx, int16_t n);

// After table n was removed: every table position above n held by a line is
// lowered by one, whatever its operand's kind.
void RenumberTablesInFunction(Context& ctx, BaseFunction& line, int16_t n);
void RenumberTables(Context& ctx, int16_t n);

// The text of the refusal warning for a table in use; `field` when a field
// of the table was to be removed.
std::string TableInUseWarning(const std::string& tableName, int32_t count, bool field);

// Shows the refusal warning (OK and Cancel). On OK the lowest using line
// becomes the current line with its dialog shown, also when it was current
// already, and true is returned.
bool AskGoToUsingLine(Context& ctx, const std::string& tableName, const TableUse& use, bool field);

}  // namespace settings
}  // namespace kelvrin
