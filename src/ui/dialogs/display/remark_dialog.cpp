/*
 * RemarkDialog keeps four rows, each with a column, a row and an operand. Fill copies each 1-based
 * item of the FunctionRemark into the boxes at index i. ReadBack reads the boxes back into the
 * remark. Preview draws each row's text at its position on the terminal display.
 */
#include "ui/dialogs/display/remark_dialog.h"

#include "instructions/display/function_remark.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"

namespace kelvrin {

RemarkDialog::RemarkDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(host, state,
                     DialogOptions{kRemark, Text::TypeRemark, true,
                                   false, false}) {
  for (int i = 0; i < 4; ++i) {
    // The limits are lambdas, so they read the terminal's current Columns and Rows each time they
    // are evaluated, not once at construction.
    txtCol[i].maximum = [](Context& ctx) { return static_cast<int>(ctx.terminal().Columns); };
    txtRow[i].maximum = [](Context& ctx) { return static_cast<int>(ctx.terminal().Rows); };
    item[i].txtLabel.maxTyped = 32;
  }
}

void RemarkDialog::LoadLists(Context& ctx) {
  const auto tables = TableNames(ctx);
  const auto regs = RegisterNames(ctx);
  for (auto& g : item) LoadOperandLists(tables, regs, g);
}

void RemarkDialog::Fill(Context& ctx, Instruction& fnc) {
  auto& remark = static_cast<FunctionRemark&>(fnc);
  for (int i = 0; i < 4; ++i) {
    // Items are numbered from 1, so box index i shows item i + 1.
    const auto m = remark.item(i + 1);
    txtCol[i].Show(ctx, m.Col);
    txtRow[i].Show(ctx, m.Row);
    FillOperand(ctx, item[i], m.Flag, m.Label, m.Table, m.Field, m.Register);
  }
}

void RemarkDialog::ReadBack(Context& ctx, Instruction& fnc) {
  auto& remark = static_cast<FunctionRemark&>(fnc);
  for (int i = 0; i < 4; ++i) {
    auto m = remark.item(i + 1);
    m.Col = txtCol[i].Read(ctx);
    m.Row = txtRow[i].Read(ctx);
    ReadOperand(ctx, item[i], m.Flag, m.Label, m.Table, m.Field, m.Register);
  }
}

void RemarkDialog::Preview(Context& ctx) {
  for (int i = 0; i < 4; ++i) {
    try {
      int16_t col = 0, row = 0;
      // A row whose column or row box holds no usable value is skipped, and the rows after it are
      // still drawn.
      if (!txtCol[i].Value(ctx, col) || !txtRow[i].Value(ctx, row)) continue;
      // The last argument is true only for index 0, whether or not that row was drawn.
      RPrint(ctx, ctx.terminal(), col, row, item[i].PreviewText(), i == 0);
    } catch (...) {
      // A row that cannot be drawn is skipped.
    }
  }
}

}  // namespace kelvrin
