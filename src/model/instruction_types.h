#pragma once
// The type registry: the one table of the instruction types that the factory,
// the reader, the windows and the toolbars read. Apart from instruction.h
// because its rows name UI texts: what includes only the interface does not
// recompile when a text is added.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/instruction.h"
#include "model/texts.h"

namespace kelvrin {

struct InstructionType {
  int16_t FncType;
  const char* ClassName;
  const char* BlockLine;  // exact line that opens the block
  int NameText;           // UI text naming the type
  // The key of the type's toolbar button, which also ends its Insert command
  // ("IDM_INSERT_FUNCTION_" + key); null for a type the user cannot choose
  // (the message, which only a program file brings).
  const char* CommandKey;
};

// The registry, one entry per type in type order.
inline constexpr std::array<InstructionType, kInstructionTypeCount> kInstructionTypes = {{
    {kRemark, "FunctionRemark", "   BEGIN Remark", Text::TypeRemark, "REMARK"},
    {kMessage, "FunctionMessage", "   BEGIN Message", Text::TypeMessage, nullptr},
    {kBeep, "FunctionBeep", "   BEGIN Beep", Text::TypeBeep, "BEEP"},
    {kClear, "FunctionClear", "   BEGIN Clear", Text::TypeClear, "CLEAR"},
    {kBarcode, "FunctionBarcode", "   BEGIN InputBarcode", Text::TypeBarcode, "BARCODE"},
    {kText, "FunctionText", "   BEGIN InputText", Text::TypeText, "TEXT"},
    {kNumber, "FunctionNumber", "   BEGIN InputNumber", Text::TypeNumber, "NUMBER"},
    {kDate, "FunctionDate", "   BEGIN InputDate", Text::TypeDate, "DATE"},
    {kTime, "FunctionTime", "   BEGIN InputTime", Text::TypeTime, "TIME"},
    {kMenu, "FunctionMenu", "   BEGIN Menu", Text::TypeMenu, "MENU"},
    {kLoop, "FunctionLoop", "   BEGIN Loop", Text::TypeLoop, "LOOP"},
    {kIfThen, "FunctionIfThen", "   BEGIN IfThen", Text::TypeCompare, "IF"},
    {kGoTo, "FunctionGoTo", "   BEGIN GoTo", Text::TypeJump, "GOTO"},
    {kOperation, "FunctionOperation", "   BEGIN Operation", Text::TypeOperation, "OPERATION"},
    {kFind, "FunctionFind", "   BEGIN Find", Text::TypeSearch, "FIND"},
}};

constexpr bool RegistryInTypeOrder() {
  for (int16_t n = 1; n <= kInstructionTypeCount; ++n)
    if (kInstructionTypes[n - 1].FncType != n) return false;
  return true;
}
static_assert(RegistryInTypeOrder(), "the registry holds type n at place n - 1");

// How many types the user may choose (those with a command key).
inline constexpr size_t kChoosableTypeCount = [] {
  size_t n = 0;
  for (const InstructionType& t : kInstructionTypes) n += t.CommandKey != nullptr;
  return n;
}();

// The types the user may choose (in the type list, the search window, the
// Insert menu and the second toolbar), in registry order.
inline constexpr std::array<int16_t, kChoosableTypeCount> kChoosableTypes = [] {
  std::array<int16_t, kChoosableTypeCount> types{};
  size_t n = 0;
  for (const InstructionType& t : kInstructionTypes)
    if (t.CommandKey) types[n++] = t.FncType;
  return types;
}();

const std::array<InstructionType, kInstructionTypeCount>& InstructionTypes();
// Registry entry of a type, or null for a number outside 1..kInstructionTypeCount.
const InstructionType* FindInstructionType(int16_t fncType);
// Type whose block line equals the line exactly, or 0.
int16_t TypeFromBlockLine(std::string_view line);

}  // namespace kelvrin
