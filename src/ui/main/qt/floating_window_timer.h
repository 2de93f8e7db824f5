#pragma once
// The main window's floating-window timer: every half second it keeps the
// terminal display, the visible property dialogs and the search window on
// top without activating them, moves a dialog sideways off the display, and
// hides the number dialog when asked; while a modal window is up it leaves
// them all as they are.
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace kelvrin {
struct SharedState;
}

namespace kelvrin::ui {

struct AppEnvironment;

class FloatingWindowTimer : public QObject {
 public:
  // Ticks from now on. `mainWindow` gives the area the windows keep to;
  // `env` the slots of the windows and the display, read at every tick;
  // `searchWindow` the search window while it is loaded, else null.
  FloatingWindowTimer(QWidget& mainWindow, SharedState& state, const AppEnvironment& env,
                      std::function<QWidget*()> searchWindow);

  // One tick.
  void Tick();
  // No tick any more (the main window is closing).
  void Stop() { timer_.stop(); }

 private:
  QWidget& main_;
  SharedState& state_;
  const AppEnvironment& env_;
  std::function<QWidget*()> searchWindow_;
  QTimer timer_;
};

}  // namespace kelvrin::ui
