#pragma once
// The frame the modal settings editors share: the hourglass while the
// editor loads, bModalEditorOpen from loading to unloading, the OK (default,
// Enter) and Cancel (Esc) buttons, centring once built.
#include <QDialog>

#include "model/context.h"

class QLineEdit;
class QPushButton;

namespace kelvrin::ui {

class SettingsFrame : public QDialog {
  Q_OBJECT
 public:
  ~SettingsFrame() override;

  QPushButton* cmdOk;
  QPushButton* cmdCancel;

  void done(int result) override;

 protected:
  // `closeBoxCancels`: a window-manager close acts as Cancel; otherwise it
  // is ignored.
  SettingsFrame(Context& ctx, QWidget* parent, int caption, bool closeBoxCancels);
  // The end of loading: fixed size, centred, the pointer restored.
  void EndLoad();
  // What every way of closing does once (before the window goes).
  virtual void OnUnload() {}
  void closeEvent(QCloseEvent* event) override;

  Context& ctx_;

 private:
  bool closeBoxCancels_;
  bool loading_ = true;
  bool unloaded_ = false;
};

// A text box of the editors: typed characters limited to maxTyped (0: no
// limit), control characters and characters Windows-1252 lacks refused,
// typed or pasted; `digits` boxes take digits only.
void BindEditorBox(QLineEdit* box, int maxTyped, bool digits);

}  // namespace kelvrin::ui
