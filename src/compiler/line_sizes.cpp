#include "compiler/line_sizes.h"

#include "model/program.h"

namespace kelvrin {

void LineSizes::Keep(const BaseFunction& line, int32_t frames) {
  kept_.insert_or_assign(&line, Kept{line.Revision(), frames});
}

void LineSizes::Counted(uint64_t setting, const Program& program, const std::vector<int32_t>& frames) {
  if (frames.size() != static_cast<size_t>(program.LineCount())) return;
  kept_.clear();
  kept_.reserve(frames.size());
  total_ = 0;
  for (int32_t i = 1; i <= program.LineCount(); ++i) {
    const int32_t n = frames[static_cast<size_t>(i - 1)];
    Keep(program.Line(i), n);
    total_ += n;
  }
  counted_ = true;
  program_ = &program;
  setting_ = setting;
  changes_ = program.Changes();
}

int64_t LineSizes::Total(uint64_t setting, const Program& program,
                         const std::function<int32_t(const BaseFunction&, int32_t)>& count) {
  const bool all = CountsAll(setting, program);
  if (!all && program.Changes() == changes_) return total_;
  if (!all && changes_ >= program.JournalStart() && changes_ <= program.Changes()) {
    // Only the lines the journal names since the last total are counted
    // again, so an edit costs the same whatever the program's length.
    const auto& journal = program.Journal();
    std::vector<const BaseFunction*> came;
    for (size_t k = static_cast<size_t>(changes_ - program.JournalStart()); k < journal.size(); ++k) {
      const Program::LineChange& c = journal[k];
      if (auto it = kept_.find(c.line); it != kept_.end()) {
        total_ -= it->second.frames;
        kept_.erase(it);
      }
      std::erase(came, c.line);
      if (!c.gone) came.push_back(c.line);
    }
    for (const BaseFunction* line : came) {
      const int32_t n = count(*line, program.Labels().PositionOf(*line));
      Keep(*line, n);
      total_ += n;
    }
    changes_ = program.Changes();
    return total_;
  }
  if (all) kept_.clear();
  const size_t lines = static_cast<size_t>(program.LineCount());
  // A line that went leaves its entry behind; when they outnumber the lines
  // they are dropped, so the kept counts never grow past twice the program.
  if (kept_.size() > 2 * lines) kept_.clear();
  kept_.reserve(lines);
  total_ = 0;
  for (int32_t i = 1; i <= program.LineCount(); ++i) {
    const BaseFunction& line = program.Line(i);
    auto it = kept_.find(&line);
    if (it != kept_.end() && it->second.revision == line.Revision()) {
      total_ += it->second.frames;
      continue;
    }
    const int32_t n = count(line, i);
    Keep(line, n);
    total_ += n;
  }
  counted_ = true;
  program_ = &program;
  setting_ = setting;
  changes_ = program.Changes();
  return total_;
}

}  // namespace kelvrin
