#pragma once
#include "instructions/capture/clock_capture.h"

namespace kelvrin {

// Stores the date, "DD-MM-YY" in the simulator.
class FunctionDate : public ClockCapture {
 public:
  FunctionDate() : ClockCapture(kDate, '4') {}
};

}  // namespace kelvrin
