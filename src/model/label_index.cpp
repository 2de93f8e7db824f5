#include "model/label_index.h"

#include <algorithm>
#include <climits>

#include "model/ansi.h"
#include "model/program.h"

namespace kelvrin {

namespace {

// Upper-case forms of the 256 single-byte characters, as UpperAnsiChar
// gives them.
const unsigned char* Upper() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<size_t>(c)] = static_cast<unsigned char>(UpperAnsiChar(static_cast<char>(c)));
    return t;
  }();
  return table.data();
}

}  // namespace

size_t LabelIndex::Hash::operator()(std::string_view label) const {
  // Eight upper-case bytes at a time: the table look-ups of a word do not
  // wait on one another, and one multiplication mixes the whole word in.
  const unsigned char* upper = Upper();
  const auto* p = reinterpret_cast<const unsigned char*>(label.data());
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
  return static_cast<size_t>(h);
}

bool LabelIndex::Equal::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  // Most targets are written as the label is: the table is read only where
  // the bytes differ.
  const unsigned char* upper = Upper();
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] &&
        upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

// ---------------------------------------------------------------- lines

void LabelIndex::Reserve(size_t lines) { keys_.reserve(lines); }

void LabelIndex::LinesChanged(int32_t at, int32_t delta) {
  ++generation_;
  // A line added or taken at the end moves no other line.
  const auto count = static_cast<int32_t>(lines_->size());
  if ((delta > 0 && at == count + 1) || (delta < 0 && at == count)) return;
  if (edits_.size() < kMaxEdits) {
    edits_.push_back({at, delta});
    return;
  }
  // Every so many edits the positions are written anew, so that a look-up
  // never follows more than a few edits.
  edits_.clear();
  stale_ = true;
}

bool LabelIndex::Insert(BaseFunction& line, int32_t position) {
  // One look-up: a label that only jumps named so far is taken over.
  auto [it, added] = keys_.try_emplace(line.label());
  if (!added && it->second.line) return false;
  it->second.line = &line;
  line.index_.entry = &*it;
  List().Add(line.label());
  LinesChanged(position, +1);
  line.index_.position = position;
  line.index_.editsSeen = static_cast<uint32_t>(edits_.size());
  line.index_.jumps.Clear();
  if (!allPending_) pending_.insert(&line);
  // A line comes without a mark; it gets the one its label calls for.
  Touch(it);
  return true;
}

void LabelIndex::Remove(BaseFunction& line, int32_t position) {
  Forget(line);
  if (auto* entry = line.index_.entry) {
    auto it = keys_.find(std::string_view(entry->first));
    if (it != keys_.end() && it->second.line == &line) {
      it->second.line = nullptr;
      DropIfUnused(it);
    }
  }
  line.index_.entry = nullptr;
  List().Remove(line.label());
  LinesChanged(position, -1);
}

bool LabelIndex::Rekey(BaseFunction& line, const std::string& label) {
  auto to = keys_.find(std::string_view(label));
  if (to != keys_.end() && to->second.line && to->second.line != &line) return false;
  if (to != keys_.end() && to->second.line == &line) return true;  // only the letter case changes
  if (auto* entry = line.index_.entry) {
    auto from = keys_.find(std::string_view(entry->first));
    if (from != keys_.end() && from->second.line == &line) {
      from->second.line = nullptr;
      DropIfUnused(from);
    }
  }
  to = keys_.find(std::string_view(label));
  if (to == keys_.end()) to = keys_.emplace(label, Key{}).first;
  to->second.line = &line;
  line.index_.entry = &*to;
  Touch(to);
  return true;
}

bool LabelIndex::Relabel(BaseFunction& line, const std::string& label) {
  if (!Rekey(line, label)) return false;
  ++generation_;
  List().Rename(line.label(), label);
  line.SetLabel(label);
  return true;
}

size_t LabelIndex::RelabelAll(const std::vector<std::pair<BaseFunction*, std::string>>& labels) {
  // Past a few, every mark is set anew in one walk and the jump lists get
  // a new list, put in order once when first read, rather than each label
  // noted and moved into its row.
  const bool many = labels.size() > kFewRenames;
  if (many) {
    allTouched_ = true;
    touched_.clear();
  }
  size_t count = 0;
  for (const auto& [line, label] : labels) {
    if (!Rekey(*line, label)) continue;
    ++count;
    if (!many) List().Rename(line->label(), label);
    line->SetLabel(label);
  }
  if (count == 0) return 0;
  if (many) LabelsGivenAnew();
  else ++generation_;
  return count;
}

void LabelIndex::LabelsGivenAnew() {
  ++generation_;
  std::vector<std::string> all;
  all.reserve(lines_->size());
  for (const auto& line : *lines_) all.push_back(line->label());
  sorted_ = std::make_shared<SortedLabels>(std::move(all));
}

// ---------------------------------------------------------------- look-ups

BaseFunction* LabelIndex::Find(std::string_view label) const {
  auto it = keys_.find(label);
  return it == keys_.end() ? nullptr : it->second.line;
}

void LabelIndex::Settle() const {
  if (!stale_ && edits_.empty()) return;
  for (size_t i = 0; i < lines_->size(); ++i) {
    (*lines_)[i]->index_.position = static_cast<int32_t>(i + 1);
    (*lines_)[i]->index_.editsSeen = 0;
  }
  edits_.clear();
  stale_ = false;
}

int32_t LabelIndex::PositionOf(const BaseFunction& line) const {
  if (stale_) Settle();
  int32_t p = line.index_.position;
  for (size_t e = line.index_.editsSeen; e < edits_.size(); ++e) {
    const Edit& edit = edits_[e];
    if (edit.delta > 0 ? p >= edit.at : p > edit.at) p += edit.delta;
  }
  const auto count = static_cast<int32_t>(lines_->size());
  if (p < 1 || p > count || (*lines_)[static_cast<size_t>(p - 1)].get() != &line) {
    // Not where the edits put it (cannot happen while every change of the
    // lines goes through the program): look for it.
    p = 0;
    for (int32_t i = 0; i < count; ++i)
      if ((*lines_)[static_cast<size_t>(i)].get() == &line) p = i + 1;
  }
  line.index_.position = p;
  line.index_.editsSeen = static_cast<uint32_t>(edits_.size());
  return p;
}

int32_t LabelIndex::IndexFromLabel(const std::string& label) const {
  const auto where = reinterpret_cast<uintptr_t>(label.data());
  Target& t = targets_[((where >> 3) * 0x9E3779B97F4A7C15ull >> 58) % kTargets];
  if (t.where == label.data() && t.generation == generation_ && t.label.size() == label.size()) {
    // Labels are short: a plain loop beats a library call.
    size_t k = 0;
    while (k < label.size() && t.label[k] == label[k]) ++k;
    if (k == label.size()) return t.position;
  }
  const BaseFunction* line = Find(label);
  const int32_t position = line ? PositionOf(*line) : 0;
  t.where = label.data();
  t.label = label;
  t.position = position;
  t.generation = generation_;
  return position;
}

int32_t LabelIndex::TargetLine(const std::string& label) const {
  if (near_ > 0) {
    const auto count = static_cast<int32_t>(lines_->size());
    // The neighbour is compared with the label it is indexed under, so that
    // the answer is always the index's own.
    for (const int32_t k : {near_ + 1, near_ - 1}) {
      if (k < 1 || k > count) continue;
      const auto* entry = (*lines_)[static_cast<size_t>(k - 1)]->index_.entry;
      if (entry && Equal()(entry->first, label)) return k;
    }
  }
  return IndexFromLabel(label);
}

// ---------------------------------------------------------------- jumps

void LabelIndex::Touch(Keys::iterator key) const {
  if (!allTouched_) touched_.push_back(key->first);
}

void LabelIndex::DropIfUnused(Keys::iterator key) const {
  if (!key->second.line && key->second.jumpers.empty()) keys_.erase(key);
}

void LabelIndex::LineChanged(const BaseFunction& line) {
  if (!allPending_) pending_.insert(&line);
}

void LabelIndex::ReadAllAgain() {
  // The lines that come are put in order once, when the list is first shown;
  // a window showing the list so far keeps it until it asks again.
  sorted_ = List().Unwatched();
  allPending_ = true;
  pending_.clear();
  touched_.clear();
}

void LabelIndex::Link(const BaseFunction& line, std::vector<std::string> targets) const {
  if (!targets.empty()) linked_ = true;
  for (const std::string& t : targets) {
    auto it = keys_.find(std::string_view(t));
    if (it == keys_.end()) it = keys_.emplace(t, Key{}).first;
    it->second.jumpers.Make().push_back(&line);
    Touch(it);
  }
  line.index_.jumps.Set(std::move(targets));
}

void LabelIndex::Unlink(const BaseFunction& line) const {
  for (const std::string& t : line.index_.jumps.items()) {
    auto it = keys_.find(std::string_view(t));
    if (it == keys_.end() || it->second.jumpers.empty()) continue;
    auto& jumpers = it->second.jumpers.Make();
    auto j = std::find(jumpers.begin(), jumpers.end(), &line);
    if (j != jumpers.end()) {
      *j = jumpers.back();
      jumpers.pop_back();
    }
    if (jumpers.empty()) it->second.jumpers.Clear();
    Touch(it);
    DropIfUnused(it);
  }
  line.index_.jumps.Clear();
}

void LabelIndex::Forget(const BaseFunction& line) const {
  if (allPending_) return;
  pending_.erase(&line);
  Unlink(line);
}

std::vector<std::string> LabelIndex::JumpsOf(const BaseFunction& line) {
  std::vector<std::string> targets;
  if (line.Fnc) targets = line.Fnc->JumpTargets();
  std::erase(targets, std::string());
  return targets;
}

void LabelIndex::Sync() const {
  if (allPending_) {
    if (linked_) {
      for (auto it = keys_.begin(); it != keys_.end();) {
        it->second.jumpers.Clear();
        it = it->second.line ? std::next(it) : keys_.erase(it);
      }
      linked_ = false;
    }
    pending_.clear();
    touched_.clear();
    allPending_ = false;
    allTouched_ = true;
    for (const auto& line : *lines_) Link(*line, JumpsOf(*line));
    return;
  }
  // The lines whose targets changed leave the labels they named all at once,
  // label by label: a label that many lines name (renamed, say) is passed
  // over once, not once for each of them.
  std::vector<std::pair<const BaseFunction*, std::vector<std::string>>> changed;
  std::unordered_map<Key*, std::pair<Keys::iterator, std::unordered_set<const BaseFunction*>>> leave;
  for (const BaseFunction* line : pending_) {
    std::vector<std::string> now = JumpsOf(*line);
    if (now == line->index_.jumps.items()) continue;
    for (const std::string& t : line->index_.jumps.items()) {
      auto it = keys_.find(std::string_view(t));
      if (it == keys_.end()) continue;
      auto& [key, lines] = leave[&it->second];
      key = it;
      lines.insert(line);
    }
    line->index_.jumps.Clear();
    changed.emplace_back(line, std::move(now));
  }
  pending_.clear();
  for (auto& [_, left] : leave) {
    auto& it = left.first;
    const auto& lines = left.second;
    if (!it->second.jumpers.empty()) {
      std::erase_if(it->second.jumpers.Make(), [&](const BaseFunction* j) { return lines.count(j) > 0; });
      if (it->second.jumpers.empty()) it->second.jumpers.Clear();
    }
    Touch(it);
    DropIfUnused(it);
  }
  for (auto& [line, now] : changed) Link(*line, std::move(now));
}

int32_t LabelIndex::FirstJumpTo(const std::string& label) const {
  Sync();
  auto it = keys_.find(std::string_view(label));
  if (it == keys_.end()) return -1;
  int32_t first = INT32_MAX;
  for (const BaseFunction* line : it->second.jumpers.items()) {
    const auto& jumps = line->index_.jumps.items();
    if (std::find(jumps.begin(), jumps.end(), label) == jumps.end()) continue;
    first = std::min(first, PositionOf(*line));
  }
  return first == INT32_MAX ? -1 : first;
}

std::vector<const BaseFunction*> LabelIndex::LinesJumpingTo(const std::string& label) const {
  Sync();
  std::vector<const BaseFunction*> lines;
  auto it = keys_.find(std::string_view(label));
  if (it == keys_.end()) return lines;
  for (const BaseFunction* line : it->second.jumpers.items()) {
    const auto& jumps = line->index_.jumps.items();
    if (std::find(jumps.begin(), jumps.end(), label) != jumps.end()) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

std::vector<int32_t> LabelIndex::UpdateMarks() {
  Sync();
  std::vector<int32_t> changed;
  if (allTouched_) {
    // Every line: Sync has just linked every jump to its label's key, so a
    // line is marked when its key has a line jumping to it, as an edit's
    // marks are. One walk over the keys, no look-up.
    Settle();
    std::vector<uint8_t> marked(lines_->size(), 0);
    for (const auto& [label, key] : keys_)
      if (key.line && !key.jumpers.empty()) marked[static_cast<size_t>(key.line->index_.position - 1)] = 1;
    for (size_t i = 0; i < lines_->size(); ++i) {
      BaseFunction& line = *(*lines_)[i];
      if (line.Jump == (marked[i] != 0)) continue;
      line.Jump = marked[i] != 0;
      changed.push_back(static_cast<int32_t>(i + 1));
    }
    allTouched_ = false;
  } else {
    for (const std::string& label : touched_) {
      auto it = keys_.find(std::string_view(label));
      if (it == keys_.end()) continue;
      BaseFunction* line = it->second.line;
      if (!line) continue;
      const bool jump = !it->second.jumpers.empty();
      if (line->Jump == jump) continue;
      line->Jump = jump;
      changed.push_back(PositionOf(*line));
    }
  }
  touched_.clear();
  return changed;
}

void LabelIndex::RecomputeMarks() {
  allPending_ = true;
  UpdateMarks();
}

}  // namespace kelvrin
