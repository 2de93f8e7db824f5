#pragma once
// How many micro-instructions each line of a program compiles to, kept from
// one count to the next: a count works out again only the lines that came or
// changed since the last (the program's journal names them), and every line
// when what a line's count depends on besides the line itself (the terminal
// model, the tables and registers) is not what it was, or the journal does
// not reach back far enough. Each line keeps its own count beside it, so one
// of these is kept beside each program whose size is shown, and only one.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/program.h"

namespace kelvrin {

class LineSizes {
 public:
  LineSizes() = default;
  LineSizes(const LineSizes&) = delete;
  LineSizes& operator=(const LineSizes&) = delete;

  // Every line's count as a walk over all lines of `program` found it
  // (`frames` in program order, under `setting`). A walk that stopped short
  // changes nothing.
  void Counted(uint64_t setting, const Program& program, const std::vector<int32_t>& frames);
  // Whether the next total of `program` counts every line.
  bool CountsAll(uint64_t setting, const Program& program) const;
  // The sum over the program's lines. A line not counted since it came or
  // changed is counted by `count` (the line and its 1-based position); every
  // line is when CountsAll.
  int64_t Total(uint64_t setting, const Program& program,
                const std::function<int32_t(const BaseFunction&, int32_t)>& count);

 private:
  void Done(uint64_t setting, const Program& program, int64_t total);

  // Nothing is counted yet: the next total counts every line.
  bool counted_ = false;
  const Program* program_ = nullptr;
  uint64_t setting_ = 0;
  // The program's change count at the last total, and that total.
  uint64_t changes_ = 0;
  int64_t total_ = 0;
};

}  // namespace kelvrin
