// Labels and jumps that come with blanks around them, put as the label box
// and the jump boxes show them: the two rules of program.h, applied to the
// lines of a file as they come and to lines in the program (a paste, a
// model chosen, what a read left to the window) alike.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/program.h"
#include "model/routines.h"
#include "model/source_lines.h"

namespace kelvrin {

namespace {

using LabelPut = Program::LabelPut;
using Cause = LabelPut::Cause;

// The label rule: the label without its blanks, where something is left
// that a label may be (it could not be saved with a line end) and no other
// line carries it (`carried`); empty when the line is to get a new label.
template <typename Carried>
std::string TrimmedIfFree(std::string_view label, const Carried& carried) {
  std::string trimmed = TrimBlanks(label);
  if (trimmed.empty() || HoldsLineEnd(trimmed) || carried(trimmed)) return {};
  return trimmed;
}

// The jump rule, on every jump field of the instruction with blanks around
// it: `named` gives what became of the line the jump named as the lines
// came, null when it named none. True when a field changed.
template <typename Named>
bool PutJumps(Instruction& fnc, const Named& named) {
  bool changed = false;
  for (std::string* jump : fnc.JumpFields()) {
    if (!HasEdgeBlank(*jump)) continue;
    LabelPut* to = named(*jump);
    // A line that keeps its label as it came is named as it was.
    if (to && to->cause == Cause::None) continue;
    changed = true;
    if (!to || to->cause == Cause::Trimmed) {
      // Names the line whose label it then is, if any.
      *jump = TrimBlanks(*jump);
    } else {
      *jump = to->label;
      to->followed = true;
    }
  }
  return changed;
}

using LabelSet = std::unordered_set<std::string_view, LabelIndex::Hash, LabelIndex::Equal>;

// The label rule on each line of the range, all decided before any is
// given: a trim is judged against every label as the lines came and the
// trims of the lines before (`given`, views of the entries of `put`, which
// therefore stay where they are). Returns the lines to get a new label.
std::vector<size_t> TrimLabels(const Program& program, int32_t first, std::vector<LabelPut>& put,
                               LabelSet& given) {
  std::vector<size_t> needNew;
  for (size_t k = 0; k < put.size(); ++k) {
    const std::string& label = program.Line(first + static_cast<int32_t>(k)).label();
    if (!HasEdgeBlank(label)) continue;
    std::string trimmed = TrimmedIfFree(
        label, [&](const std::string& t) { return program.FindFncLabel(t) || given.count(t) > 0; });
    if (trimmed.empty()) {
      needNew.push_back(k);
      continue;
    }
    put[k].cause = Cause::Trimmed;
    put[k].label = std::move(trimmed);
    given.insert(put[k].label);
  }
  return needNew;
}

// What every jump of the program names once trimmed.
std::vector<std::string> TrimmedTargets(Program& program) {
  std::vector<std::string> targets;
  for (int32_t i = 1; i <= program.LineCount(); ++i) {
    BaseFunction& line = program.Line(i);
    if (!line.Fnc) continue;
    for (const std::string* jump : line.Fnc->JumpFields())
      if (!jump->empty()) targets.push_back(TrimBlanks(*jump));
  }
  return targets;
}

// The first label `freshLabel` gives the line that is not in `avoid`;
// empty when it gives none, or the same one twice.
std::string FreshLabelAvoiding(const Program::FreshLabel& freshLabel, const BaseFunction& line,
                               const LabelSet& avoid) {
  std::string tried;
  while (true) {
    std::string label = freshLabel(line);
    if (label.empty() || label == tried) return {};
    if (!avoid.count(label)) return label;
    tried = std::move(label);
  }
}

// New labels for the lines that may not take their trim, none of them a
// trimmed label nor what a jump names once trimmed: a jump that named no
// line must not come to name one. A line that gets none keeps its label.
void GiveNewLabels(Program& program, int32_t first, const std::vector<size_t>& needNew,
                   LabelSet avoid, const Program::FreshLabel& freshLabel,
                   std::vector<LabelPut>& put) {
  const std::vector<std::string> targets = TrimmedTargets(program);
  for (const std::string& t : targets) avoid.insert(t);
  // Where the new labels live while `avoid` holds views of them.
  std::vector<std::string> fresh(needNew.size());
  for (size_t n = 0; n < needNew.size(); ++n) {
    LabelPut& p = put[needNew[n]];
    const BaseFunction& line = program.Line(first + static_cast<int32_t>(needNew[n]));
    fresh[n] = FreshLabelAvoiding(freshLabel, line, avoid);
    if (fresh[n].empty()) continue;
    avoid.insert(fresh[n]);
    p.cause = TrimBlanks(line.label()).empty() ? Cause::OnlyBlanks : Cause::Taken;
    p.old = line.label();
    p.label = fresh[n];
  }
}

// The jump rule on each line of the range, before any label is given, so
// that a jump finds the line it named as the lines came. A line outside the
// range keeps its label.
void PutRangeJumps(Program& program, int32_t first, int32_t last, std::vector<LabelPut>& put) {
  LabelPut keeps;
  const LabelIndex& index = program.Labels();
  for (size_t k = 0; k < put.size(); ++k) {
    BaseFunction& line = program.Line(first + static_cast<int32_t>(k));
    if (!line.Fnc) continue;
    put[k].jumpsTrimmed = PutJumps(*line.Fnc, [&](const std::string& jump) -> LabelPut* {
      const BaseFunction* named = index.Find(jump);
      if (!named) return nullptr;
      const int32_t at = index.PositionOf(*named);
      return at >= first && at <= last ? &put[static_cast<size_t>(at - first)] : &keeps;
    });
  }
}

// The labels given all at once, in the lines' order: the jump lists' order
// is found once. A line that could not take its label is left as it was.
void GiveLabels(Program& program, int32_t first, std::vector<LabelPut>& put) {
  std::vector<std::pair<BaseFunction*, std::string>> labels;
  for (size_t k = 0; k < put.size(); ++k)
    if (put[k].cause != Cause::None)
      labels.emplace_back(&program.Line(first + static_cast<int32_t>(k)), put[k].label);
  program.RelabelAll(labels);
  for (size_t k = 0; k < put.size(); ++k)
    if (put[k].cause != Cause::None &&
        program.Line(first + static_cast<int32_t>(k)).label() != put[k].label)
      put[k].cause = Cause::None;
}

// The label as read of the line `holder` where the read trimmed it, else
// null.
std::string* ReadAs(const LabelIndex& index, const BaseFunction& holder,
                    Program::TrimsAsRead& trims) {
  const auto at = static_cast<size_t>(index.PositionOf(holder));
  return at >= 1 && at <= trims.read.size() && !trims.read[at - 1].empty() ? &trims.read[at - 1]
                                                                           : nullptr;
}

}  // namespace

std::vector<LabelPut> Program::PutLabelsAsShown(int32_t first, int32_t last,
                                                const FreshLabel& freshLabel) {
  first = std::max(first, 1);
  last = std::min(last, LineCount());
  std::vector<LabelPut> put(static_cast<size_t>(std::max(0, last - first + 1)));
  LabelSet given;
  const std::vector<size_t> needNew = TrimLabels(*this, first, put, given);
  if (!needNew.empty() && freshLabel) GiveNewLabels(*this, first, needNew, given, freshLabel, put);
  PutRangeJumps(*this, first, last, put);
  GiveLabels(*this, first, put);
  return put;
}

void Program::GiveBackTrim(const std::string& label, TrimsAsRead& trims) {
  LabelIndex& index = Labels();
  BaseFunction* holder = index.Find(label);
  std::string* read = holder ? ReadAs(index, *holder, trims) : nullptr;
  if (!read) return;
  index.Rekey(*holder, *read);
  holder->SetLabel(std::move(*read));
  read->clear();
  ++trims.givenBack;
  ++trims.kept;
}

bool Program::AppendLineTrimmed(std::unique_ptr<BaseFunction> line, TrimsAsRead& trims) {
  if (!line) return false;
  const std::string& label = line->label();
  if (!HasEdgeBlank(label)) {
    GiveBackTrim(label, trims);
    return AppendLine(std::move(line));
  }
  const LabelIndex& index = Labels();
  const BaseFunction* holder = nullptr;
  std::string trimmed = TrimmedIfFree(
      label, [&](const std::string& t) { return (holder = index.Find(t)) != nullptr; });
  if (trimmed.empty()) {
    // The same label as read as that of a line trimmed before: given
    // twice, and dropped as AppendLine drops it.
    if (const std::string* read = holder ? ReadAs(index, *holder, trims) : nullptr;
        read && LabelIndex::Equal{}(*read, label))
      return false;
    if (!AppendLine(std::move(line))) return false;
    ++trims.kept;
    return true;
  }
  std::string read = label;
  line->SetLabel(std::move(trimmed));
  if (!AppendLine(std::move(line))) return false;
  trims.read.resize(lines_.size());
  trims.read.back() = std::move(read);
  return true;
}

Program::LabelsTrimmed Program::FinishTrims(TrimsAsRead& trims) {
  LabelsTrimmed out;
  for (size_t i = 0; i < trims.read.size() && i < lines_.size(); ++i)
    if (!trims.read[i].empty()) out.labels.push_back(static_cast<int32_t>(i + 1));
  LabelIndex& index = Labels();
  // Only a line that kept its label as read still carries blanks: a jump
  // with blanks that names a line names one of those, which keeps its
  // label until the window gives it a new one.
  LabelPut kept;
  const auto named = [&](const std::string& jump) {
    return trims.kept > 0 && index.Find(jump) ? &kept : nullptr;
  };
  for (size_t i = 0; i < lines_.size(); ++i) {
    Instruction* fnc = lines_[i]->Fnc.get();
    if (!fnc || !PutJumps(*fnc, named)) continue;
    index.LineChanged(*lines_[i]);
    out.jumps.push_back(static_cast<int32_t>(i + 1));
  }
  if (trims.givenBack > 0) index.LabelsGivenAnew();
  trims = TrimsAsRead{};
  return out;
}

}  // namespace kelvrin
