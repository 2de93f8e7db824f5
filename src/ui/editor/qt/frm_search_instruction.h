#pragma once
// The instruction search window: the labels of the lines of one type in the
// active program window; Go To and Next make a line current.
#include <QWidget>
#include <functional>

#include "ui/editor/instruction_search.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace kelvrin::ui {

class frmSearchInstruction : public QWidget {
 public:
  // activeWindow gives the active program window, null when none is open.
  frmSearchInstruction(std::function<ProgramWindow*()> activeWindow, QWidget* parent = nullptr);
  void FillFoundFunctions();
  void GoToFoundFunction();
  const InstructionSearch& Search() const { return search_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ShowResults();
  std::function<ProgramWindow*()> activeWindow_;
  InstructionSearch search_;
  QComboBox* cmbFunctions_;
  QListWidget* lstFunction_;
  QPushButton* cmdGo_;
  QPushButton* cmdNext_;
  QPushButton* cmdExit_;
};

}  // namespace kelvrin::ui
