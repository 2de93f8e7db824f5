/*
 * Implements the unconditional jump instruction. It saves and loads its single JumpTo key through
 * the block-key table and lists it as one item. It encodes one jump micro-instruction to the
 * labelled line's offset. During a run it sets the step to that line's index.
 */
#include "instructions/flow/function_go_to.h"

#include "instructions/block_keys.h"
#include "instructions/flow/operand.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"

namespace kelvrin {

template <>
const BlockKeyTable<FunctionGoTo>& BlockKeysOf<FunctionGoTo>() {
  static const BlockKeyTable<FunctionGoTo> keys{{"JumpTo", &FunctionGoTo::JumpTo}};
  return keys;
}

void FunctionGoTo::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionGoTo::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

void FunctionGoTo::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintItem(ctx, nLine, Text::GoTo, JumpTo);
  PrintLine(ctx, nLine, "");
}

std::string FunctionGoTo::OnCommand(Context& ctx, int16_t) const {
  // LineOffset throws FlowError for a label no line bears, except while sizes are being counted,
  // when the jump gets offset 0.
  return MicroJump(LineOffset(ctx, JumpTo));
}

void FunctionGoTo::AppendCommand(Context& ctx, int16_t, std::string& out) const {
  MicroJump(out, LineOffset(ctx, JumpTo));
}

void FunctionGoTo::OnStep(RunContext& ctx) {
  StepStart(ctx);
  Program& program = ctx.program();
  // The step is overwritten rather than incremented, so the next line to run is the labelled one.
  ctx.run().step = program.IndexFromLabel(JumpTo);
  StepEnd(ctx, program);
}

}  // namespace kelvrin
