#pragma once
// The time of the terminal-communication control. Every wait of the link runs
// on it: the wait for a reply, the quiet gap that ends one, the read delay,
// the time a late answer is still listened for, and the pauses before a
// resend and between the parts of an interpreter file. The application's
// clock is the system's, with the windows painting while it waits; tests run
// the link on a clock of their own, which moves only when the terminal they
// simulate has nothing left to do before the next moment, so that no outcome
// depends on how busy the machine is.
#include <cstdint>
#include <memory>
#include <string>

namespace kelvrin::link {

class SerialLine;

class LinkClock {
 public:
  virtual ~LinkClock() = default;
  // Milliseconds on the clock's own scale; only differences count.
  virtual int64_t NowMs() = 0;
  // What the line has received, waiting for the first byte until the clock
  // reads `deadline`; empty when nothing came by then.
  virtual std::string ReadUntil(SerialLine& line, int64_t deadline) = 0;
  // Lets the time pass until the clock reads `deadline`.
  virtual void WaitUntil(int64_t deadline) = 0;
};

// The system's steady clock; its waits block the thread. For programs
// without windows (benchmarks, tools); the application's clock is its kind.
class SteadyLinkClock : public LinkClock {
 public:
  int64_t NowMs() override;
  std::string ReadUntil(SerialLine& line, int64_t deadline) override;
  void WaitUntil(int64_t deadline) override;
};

}  // namespace kelvrin::link
