#include "model/instruction_types.h"

namespace kelvrin {

const std::array<InstructionType, kInstructionTypeCount>& InstructionTypes() {
  return kInstructionTypes;
}

const InstructionType* FindInstructionType(int16_t fncType) {
  if (fncType < 1 || fncType > kInstructionTypeCount) return nullptr;
  return &InstructionTypes()[fncType - 1];
}

int16_t TypeFromBlockLine(std::string_view line) {
  for (const auto& t : InstructionTypes())
    if (line == t.BlockLine) return t.FncType;
  return 0;
}

}  // namespace kelvrin
