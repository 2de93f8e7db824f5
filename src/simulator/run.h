#pragma once
// One run of a program: the line it is at, whether it goes on, and the
// simulated table contents. Owned by the window that starts runs, beside its
// program; the instructions reach it through the run's context
// (RunContext::run, simulator/run_context.h).
#include <cstdint>
#include <functional>

#include "simulator/table_store.h"

namespace kelvrin {

struct Context;
struct RunContext;
class Program;

class ProgramRun {
 public:
  // The check a run starts with (the compiler's run check, which reports
  // what it refuses): false, and the run does not start.
  using Check = std::function<bool(Context&, Program&)>;

  bool Run = false;
  // The 1-based line that runs next.
  int32_t step = 0;
  // The simulated table contents.
  TableStore Store;
  // Set by the prompted-input steps while the program has an EAN 128 table;
  // lets "|" pass the field check. A run's start leaves it as the last run
  // left it.
  bool bEan128Table = false;

  // Checks the program, fills the table store from the table data files and
  // runs the lines until the run ends. False when it could not start.
  bool OnRun(RunContext& ctx, const Check& check);
  // Runs the line `step` names, ending the run past the last.
  void OnStep(RunContext& ctx);
  void OnEnd(RunContext& ctx);
};

}  // namespace kelvrin
