/*
 * Finds which program lines refer to a table by its position, and fixes those positions after a
 * removal, always through each line's instruction and its TableReferences. TableInUse decides
 * whether a table may be removed, RenumberTables runs after the removal, and AskGoToUsingLine
 * turns a refusal into a jump to the first using line.
 */
#include "ui/settings/table_use.h"

#include "model/program.h"
#include "model/texts.h"

namespace kelvrin::settings {

bool TableUsedBy(Context& ctx, BaseFunction& line, int16_t n) {
  if (!line.Fnc) {
    ctx.ui.MessageBox(kCaseUnknownMessage, MsgIcon::None, MsgButtons::Ok);
    return false;
  }
  // Only references marked Uses count, and the first match ends the scan, so a line counts once
  // however many references it holds.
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
  bool lowered = false;
  for (const TableReference& ref : line.Fnc->TableReferences()) {
    // Uses is not looked at here; after removing table 2, a reference to 3 becomes 2 and a
    // reference to 1 stays.
    if (*ref.Member > n) {
      --*ref.Member;
      lowered = true;
    }
  }
  // Only a line whose positions moved is reported as changed.
  if (lowered) ctx.program().LineChanged(line);
}

void RenumberTables(Context& ctx, int16_t n) {
  Program& program = ctx.program();
  for (int32_t i = 1; i <= program.LineCount(); ++i) RenumberTablesInFunction(ctx, program.Line(i), n);
}

std::string TableInUseWarning(const std::string& tableName, int32_t count, bool field) {
  return LoadStringResource(Text::TableInUseStart) + tableName +
         LoadStringResource(Text::TableInUseBy) + std::to_string(count) +
         LoadStringResource(field ? Text::TableInUseFieldsCannotRemove
                                  : Text::TableInUseCannotRemove) +
         "\r\n\r\n" + LoadStringResource(Text::TableInUseGoToFirst) + tableName +
         LoadStringResource(Text::TableInUseOrCancel);
}

bool AskGoToUsingLine(Context& ctx, const std::string& tableName, const TableUse& use, bool field) {
  MsgResult answer =
      ctx.ui.MessageBox(TableInUseWarning(tableName, use.count, field), MsgIcon::Exclamation,
                        MsgButtons::OkCancel, LoadStringResource(Text::AppTitle));
  if (answer != MsgResult::Ok) return false;
  // The editor put the current line's dialog away when it opened. Another
  // line's row change draws that line's dialog; the line that is current
  // already gets no row change, so its dialog is drawn here.
  if (ctx.window.Bookmark() == use.position)
    ctx.window.FormActivate();
  else
    ctx.window.SetBookmark(use.position);
  return true;
}

}  // namespace kelvrin::settings
