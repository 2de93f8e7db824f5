#pragma once
// The control's clock in the application: the system's steady clock, with the
// window events running while the link waits for a terminal, as they run
// after each frame of a transfer: the windows paint (the progress and
// animation windows, their labels, the status bar) and answer the user. What
// would use the link in the middle of an exchange (Send, Initialise, and with
// them the port dialog) is refused while a transfer runs.
#include "link/link_clock.h"

namespace kelvrin::link {

class QtLinkClock : public SteadyLinkClock {
 public:
  std::string ReadUntil(SerialLine& line, int64_t deadline) override;
  void WaitUntil(int64_t deadline) override;

  // The longest the window events wait while the line is waited on; a reply
  // is taken the moment it arrives.
  static constexpr int kPaintSliceMs = 15;
};

}  // namespace kelvrin::link
