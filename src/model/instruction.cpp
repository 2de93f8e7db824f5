#include "model/instruction.h"

#include "model/instruction_types.h"

namespace kelvrin {

const std::array<InstructionType, kInstructionTypeCount>& InstructionTypes() {
  return kInstructionTypes;
}

const InstructionType* FindInstructionType(int16_t fncType) {
  if (fncType < 1 || fncType > kInstructionTypeCount) return nullptr;
  return &InstructionTypes()[fncType - 1];
}

namespace {

// A jump member to be written: the members are the instruction's own, and
// each caller is a member function that is not const.
std::string* Writable(const JumpMember& jump) { return const_cast<std::string*>(jump.label); }

}  // namespace

std::vector<std::string> Instruction::JumpTargets() const {
  const JumpList<JumpMember> jumps = Jumps();
  std::vector<std::string> targets;
  for (const JumpMember& jump : jumps) {
    if (!jump.offered || jump.label->empty()) continue;
    // One allocation for a line that jumps, none for one that does not.
    if (targets.empty()) targets.reserve(jumps.size());
    targets.push_back(*jump.label);
  }
  return targets;
}

void Instruction::RenameJumpTargets(const std::string& from, const std::string& to) {
  for (const JumpMember& jump : Jumps())
    if (jump.offered && *jump.label == from) *Writable(jump) = to;
}

JumpList<std::string*> Instruction::JumpFields() {
  JumpList<std::string*> fields;
  for (const JumpMember& jump : Jumps()) fields.Add(Writable(jump));
  return fields;
}

int16_t TypeFromBlockLine(std::string_view line) {
  for (const auto& t : InstructionTypes())
    if (line == t.BlockLine) return t.FncType;
  return 0;
}

}  // namespace kelvrin
