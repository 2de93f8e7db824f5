#include "model/context.h"
#include "model/program.h"
#include "simulator/input_box.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"

namespace kelvrin {

std::string DInput(RunContext& ctx, int16_t fType, int16_t Size, const std::string& label, bool Exception,
                   uint8_t ExceptionKey, bool& bEnd) {
  // Every request starts with a new box: empty text, bEnd false.
  InputBoxState box(fType, Size, label, Exception, ExceptionKey);
  box.Activate();
  if (ctx.sim) ctx.sim->RunInputBox(ctx, box);
  // Without a window nobody can answer; a box that went away without an
  // answer is taken as ended too, so that no step waits for ever.
  if (!box.Closed()) box.EndButton();
  if (box.bEnd()) {
    Program& p = ctx.program();
    ctx.run().step = p.LineCount() + 1;
  }
  bEnd = box.bEnd();
  return box.TakeText();
}

}  // namespace kelvrin
