#pragma once
// The table editor window: tab 0 the tables, tab 1 the fields of the shown
// table. The controls mirror a TableEditor, which holds the rules; every
// action first runs the leaving rules of the box that has the focus.
#include <map>

#include "ui/settings/qt/settings_frame.h"
#include "ui/settings/table_editor.h"
#include "ui/dialogs/capture/tables_editor_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace kelvrin::ui {

class frmEditorTables : public SettingsFrame, public TablesEditorWindow {
  Q_OBJECT
 public:
  // Loads the editor on the context's program window (its load runs).
  frmEditorTables(Context& ctx, QWidget* parent = nullptr);

  settings::TableEditor& Model() { return model_; }
  // What the editor's unloading gave: the user went to a line that uses a
  // table.
  bool BookChange() const { return bookChange_; }

  // ---- the operations the further-symbologies dialog calls ----
  bool AppendTable(const std::string& name, int32_t maxRecords) override;
  int OnTableEnabled() override;
  void OnTableDisplay(int& n) override;
  void cmdAddField_Click() override;
  void SetAddTableEnabled(bool enabled) override;
  void SetCheckEAN128(bool ticked) override;
  void CheckEAN128_Click() override;
  void SetTab(int tab) override;
  void ShowModal() override { exec(); }

  QTabWidget* tabG;
  // tab 0
  QLineEdit* txtTableNumber;
  QToolButton* HScrollTableDown;
  QToolButton* HScrollTableUp;
  QPushButton* cmdAddTable;
  QPushButton* cmdRemoveTable;
  QLineEdit* txtTableName;
  QLineEdit* txtTableMax;
  QCheckBox* CheckEAN128;
  // tab 1
  QLineEdit* txtFieldNumber;
  QToolButton* HScrollFieldDown;
  QToolButton* HScrollFieldUp;
  QPushButton* cmdAddField;
  QPushButton* cmdRemoveField;
  QLineEdit* txtFieldName;
  QComboBox* cmbFieldType;
  QGroupBox* grpField;
  QLineEdit* txtFieldLen;
  QComboBox* cmbFieldAlign;
  QComboBox* cmbFieldFill;
  QLineEdit* txtFieldFrom;
  QLineEdit* txtFieldTo;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void OnUnload() override;

 private:
  using Box = settings::TableEditor::Box;
  void Build();
  // Sets every control from the model, signals blocked.
  void Sync();
  // Runs the leaving rules of the focused box; false when they refused.
  bool LeaveFocused();
  // An action: the leaving rules, then op, then the controls and closing.
  void Act(void (settings::TableEditor::*op)());
  void Act(void (settings::TableEditor::*op)(int), int arg);
  void AfterAction();
  void RunLeave(QWidget* box);

  settings::TableEditor model_;
  std::map<QWidget*, Box> boxes_;
  QWidget* widgetOf(Box box) const;
  bool closing_ = false;
  bool bookChange_ = false;
};

}  // namespace kelvrin::ui
