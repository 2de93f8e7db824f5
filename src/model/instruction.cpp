#include "model/instruction.h"

#include "model/texts.h"

namespace kelvrin {

const std::array<InstructionType, 15>& InstructionTypes() {
  static const std::array<InstructionType, 15> types = {{
      {1, "FunctionRemark", "   BEGIN Remark", Text::TypeRemark},
      {2, "FunctionMessage", "   BEGIN Message", Text::TypeMessage},
      {3, "FunctionBeep", "   BEGIN Beep", Text::TypeBeep},
      {4, "FunctionClear", "   BEGIN Clear", Text::TypeClear},
      {5, "FunctionBarcode", "   BEGIN InputBarcode", Text::TypeBarcode},
      {6, "FunctionText", "   BEGIN InputText", Text::TypeText},
      {7, "FunctionNumber", "   BEGIN InputNumber", Text::TypeNumber},
      {8, "FunctionDate", "   BEGIN InputDate", Text::TypeDate},
      {9, "FunctionTime", "   BEGIN InputTime", Text::TypeTime},
      {10, "FunctionMenu", "   BEGIN Menu", Text::TypeMenu},
      {11, "FunctionLoop", "   BEGIN Loop", Text::TypeLoop},
      {12, "FunctionIfThen", "   BEGIN IfThen", Text::TypeCompare},
      {13, "FunctionGoTo", "   BEGIN GoTo", Text::TypeJump},
      {14, "FunctionOperation", "   BEGIN Operation", Text::TypeOperation},
      {15, "FunctionFind", "   BEGIN Find", Text::TypeSearch},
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
