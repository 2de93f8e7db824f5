/*
 * Drives the table editor's two tabs from plain fields. OnTableEnabled and OnTableDisplay fill the
 * table tab from a program table, OnFieldEnabled and OnFieldDisplay then fill the field tab, and
 * shownTable and shownField record which entries those boxes belong to. Moving to another table or
 * field, adding, removing and OK each run WriteBackShown first. It checks the shown field's and
 * table's names and only then stores the boxes into the program. Each store calls Modified, and
 * removing a table lowers the table positions held by the program's lines through RenumberTables.
 */
#include "ui/settings/table_editor.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "instructions/capture/capture_common.h"
#include "model/program.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "ui/settings/settings_values.h"
#include "ui/settings/table_use.h"

namespace kelvrin::settings {

// Each list entry's index picks the same index in its code array; alignment and fill codes are
// characters, while the type codes are small numbers.
const int TableEditor::kTypeTexts[3] = {Text::FieldTypeNormal, Text::FieldTypeTime,
                                        Text::FieldTypeDate};
const uint8_t TableEditor::kTypeCodes[3] = {0, 1, 2};
const int TableEditor::kAlignTexts[2] = {Text::AlignRight, Text::AlignLeft};
const uint8_t TableEditor::kAlignCodes[2] = {'0', '1'};
const int TableEditor::kFillTexts[2] = {Text::FillBlanks, Text::FillZeros};
const uint8_t TableEditor::kFillCodes[2] = {' ', '0'};

namespace {

template <size_t N>
int IndexOf(const uint8_t (&codes)[N], uint8_t code) {
  for (size_t i = 0; i < N; ++i)
    if (codes[i] == code) return static_cast<int>(i);
  return -1;
}

}  // namespace

TableEditor::TableEditor(Context& c) : ctx(c) {
  // The freshly filled lists select the normal type, right alignment and
  // blank fill.
  SelectFieldType(0);
  cmbFieldAlign = 0;
  cmbFieldFill = 0;
}

int TableEditor::TableCount() const { return static_cast<int>(ctx.program().Tables.size()); }

Table* TableEditor::ShownTableObject() {
  if (shownTable < 1 || shownTable > TableCount()) return nullptr;
  return &ctx.program().Tables[shownTable - 1];
}

std::string TableEditor::Format(int32_t value) const {
  std::string text = std::to_string(value);
  return FormatValue(text, 3, "", ctx.ui.ThousandsSeparator(), ctx.ui.DecimalSeparator());
}

void TableEditor::Modified() {
  ctx.program().bModified = true;
  // What an input line compiles to depends on the tables.
  ctx.program().SectionsChanged();
}

// n = 0 lets OnTableDisplay pick the first table; the current line's dialog is put away only when
// the program has lines.
void TableEditor::Load() {
  OnTableEnabled();
  int n = 0;
  OnTableDisplay(n);
  cmdAddTableEnabled = TableCount() < kMaxTables;
  UpdateAddField();
  if (ctx.program().LineCount() > 0) ctx.window.PutCurrentLineAway();
  bBookChange = false;
}

// ------------------------------------------------------------------ showing

int TableEditor::OnTableEnabled() {
  const int count = TableCount();
  const bool any = count >= 1;
  txtTableNumberEnabled = HScrollTableEnabled = txtTableNameEnabled = txtTableMaxEnabled = any;
  cmdRemoveTableEnabled = count > 1;
  return count;
}

void TableEditor::SetTableNumberText(const std::string& text) {
  txtTableNumber = text;
  UpdateAddField();
}

// Follows the number box, not shownTable: with "2" typed and table 2 holding 30 fields, adding is
// off, as it is for an unreadable or out-of-range number.
void TableEditor::UpdateAddField() {
  auto n = ReadWholeNumber(txtTableNumber, ctx.ui.ThousandsSeparator());
  if (!n || *n < 1 || *n > TableCount()) {
    cmdAddFieldEnabled = false;
    return;
  }
  cmdAddFieldEnabled = ctx.program().Tables[*n - 1].Fields.size() < static_cast<size_t>(kMaxFields);
}

void TableEditor::OnTableDisplay(int& n) {
  // A 0 becomes 1 in the caller's variable; an out-of-range n changes nothing.
  if (n == 0) {
    if (TableCount() == 0) return;
    n = 1;
  }
  if (n < 1 || n > TableCount()) return;
  shownTable = n;
  const Table& table = ctx.program().Tables[n - 1];
  Caption = table.Name;
  SetTableNumberText(Format(n));
  txtTableMax = Format(table.MaxRecords);
  txtTableName = table.Name;
  // The check box is set to match the name and CheckEAN128_Click applies its rule; outside the
  // EAN128 table the box can be ticked only while Ean128TablePosition reports 0.
  if (txtTableName != kEan128TableName) {
    if (CheckEAN128) {
      CheckEAN128 = false;
      CheckEAN128_Click();
    }
    txtTableNameEnabled = txtTableMaxEnabled = cmbFieldTypeEnabled = true;
    CheckEAN128Enabled = Ean128TablePosition(ctx.program()) == 0;
  } else {
    if (!CheckEAN128) {
      CheckEAN128 = true;
      CheckEAN128_Click();
    }
    CheckEAN128Enabled = true;
    txtTableMax = '1';
    txtTableNameEnabled = txtTableMaxEnabled = cmbFieldTypeEnabled = false;
  }
  OnFieldEnabled(n);
  OnFieldDisplay(n, 1);
}

int TableEditor::OnFieldEnabled(int n) {
  int count = 0;
  if (n >= 1 && n <= TableCount()) count = static_cast<int>(ctx.program().Tables[n - 1].Fields.size());
  const bool any = count >= 1;
  txtFieldNumberEnabled = HScrollFieldEnabled = txtFieldNameEnabled = cmbFieldTypeEnabled =
      txtFieldLenEnabled = grpFieldEnabled = any;
  cmdRemoveFieldEnabled = count > 1;
  return count;
}

void TableEditor::OnFieldDisplay(int n, int m) {
  if (n < 1 || n > TableCount()) return;
  const Table& table = ctx.program().Tables[n - 1];
  if (table.Fields.empty()) {
    shownField = 0;
    return;
  }
  m = std::clamp(m, 1, static_cast<int>(table.Fields.size()));
  shownField = m;
  const Field& field = table.Fields[m - 1];
  txtFieldNumber = Format(m);
  txtFieldName = field.Name;
  // The type is chosen before the other boxes are filled, so the length, alignment, fill and range
  // it sets for time or date give way to the stored ones.
  SelectFieldType(IndexOf(kTypeCodes, field.FieldType));
  txtFieldLen = Format(field.Size);
  cmbFieldAlign = IndexOf(kAlignCodes, field.Alignment);
  cmbFieldFill = IndexOf(kFillCodes, field.Fill);
  txtFieldFrom = std::string(1, static_cast<char>(field.CharacterFrom));
  txtFieldTo = std::string(1, static_cast<char>(field.CharacterTo));
  // A type no entry carries counts as normal for enabling.
  grpFieldEnabled = field.FieldType == 0 || cmbFieldType < 0;
  // The EAN128 table forces normal type; the range boxes fall back to ' '..'z' only if the stored
  // type had turned the normal group off.
  if (txtTableName == kEan128TableName) {
    SelectFieldType(0);
    cmbFieldTypeEnabled = false;
  } else {
    cmbFieldTypeEnabled = true;
  }
}

void TableEditor::SelectFieldType(int index) {
  cmbFieldType = index;
  const int code = index >= 0 && index < 3 ? kTypeCodes[index] : -1;
  // Time and date fix right alignment, zero fill and length 8, with the range '0'..':' for time
  // and '-'..'9' for date.
  if (code == 1 || code == 2) {
    bNormalFieldGroup = false;
    cmbFieldAlign = IndexOf(kAlignCodes, '0');
    cmbFieldFill = IndexOf(kFillCodes, '0');
    txtFieldLen = '8';
    txtFieldFrom = code == 1 ? '0' : '-';
    txtFieldTo = code == 1 ? ':' : '9';
  } else if (code == 0) {
    if (!bNormalFieldGroup) {
      txtFieldFrom = ' ';
      txtFieldTo = 'z';
      bNormalFieldGroup = true;
    }
  } else {
    bNormalFieldGroup = true;
  }
  grpFieldEnabled = bNormalFieldGroup;
}

// ------------------------------------------------------------------ write-backs

void TableEditor::StoreTable() {
  Table* table = ShownTableObject();
  if (!table) return;
  table->Name = txtTableName;
  if (auto max = ReadWholeNumber(txtTableMax, ctx.ui.ThousandsSeparator())) table->MaxRecords = *max;
  Modified();
}

void TableEditor::StoreField(int n) {
  // Writes to shownField, whatever the field number box holds; with no field shown or n out of
  // range nothing is stored, but the add button is still updated.
  if (shownField >= 1 && n >= 1 && n <= TableCount()) {
    Table& table = ctx.program().Tables[n - 1];
    if (shownField <= static_cast<int>(table.Fields.size())) {
      Field& field = table.Fields[shownField - 1];
      field.Name = txtFieldName;
      if (cmbFieldType >= 0) field.FieldType = kTypeCodes[cmbFieldType];
      // A length that is unreadable or above 32767, the int16_t maximum, leaves Size as it was; 0
      // is stored here and is only replaced when the length box is left.
      if (auto size = ReadWholeNumber(txtFieldLen, ctx.ui.ThousandsSeparator());
          size && *size <= std::numeric_limits<int16_t>::max())
        field.Size = static_cast<int16_t>(*size);
      if (cmbFieldAlign >= 0) field.Alignment = kAlignCodes[cmbFieldAlign];
      if (cmbFieldFill >= 0) field.Fill = kFillCodes[cmbFieldFill];
      if (!txtFieldFrom.empty()) field.CharacterFrom = static_cast<uint8_t>(txtFieldFrom[0]);
      if (!txtFieldTo.empty()) field.CharacterTo = static_cast<uint8_t>(txtFieldTo[0]);
      Modified();
    }
  }
  UpdateAddField();
}

void TableEditor::Refuse(int text, Box box, int onTab) {
  ctx.ui.MessageBox(LoadStringResource(text), MsgIcon::Critical, MsgButtons::Ok);
  tab = onTab;
  focusRequest = box;
}

bool TableEditor::CheckTableName(bool leaving) {
  const Table* shown = ShownTableObject();
  if (!shown) return true;
  const bool changed = txtTableName != shown->Name;
  // Before a write-back an unchanged name passes; on leaving the box it must still be unique,
  // while the file-name rule applies only to a changed name.
  if (!changed && !leaving) return true;
  if (changed && !IsUsableTableName(txtTableName)) {
    Refuse(Text::TableNameInvalid, Box::TableName, 0);
    return false;
  }
  const auto& tables = ctx.program().Tables;
  // Showing table 1 with table 3's name typed is refused, and the focus goes back to the name on
  // tab 0.
  for (int i = 1; i <= static_cast<int>(tables.size()); ++i) {
    if (i != shownTable && tables[i - 1].Name == txtTableName) {
      Refuse(Text::TableNameUsed, Box::TableName, 0);
      return false;
    }
  }
  return true;
}

bool TableEditor::CheckFieldName(bool leaving) {
  const Table* table = ShownTableObject();
  if (!table || shownField < 1 || shownField > static_cast<int>(table->Fields.size())) return true;
  if (!leaving && txtFieldName == table->Fields[shownField - 1].Name) return true;
  for (int i = 1; i <= static_cast<int>(table->Fields.size()); ++i) {
    if (i != shownField && table->Fields[i - 1].Name == txtFieldName) {
      Refuse(Text::FieldNameUsed, Box::FieldName, 1);
      return false;
    }
  }
  return true;
}

bool TableEditor::WriteBackShown() {
  // The field check runs first, so its refusal is the one shown; both checks pass before anything
  // is stored.
  if (!CheckFieldName(false) || !CheckTableName(false)) return false;
  StoreField(shownTable);
  StoreTable();
  return true;
}

// ------------------------------------------------------------------ focus

void TableEditor::EnterBox(Box) { Modified(); }

bool TableEditor::LeaveBox(Box box) {
  const char sep = ctx.ui.ThousandsSeparator();
  const char dec = ctx.ui.DecimalSeparator();
  switch (box) {
    case Box::TableNumber: {
      std::string text = FormatValue(txtTableNumber, 3, "1", sep, dec);
      const int count = TableCount();
      if (count == 0) {
        SetTableNumberText(text);
        return true;
      }
      auto v = ReadWholeNumber(text, sep);
      // A number outside 1..count, or an unreadable one, falls to the last table: with 3 tables, 7
      // shows table 3. A refused write-back restores the shown number.
      int target = v && *v >= 1 && *v <= count ? *v : count;
      if (target == shownTable) {
        SetTableNumberText(Format(target));
        return true;
      }
      if (!WriteBackShown()) {
        SetTableNumberText(Format(shownTable));
        return false;
      }
      OnTableDisplay(target);
      return true;
    }
    case Box::FieldNumber: {
      std::string text = FormatValue(txtFieldNumber, 3, "1", sep, dec);
      const Table* table = ShownTableObject();
      const int count = table ? static_cast<int>(table->Fields.size()) : 0;
      if (count == 0) {
        txtFieldNumber = text;
        return true;
      }
      auto v = ReadWholeNumber(text, sep);
      int target = v && *v >= 1 && *v <= count ? *v : count;
      if (target == shownField) {
        txtFieldNumber = Format(target);
        return true;
      }
      if (!WriteBackShown()) {
        txtFieldNumber = Format(shownField);
        return false;
      }
      OnFieldDisplay(shownTable, target);
      return true;
    }
    case Box::TableName:
      return CheckTableName(true);
    case Box::FieldName:
      return CheckFieldName(true);
    case Box::TableMax:
      txtTableMax = FormatValue(txtTableMax, 3, "0", sep, dec);
      return true;
    case Box::FieldLen: {
      std::string text = FormatValue(txtFieldLen, 3, "1", sep, dec);
      auto v = ReadWholeNumber(text, sep);
      const int size = ctx.terminal().StringSize;
      // A zero, unreadable or too large length becomes StringSize: with StringSize 20, 25 turns
      // into 20.
      if (!v || *v == 0 || *v > size) text = Format(size);
      txtFieldLen = text;
      return true;
    }
    case Box::FieldFrom:
    case Box::FieldTo: {
      std::string& text = box == Box::FieldFrom ? txtFieldFrom : txtFieldTo;
      // Only the first character is kept, clamped to ' '..'z' by byte value; an empty box becomes
      // a blank.
      char ch = text.empty() ? ' ' : text[0];
      if (static_cast<unsigned char>(ch) < ' ') ch = ' ';
      if (static_cast<unsigned char>(ch) > 'z') ch = 'z';
      text = std::string(1, ch);
      return true;
    }
    default:
      return true;
  }
}

// ------------------------------------------------------------------ actions

void TableEditor::StepTable(int direction) {
  if (shownTable < 1) return;
  if (!WriteBackShown()) return;
  int n = std::clamp(shownTable + direction, 1, TableCount());
  OnTableDisplay(n);
  // Storing right after showing writes the displayed values into the newly shown table, so
  // adjustments such as the EAN128 table's maximum of 1 reach the program.
  StoreTable();
}

void TableEditor::StepField(int direction) {
  const Table* table = ShownTableObject();
  if (!table || shownField < 1) return;
  if (!WriteBackShown()) return;
  int m = std::clamp(shownField + direction, 1, static_cast<int>(table->Fields.size()));
  OnFieldDisplay(shownTable, m);
  StoreField(shownTable);
}

bool TableEditor::AppendTable(const std::string& name, int32_t maxRecords) {
  auto& tables = ctx.program().Tables;
  if (static_cast<int>(tables.size()) >= kMaxTables) return false;
  Table table;
  table.Name = name;
  table.MaxRecords = maxRecords;
  tables.push_back(std::move(table));
  Modified();
  return true;
}

void TableEditor::cmdAddTable_Click() {
  if (TableCount() >= kMaxTables) return;
  if (!WriteBackShown()) return;
  const auto& tables = ctx.program().Tables;
  // The first number from the new count up that no table's name bears.
  std::string name;
  // With tables named Text::Table's string plus 1 and plus 3, the count 2 gives k = 3, which is
  // taken, so the new table gets 4.
  for (int k = TableCount() + 1;; ++k) {
    name = LoadStringResource(Text::Table) + std::to_string(k);
    if (std::none_of(tables.begin(), tables.end(), [&](const Table& t) { return t.Name == name; }))
      break;
  }
  AppendTable(name, 0);
  // The new table is last, so the count is its position; it is shown and given a first field.
  int n = OnTableEnabled();
  OnTableDisplay(n);
  cmdAddField_Click();
  cmdAddTableEnabled = TableCount() < kMaxTables;
}

void TableEditor::cmdRemoveTable_Click() {
  if (TableCount() <= 1 || shownTable < 1) return;
  // Removal is refused while any line uses the table; OK on the warning closes the editor to go to
  // that line and makes Unload report a book change.
  TableUse use = TableInUse(ctx, static_cast<int16_t>(shownTable));
  if (use.count > 0) {
    if (AskGoToUsingLine(ctx, txtTableName, use, false)) {
      bBookChange = true;
      closed = Closed::GoToLine;
    }
    return;
  }
  if (!WriteBackShown()) return;
  const int removed = shownTable;
  auto& tables = ctx.program().Tables;
  tables.erase(tables.begin() + (removed - 1));
  // Lines hold table positions, so each one above the removed table drops by one; then the same
  // position, or the new last, is shown: removing table 2 of 4 shows the former third.
  RenumberTables(ctx, static_cast<int16_t>(removed));
  Modified();
  int count = OnTableEnabled();
  int n = std::min(removed, count);
  OnTableDisplay(n);
  cmdAddTableEnabled = true;
}

void TableEditor::cmdAddField_Click() {
  if (!WriteBackShown()) return;
  Table* table = ShownTableObject();
  if (!table || table->Fields.size() >= static_cast<size_t>(kMaxFields)) return;
  Field field;
  // A new field is numbered by the new count and gets normal type, left alignment, blank fill, the
  // range ' '..'z' and the terminal's string size.
  field.Name = LoadStringResource(Text::Field) + std::to_string(table->Fields.size() + 1);
  field.FieldType = 0;
  field.Size = ctx.terminal().StringSize;
  field.Alignment = '1';
  field.Fill = ' ';
  field.CharacterFrom = ' ';
  field.CharacterTo = 'z';
  table->Fields.push_back(field);
  Modified();
  int count = OnFieldEnabled(shownTable);
  OnFieldDisplay(shownTable, count);
  UpdateAddField();
}

void TableEditor::cmdRemoveField_Click() {
  Table* table = ShownTableObject();
  if (!table || table->Fields.size() <= 1 || shownField < 1) return;
  TableUse use = TableInUse(ctx, static_cast<int16_t>(shownTable));
  if (use.count > 0) {
    if (AskGoToUsingLine(ctx, txtTableName, use, true)) {
      bBookChange = true;
      closed = Closed::GoToLine;
    }
    return;
  }
  if (!WriteBackShown()) return;
  table = ShownTableObject();
  table->Fields.erase(table->Fields.begin() + (shownField - 1));
  Modified();
  int count = OnFieldEnabled(shownTable);
  // Removing the last field shows the new last one; otherwise the field that moved into the
  // removed position is shown.
  OnFieldDisplay(shownTable, std::min(shownField, count));
  UpdateAddField();
}

void TableEditor::CheckEAN128_Click() {
  // Ticking fixes the name and a maximum of 1 and locks name, maximum and type; unticking while
  // the name is still the EAN128 one gives back a name built from Text::Table and shownTable,
  // checked for clashes at the next write-back.
  if (CheckEAN128) {
    txtTableName = kEan128TableName;
    txtTableMax = '1';
    SelectFieldType(0);
    txtTableNameEnabled = txtTableMaxEnabled = cmbFieldTypeEnabled = false;
  } else {
    if (txtTableName == kEan128TableName)
      txtTableName = LoadStringResource(Text::Table) + std::to_string(shownTable);
    txtTableNameEnabled = txtTableMaxEnabled = cmbFieldTypeEnabled = true;
  }
}

void TableEditor::Ok() {
  if (!WriteBackShown()) return;
  Modified();
  closed = Closed::Ok;
}

}  // namespace kelvrin::settings
