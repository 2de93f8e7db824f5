#pragma once
// The keyboard input box of a run. Every key rule is the input box state
// machine's: the window feeds it the user's keys, clicks and buttons and
// shows its caption, text, caret and selection.
#include <QDialog>

namespace kelvrin {
struct RunContext;
class InputBoxState;
}  // namespace kelvrin

class QLineEdit;
class QPushButton;

namespace kelvrin::ui {

class frmDInput : public QDialog {
  Q_OBJECT
 public:
  frmDInput(RunContext& ctx, InputBoxState& box, QWidget* parent = nullptr);

  QLineEdit* txt() const { return txt_; }
  QPushButton* cmdOk() const { return cmdOk_; }
  QPushButton* cmdEnd() const { return cmdEnd_; }
  QPushButton* cmdWatch() const { return cmdWatch_; }

  // Shows the box modally until the state machine closes it.
  void RunModal();

 public slots:
  // Esc is the End button.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool KeyPressed(class QKeyEvent* event);
  void OnWatch();
  // Shows the state; hides the box once the state is closed.
  void Sync();

  RunContext& ctx_;
  InputBoxState& box_;
  QLineEdit* txt_;
  QPushButton* cmdEnd_;
  QPushButton* cmdOk_;
  QPushButton* cmdWatch_;
};

}  // namespace kelvrin::ui
