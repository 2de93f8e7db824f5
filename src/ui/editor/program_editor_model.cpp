// A program window's terminal model: the user's choice of it, the question
// before a choice that cuts tables or registers, what the model does to the
// program's tables and registers, and the lines put as their dialogs show
// them under it (also where lines come in from a file or the clipboard).
#include <algorithm>
#include <string>

#include "model/texts.h"
#include "simulator/terminal_display.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/dialogs/line_repairs.h"
#include "ui/editor/editor_steps.h"
#include "ui/editor/program_editor.h"

namespace kelvrin {

using editor::Skip;

std::string ProgramEditor::ModelChoice() const {
  return model_ >= 0 && model_ < static_cast<int>(s_.models.size())
             ? s_.models[model_].Name
             : std::string();
}

bool ProgramEditor::SetModelChoice(const std::string& name) {
  for (size_t i = 0; i < s_.models.size(); ++i) {
    if (s_.models[i].Name == name) {
      Editing editing(*this);
      model_ = static_cast<int>(i);
      view_.ShowModel(model_);
      ApplyModel();
      return true;
    }
  }
  return false;
}

bool ProgramEditor::Agrees(const std::string& question) {
  return s_.ui.MessageBox(question, MsgIcon::Exclamation, MsgButtons::YesNo, "", MsgResult::No) ==
         MsgResult::Yes;
}

std::string ProgramEditor::ModelChoiceQuestion(const TerminalConfiguration& model) const {
  // What the model's choice cuts from the end of the program, as
  // ApplyModel cuts it.
  const auto& tables = program_.Tables;
  const size_t keptTables = static_cast<size_t>(std::max<int>(0, model.Tables));
  const size_t goneTables = tables.size() > keptTables ? tables.size() - keptTables : 0;
  size_t goneFields = 0;
  for (size_t i = keptTables; i < tables.size(); ++i) goneFields += tables[i].Fields.size();
  const size_t keptRegisters = static_cast<size_t>(std::max<int>(0, model.Registers));
  const size_t goneRegisters =
      program_.Registers.size() > keptRegisters ? program_.Registers.size() - keptRegisters : 0;
  if (goneTables == 0 && goneRegisters == 0) return {};
  std::string text = model.Name + LoadStringResource(Text::ModelChoiceRemoves);
  if (goneTables > 0) {
    text += "\r\n" + LoadStringResource(Text::ModelChoiceTables) + std::to_string(goneTables);
    text += "\r\n" + LoadStringResource(Text::ModelChoiceFields) + std::to_string(goneFields);
  }
  if (goneRegisters > 0)
    text += "\r\n" + LoadStringResource(Text::ModelChoiceRegisters) + std::to_string(goneRegisters);
  text += "\r\n\r\n" + LoadStringResource(Text::ModelChoiceAnyway);
  return text;
}

bool ProgramEditor::MayTakeModel(const TerminalConfiguration& model) {
  const std::string text = ModelChoiceQuestion(model);
  if (text.empty()) return true;
  // While the question is up the list shows the model the program has.
  view_.ShowModel(model_);
  // Enter keeps the present model and everything the program holds.
  return Agrees(text);
}

bool ProgramEditor::ModelChoiceAsks(int index) const {
  return index >= 0 && index < static_cast<int>(s_.models.size()) && model_ >= 0 && !Busy() &&
         !ModelChoiceQuestion(s_.models[index]).empty();
}

void ProgramEditor::ChooseModel(int index) {
  if (index < 0 || index >= static_cast<int>(s_.models.size())) return;
  // The user's choice that would cut tables or registers asks first; a No,
  // as a run or a transfer, leaves the list on the present model.
  if (model_ >= 0 && (Busy() || !MayTakeModel(s_.models[index]))) {
    view_.ShowModel(model_);
    return;
  }
  {
    Editing editing(*this);
    // What the user typed into the dialog goes into its line under the
    // model it was typed for.
    Commit();
    model_ = index;
    view_.ShowModel(model_);
    ApplyModel();
    // Keys the new model lacks are moved as its dialogs show them; the box
    // waits until the list's signal is over.
    PutLinesAsShown(1, program_.LineCount(), true);
  }
  // The display takes the new screen's size at once; then the current line
  // is drawn again for the new model (its preview and its dialog's limits),
  // what the user typed into the dialog committed first. The drawing may
  // ask about the model's keys: not inside the list's signal.
  Context ctx = Ctx();
  Skip([&] { FitDisplayToModel(ctx, terminal_); });
  view_.Post([this] { DrawForModel(); });
}

void ProgramEditor::DrawForModel() {
  if (Busy()) return;
  BaseFunction* line = LineAt(bookmark_);
  LineDialog* d = line ? s_.dialogs.For(*line) : nullptr;
  if (!d || DrawnLine() != line || !d->Shown()) return;
  Commit();
  Draw(bookmark_);
}

void ProgramEditor::ApplyModel() {
  // The model's rows, and the tables and registers cut or added below, are
  // what every line's size depends on besides the line.
  sizeDue_ = true;
  // The display text shown so far stays with the window.
  std::string shown = terminal_.DisplayText();
  terminal_ = s_.models[model_];
  if (!shown.empty()) {
    Context ctx = Ctx();
    RestoreDisplay(ctx, terminal_);
  }
  auto& tables = program_.Tables;
  if (!tables.empty()) {
    while (static_cast<int>(tables.size()) > terminal_.Tables) tables.pop_back();
  } else {
    Table t;
    t.Name = LoadStringResource(Text::Table) + "1";
    t.MaxRecords = 100;
    auto field = [](int text, uint8_t type, int16_t size, char align, char fill, char from,
                    char to) {
      Field f;
      f.Name = LoadStringResource(text);
      f.FieldType = type;
      f.Size = size;
      f.Alignment = static_cast<uint8_t>(align);
      f.Fill = static_cast<uint8_t>(fill);
      f.CharacterFrom = static_cast<uint8_t>(from);
      f.CharacterTo = static_cast<uint8_t>(to);
      return f;
    };
    t.Fields.push_back(field(Text::FirstTableFieldDate, 2, 8, '0', '0', '-', '9'));
    t.Fields.push_back(field(Text::FirstTableFieldTime, 1, 8, '0', '0', '0', ':'));
    t.Fields.push_back(
        field(Text::FirstTableFieldText, 0, terminal_.StringSize, '1', ' ', ' ', 'z'));
    t.Fields.push_back(
        field(Text::FirstTableFieldNumber, 0, terminal_.StringSize, '0', ' ', '0', '9'));
    tables.push_back(std::move(t));
  }
  auto& regs = program_.Registers;
  if (static_cast<int>(regs.size()) < terminal_.Registers) {
    while (static_cast<int>(regs.size()) < terminal_.Registers) {
      Register r;
      size_t i = regs.size() + 1;
      r.Name = i == 1 ? LoadStringResource(Text::StatusRegisterName)
                      : LoadStringResource(Text::Register) + std::to_string(i);
      regs.push_back(std::move(r));
    }
  } else {
    while (static_cast<int>(regs.size()) > terminal_.Registers) regs.pop_back();
  }
}

void ProgramEditor::PutLinesAsShown(int32_t first, int32_t last, bool post,
                                    const Program::LabelsTrimmed* ahead) {
  const LinesPutRight put = kelvrin::PutLinesAsShown(
      program_, first, last, ModelChoice(),
      [this](const BaseFunction& line) { return nextInstructionLabel(line); }, ahead);
  if (!put.Any()) return;
  program_.bModified = true;
  // Labels and jumps may have changed: the rows and their jump marks.
  view_.RowsChanged(std::max(first, 1), std::min(last, program_.LineCount()));
  UpdateMarks();
  const std::string text = LoadStringResource(Text::LinesPutAsShown);
  if (post)
    s_.ui.PostListBox(text, put.Listed(), MsgIcon::Exclamation);
  else
    s_.ui.ListBox(text, put.Listed(), MsgIcon::Exclamation);
}

}  // namespace kelvrin
