#include "compiler/line_sizes.h"

#include <algorithm>

namespace kelvrin {

void LineSizes::Keep(const BaseFunction& line, int32_t frames) const {
  line.KeptCount() = {this, round_, frames, line.Revision()};
}

void LineSizes::Reset() {
  counted_ = false;
  program_ = nullptr;
  total_ = 0;
}

void LineSizes::StartAll(uint64_t setting, const Program& program) {
  ++round_;
  counted_ = true;
  program_ = &program;
  setting_ = setting;
  total_ = 0;
}

void LineSizes::Counted(uint64_t setting, const Program& program, const std::vector<int32_t>& frames) {
  if (frames.size() != static_cast<size_t>(program.LineCount())) return;
  StartAll(setting, program);
  for (int32_t i = 1; i <= program.LineCount(); ++i) {
    const int32_t n = frames[static_cast<size_t>(i - 1)];
    Keep(program.Line(i), n);
    total_ += n;
  }
  changes_ = program.Changes();
}

int64_t LineSizes::Total(uint64_t setting, const Program& program,
                         const std::function<int32_t(const BaseFunction&, int32_t)>& count) {
  const bool all = CountsAll(setting, program);
  if (!all && program.Changes() == changes_) return total_;
  if (!all && changes_ >= program.JournalStart() && changes_ <= program.Changes()) {
    // Only the lines the journal names since the last total are counted
    // again, so an edit costs the same whatever the program's length. A line
    // that went takes its count with it; one still there that came or
    // changed gives up its old count and is counted anew.
    const auto& journal = program.Journal();
    std::vector<const BaseFunction*> came;
    for (size_t k = static_cast<size_t>(changes_ - program.JournalStart()); k < journal.size(); ++k) {
      const Program::LineChange& c = journal[k];
      std::erase(came, c.line);
      if (c.gone) {
        if (Keeps(c.kept)) total_ -= c.kept.count;
      } else {
        came.push_back(c.line);
      }
    }
    for (const BaseFunction* line : came) {
      if (Keeps(line->KeptCount())) total_ -= line->KeptCount().count;
      const int32_t n = count(*line, program.Labels().PositionOf(*line));
      Keep(*line, n);
      total_ += n;
    }
    changes_ = program.Changes();
    return total_;
  }
  // Every line, or the journal does not reach back far enough: the lines'
  // revisions tell which kept counts still hold.
  if (all) StartAll(setting, program);
  total_ = 0;
  for (int32_t i = 1; i <= program.LineCount(); ++i) {
    const BaseFunction& line = program.Line(i);
    const BaseFunction::Kept& kept = line.KeptCount();
    if (!all && Keeps(kept) && kept.revision == line.Revision()) {
      total_ += kept.count;
      continue;
    }
    const int32_t n = count(line, i);
    Keep(line, n);
    total_ += n;
  }
  changes_ = program.Changes();
  return total_;
}

}  // namespace kelvrin
