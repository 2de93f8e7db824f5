#pragma once
// The context of a running program: the window's context, plus the run the
// steps move on and the simulator's modal windows they wait in. The run
// loop and the instructions' steps receive it; everything else in the core
// only ever needs the plain Context.
#include "model/context.h"

namespace kelvrin {

class ProgramRun;
class SimulatorWindows;

struct RunContext : Context {
  RunContext(const Context& context, ProgramRun& run, SimulatorWindows* windows = nullptr)
      : Context(context), sim(windows), run_(&run) {}

  // The simulator's modal windows (input box, step, watch); null where
  // nothing can be shown, and a request for input then ends the run.
  SimulatorWindows* sim = nullptr;

  ProgramRun& run() const { return *run_; }

 private:
  ProgramRun* run_;
};

}  // namespace kelvrin
