#include "compiler/target_index.h"

#include <algorithm>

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

// Eight upper-case bytes at a time: the table look-ups of a word do not wait
// on one another, and one multiplication mixes the whole word in.
[[gnu::always_inline]] inline uint64_t Hash(std::string_view label, const unsigned char* upper) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(label.data());
  const size_t n = label.size();
  uint64_t h = 0x243F6A8885A308D3ull ^ (n * 0x9E3779B97F4A7C15ull);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w = 0;
    for (size_t k = 0; k < 8; ++k) w |= static_cast<uint64_t>(upper[p[i + k]]) << (8 * k);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  if (i < n) {
    uint64_t w = 0;
    for (size_t k = 0; i + k < n; ++k) w |= static_cast<uint64_t>(upper[p[i + k]]) << (8 * k);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
  }
  h ^= h >> 29;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 32;
  return h;
}

bool Same(std::string_view a, std::string_view b, const unsigned char* upper) {
  if (a.size() != b.size()) return false;
  // Most targets are written as the label is: the table is read only where
  // the bytes differ.
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] &&
        upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])])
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
  Place(position, label, Hash(label, Upper()));
}

void TargetIndex::Place(int32_t position, const std::string& label, uint64_t h) {
  // Positions are kept in sixteen bits.
  if (position < 1 || position > 0xFFFF) {
    usable_ = false;
    return;
  }
  const size_t mask = slots_.size() - 1;
  for (size_t s = Slot(h);; s = (s + 1) & mask) {
    const uint32_t e = slots_[s];
    if (e == 0) {
      slots_[s] = Tag(h) | static_cast<uint32_t>(position);
      return;
    }
    if ((e & 0xFFFF0000u) == Tag(h) &&
        Same(program_.Line(static_cast<int32_t>(e & 0xFFFFu)).label(), label, Upper()))
      usable_ = false;
  }
}

void TargetIndex::AddAll(const std::function<void(int32_t)>& each) {
  // A batch of labels is hashed and its slots fetched before the first of
  // them is placed, so that the table's cache misses overlap.
  constexpr int32_t kBatch = 16;
  const int32_t count = program_.LineCount();
  const unsigned char* upper = Upper();
  std::array<uint64_t, kBatch> hashes;
  for (int32_t first = 1; first <= count; first += kBatch) {
    const int32_t n = std::min(kBatch, count - first + 1);
    for (int32_t k = 0; k < n; ++k) {
      hashes[static_cast<size_t>(k)] = Hash(program_.Line(first + k).label(), upper);
      __builtin_prefetch(&slots_[Slot(hashes[static_cast<size_t>(k)])], 1);
    }
    for (int32_t k = 0; k < n; ++k) {
      Place(first + k, program_.Line(first + k).label(), hashes[static_cast<size_t>(k)]);
      if (each) each(first + k);
    }
  }
}

int32_t TargetIndex::Find(const std::string& label) const {
  const unsigned char* upper = Upper();
  Recent& recent = recent_[RecentSlot(label.data())];
  if (recent.where == label.data() && recent.position != 0 &&
      Same(program_.Line(recent.position).label(), label, upper))
    return recent.position;
  // Most jumps go to a neighbour of their own line, which is at hand.
  if (near_ > 0 && usable_) {
    for (const int32_t k : {near_ + 1, near_ - 1})
      if (k >= 1 && k <= program_.LineCount() && Same(program_.Line(k).label(), label, upper)) {
        recent = {label.data(), k};
        return k;
      }
  }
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
