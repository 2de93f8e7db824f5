/*
 * Edits a message line's three operands, each a constant, a table's field or a register, on three
 * operand groups that map to the line's items 1 to 3. Fill and ReadBack treat the instruction as a
 * FunctionMessage. The preview prints the three groups' current texts with MPrint on the terminal
 * display.
 */
#include "ui/dialogs/display/message_dialog.h"

#include "instructions/display/function_message.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"

namespace kelvrin {

MessageDialog::MessageDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(host, state,
                     DialogOptions{kMessage, Text::TypeMessage,
                                   true, false, false}) {
  // A constant operand takes at most 32 typed characters.
  for (auto& g : item) g.txtLabel.maxTyped = 32;
}

void MessageDialog::LoadLists(Context& ctx) {
  // The table and register names are fetched once and loaded into all three groups.
  const auto tables = TableNames(ctx);
  const auto regs = RegisterNames(ctx);
  for (auto& g : item) LoadOperandLists(tables, regs, g);
}

void MessageDialog::Fill(Context& ctx, Instruction& fnc) {
  auto& message = static_cast<FunctionMessage&>(fnc);
  for (int i = 0; i < 3; ++i) {
    const auto m = message.item(i + 1);
    FillOperand(ctx, item[i], m.Flag, m.Label, m.Table, m.Field, m.Register);
  }
}

void MessageDialog::ReadBack(Context& ctx, Instruction& fnc) {
  auto& message = static_cast<FunctionMessage&>(fnc);
  for (int i = 0; i < 3; ++i) {
    auto m = message.item(i + 1);
    ReadOperand(ctx, item[i], m.Flag, m.Label, m.Table, m.Field, m.Register);
  }
}

void MessageDialog::Preview(Context& ctx) {
  // Each group's preview follows its kind: the constant text, or the chosen field's or register's
  // name.
  MPrint(ctx, ctx.terminal(), item[0].PreviewText(), item[1].PreviewText(), item[2].PreviewText());
}

}  // namespace kelvrin
