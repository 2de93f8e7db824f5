#include "model/instruction.h"

namespace kelvrin {

const std::array<InstructionType, 15>& InstructionTypes() {
  static const std::array<InstructionType, 15> types = {{
      {1, "FunctionRemark", "   BEGIN Remark", 37},
      {2, "FunctionMessage", "   BEGIN Message", 36},
      {3, "FunctionBeep", "   BEGIN Beep", 47},
      {4, "FunctionClear", "   BEGIN Clear", 48},
      {5, "FunctionBarcode", "   BEGIN InputBarcode", 38},
      {6, "FunctionText", "   BEGIN InputText", 39},
      {7, "FunctionNumber", "   BEGIN InputNumber", 40},
      {8, "FunctionDate", "   BEGIN InputDate", 41},
      {9, "FunctionTime", "   BEGIN InputTime", 42},
      {10, "FunctionMenu", "   BEGIN Menu", 43},
      {11, "FunctionLoop", "   BEGIN Loop", 50},
      {12, "FunctionIfThen", "   BEGIN IfThen", 44},
      {13, "FunctionGoTo", "   BEGIN GoTo", 49},
      {14, "FunctionOperation", "   BEGIN Operation", 46},
      {15, "FunctionFind", "   BEGIN Find", 45},
  }};
  return types;
}

const InstructionType* FindInstructionType(int16_t fncType) {
  if (fncType < 1 || fncType > 15) return nullptr;
  return &InstructionTypes()[fncType - 1];
}

int16_t TypeFromBlockLine(std::string_view line) {
  for (const auto& t : InstructionTypes())
    if (line == t.BlockLine) return t.FncType;
  return 0;
}

}  // namespace kelvrin
