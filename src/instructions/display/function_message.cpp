#include "instructions/display/function_message.h"

#include <exception>

#include "instructions/block_keys.h"
#include "instructions/display/display_items.h"
#include "model/context.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "simulator/step_tail.h"

namespace kelvrin {

namespace {
ItemSource Source(const FunctionMessage::Item& i) {
  return {i.Flag, i.Label, i.Table, i.Field, i.Register};
}

std::vector<BlockKey> Keys(FunctionMessage& m) {
  std::vector<BlockKey> keys;
  for (int n = 1; n <= 3; ++n) keys.push_back(Key(Numbered("Flag", n), &m.item(n).Flag));
  for (int n = 1; n <= 3; ++n) keys.push_back(Key(Numbered("Label", n), &m.item(n).Label));
  for (int n = 1; n <= 3; ++n) keys.push_back(Key(Numbered("Table", n), &m.item(n).Table));
  for (int n = 1; n <= 3; ++n) keys.push_back(Key(Numbered("Field", n), &m.item(n).Field));
  for (int n = 1; n <= 3; ++n) keys.push_back(Key(Numbered("Register", n), &m.item(n).Register));
  return keys;
}
}  // namespace

FunctionMessage::Item FunctionMessage::item(int n) {
  switch (n) {
    case 1: return {Flag1, Label1, Table1, Field1, Register1};
    case 2: return {Flag2, Label2, Table2, Field2, Register2};
    default: return {Flag3, Label3, Table3, Field3, Register3};
  }
}

void FunctionMessage::OnPrint(Context& ctx, int16_t& nLine) const {
  for (int n = 1; n <= 3; ++n) {
    PrintLine(ctx, nLine, std::string(10, ' ') + CaptionText(93) + std::to_string(n));
    PrintItemSource(ctx, nLine, Source(item(n)));
  }
  PrintLine(ctx, nLine, "");
}

std::string FunctionMessage::OnCommand(Context&, int16_t) const { return ""; }

void FunctionMessage::OnSave(SourceWriter& out) const {
  out.WriteSourceLine("   BEGIN Message");
  SaveBlockKeys(out, Keys(const_cast<FunctionMessage&>(*this)));
  out.WriteSourceLine("   END");
}

void FunctionMessage::OnLoad(SourceReader& in) { LoadBlockKeys(in, Keys(*this)); }

void FunctionMessage::OnStep(Context& ctx) {
  StepStart(ctx);
  TerminalConfiguration& term = ctx.terminal();
  Program& p = ctx.program();
  SkipOnFailure([&] { term.SaveDisplay(ctx); });
  // An item whose value cannot be fetched shows nothing.
  std::string texts[3];
  for (int n = 1; n <= 3; ++n)
    SkipOnFailure([&] { texts[n - 1] = FetchItemText(ctx, Source(item(n)), false); });
  SkipOnFailure([&] { term.MPrint(ctx, texts[0], texts[1], texts[2]); });
  bool bEnd = false;
  SkipOnFailure([&] { term.DInput(ctx, 0, 1, "", false, 0, bEnd); });
  // Ended from the box: the run ends, but the display still comes back and
  // the step finishes as usual.
  if (bEnd) SkipOnFailure([&] { p.OnEnd(ctx); });
  SkipOnFailure([&] { term.RestoreDisplay(ctx); });
  ++p.step;
  StepEnd(ctx);
}

}  // namespace kelvrin
