#include "compiler/line_sizes.h"

#include <unordered_set>

namespace kelvrin {

void LineSizes::Done(uint64_t setting, const Program& program, int64_t total) {
  counted_ = true;
  program_ = &program;
  setting_ = setting;
  changes_ = program.Changes();
  total_ = total;
}

bool LineSizes::CountsAll(uint64_t setting, const Program& program) const {
  return !counted_ || setting != setting_ || &program != program_ || changes_ < program.JournalStart() ||
         changes_ > program.Changes();
}

void LineSizes::Counted(uint64_t setting, const Program& program, const std::vector<int32_t>& frames) {
  if (frames.size() != static_cast<size_t>(program.LineCount())) return;
  int64_t total = 0;
  for (int32_t i = 1; i <= program.LineCount(); ++i) {
    const int32_t n = frames[static_cast<size_t>(i - 1)];
    program.Line(i).KeepCount(n);
    total += n;
  }
  Done(setting, program, total);
}

int64_t LineSizes::Total(uint64_t setting, const Program& program,
                         const std::function<int32_t(const BaseFunction&, int32_t)>& count) {
  if (CountsAll(setting, program)) {
    int64_t total = 0;
    for (int32_t i = 1; i <= program.LineCount(); ++i) {
      const BaseFunction& line = program.Line(i);
      const int32_t n = count(line, i);
      line.KeepCount(n);
      total += n;
    }
    Done(setting, program, total);
    return total_;
  }
  // Only the lines the journal names since the last total are counted
  // again, so an edit costs the same whatever the program's length. A line
  // that went takes the count it kept with it (a line that went after it
  // came again kept none); one still there gives up its count and is
  // counted anew. A line is still there when the journal's last word on its
  // address is not that it went: walked from the end, that word comes
  // first.
  const auto& journal = program.Journal();
  const size_t from = static_cast<size_t>(changes_ - program.JournalStart());
  std::unordered_set<const BaseFunction*> named;
  std::vector<const BaseFunction*> there;
  for (size_t k = journal.size(); k-- > from;) {
    const Program::LineChange& c = journal[k];
    if (c.gone && c.count != BaseFunction::kNotCounted) total_ -= c.count;
    if (named.insert(c.line).second && !c.gone) there.push_back(c.line);
  }
  for (const BaseFunction* line : there) {
    if (line->KeptCount() != BaseFunction::kNotCounted) total_ -= line->KeptCount();
    const int32_t n = count(*line, program.Labels().PositionOf(*line));
    line->KeepCount(n);
    total_ += n;
  }
  changes_ = program.Changes();
  return total_;
}

}  // namespace kelvrin
