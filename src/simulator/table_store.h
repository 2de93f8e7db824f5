#pragma once
// The simulated table contents: one text array per table position 1..15,
// by field (1-based) and record (0-based).
#include <cstdint>
#include <string>

namespace kelvrin {

struct Context;

std::string GetTableCell(Context& ctx, int16_t table, int16_t field, int32_t record);
// Right-aligned to the field's Size when the field is right-aligned.
std::string GetTableCellAligned(Context& ctx, int16_t table, int16_t field, int32_t record);
void SetTableCell(Context& ctx, const std::string& value, int16_t table, int16_t field, int32_t record);

}  // namespace kelvrin
