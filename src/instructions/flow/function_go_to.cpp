#include "instructions/flow/function_go_to.h"

#include "instructions/flow/operand.h"
#include "instructions/flow/source_block.h"
#include "model/context.h"
#include "model/listing.h"
#include "model/program.h"

namespace kelvrin {

void FunctionGoTo::OnSave(SourceWriter& out) const {
  const BlockKey keys[] = {{"JumpTo", const_cast<std::string*>(&JumpTo)}};
  SaveBlock(out, "   BEGIN GoTo", keys);
}

void FunctionGoTo::OnLoad(SourceReader& in) {
  const BlockKey keys[] = {{"JumpTo", &JumpTo}};
  LoadBlock(in, keys);
}

void FunctionGoTo::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintItem(ctx, nLine, 74, JumpTo);
  PrintLine(ctx, nLine, "");
}

std::string FunctionGoTo::OnCommand(Context& ctx, int16_t) const {
  return MicroJump(LineOffset(ctx.program(), JumpTo));
}

void FunctionGoTo::OnStep(Context& ctx) {
  StepStart(ctx);
  Program& program = ctx.program();
  program.step = program.IndexFromLabel(JumpTo);
  StepEnd(ctx);
}

std::vector<std::string> FunctionGoTo::JumpTargets() const {
  if (JumpTo.empty()) return {};
  return {JumpTo};
}

}  // namespace kelvrin
