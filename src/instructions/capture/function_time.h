#pragma once
#include "instructions/capture/clock_capture.h"

namespace kelvrin {

// Stores the time, "HH:MM:SS" in the simulator.
class FunctionTime : public ClockCapture {
 public:
  FunctionTime() : ClockCapture(kTime, '5') {}
};

}  // namespace kelvrin
