#include "ui/main/qt/floating_window_timer.h"

#include "model/shared_state.h"
#include "qt/floating.h"
#include "simulator/qt/frm_terminal_display.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::ui {

FloatingWindowTimer::FloatingWindowTimer(QWidget& mainWindow, SharedState& state,
                                         const AppEnvironment& env,
                                         std::function<QWidget*()> searchWindow)
    : QObject(&mainWindow), main_(mainWindow), state_(state), env_(env),
      searchWindow_(std::move(searchWindow)), timer_(this) {
  timer_.setObjectName(QStringLiteral("Timer"));
  timer_.setInterval(500);
  connect(&timer_, &QTimer::timeout, this, &FloatingWindowTimer::Tick);
  timer_.start();
}

void FloatingWindowTimer::Tick() {
  // While a modal window is up the floating windows stay as they are,
  // beneath it: none is raised over it, moved or hidden. The next tick
  // after the last modal window closes brings them back on top.
  if (state_.bModalEditorOpen || ModalWindowUp()) return;
  const FloatingSlots& table = *env_.floating;
  const FloatingArea area = FloatingAreaOf(&main_);
  QWidget* display = nullptr;
  if (state_.bTerminalDisplayOpen) display = env_.display;
  if (const auto& e = table.At(FloatingSlot::Display); e.Open() && e.window)
    if (QWidget* w = e.window()) {
      display = w;
      ShowToolWindow(w, nullptr);
    }
  const QWidget* visibleDisplay = display && display->isVisible() ? display : nullptr;
  for (int i = 1; i < kFloatingSlotCount; ++i) {
    const FloatingSlots::Entry& e = table.Entries()[i];
    if (!e.Open() || !e.window) continue;
    if (QWidget* w = e.window()) ShowToolWindow(w, visibleDisplay, area);
  }
  // The search window stays above the others.
  if (QWidget* search = searchWindow_()) ShowToolWindow(search, nullptr);
  if (state_.bHideNumberDialog) {
    const FloatingSlots::Entry& number = table.At(DialogSlot(kNumber));
    if (number.window)
      if (QWidget* w = number.window()) w->setVisible(false);
    state_.bHideNumberDialog = false;
  }
  FlushWindowRequests();
}

}  // namespace kelvrin::ui
