#pragma once
// The table editor without its window: both tabs' controls as plain values
// named like the window's controls, the positions of the table and field
// shown, and the editor's events and operations. Tables and fields are
// edited in place: adding, removing and each write-back go straight into the
// program; what the boxes hold reaches it only when written back.
#include <cstdint>
#include <string>

#include "model/context.h"

namespace kelvrin {
class Table;
namespace settings {

class TableEditor {
 public:
  static constexpr int kMaxTables = 15;
  static constexpr int kMaxFields = 30;

  enum class Closed { No, Ok, Cancel, GoToLine };
  // The boxes with rules for entering and leaving them.
  enum class Box { None, TableNumber, TableName, TableMax, FieldNumber, FieldName, FieldLen,
                   FieldFrom, FieldTo, FieldType, FieldAlign, FieldFill };

  explicit TableEditor(Context& ctx);

  // The editor's load after its frame: inputs enabled, the first table
  // shown, the current line's dialog put away.
  void Load();
  // Unloading: returns bBookChange, which the main window keeps as its
  // BookChange.
  bool Unload() const { return bBookChange; }

  // ---- events ----
  // The table number box's text changed (typed or set).
  void SetTableNumberText(const std::string& text);
  // The focus enters a box: marks the program modified.
  void EnterBox(Box box);
  // The focus leaves a box inside the editor; false when a rule refused
  // (focusRequest and tab then say where the focus goes).
  bool LeaveBox(Box box);
  // The type list's entry chosen (0-based; -1 none): the type rules.
  void SelectFieldType(int index);
  // A spin arrow: -1 back, +1 forward.
  void StepTable(int direction);
  void StepField(int direction);
  void cmdAddTable_Click();
  void cmdRemoveTable_Click();
  void cmdAddField_Click();
  void cmdRemoveField_Click();
  // The check box's rule for the state CheckEAN128 holds.
  void CheckEAN128_Click();
  void Ok();
  void Cancel() { closed = Closed::Cancel; }

  // ---- operations ----
  // Appends a table (not a 16th: false then) and marks the program modified.
  bool AppendTable(const std::string& name, int32_t maxRecords);
  int OnTableEnabled();
  // Shows table n (0: the first, when there is one).
  void OnTableDisplay(int& n);
  int OnFieldEnabled(int n);
  void OnFieldDisplay(int n, int m);
  // Write-backs of the shown table, and of the shown field into table n.
  void StoreTable();
  void StoreField(int n);

  Context& ctx;

  // ---- window ----
  std::string Caption;
  int tab = 0;
  Closed closed = Closed::No;
  Box focusRequest = Box::None;

  // ---- tab 0 ----
  std::string txtTableNumber, txtTableName, txtTableMax;
  bool CheckEAN128 = false;
  bool txtTableNumberEnabled = false, HScrollTableEnabled = false, txtTableNameEnabled = false,
       txtTableMaxEnabled = false, CheckEAN128Enabled = false, cmdAddTableEnabled = true,
       cmdRemoveTableEnabled = false;

  // ---- tab 1 ----
  std::string txtFieldNumber, txtFieldName, txtFieldLen, txtFieldFrom, txtFieldTo;
  int cmbFieldType = -1, cmbFieldAlign = -1, cmbFieldFill = -1;
  bool txtFieldNumberEnabled = false, HScrollFieldEnabled = false, txtFieldNameEnabled = false,
       cmbFieldTypeEnabled = false, txtFieldLenEnabled = false, grpFieldEnabled = false,
       cmdAddFieldEnabled = false, cmdRemoveFieldEnabled = false;

  bool bNormalFieldGroup = true;
  bool bBookChange = false;
  // Positions of the table and field shown (1-based; 0 none): write-backs
  // go there, whatever the number boxes hold.
  int shownTable = 0;
  int shownField = 0;

  // Entries of the field tab's lists: texts and stored codes.
  static const int kTypeTexts[3], kAlignTexts[2], kFillTexts[2];
  static const uint8_t kTypeCodes[3], kAlignCodes[2], kFillCodes[2];

 private:
  int TableCount() const;
  Table* ShownTableObject();
  std::string Format(int32_t value) const;
  void UpdateAddField();
  // The name checks; `leaving` when the box loses the focus (else before a
  // write-back, which checks only a changed name).
  bool CheckTableName(bool leaving);
  bool CheckFieldName(bool leaving);
  void Refuse(int text, Box box, int onTab);
  // Field, then table, written back after their name checks.
  bool WriteBackShown();
  void Modified();
};

}  // namespace settings
}  // namespace kelvrin
