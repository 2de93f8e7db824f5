#include "ui/settings/table_use.h"

#include "model/program.h"
#include "model/texts.h"

namespace kelvrin::settings {

bool TableUsedBy(Context& ctx, BaseFunction& line, int16_t n) {
  if (!line.Fnc) {
    ctx.ui.MessageBox(kCaseUnknownMessage, MsgIcon::None, MsgButtons::Ok);
    return false;
  }
  for (const TableReference& ref : line.Fnc->TableReferences())
    if (ref.Uses && *ref.Member == n) return true;
  return false;
}

TableUse TableInUse(Context& ctx, int16_t n) {
  TableUse use;
  Program& program = ctx.program();
  for (int32_t i = program.LineCount(); i >= 1; --i) {
    BaseFunction& line = program.Line(i);
    if (TableUsedBy(ctx, line, n)) {
      ++use.count;
      use.label = line.label();
      use.position = i;
    }
  }
  return use;
}

void RenumberTablesInFunction(Context& ctx, BaseFunction& line, int16_t n) {
  if (!line.Fnc) {
    ctx.ui.MessageBox(kCaseUnknownMessage, MsgIcon::None, MsgButtons::Ok);
    return;
  }
  for (const TableReference& ref : line.Fnc->TableReferences())
    if (*ref.Member > n) --*ref.Member;
}

void RenumberTables(Context& ctx, int16_t n) {
  Program& program = ctx.program();
  for (int32_t i = 1; i <= program.LineCount(); ++i) RenumberTablesInFunction(ctx, program.Line(i), n);
}

std::string TableInUseWarning(const std::string& tableName, int32_t count, bool field) {
  return LoadStringResource(405) + tableName + LoadStringResource(406) + std::to_string(count) +
         LoadStringResource(field ? 409 : 407) + "\r\n\r\n" + LoadStringResource(408) + tableName +
         LoadStringResource(410);
}

bool AskGoToUsingLine(Context& ctx, const std::string& tableName, const TableUse& use, bool field) {
  MsgResult answer = ctx.ui.MessageBox(TableInUseWarning(tableName, use.count, field),
                                       MsgIcon::Exclamation, MsgButtons::OkCancel,
                                       LoadStringResource(1));
  if (answer != MsgResult::Ok) return false;
  ctx.window.SetBookmark(use.position);
  return true;
}

}  // namespace kelvrin::settings
