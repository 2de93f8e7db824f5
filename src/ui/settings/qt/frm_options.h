#pragma once
// The terminal options window: serial line, protocol, start-up message
// (previewed on the terminal display as it is typed) and the hidden beep
// tab. Nothing reaches the program before OK.
#include <array>

#include "ui/settings/options_editor.h"
#include "ui/settings/qt/settings_frame.h"

class QComboBox;
class QTabWidget;

namespace kelvrin::ui {

class frmOptions : public SettingsFrame {
  Q_OBJECT
 public:
  frmOptions(Context& ctx, QWidget* parent = nullptr);

  settings::OptionsEditor& Model() { return model_; }

  QTabWidget* TabG;
  QComboBox *cmbBaudRate, *cmbDataBits, *cmbParity, *cmbComunication, *cmbInterface;
  QLineEdit *txtID, *txtDelay;
  QComboBox *cmbCheck, *cmbSOB, *cmbEOB, *cmbEOT;
  std::array<QLineEdit*, 4> txtMessageRow;
  QComboBox *cmbIntensity, *cmbNote, *cmbPeriod;

 protected:
  void OnUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The lists' selections from the model, signals blocked.
  void SyncLists();
  std::vector<std::pair<QComboBox*, settings::CodedList*>> lists_;
  settings::OptionsEditor model_;
};

}  // namespace kelvrin::ui
