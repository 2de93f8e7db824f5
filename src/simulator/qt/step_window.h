#pragma once
// The step window of a step-by-step run: after every line the run waits here
// for the user's choice. Between two steps it is only hidden, so it keeps the
// place the user gave it.
#include <QDialog>

#include "simulator/simulator_windows.h"

class QPushButton;

namespace kelvrin::ui {

class frmDebug : public QDialog {
  Q_OBJECT
 public:
  explicit frmDebug(QWidget* parent = nullptr);

  // Shows the window modally and returns the button pressed. Watch opens the
  // watch window on the context while the step window waits behind it, so
  // the choice returned is never Watch.
  StepChoice Choose(RunContext& ctx);

  QPushButton* cmdOk() const { return cmdOk_; }
  QPushButton* cmdCont() const { return cmdCont_; }
  QPushButton* cmdEnd() const { return cmdEnd_; }
  QPushButton* cmdWatch() const { return cmdWatch_; }

 public slots:
  // Esc is the End button.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Choice(StepChoice choice);

  QPushButton* cmdEnd_;
  QPushButton* cmdOk_;
  QPushButton* cmdWatch_;
  QPushButton* cmdCont_;
  RunContext* ctx_ = nullptr;
  StepChoice choice_ = StepChoice::End;
  bool choosing_ = false;
};

}  // namespace kelvrin::ui
