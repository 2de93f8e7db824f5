#pragma once
// The register-name editor without its window. The rows are the only copy
// of the names until OK; the number box names the chosen row, and every
// change of the name box renames that row at once.
#include <string>
#include <vector>

#include "model/context.h"

namespace kelvrin::settings {

class RegisterEditor {
 public:
  explicit RegisterEditor(Context& ctx);

  // One row per register, in order; no register chosen.
  void Load();
  // A row clicked (1-based): the number first, then the name.
  void ChooseRow(int row);
  // The name box's text changed (typed, or set by the editor).
  void SetName(const std::string& text);
  // The name box takes the focus.
  void EnterName();
  // The small box beside the list takes the focus: ends a rename.
  void EnterNull();
  // OK: refused (Text::RegisterNamesRepeated, false) while two rows hold
  // equal names; else the names are stored, the program marked modified and
  // true returned. The caller unloads, then calls CommitCurrentLine. A
  // refusal chooses a row to correct (the chosen row when it is one of the
  // two, else the later one): its name box is where the user goes on.
  bool Ok();
  // After the window unloaded: the current line takes its dialog's values,
  // then its dialog is drawn again with the new register names.
  void CommitCurrentLine();

  Context& ctx;
  std::vector<std::string> rows;
  std::string txtNumber;
  std::string txtName;

 private:
  void SetNumber(const std::string& text);
};

}  // namespace kelvrin::settings
