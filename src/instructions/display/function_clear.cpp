/*
 * Blanks the terminal display. The command text writes a row of blanks at column 0 of every row of
 * the model, and the simulator's step clears the screen through RPrint and moves on. The block it
 * saves and loads holds no keys.
 */
#include "instructions/display/function_clear.h"

#include "instructions/block_keys.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/terminal_configuration.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"
#include "simulator/terminal_display.h"

namespace kelvrin {

std::string BlankDisplayCommand(int16_t Rows, int16_t Columns) {
  std::string text;
  // A zero or negative Columns gives empty literals, and a zero or negative Rows gives an empty
  // text.
  const std::string blanks(Columns > 0 ? Columns : 0, ' ');
  // Room is reserved for each row's blanks plus 16 more bytes for that row's codes.
  if (Rows > 0) text.reserve(static_cast<size_t>(Rows) * (blanks.size() + 16));
  for (int r = 1; r <= Rows; ++r) {
    // Rows are counted from 1 here but sent from 0, so a model of 4 rows locates rows 0 to 3.
    MicroLocate(text, 0, r - 1);
    MicroDisplay(text, '0', '0', blanks);
  }
  return text;
}

void FunctionClear::OnPrint(Context& ctx, int16_t& nLine) const { PrintLine(ctx, nLine, ""); }

std::string FunctionClear::OnCommand(Context& ctx, int16_t) const {
  const TerminalConfiguration& t = ctx.terminal();
  return BlankDisplayCommand(t.Rows, t.Columns);
}

// The block has no keys: its lines up to "   END" are passed over.
template <>
const BlockKeyTable<FunctionClear>& BlockKeysOf<FunctionClear>() {
  static const BlockKeyTable<FunctionClear> keys(std::vector<BlockKey<FunctionClear>>{});
  return keys;
}

void FunctionClear::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionClear::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

void FunctionClear::OnStep(RunContext& ctx) {
  StepStart(ctx);
  // This is the same empty print at column 1, row 1 with true that the menu's step makes through
  // its ScreenWriter before drawing its choices.
  SkipOnFailure([&] { RPrint(ctx, ctx.terminal(), 1, 1, "", true); });
  ++ctx.run().step;
  StepEnd(ctx);
}

}  // namespace kelvrin
