#pragma once
// The floating windows' rules: the terminal display, the property dialogs and
// the search window float beside the main window, and this keeps them usable.
// Every half second its timer keeps the visible ones on top without
// activating them, moves a dialog sideways off the display, and hides the
// number dialog when asked; while a modal window is up it leaves them all as
// they are. When the main window is minimised the display hides and the
// current line's dialog is put away; when it comes back (restored,
// maximised, resized, first shown) both show again.
//
// The family and the main window end in one state: a box that opens while
// the main window is minimised brings it back, and so does a box or a
// floating window the window manager shows over a main window it minimised
// in the same moment; a box up when the main window is minimised goes with
// it and comes back with it. The window manager's word on the windows is
// the watch's (WindowManagerWatch), heard as it changes: an idle tick asks
// the window system nothing.
// When a program window closes, the one left active draws its line's dialog
// again once the closing one is gone.
//
// Two steps are left to others. What the window manager does with a window
// is Reshow's (qt/window_manager_state.h): the display and the dialog shown
// before the main window was on the screen are handed to it once the window
// manager has let them go (TakenAnew, from the main window's first
// activation), and a window the window manager lost while the program hid
// and showed it at once is shown anew (Recover, at each tick). Which program
// window is active comes from `activeProgram`, the main window's
// CurrentSubWindow: between a restore and the window manager's activation
// the workspace names no active sub-window, and the one last activated
// stands in for it, so that a restore draws its line's dialog again.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "qt/window_manager_state.h"

class QEvent;
class QWidget;

namespace kelvrin {
class ProgramDocument;
struct SharedState;
}  // namespace kelvrin

namespace kelvrin::ui {

struct AppEnvironment;

class FloatingWindowTimer : public QObject {
 public:
  // Ticks from now on. `mainWindow` gives the area the windows keep to;
  // `env` the slots of the windows and the display, read at every tick;
  // `activeProgram` the active program window (null for none);
  // `searchWindow` the search window while it is loaded, else null.
  FloatingWindowTimer(QWidget& mainWindow, SharedState& state, const AppEnvironment& env,
                      std::function<ProgramDocument*()> activeProgram,
                      std::function<QWidget*()> searchWindow);

  // One tick.
  void Tick();
  // The floating windows shown before the main window was on the screen are
  // still being given to it.
  bool TakingAnew() const { return reshow_.Busy(); }
  // No tick any more (the main window is closing).
  void Stop() { timer_.stop(); }

  // What the main window's events mean for the floating windows, each called
  // after the window's own handling of the event: a change of its state or
  // activation, its showing, and its resizing.
  void WindowChanged(const QEvent& event);
  void WindowShown();
  void WindowResized();
  // An event of a window of the application (the main window's event
  // filter): a modal window shown while the main window is minimised brings
  // the main window back.
  void ModalWindowEvent(QWidget& window, const QEvent& event);
  // A program window has closed (its sub-window is being destroyed).
  void ProgramWindowClosed();

 private:
  // The main window minimised: the display hidden, the current line's dialog
  // committed and put away.
  void MinimiseRules();
  // The main window back: the display shown, the current line's dialog drawn,
  // at once even while a modal window is up (beneath it).
  void RestoreRules();
  // The display and the first line's dialog showed while the main window was
  // not yet on the screen: shown again once it is.
  void ShowAgain();
  // A window of the main window's family (a box, a floating window) that
  // the window manager shows over the main window it holds minimised, seen
  // so at two ticks running: one the program shows brings the family back
  // with it, one the program hid is put away again.
  void KeepFamilyWithMainWindow();

  QWidget& main_;
  SharedState& state_;
  const AppEnvironment& env_;
  std::function<ProgramDocument*()> activeProgram_;
  std::function<QWidget*()> searchWindow_;
  QTimer timer_;
  WindowManagerWatch watch_;
  Reshow reshow_{watch_};
  bool shown_ = false;
  bool shownAgain_ = false;
  // Minimised, as the rules last took it.
  bool minimised_ = false;
  // The window seen shown over the minimised main window at the last tick.
  QPointer<QWidget> apart_;
};

}  // namespace kelvrin::ui
