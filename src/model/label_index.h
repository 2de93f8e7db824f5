#pragma once
// Every label of a program, found without regard to case: which line carries
// it, where that line stands, and which lines name it in an active jump
// field. The program keeps it in step as its lines come, go and change
// labels; whoever changes what a line jumps to says so (LineChanged). The
// run, the compiler, the instructions and the program window all look their
// labels up here, and the lines' jump marks are brought up to date from what
// changed since they were last.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/sorted_labels.h"

namespace kelvrin {

class BaseFunction;

// A list kept on the heap only while it holds something: most labels are
// named by no jump and most lines name none, and they stay small.
template <typename T>
class SparseList {
 public:
  bool empty() const { return !items_ || items_->empty(); }
  const std::vector<T>& items() const {
    static const std::vector<T> kNone;
    return items_ ? *items_ : kNone;
  }
  std::vector<T>& Make() {
    if (!items_) items_ = std::make_unique<std::vector<T>>();
    return *items_;
  }
  void Set(std::vector<T> items) {
    if (items.empty())
      items_.reset();
    else
      items_ = std::make_unique<std::vector<T>>(std::move(items));
  }
  void Clear() { items_.reset(); }

 private:
  std::unique_ptr<std::vector<T>> items_;
};

class LabelIndex {
 private:
  // One label, in whatever case it was first given.
  struct Key {
    BaseFunction* line = nullptr;  // the line that carries it, or none
    // The lines that name it, once for each active jump field.
    SparseList<const BaseFunction*> jumpers;
  };

 public:
  using Lines = std::vector<std::unique_ptr<BaseFunction>>;

  // Labels compare without regard to case; looked up without building the
  // upper-case form.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view label) const;
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  // What the index keeps beside each line; BaseFunction holds it.
  class Slot {
    friend class LabelIndex;
    int32_t position = 0;  // as last known, after `editsSeen` edits
    uint32_t editsSeen = 0;
    std::pair<const std::string, Key>* entry = nullptr;  // its label's
    SparseList<std::string> jumps;  // its active jump targets as last read
  };

  LabelIndex() = default;
  LabelIndex(const LabelIndex&) = delete;
  LabelIndex& operator=(const LabelIndex&) = delete;
  LabelIndex(LabelIndex&&) = default;
  LabelIndex& operator=(LabelIndex&&) = default;

  // ---- look-ups ----
  // The line that carries the label, or null.
  BaseFunction* Find(std::string_view label) const;
  // The line's 1-based position: follows the edits since it was last known,
  // without a walk over the lines.
  int32_t PositionOf(const BaseFunction& line) const;
  // The position of the line that carries the label, 0 when none. The jumps
  // of a run ask for the same few labels, held in the same strings: their
  // answers are kept by where the text lives until the lines change.
  int32_t IndexFromLabel(const std::string& label) const;
  // The same for a walk over the lines in order (check, count, command
  // text): most jumps go to a neighbour of the line being walked, which is
  // tried first. `Near` names that line (0: none).
  void Near(int32_t position) const { near_ = position; }
  int32_t TargetLine(const std::string& label) const;
  // Every line's position written anew, so that a walk over the lines finds
  // each of them at once.
  void Settle() const;

  // ---- jumps ----
  // What the line jumps to may have changed (its instruction was edited or
  // replaced): it is read again before the next question about jumps.
  void LineChanged(const BaseFunction& line);
  // The 1-based position of the first line one of whose active jump fields
  // holds exactly `label` (letter case counts), -1 when none.
  int32_t FirstJumpTo(const std::string& label) const;
  // The lines one or more of whose active jump fields hold exactly `label`,
  // each once, in no particular order.
  std::vector<const BaseFunction*> LinesJumpingTo(const std::string& label) const;
  // Brings the jump mark (BaseFunction::Jump) of every line that changes
  // could have touched up to date with what the lines jump to now; returns
  // the positions of the lines whose mark changed.
  std::vector<int32_t> UpdateMarks();
  // Every line's jump fields read again and every mark set anew, whatever
  // it was.
  void RecomputeMarks();

  // ---- the jump lists ----
  // Every line's label in the jump lists' order, kept current from here on.
  // After a file was read the program has a new list; one handed out before
  // stays as it was.
  std::shared_ptr<const SortedLabels> Sorted() const {
    List();
    return sorted_;
  }

 private:
  // ---- kept in step by the program ----
  friend class Program;
  // The program's lines, which the index reads but never changes. The
  // program says where they are whenever it hands the index out, since a
  // program may be moved.
  void Follow(const Lines& lines) const { lines_ = &lines; }
  void Reserve(size_t lines);
  // Takes the line's label; false, and nothing changed, when a line carries
  // it already. The line then comes at the 1-based `position` (the lines
  // from there on move down by one), which the program does next.
  bool Insert(BaseFunction& line, int32_t position);
  // The line at `position` goes (the lines after it move up by one), which
  // the program does next.
  void Remove(BaseFunction& line, int32_t position);
  // Gives the line a new label. False, and nothing changed, when another
  // line carries it.
  bool Relabel(BaseFunction& line, const std::string& label);
  // Gives many lines new labels at once (a file's labels put right), the
  // jump lists' order found once. A pair whose label another line carries,
  // at its turn, is left out; returns how many lines took theirs.
  size_t RelabelAll(const std::vector<std::pair<BaseFunction*, std::string>>& labels);
  // Labels changed behind the lists' back (Rekey alone, while a file is
  // read): the jump lists get a new list and earlier answers go.
  void LabelsGivenAnew();
  // Many lines come at once (a file is read): what they jump to is read
  // when next asked, all together, rather than line by line as they come.
  void ReadAllAgain();

  using Keys = std::unordered_map<std::string, Key, Hash, Equal>;

  // One change of the line list: a line came at `at` (+1) or went from it
  // (-1).
  struct Edit {
    int32_t at;
    int32_t delta;
  };
  // A label as last looked up: where its text lives (to find the entry
  // without hashing), the text, and its answer in `generation`.
  struct Target {
    const char* where = nullptr;
    std::string label;
    int32_t position = 0;
    uint64_t generation = 0;
  };
  static constexpr size_t kTargets = 64;
  // Edits followed before every position is written anew.
  static constexpr size_t kMaxEdits = 64;

  void LinesChanged(int32_t at, int32_t delta);
  // The keys' part of a relabel: false, and nothing changed, when another
  // line carries the label.
  bool Rekey(BaseFunction& line, const std::string& label);
  // Renames at or below this many go to the list label by label (a watching
  // window hears of each row); more make a new list, which the windows take
  // when they next ask.
  static constexpr size_t kFewRenames = 16;
  // Reads the jump fields of the lines that changed since last asked.
  void Sync() const;
  static std::vector<std::string> JumpsOf(const BaseFunction& line);
  // The line named by each of `targets` / by none of its jump fields.
  void Link(const BaseFunction& line, std::vector<std::string> targets) const;
  void Unlink(const BaseFunction& line) const;
  // The line is gone: nothing names anything through it.
  void Forget(const BaseFunction& line) const;
  void Touch(Keys::iterator key) const;
  void DropIfUnused(Keys::iterator key) const;

  mutable const Lines* lines_ = nullptr;
  mutable Keys keys_;
  // Made anew when missing (an index moved from).
  SortedLabels& List() const {
    if (!sorted_) sorted_ = std::make_shared<SortedLabels>();
    return *sorted_;
  }
  mutable std::shared_ptr<SortedLabels> sorted_ = std::make_shared<SortedLabels>();
  mutable std::vector<Edit> edits_;
  // The edits outran the log: positions are written anew at the next look-up.
  mutable bool stale_ = false;
  // Bumped whenever a look-up's answer may change (lines come, go, relabel).
  uint64_t generation_ = 1;
  mutable std::array<Target, kTargets> targets_;
  mutable int32_t near_ = 0;

  // Lines to be read again; with allPending_, every line (nothing is read).
  mutable std::unordered_set<const BaseFunction*> pending_;
  mutable bool allPending_ = true;
  // Some label may be named by a line or carried by none.
  mutable bool linked_ = false;
  // Labels whose carrier's mark is to be set again (a label may come more
  // than once); with allTouched_, every line's.
  mutable std::vector<std::string> touched_;
  mutable bool allTouched_ = true;
};

}  // namespace kelvrin
