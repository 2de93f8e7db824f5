#include "compiler/target_index.h"

#include "model/ansi.h"
#include "model/program.h"

namespace kelvrin {

namespace compiler {

namespace {

// Labels compare as the program's look-up compares them: byte by byte in
// upper case.
const unsigned char* Upper() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<size_t>(c)] = static_cast<unsigned char>(UpperAnsiChar(static_cast<char>(c)));
    return t;
  }();
  return table.data();
}

uint64_t Hash(std::string_view label, const unsigned char* upper) {
  uint64_t h = 14695981039346656037ull;
  for (char c : label) h = (h ^ upper[static_cast<unsigned char>(c)]) * 1099511628211ull;
  return h;
}

bool Same(std::string_view a, std::string_view b, const unsigned char* upper) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

size_t RecentSlot(const char* where) {
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(where) >> 3) * 0x9E3779B97F4A7C15ull >>
                             60);
}

}  // namespace

TargetIndex::TargetIndex(const Program& program) : program_(program) {
  size_t size = 16;
  while (size < static_cast<size_t>(program.LineCount()) * 2) {
    size *= 2;
    --shift_;
  }
  slots_.assign(size, 0);
}

void TargetIndex::Add(int32_t position, const std::string& label) {
  // Positions are kept in sixteen bits.
  if (position < 1 || position > 0xFFFF) {
    usable_ = false;
    return;
  }
  const unsigned char* upper = Upper();
  const uint64_t h = Hash(label, upper);
  const size_t mask = slots_.size() - 1;
  for (size_t s = Slot(h);; s = (s + 1) & mask) {
    const uint32_t e = slots_[s];
    if (e == 0) {
      slots_[s] = Tag(h) | static_cast<uint32_t>(position);
      return;
    }
    if ((e & 0xFFFF0000u) == Tag(h) &&
        Same(program_.Line(static_cast<int32_t>(e & 0xFFFFu)).label(), label, upper))
      usable_ = false;
  }
}

void TargetIndex::AddAll() {
  for (int32_t i = 1; i <= program_.LineCount(); ++i) Add(i, program_.Line(i).label());
}

int32_t TargetIndex::Find(const std::string& label) const {
  const unsigned char* upper = Upper();
  Recent& recent = recent_[RecentSlot(label.data())];
  if (recent.where == label.data() && recent.position != 0 &&
      Same(program_.Line(recent.position).label(), label, upper))
    return recent.position;
  const uint64_t h = Hash(label, upper);
  const size_t mask = slots_.size() - 1;
  for (size_t s = Slot(h);; s = (s + 1) & mask) {
    const uint32_t e = slots_[s];
    if (e == 0) return 0;
    const int32_t line = static_cast<int32_t>(e & 0xFFFFu);
    if ((e & 0xFFFF0000u) == Tag(h) && Same(program_.Line(line).label(), label, upper)) {
      recent = {label.data(), line};
      return line;
    }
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
