#pragma once
// The lines' labels hashed once for a whole check, count or build: the jump
// targets of every line are looked up here, in one flat table, rather than
// one by one in the program's own map.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvrin {

class Program;

namespace compiler {

class TargetIndex {
 public:
  // Room for the program's lines; each is added with Add, in any order.
  explicit TargetIndex(const Program& program);
  void Add(int32_t position, const std::string& label);
  // Every line of the program added at once; `each` is called with each
  // line's position as its label is added, while the line is at hand.
  void AddAll(const std::function<void(int32_t)>& each = {});
  // The 1-based position of the line labelled `label` (without regard to
  // case), or 0. Answers as Program::IndexFromLabel does.
  int32_t Find(const std::string& label) const;
  // The line whose targets are looked up next: its neighbours are tried
  // before the table.
  void Near(int32_t line) const { near_ = line; }
  // False when two lines carry the same label: the program's map then holds
  // only one of them, and its answers are the ones to give.
  bool usable() const { return usable_; }

 private:
  size_t Slot(uint64_t hash) const {
    return static_cast<size_t>(hash >> shift_);
  }
  static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash) << 16; }
  void Place(int32_t position, const std::string& label, uint64_t hash);

  const Program& program_;
  // Sixteen bits of the label's hash in the upper half and the line's
  // position in the lower; 0 is an empty slot.
  std::vector<uint32_t> slots_;
  int shift_ = 60;
  bool usable_ = true;
  // A line's check and its text ask for the same targets, held in the same
  // strings: the last answers, by where the text lives, are checked against
  // the line's label and given again.
  struct Recent {
    const char* where = nullptr;
    int32_t position = 0;
  };
  mutable std::array<Recent, 16> recent_{};
  mutable int32_t near_ = 0;
};

// While it lives, the program's jump targets are answered from `index`.
class IndexedTargets {
 public:
  IndexedTargets(Program& program, const TargetIndex& index);
  ~IndexedTargets();
  IndexedTargets(const IndexedTargets&) = delete;
  IndexedTargets& operator=(const IndexedTargets&) = delete;

 private:
  Program& program_;
  const TargetIndex* was_;
};

}  // namespace compiler

// The line a jump target names: from the index of the walk under way when
// there is one, else from the program's map.
int32_t TargetLine(const Program& program, const std::string& label);

}  // namespace kelvrin
