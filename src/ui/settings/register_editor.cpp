/*
 * Holds an editable copy of the program's register names in rows, together with the current row
 * number and name texts. Load copies the names, ChooseRow sets both texts from a row, and SetName
 * writes the name into the row its number text selects. Ok refuses repeated names by selecting one
 * of the pair and reporting; otherwise it copies rows back into the program.
 */
#include "ui/settings/register_editor.h"

#include "model/program.h"
#include "model/texts.h"

namespace kelvrin::settings {

RegisterEditor::RegisterEditor(Context& c) : ctx(c) {}

void RegisterEditor::Load() {
  rows.clear();
  for (const Register& r : ctx.program().Registers) rows.push_back(r.Name);
  txtNumber.clear();
  txtName.clear();
}

void RegisterEditor::SetNumber(const std::string& text) {
  if (text == txtNumber) return;
  txtNumber = text;
  // Any change to the number text marks the program modified, even before Ok.
  ctx.program().bModified = true;
}

void RegisterEditor::ChooseRow(int row) {
  // Rows are numbered from 1; numbers out of range are ignored.
  if (row < 1 || row > static_cast<int>(rows.size())) return;
  SetNumber(std::to_string(row));
  SetName(rows[row - 1]);
}

void RegisterEditor::SetName(const std::string& text) {
  txtName = text;
  // Without a row number, the name is cleared and no row is written.
  if (txtNumber.empty()) {
    txtName.clear();
    return;
  }
  int row = std::stoi(txtNumber);
  if (row >= 1 && row <= static_cast<int>(rows.size())) rows[row - 1] = txtName;
}

void RegisterEditor::EnterName() { ctx.program().bModified = true; }

void RegisterEditor::EnterNull() {
  if (txtName.empty()) return;
  // The number is cleared first, so the following SetName("") takes the empty-number branch and
  // blanks no row.
  SetNumber("");
  SetName("");
}

bool RegisterEditor::Ok() {
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i] == rows[j]) {
        const int chosen = txtNumber.empty() ? 0 : std::stoi(txtNumber);
        // The reported row is the one already chosen if it belongs to the pair, otherwise the
        // later one. For equal rows 2 and 5 (i=1, j=4), row 2 stays chosen if it was current;
        // otherwise row 5 is chosen.
        ChooseRow(chosen == static_cast<int>(i) + 1 ? chosen : static_cast<int>(j) + 1);
        ctx.ui.MessageBox(LoadStringResource(Text::RegisterNamesRepeated), MsgIcon::Critical,
                          MsgButtons::Ok);
        return false;
      }
  Program& program = ctx.program();
  // Only as many names are copied as both the rows and the program's registers hold.
  for (size_t i = 0; i < rows.size() && i < program.Registers.size(); ++i)
    program.Registers[i].Name = rows[i];
  program.bModified = true;
  program.SectionsChanged();
  return true;
}

void RegisterEditor::CommitCurrentLine() {
  // The bookmarked function is refreshed only when the program has lines and a bookmark is set;
  // FormActivate runs either way.
  if (ctx.program().LineCount() > 0 && ctx.window.Bookmark() > 0)
    ctx.window.UpdateBookmarkedFunctionAndDisplayJump();
  ctx.window.FormActivate();
}

}  // namespace kelvrin::settings
