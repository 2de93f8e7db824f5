/*
 * Runs, prints and stores the message instruction, which has three items. item() hands out
 * references to one item's members, so the print and step loops can walk the items by number, and
 * Source turns an item into the ItemSource that the shared display helpers read. During a run,
 * OnStep saves the display, fetches the three texts, shows them with MPrint, waits in an input box
 * and restores the display. Each of those stages runs inside SkipOnFailure, so a failing stage
 * does not stop the ones after it.
 */
#include "instructions/display/function_message.h"

#include <exception>

#include "instructions/block_keys.h"
#include "instructions/display/display_items.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/input_box.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"
#include "simulator/terminal_display.h"

namespace kelvrin {

namespace {
ItemSource Source(const FunctionMessage::Item& i) {
  return {i.Flag, i.Label, i.Table, i.Field, i.Register};
}

}  // namespace

namespace {
// One template serves both item() overloads. A const message deduces Message as const and yields
// ItemOf<false>, which holds const references. Any n other than 1 or 2, including 0 or 4, gives
// the third item.
template <class Message>
FunctionMessage::ItemOf<!std::is_const_v<Message>> ItemOfMessage(Message& m, int n) {
  switch (n) {
    case 1: return {m.Flag1, m.Label1, m.Table1, m.Field1, m.Register1};
    case 2: return {m.Flag2, m.Label2, m.Table2, m.Field2, m.Register2};
    default: return {m.Flag3, m.Label3, m.Table3, m.Field3, m.Register3};
  }
}
}  // namespace

FunctionMessage::WritableItem FunctionMessage::item(int n) { return ItemOfMessage(*this, n); }
FunctionMessage::Item FunctionMessage::item(int n) const { return ItemOfMessage(*this, n); }

void FunctionMessage::OnPrint(Context& ctx, int16_t& nLine) const {
  for (int n = 1; n <= 3; ++n) {
    PrintLine(ctx, nLine,
              std::string(10, ' ') + CaptionText(Text::MessageLineTab) + std::to_string(n));
    PrintItemSource(ctx, nLine, Source(item(n)));
  }
  PrintLine(ctx, nLine, "");
}

// Both arguments are unused: the empty text is the message's whole command.
std::string FunctionMessage::OnCommand(Context&, int16_t) const { return ""; }

template <>
const BlockKeyTable<FunctionMessage>& BlockKeysOf<FunctionMessage>() {
  // The table is built once, on the first call, and shared by every message. Its key strings are
  // the names SaveBlockKeys and LoadBlockKeys use for this type, so renaming one changes the
  // stored source.
  static const BlockKeyTable<FunctionMessage> keys({
      {"Flag1", &FunctionMessage::Flag1},
      {"Flag2", &FunctionMessage::Flag2},
      {"Flag3", &FunctionMessage::Flag3},
      {"Label1", &FunctionMessage::Label1},
      {"Label2", &FunctionMessage::Label2},
      {"Label3", &FunctionMessage::Label3},
      {"Table1", &FunctionMessage::Table1},
      {"Table2", &FunctionMessage::Table2},
      {"Table3", &FunctionMessage::Table3},
      {"Field1", &FunctionMessage::Field1},
      {"Field2", &FunctionMessage::Field2},
      {"Field3", &FunctionMessage::Field3},
      {"Register1", &FunctionMessage::Register1},
      {"Register2", &FunctionMessage::Register2},
      {"Register3", &FunctionMessage::Register3}});
  return keys;
}

void FunctionMessage::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionMessage::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

void FunctionMessage::OnStep(RunContext& ctx) {
  StepStart(ctx);
  TerminalConfiguration& term = ctx.terminal();
  // The display is saved before anything is drawn, so the RestoreDisplay at the end can give back
  // what the message covered.
  SkipOnFailure([&] { SaveDisplay(ctx, term); });
  // An item whose value cannot be fetched shows nothing.
  std::string texts[3];
  for (int n = 1; n <= 3; ++n)
    SkipOnFailure([&] { texts[n - 1] = FetchItemText(ctx, Source(item(n)), false); });
  SkipOnFailure([&] { MPrint(ctx, term, texts[0], texts[1], texts[2]); });
  bool bEnd = false;
  SkipOnFailure([&] { DInput(ctx, 0, 1, "", false, 0, bEnd); });
  // Ended from the box: the run ends, but the display still comes back and
  // the step finishes as usual.
  if (bEnd) SkipOnFailure([&] { ctx.run().OnEnd(ctx); });
  SkipOnFailure([&] { RestoreDisplay(ctx, term); });
  // The message names no jump, so the run goes on at the next line.
  ++ctx.run().step;
  StepEnd(ctx);
}

}  // namespace kelvrin
