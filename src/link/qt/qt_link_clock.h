#pragma once
// The control's clock in the application: the system's steady clock, with the
// windows painting while the link waits for a terminal (the progress and
// animation windows, their labels, the status bar). Input waits until the
// exchange is over, so no command can start in the middle of one.
#include "link/link_clock.h"

namespace kelvrin::link {

class QtLinkClock : public SteadyLinkClock {
 public:
  std::string ReadUntil(SerialLine& line, int64_t deadline) override;
  void WaitUntil(int64_t deadline) override;

  // The longest the windows go unpainted while the line is waited on; a
  // reply is taken the moment it arrives.
  static constexpr int kPaintSliceMs = 15;
};

}  // namespace kelvrin::link
