#pragma once
// How many micro-instructions each line of a program compiles to, kept from
// one count to the next: a count looks again only at the lines that came or
// changed since the last, and at every line when what a line's count depends
// on besides the line itself (the terminal model, the tables and registers)
// is not what it was. The program keeps it in step with its lines; whoever
// changes a line's instruction says so.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace kelvrin {

class BaseFunction;

class LineSizes {
 public:
  // What the count keeps beside each line; BaseFunction holds it.
  class Slot {
    friend class LineSizes;
    int32_t frames = -1;  // -1: not counted since it came or changed
  };

  void Added(const BaseFunction& line);
  void Removed(const BaseFunction& line);
  void Changed(const BaseFunction& line);
  // Many lines come at once: the next total counts them all.
  void CountAllAgain() {
    all_ = true;
    pending_.clear();
  }

  // Every line's count as a walk over all `lines` found it (`frames` in
  // program order, under `setting`). A walk that stopped short changes
  // nothing.
  void Counted(uint64_t setting, const std::vector<std::unique_ptr<BaseFunction>>& lines,
               const std::vector<int32_t>& frames);
  // Whether the next total counts every line.
  bool CountsAll(uint64_t setting) const { return all_ || setting != setting_; }
  // The sum over the program's `lines`. A line not counted since it came or
  // changed is counted by `count` (the line and its 1-based position, which
  // `position` gives); every line is when `setting` differs from the last
  // count's.
  int64_t Total(uint64_t setting, const std::vector<std::unique_ptr<BaseFunction>>& lines,
                const std::function<int32_t(const BaseFunction&, int32_t)>& count,
                const std::function<int32_t(const BaseFunction&)>& position);

 private:
  void Take(const BaseFunction& line);

  std::unordered_set<const BaseFunction*> pending_;
  // Nothing is counted yet: the next total counts every line.
  bool all_ = true;
  uint64_t setting_ = 0;
  int64_t total_ = 0;
};

}  // namespace kelvrin
