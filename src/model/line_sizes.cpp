/*
 * Keeps each line's frame count in its Slot along with a running total. Added and Changed queue
 * the line in pending_; Removed and Changed first take its old count off the total. Total counts
 * only the queued lines, or every line when all_ is set or the setting changed. While all_ is set
 * the per-line calls do nothing, since the next total recounts everything anyway.
 */
#include "model/line_sizes.h"

#include "model/program.h"

namespace kelvrin {

void LineSizes::Take(const BaseFunction& line) {
  Slot& slot = line.size_;
  // Only a counted value (not -1) was ever added to the total; setting -1 afterwards keeps a
  // second Take from subtracting it again.
  if (slot.frames >= 0) total_ -= slot.frames;
  slot.frames = -1;
}

void LineSizes::Added(const BaseFunction& line) {
  line.size_.frames = -1;
  if (!all_) pending_.insert(&line);
}

void LineSizes::Removed(const BaseFunction& line) {
  if (all_) return;
  pending_.erase(&line);
  Take(line);
}

void LineSizes::Changed(const BaseFunction& line) {
  if (all_) return;
  Take(line);
  pending_.insert(&line);
}

void LineSizes::Counted(uint64_t setting, const std::vector<std::unique_ptr<BaseFunction>>& lines,
                        const std::vector<int32_t>& frames) {
  if (frames.size() != lines.size()) return;
  pending_.clear();
  total_ = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i]->size_.frames = frames[i];
    total_ += frames[i];
  }
  all_ = false;
  setting_ = setting;
}

int64_t LineSizes::Total(uint64_t setting, const std::vector<std::unique_ptr<BaseFunction>>& lines,
                         const std::function<int32_t(const BaseFunction&, int32_t)>& count,
                         const std::function<int32_t(const BaseFunction&)>& position) {
  if (all_ || setting != setting_) {
    pending_.clear();
    total_ = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const BaseFunction& line = *lines[i];
      line.size_.frames = count(line, static_cast<int32_t>(i + 1));
      total_ += line.size_.frames;
    }
    all_ = false;
    setting_ = setting;
    return total_;
  }
  for (const BaseFunction* pending : pending_) {
    const BaseFunction& line = *pending;
    line.size_.frames = count(line, position(line));
    total_ += line.size_.frames;
  }
  pending_.clear();
  return total_;
}

}  // namespace kelvrin
