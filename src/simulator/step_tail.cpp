/*
 * Wraps each step's start and end in SkipOnFailure, so a failing statement there is dropped while
 * a StepFailure still reaches the run. The tail either loops on the modal step window until the
 * user picks a choice, or, in a running program, ends the run past the last line or marks the next
 * line in the grid.
 */
#include "simulator/step_tail.h"

#include "model/context.h"
#include "model/program.h"
#include "model/shared_state.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"

namespace kelvrin {

void StepStart(Context& ctx) {
  SkipOnFailure([&] { ctx.ui.StepEvents(); });
}

void StepEnd(RunContext& ctx) {
  SkipOnFailure([&] { StepTail(ctx); });
}

void StepEnd(RunContext& ctx, Program& program) {
  SkipOnFailure([&] { StepTail(ctx, program); });
}

void SetStatusRegister(Context& ctx, int code) {
  Program& program = ctx.program();
  if (!program.Registers.empty()) program.Registers.front().Value = Value(code);
}

void StepTail(RunContext& ctx) { StepTail(ctx, ctx.program()); }

void StepTail(RunContext& ctx, Program& p) {
  ProgramRun& run = ctx.run();
  if (ctx.state.bStepMode) {
    // The step window hands the choice back; the run loop then runs the next
    // line, so steps never nest.
    if (!ctx.sim) return;
    for (;;) {
      switch (ctx.sim->ShowStepWindow(ctx)) {
        case StepChoice::Watch:
          ShowWatch(ctx);
          continue;
        case StepChoice::Step:
          return;
        case StepChoice::Continue:
          ctx.state.bStepMode = false;
          return;
        case StepChoice::End:
          // One past the last line, the same position the run's own end check treats as finished.
          run.step = p.LineCount() + 1;
          ctx.window.EnabledProgram(true);
          run.Run = false;
          ctx.sim->UnloadStepWindow();
          return;
      }
    }
  }
  if (!run.Run) return;
  if (run.step > p.LineCount())
    run.OnEnd(ctx);
  else
    ctx.window.SetBookmark(run.step);
}

}  // namespace kelvrin
