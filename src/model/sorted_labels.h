#pragma once
// The labels of a program's lines in the order the jump lists show them:
// without regard to the letter case of A to Z. The program's label index
// keeps one such list current as lines come, go and change labels, and every
// jump list of every dialog shows that one list, so that drawing a line's
// dialog costs the same whatever the program's size. A window that shows
// the list watches it (one watcher at most) and hears of every row that
// changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvrin {

class SortedLabels {
 public:
  // A view of the list, told before and after each change of its rows.
  // Rows are 0-based. A change happens between its two calls; nothing reads
  // the list in between.
  class Watcher {
   public:
    virtual ~Watcher() = default;
    virtual void BeforeInsert(int32_t row) = 0;
    virtual void AfterInsert() = 0;
    virtual void BeforeRemove(int32_t row) = 0;
    virtual void AfterRemove() = 0;
    // The label at the row changed, its place did not.
    virtual void Changed(int32_t row) = 0;
  };

  SortedLabels() = default;
  // A list of these labels, put in order.
  explicit SortedLabels(std::vector<std::string> labels);
  SortedLabels(const SortedLabels&) = delete;
  SortedLabels& operator=(const SortedLabels&) = delete;

  // The order: byte by byte, with A to Z taken as a to z; labels that tie
  // (a list that is not a program's) keep the order they came in.
  static bool Before(std::string_view a, std::string_view b);

  int32_t Count() const;
  bool Empty() const { return Count() == 0; }
  // The label at a 0-based row (0 .. Count() - 1).
  const std::string& At(int32_t row) const;
  // The row of exactly this label (letter case counts); -1 when none.
  int32_t RowOf(std::string_view label) const;
  // Every label, in order.
  std::vector<std::string> Items() const;
  // Puts the labels in order now rather than when they are first read.
  void Order() const { Sort(); }

  // The one watcher, owned by the list from now on (replacing any before).
  // It is told of every later change; the list is in order when it comes.
  void Watch(std::unique_ptr<Watcher> watcher) const;
  Watcher* Watching() const { return watcher_.get(); }

  // ---- changes (the label index's) ----
  void Add(std::string label);
  // Takes one label that is exactly `label`; nothing when none is.
  void Remove(std::string_view label);
  // One label `from` becomes `to`.
  void Rename(std::string_view from, std::string to);
  // A list of the same labels that nobody watches yet, to be filled with many
  // more at once: they are put in order when first read, not one by one.
  std::shared_ptr<SortedLabels> Unwatched() const;

 private:
  // Puts the labels in order, once after many came unordered.
  void Sort() const;
  static uint64_t Prefix(std::string_view label);
  // The row where `label` goes: after every label that comes before it or
  // ties with it.
  int32_t InsertRow(std::string_view label) const;

  mutable std::vector<std::string> items_;
  // False while labels came without being put in place (only while nobody
  // watches).
  mutable bool sorted_ = true;
  mutable std::unique_ptr<Watcher> watcher_;
};

}  // namespace kelvrin
