#include "instructions/display/function_remark.h"

#include <exception>

#include "instructions/block_keys.h"
#include "instructions/display/display_items.h"
#include "model/context.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "simulator/step_tail.h"

namespace kelvrin {

namespace {
ItemSource Source(const FunctionRemark::Item& i) {
  return {i.Flag, i.Label, i.Table, i.Field, i.Register};
}

std::vector<BlockKey> Keys(FunctionRemark& r) {
  std::vector<BlockKey> keys;
  for (int n = 1; n <= 4; ++n) keys.push_back(Key(Numbered("Col", n), &r.item(n).Col));
  for (int n = 1; n <= 4; ++n) keys.push_back(Key(Numbered("Row", n), &r.item(n).Row));
  for (int n = 1; n <= 4; ++n) keys.push_back(Key(Numbered("Flag", n), &r.item(n).Flag));
  for (int n = 1; n <= 4; ++n) keys.push_back(Key(Numbered("Label", n), &r.item(n).Label));
  for (int n = 1; n <= 4; ++n) keys.push_back(Key(Numbered("Table", n), &r.item(n).Table));
  for (int n = 1; n <= 4; ++n) keys.push_back(Key(Numbered("Field", n), &r.item(n).Field));
  for (int n = 1; n <= 4; ++n) keys.push_back(Key(Numbered("Register", n), &r.item(n).Register));
  return keys;
}
}  // namespace

FunctionRemark::Item FunctionRemark::item(int n) {
  switch (n) {
    case 1: return {Col1, Row1, Flag1, Label1, Table1, Field1, Register1};
    case 2: return {Col2, Row2, Flag2, Label2, Table2, Field2, Register2};
    case 3: return {Col3, Row3, Flag3, Label3, Table3, Field3, Register3};
    default: return {Col4, Row4, Flag4, Label4, Table4, Field4, Register4};
  }
}

void FunctionRemark::OnStep(Context& ctx) {
  StepStart(ctx);
  Program& p = ctx.program();
  for (int n = 1; n <= 4; ++n) {
    const Item i = item(n);
    // An item whose value cannot be fetched shows nothing.
    std::string text;
    bool numeric = i.Flag == 0 || i.Flag == 2;
    // An empty constant has nothing to fetch or rewrite.
    if (i.Flag != 0 || !i.Label.empty())
      SkipOnFailure([&] {
        text = FetchItemText(ctx, Source(i), true);
        if (i.Flag == 1) numeric = p.TableAt(i.Table).FieldAt(i.Field).CharacterTo <= '9';
      });
    if (numeric) SkipOnFailure([&] { RewriteNumberInPlace(text, ctx.ui.DecimalSeparator()); });
    SkipOnFailure([&] { ctx.terminal().RPrint(ctx, i.Col, i.Row, text, false); });
  }
  ++p.step;
  StepEnd(ctx);
}

void FunctionRemark::OnPrint(Context& ctx, int16_t& nLine) const {
  for (int n = 1; n <= 4; ++n) {
    const Item i = item(n);
    PrintLine(ctx, nLine, std::string(10, ' ') + CaptionText(64) + std::to_string(n));
    PrintValueLine(ctx, nLine, 20, CaptionText(71) + ":", std::to_string(i.Col));
    PrintValueLine(ctx, nLine, 20, CaptionText(72) + ":", std::to_string(i.Row));
    PrintItemSource(ctx, nLine, Source(i));
  }
  PrintLine(ctx, nLine, "");
}

std::string FunctionRemark::OnCommand(Context& ctx, int16_t) const {
  const Program& p = ctx.program();
  std::string text;
  for (int n = 1; n <= 4; ++n) {
    const Item i = item(n);
    text += MicroLocate(i.Col - 1, i.Row - 1);
    switch (i.Flag) {
      case 0:
        text += MicroDisplay('0', '0', i.Label);
        continue;
      case 1:
        p.TableAt(i.Table).FieldAt(i.Field);
        text += MicroLoad('3', MicroOperand::TableField(p.TableAt(i.Table).Name, i.Field - 1));
        break;
      case 2:
        p.RegisterAt(i.Register);
        text += MicroLoad('1', MicroOperand::Register(i.Register));
        break;
      default:
        // Only an edited file holds another flag: the loaded value is shown
        // without a load.
        break;
    }
    text += MicroDisplay('1', '0');
  }
  return text;
}

void FunctionRemark::OnSave(SourceWriter& out) const {
  out.WriteSourceLine("   BEGIN Remark");
  SaveBlockKeys(out, Keys(const_cast<FunctionRemark&>(*this)));
  out.WriteSourceLine("   END");
}

void FunctionRemark::OnLoad(SourceReader& in) { LoadBlockKeys(in, Keys(*this)); }

}  // namespace kelvrin
