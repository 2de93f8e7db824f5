#include "ui/dialogs/display/menu_dialog.h"

#include "instructions/display/function_menu.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"

namespace kelvrin {

MenuDialog::MenuDialog(DialogHost& host, SharedState& state)
    : PropertyDialog(
          host, state,
          DialogOptions{kMenu, Text::TypeMenu, true, true, false}) {
  for (int i = 0; i < 4; ++i) {
    txtCol[i].maximum = [](Context& ctx) { return static_cast<int>(ctx.terminal().Columns); };
    txtRow[i].maximum = [](Context& ctx) { return static_cast<int>(ctx.terminal().Rows); };
    txtKey[i].maxTyped = 1;
    txtLabel[i].maxTyped = 32;
  }
}

bool MenuDialog::KeyMayLeave(int i) const {
  const std::string& key = txtKey[i].text;
  if (key.empty()) return true;
  const unsigned char c = static_cast<unsigned char>(key[0]);
  return c >= '!' && c <= 'z';
}

void MenuDialog::LoadLists(Context& ctx) {
  const auto labels = LineLabels(ctx);
  for (auto& combo : cmbJump) combo.Load(labels);
}

void MenuDialog::Fill(Context& ctx, Instruction& fnc) {
  auto& menu = static_cast<FunctionMenu&>(fnc);
  for (int i = 0; i < 4; ++i) {
    const auto c = menu.choice(i + 1);
    txtCol[i].Show(ctx, c.Col);
    txtRow[i].Show(ctx, c.Row);
    txtKey[i].text = c.KeyPressed;
    txtLabel[i].text = c.Label;
    cmbJump[i].text = c.JumpTo;
    chkKey[i].value = c.Key;
  }
  // Each key shows as the line holds it: a file's key was put in capitals
  // when the program was loaded, as the key box makes what is typed.
  Enable();
}

void MenuDialog::ReadBack(Context& ctx, Instruction& fnc) {
  auto& menu = static_cast<FunctionMenu&>(fnc);
  for (int i = 0; i < 4; ++i) {
    auto c = menu.choice(i + 1);
    c.Col = txtCol[i].Read(ctx);
    c.Row = txtRow[i].Read(ctx);
    c.Key = chkKey[i].value;
    c.KeyPressed = TrimBlanks(txtKey[i].text);
    c.Label = TrimBlanks(txtLabel[i].text);
    c.JumpTo = cmbJump[i].Read();
  }
}

void MenuDialog::Preview(Context& ctx) {
  try {
    RPrint(ctx, ctx.terminal(), 1, 1, "", true);
  } catch (...) {
  }
  for (int i = 0; i < 4; ++i) {
    if (!chkKey[i].value) continue;
    try {
      int16_t col = 0, row = 0;
      if (!txtCol[i].Value(ctx, col) || !txtRow[i].Value(ctx, row)) continue;
      RPrint(ctx, ctx.terminal(), col, row, txtKey[i].text + "-" + txtLabel[i].text, false);
    } catch (...) {
    }
  }
  // A fifth choice has no tab; when offered, the terminal and the run show
  // it as the line holds it, and so does the preview.
  const auto* menu = dynamic_cast<const FunctionMenu*>(FilledLine(ctx));
  if (!menu || !menu->Key5) return;
  try {
    RPrint(ctx, ctx.terminal(), menu->Col5, menu->Row5, menu->KeyPressed5 + "-" + menu->Label5, false);
  } catch (...) {
  }
}

void MenuDialog::Changed(Context& ctx) {
  // The key box's change rule: what the user puts there is in capitals.
  for (TextBox& key : txtKey) key.text = UpperAscii(key.text);
  Enable();
  PropertyDialog::Changed(ctx);
}

void MenuDialog::Enable() {
  for (int i = 0; i < 4; ++i) {
    const bool on = chkKey[i].value;
    txtCol[i].enabled = txtRow[i].enabled = txtKey[i].enabled = txtLabel[i].enabled = on;
    cmbJump[i].enabled = on;
  }
}

}  // namespace kelvrin
