#include "link/link_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "link/serial_line.h"

namespace kelvrin::link {

int64_t SteadyLinkClock::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string SteadyLinkClock::ReadUntil(SerialLine& line, int64_t deadline) {
  // The line's own wait ends at the first byte; a wait cut short without one
  // (a signal) is taken up again until the deadline.
  for (;;) {
    const int64_t left = std::max<int64_t>(0, deadline - NowMs());
    std::string got = line.Read(static_cast<int>(std::min<int64_t>(left, 60000)));
    if (!got.empty() || deadline - NowMs() <= 0) return got;
  }
}

void SteadyLinkClock::WaitUntil(int64_t deadline) {
  const int64_t left = deadline - NowMs();
  if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

}  // namespace kelvrin::link
