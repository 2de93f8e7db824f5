/*
 * Runs the step window: each button records a choice and, while Choose waits in exec, ends the
 * modal loop with it. Choose presets End, so Esc (through reject) also returns End. Watch leaves
 * the window open and shows the watch window on the context Choose set, which is null outside
 * Choose. While choosing, close requests are refused, and a spontaneous one asks the owning
 * application to close.
 */
#include "simulator/qt/step_window.h"

#include <QCloseEvent>
#include <QPushButton>

#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/qt_text.h"
#include "qt/twips.h"
#include "qt/window_manager_close.h"

namespace kelvrin::ui {

namespace {
QPushButton* Button(QWidget* parent, const char* name, int text, double left, double top) {
  auto* b = new QPushButton(UiText(text), parent);
  b->setObjectName(name);
  b->setGeometry(TwipsRect(left, top, 1200, 330));
  b->setAutoDefault(false);
  return b;
}
}  // namespace

frmDebug::frmDebug(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmDebug");
  setWindowTitle(QStringLiteral("Debug"));
  setFixedSize(TwipsSize(4305, 1140));
  cmdEnd_ = Button(this, "cmdEnd", Text::EndRun, 180, 252);
  cmdOk_ = Button(this, "cmdOk", Text::Step, 1536, 240);
  cmdWatch_ = Button(this, "cmdWatch", Text::Watch, 2880, 252);
  cmdCont_ = Button(this, "cmdCont", Text::Continue, 1536, 720);
  // No button is auto-default, so Enter always presses Continue.
  cmdCont_->setDefault(true);
  connect(cmdOk_, &QPushButton::clicked, this, [this] { Choice(StepChoice::Step); });
  connect(cmdCont_, &QPushButton::clicked, this, [this] { Choice(StepChoice::Continue); });
  connect(cmdEnd_, &QPushButton::clicked, this, [this] { Choice(StepChoice::End); });
  connect(cmdWatch_, &QPushButton::clicked, this, [this] {
    if (ctx_) ShowWatch(*ctx_);
  });
  CenterForm(this);
}

StepChoice frmDebug::Choose(RunContext& ctx) {
  ctx_ = &ctx;
  // End stands unless a button sets another choice before exec returns.
  choice_ = StepChoice::End;
  choosing_ = true;
  exec();
  choosing_ = false;
  ctx_ = nullptr;
  return choice_;
}

void frmDebug::Choice(StepChoice choice) {
  choice_ = choice;
  // A click outside Choose only records the choice; no modal loop is ended.
  if (choosing_) done(QDialog::Accepted);
}

void frmDebug::reject() { Choice(StepChoice::End); }

void frmDebug::closeEvent(QCloseEvent* event) {
  // No close box: the window is left through its buttons.
  if (!choosing_) return;
  event->ignore();
  // The window manager's close (Alt+F4) while the run waits here asks to
  // close the application the run belongs to, as the input box's does.
  if (event->spontaneous()) PostCloseOfOwner(*this);
}

}  // namespace kelvrin::ui
