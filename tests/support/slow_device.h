#pragma once
// A slow device (a network folder) for the core's tests: it gives and takes
// bytes a few at a time, and notes before each read and each write how many
// pauses the windows had been given so far.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/files/file_calls.h"
#include "support/fakes.h"

namespace kelvrin::testing {

class SlowDevice : public FileCalls {
 public:
  // At most `piece` bytes a call; the pauses are `ui`'s.
  SlowDevice(const FakeUi& ui, size_t piece) : ui_(ui), piece_(piece) {}
  long Read(int fd, void* buffer, size_t size, int64_t at) const override {
    pausesBeforeReads.push_back(ui_.sleeps);
    return FileCalls::Read(fd, buffer, std::min(size, piece_), at);
  }
  long Write(int fd, const void* bytes, size_t size, int64_t at) const override {
    pausesBeforeWrites.push_back(ui_.sleeps);
    return FileCalls::Write(fd, bytes, std::min(size, piece_), at);
  }
  mutable std::vector<int> pausesBeforeReads, pausesBeforeWrites;

 private:
  const FakeUi& ui_;
  size_t piece_;
};

// Whether the windows had a turn between any two of the calls noted.
inline bool ATurnBetweenEach(const std::vector<int>& pausesBefore) {
  for (size_t i = 1; i < pausesBefore.size(); ++i)
    if (pausesBefore[i] <= pausesBefore[i - 1]) return false;
  return true;
}

}  // namespace kelvrin::testing
