/*
 * Runs, prints, writes as commands and stores the remark instruction, whose four items each sit at
 * a column and a row. item() maps the numbers 1 to 4 onto the member groups, and every method
 * walks the items through it. ShowItems fetches each item's text, may rewrite it as a number, and
 * prints it through one ScreenWriter. OnCommand emits a locate, an optional load and a display for
 * each item, and the block-key table names the members for saving and loading.
 */
#include "instructions/display/function_remark.h"

#include <exception>

#include "instructions/block_keys.h"
#include "instructions/display/display_items.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"
#include "simulator/terminal_display.h"

namespace kelvrin {

namespace {
ItemSource Source(const FunctionRemark::Item& i) {
  return {i.Flag, i.Label, i.Table, i.Field, i.Register};
}

}  // namespace

namespace {
template <class Remark>
FunctionRemark::ItemOf<!std::is_const_v<Remark>> ItemOfRemark(Remark& r, int n) {
  switch (n) {
    case 1: return {r.Col1, r.Row1, r.Flag1, r.Label1, r.Table1, r.Field1, r.Register1};
    case 2: return {r.Col2, r.Row2, r.Flag2, r.Label2, r.Table2, r.Field2, r.Register2};
    case 3: return {r.Col3, r.Row3, r.Flag3, r.Label3, r.Table3, r.Field3, r.Register3};
    // Item 4 and any other n out of 1..3 land here.
    default: return {r.Col4, r.Row4, r.Flag4, r.Label4, r.Table4, r.Field4, r.Register4};
  }
}
}  // namespace

FunctionRemark::WritableItem FunctionRemark::item(int n) { return ItemOfRemark(*this, n); }
FunctionRemark::Item FunctionRemark::item(int n) const { return ItemOfRemark(*this, n); }

namespace {
// The four items on the screen. kEachShown: each item is on the screen
// before the next one is fetched (a table the run does not store is
// reported in a message box); otherwise the view hears of them at the end.
template <bool kEachShown>
void ShowItems(const FunctionRemark& r, RunContext& ctx, Program& p, TerminalConfiguration& term) {
  DecimalSeparatorOnce decimal(ctx.ui);
  ScreenWriter screen(ctx, term);
  // The buffer is cleared for each item, so a failed fetch leaves it empty rather than holding the
  // previous item's text.
  std::string fetched;  // one buffer for the four items
  for (int n = 1; n <= 4; ++n) {
    const FunctionRemark::Item i = r.item(n);
    // An item whose value cannot be fetched shows nothing.
    fetched.clear();
    // Points either at the buffer or straight at the constant in the remark, so a constant that is
    // not rewritten is never copied.
    const std::string* text = &fetched;
    // Constants (flag 0) and registers (flag 2) start as numeric. A table field (flag 1) starts as
    // not numeric and is decided after the fetch, and any other flag stays not numeric.
    bool numeric = i.Flag == 0 || i.Flag == 2;
    if (i.Flag == 0) {
      // A constant is shown as it stands unless it reads as a number.
      if (!MayRewriteNumber(i.Label)) {
        text = &i.Label;
        numeric = false;
      } else {
        fetched = i.Label;
      }
    } else {
      SkipOnFailure([&] {
        FetchItemTextInto(ctx, Source(i), true, decimal, fetched);
        // A field whose highest allowed character is at most '9' counts as numeric: CharacterTo
        // '9' gives true and 'Z' gives false. If the fetch or the lookup fails, numeric keeps
        // false.
        if (i.Flag == 1) numeric = p.TableAt(i.Table).FieldAt(i.Field).CharacterTo <= '9';
      });
    }
    if (numeric && MayRewriteNumber(fetched)) SkipOnFailure([&] { RewriteNumberInPlace(fetched, decimal()); });
    // An empty text is still printed while the screen has printed nothing; after that it is
    // skipped.
    if (text->empty() && screen.Printed()) continue;
    SkipOnFailure([&] { screen.Print(i.Col, i.Row, *text, false); });
    if (kEachShown) SkipOnFailure([&] { screen.Done(); });
  }
  // This runs in both modes, so with kEachShown the last item gets Done twice.
  SkipOnFailure([&] { screen.Done(); });
}
}  // namespace

void FunctionRemark::OnStep(RunContext& ctx) {
  StepStart(ctx);
  Program& p = ctx.program();
  TerminalConfiguration& term = ctx.terminal();
  // Any item read from a table chooses the per-item showing.
  if (Flag1 == 1 || Flag2 == 1 || Flag3 == 1 || Flag4 == 1)
    ShowItems<true>(*this, ctx, p, term);
  else
    ShowItems<false>(*this, ctx, p, term);
  ++ctx.run().step;
  StepEnd(ctx, p);
}

void FunctionRemark::OnPrint(Context& ctx, int16_t& nLine) const {
  for (int n = 1; n <= 4; ++n) {
    const Item i = item(n);
    PrintLine(ctx, nLine,
              std::string(10, ' ') + CaptionText(Text::RemarkTextTab) + std::to_string(n));
    PrintValueLine(ctx, nLine, 20, CaptionText(Text::Column) + ":", std::to_string(i.Col));
    PrintValueLine(ctx, nLine, 20, CaptionText(Text::Row) + ":", std::to_string(i.Row));
    PrintItemSource(ctx, nLine, Source(i));
  }
  PrintLine(ctx, nLine, "");
}

std::string FunctionRemark::OnCommand(Context& ctx, int16_t) const {
  const Program& p = ctx.program();
  std::string text;
  for (int n = 1; n <= 4; ++n) {
    const Item i = item(n);
    // The stored positions are 1-based and the command's are 0-based: column 1, row 2 becomes 0,
    // 1.
    MicroLocate(text, i.Col - 1, i.Row - 1);
    switch (i.Flag) {
      case 0:
        // A constant carries its text in the display command, so continue skips the generic
        // display below.
        MicroDisplay(text, '0', '0', i.Label);
        continue;
      case 1:
        p.TableAt(i.Table).FieldAt(i.Field);
        // The field number is sent 0-based: Field 3 goes out as 2.
        MicroLoad(text, '3', MicroOperand::TableField(p.TableAt(i.Table).Name, i.Field - 1));
        break;
      case 2:
        p.RegisterAt(i.Register);
        MicroLoad(text, '1', MicroOperand::Register(i.Register));
        break;
      default:
        // Only an edited file holds another flag: the loaded value is shown
        // without a load.
        break;
    }
    // Shows the value the load above brought in.
    MicroDisplay(text, '1', '0');
  }
  return text;
}

template <>
const BlockKeyTable<FunctionRemark>& BlockKeysOf<FunctionRemark>() {
  static const BlockKeyTable<FunctionRemark> keys({
      {"Col1", &FunctionRemark::Col1},
      {"Col2", &FunctionRemark::Col2},
      {"Col3", &FunctionRemark::Col3},
      {"Col4", &FunctionRemark::Col4},
      {"Row1", &FunctionRemark::Row1},
      {"Row2", &FunctionRemark::Row2},
      {"Row3", &FunctionRemark::Row3},
      {"Row4", &FunctionRemark::Row4},
      {"Flag1", &FunctionRemark::Flag1},
      {"Flag2", &FunctionRemark::Flag2},
      {"Flag3", &FunctionRemark::Flag3},
      {"Flag4", &FunctionRemark::Flag4},
      {"Label1", &FunctionRemark::Label1},
      {"Label2", &FunctionRemark::Label2},
      {"Label3", &FunctionRemark::Label3},
      {"Label4", &FunctionRemark::Label4},
      {"Table1", &FunctionRemark::Table1},
      {"Table2", &FunctionRemark::Table2},
      {"Table3", &FunctionRemark::Table3},
      {"Table4", &FunctionRemark::Table4},
      {"Field1", &FunctionRemark::Field1},
      {"Field2", &FunctionRemark::Field2},
      {"Field3", &FunctionRemark::Field3},
      {"Field4", &FunctionRemark::Field4},
      {"Register1", &FunctionRemark::Register1},
      {"Register2", &FunctionRemark::Register2},
      {"Register3", &FunctionRemark::Register3},
      {"Register4", &FunctionRemark::Register4}});
  return keys;
}

void FunctionRemark::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionRemark::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

}  // namespace kelvrin
