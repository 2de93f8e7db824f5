#include "compiler/target_index.h"

#include "model/program.h"

namespace kelvrin {

namespace compiler {

TargetIndex::TargetIndex(const Program& program) : program_(program) {
  const int32_t count = program.LineCount();
  size_t size = 16;
  shift_ = 60;
  while (size < static_cast<size_t>(count) * 2) {
    size *= 2;
    --shift_;
  }
  slots_.assign(size, 0);
  const Program::LabelHash hash;
  const Program::LabelEqual equal;
  const size_t mask = size - 1;
  for (int32_t i = 1; i <= count; ++i) {
    const std::string& label = program.Line(i).label();
    const uint64_t h = hash(label);
    for (size_t s = Slot(h);; s = (s + 1) & mask) {
      const uint64_t e = slots_[s];
      if (e == 0) {
        slots_[s] = (h & 0xFFFFFFFF00000000ull) | static_cast<uint32_t>(i);
        break;
      }
      if ((e >> 32) == (h >> 32) && equal(program.Line(static_cast<int32_t>(e & 0xFFFFFFFFu)).label(), label)) {
        usable_ = false;
        return;
      }
    }
  }
}

int32_t TargetIndex::Find(std::string_view label) const {
  const uint64_t h = Program::LabelHash{}(label);
  const size_t mask = slots_.size() - 1;
  for (size_t s = Slot(h);; s = (s + 1) & mask) {
    const uint64_t e = slots_[s];
    if (e == 0) return 0;
    const int32_t line = static_cast<int32_t>(e & 0xFFFFFFFFu);
    if ((e >> 32) == (h >> 32) && Program::LabelEqual{}(program_.Line(line).label(), label)) return line;
  }
}

IndexedTargets::IndexedTargets(Program& program, const TargetIndex& index)
    : program_(program), was_(program.targetIndex) {
  if (index.usable()) program.targetIndex = &index;
}

IndexedTargets::~IndexedTargets() { program_.targetIndex = was_; }

}  // namespace compiler

int32_t TargetLine(const Program& program, const std::string& label) {
  if (program.targetIndex) return program.targetIndex->Find(label);
  return program.IndexFromLabel(label);
}

}  // namespace kelvrin
