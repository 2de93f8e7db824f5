#include "instructions/display/function_clear.h"

#include "model/context.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "simulator/step_tail.h"

namespace kelvrin {

std::string BlankDisplayCommand(int16_t Rows, int16_t Columns) {
  std::string text;
  const std::string blanks(Columns > 0 ? Columns : 0, ' ');
  for (int r = 1; r <= Rows; ++r) text += MicroLocate(0, r - 1) + MicroDisplay('0', '0', blanks);
  return text;
}

void FunctionClear::OnPrint(Context& ctx, int16_t& nLine) const { PrintLine(ctx, nLine, ""); }

std::string FunctionClear::OnCommand(Context& ctx, int16_t) const {
  const TerminalConfiguration& t = ctx.terminal();
  return BlankDisplayCommand(t.Rows, t.Columns);
}

void FunctionClear::OnSave(SourceWriter& out) const {
  out.WriteSourceLine("   BEGIN Clear");
  out.WriteSourceLine("   END");
}

void FunctionClear::OnLoad(SourceReader& in) {
  ReadBlock(in, [](const std::string&) {});
}

void FunctionClear::OnStep(Context& ctx) {
  StepStart(ctx);
  SkipOnFailure([&] { ctx.terminal().RPrint(ctx, 1, 1, "", true); });
  ++ctx.program().step;
  StepEnd(ctx);
}

}  // namespace kelvrin
