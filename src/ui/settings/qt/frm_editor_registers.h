#pragma once
// The register-name editor window: the list of registers, the number box
// (disabled) and the name box that renames the chosen row as it is typed.
#include "ui/settings/qt/settings_frame.h"
#include "ui/settings/register_editor.h"

class QTabWidget;
class QTreeWidget;

namespace kelvrin::ui {

class frmEditorRegisters : public SettingsFrame {
  Q_OBJECT
 public:
  frmEditorRegisters(Context& ctx, QWidget* parent = nullptr);

  settings::RegisterEditor& Model() { return model_; }

  QTabWidget* tabG;
  QTreeWidget* lstRegister;
  QLineEdit* txtNumber;
  QLineEdit* txtName;
  QLineEdit* txtNull;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SyncBoxes();
  void SyncRow(int row);
  settings::RegisterEditor model_;
};

}  // namespace kelvrin::ui
