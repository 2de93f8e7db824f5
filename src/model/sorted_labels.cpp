#include "model/sorted_labels.h"

#include <algorithm>

namespace kelvrin {

namespace {

unsigned char Folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

}  // namespace

SortedLabels::SortedLabels(std::vector<std::string> labels) : items_(std::move(labels)), sorted_(false) {}

bool SortedLabels::Before(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Folded(a[i]);
    const unsigned char y = Folded(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// The first eight bytes of a label, folded, as one number that orders as
// Before does; labels whose numbers tie are told apart by Before itself.
uint64_t SortedLabels::Prefix(std::string_view label) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) key = key << 8 | (i < label.size() ? Folded(label[i]) : 0u);
  return key;
}

void SortedLabels::Sort() const {
  if (sorted_) return;
  // A whole file's labels at once: the order is found on small entries whose
  // numbers settle most comparisons, and each label is moved once.
  struct Entry {
    uint64_t prefix;
    uint32_t index;
  };
  std::vector<Entry> order(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) order[i] = {Prefix(items_[i]), static_cast<uint32_t>(i)};
  std::sort(order.begin(), order.end(), [this](const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    if (Before(items_[a.index], items_[b.index])) return true;
    if (Before(items_[b.index], items_[a.index])) return false;
    return a.index < b.index;  // labels that tie keep the order they came in
  });
  std::vector<std::string> sorted;
  sorted.reserve(items_.size());
  for (const Entry& e : order) sorted.push_back(std::move(items_[e.index]));
  items_.swap(sorted);
  sorted_ = true;
}

int32_t SortedLabels::Count() const { return static_cast<int32_t>(items_.size()); }

const std::string& SortedLabels::At(int32_t row) const {
  Sort();
  return items_.at(static_cast<size_t>(row));
}

int32_t SortedLabels::RowOf(std::string_view label) const {
  Sort();
  auto it = std::lower_bound(items_.begin(), items_.end(), label,
                             [](const std::string& item, std::string_view l) { return Before(item, l); });
  // Labels that tie with it come together; one of them may be it exactly.
  for (; it != items_.end() && !Before(label, *it); ++it)
    if (*it == label) return static_cast<int32_t>(it - items_.begin());
  return -1;
}

std::vector<std::string> SortedLabels::Items() const {
  Sort();
  return items_;
}

void SortedLabels::Watch(std::unique_ptr<Watcher> watcher) const {
  Sort();
  watcher_ = std::move(watcher);
}

int32_t SortedLabels::InsertRow(std::string_view label) const {
  auto it = std::upper_bound(items_.begin(), items_.end(), label,
                             [](std::string_view l, const std::string& item) { return Before(l, item); });
  return static_cast<int32_t>(it - items_.begin());
}

void SortedLabels::Add(std::string label) {
  if (!sorted_) {
    items_.push_back(std::move(label));
    return;
  }
  const int32_t row = InsertRow(label);
  if (watcher_) watcher_->BeforeInsert(row);
  items_.insert(items_.begin() + row, std::move(label));
  if (watcher_) watcher_->AfterInsert();
}

void SortedLabels::Remove(std::string_view label) {
  int32_t row = -1;
  if (sorted_) {
    row = RowOf(label);
  } else {
    // Labels not yet in order go the way they came: a load that is undone
    // takes its lines back from the end.
    auto it = std::find(items_.rbegin(), items_.rend(), label);
    if (it != items_.rend()) row = static_cast<int32_t>(items_.rend() - it) - 1;
  }
  if (row < 0) return;
  if (watcher_) watcher_->BeforeRemove(row);
  items_.erase(items_.begin() + row);
  if (watcher_) watcher_->AfterRemove();
}

void SortedLabels::Rename(std::string_view from, std::string to) {
  if (!sorted_) {
    auto it = std::find(items_.begin(), items_.end(), from);
    if (it != items_.end()) *it = std::move(to);
    return;
  }
  const int32_t row = RowOf(from);
  if (row < 0) return;
  // Where the new label goes among the others: when that is the same row
  // (a change of letter case, or a label that stays between the same
  // neighbours), the row only changes its text.
  const bool afterPrevious = row == 0 || !Before(to, items_[static_cast<size_t>(row - 1)]);
  const bool beforeNext = row + 1 == Count() || Before(to, items_[static_cast<size_t>(row + 1)]);
  if (afterPrevious && beforeNext) {
    items_[static_cast<size_t>(row)] = std::move(to);
    if (watcher_) watcher_->Changed(row);
    return;
  }
  Remove(from);
  Add(std::move(to));
}

std::shared_ptr<SortedLabels> SortedLabels::Unwatched() const {
  auto copy = std::make_shared<SortedLabels>();
  copy->items_ = items_;
  // Filled next with many labels at once: they are sorted when first read.
  copy->sorted_ = false;
  return copy;
}

}  // namespace kelvrin
