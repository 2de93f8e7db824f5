#include "ui/main/qt/floating_window_timer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "model/program.h"
#include "model/shared_state.h"
#include "qt/floating.h"
#include "qt/floating_showing.h"
#include "qt/modal_windows.h"
#include "qt/window_manager_state.h"
#include "qt/x11_connection.h"
#include "simulator/qt/frm_terminal_display.h"
#include "ui/dialogs/qt/property_frame.h"
#include "ui/editor/editor_steps.h"
#include "ui/editor/program_document.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::ui {

using editor::Skip;

namespace {

// Whether the window manager takes a window for one of `owner`'s family:
// transient for it, or for a window that is.
bool InFamilyOf(const QWidget& window, const QWidget& owner) {
  const QWindow* target = owner.windowHandle();
  for (const QWindow* w = window.windowHandle(); w && target; w = w->transientParent())
    if (w == target) return true;
  return false;
}

}  // namespace

FloatingWindowTimer::FloatingWindowTimer(QWidget& mainWindow, SharedState& state,
                                         const AppEnvironment& env,
                                         std::function<ProgramDocument*()> activeProgram,
                                         std::function<QWidget*()> searchWindow)
    : QObject(&mainWindow), main_(mainWindow), state_(state), env_(env),
      activeProgram_(std::move(activeProgram)), searchWindow_(std::move(searchWindow)),
      timer_(this) {
  timer_.setObjectName(QStringLiteral("Timer"));
  timer_.setInterval(500);
  connect(&timer_, &QTimer::timeout, this, &FloatingWindowTimer::Tick);
  timer_.start();
}

void FloatingWindowTimer::Tick() {
  KeepFamilyWithMainWindow();
  // While a modal window is up the floating windows stay as they are,
  // beneath it: none is raised over it, moved or hidden. The next tick
  // after the last modal window closes brings them back on top.
  if (state_.bModalEditorOpen || ModalWindowUp()) return;
  // Minimised, the window manager holds them all with the main window: a
  // request to raise or move one of them now is one more it must sort out
  // while the family is being put away.
  if (main_.isMinimized()) return;
  const FloatingSlots& table = *env_.floating;
  const FloatingArea area = FloatingAreaOf(&main_);
  QWidget* display = nullptr;
  if (state_.bTerminalDisplayOpen) display = env_.display;
  if (const auto& e = table.At(FloatingSlot::Display); e.Open() && e.window)
    if (QWidget* w = e.window()) {
      display = w;
      reshow_.Recover(w);
      ShowToolWindow(w, nullptr);
    }
  // What the display keeps clear of changes without the main window moving
  // (a program window maximised puts its buttons in the menu bar).
  if (display && display == env_.display && display->isVisible()) Skip([&] { env_.display->KeepPlace(); });
  const QWidget* visibleDisplay = display && display->isVisible() ? display : nullptr;
  for (int i = 1; i < kFloatingSlotCount; ++i) {
    const FloatingSlots::Entry& e = table.Entries()[i];
    if (!e.Open() || !e.window) continue;
    if (QWidget* w = e.window()) {
      reshow_.Recover(w);
      // A dialog laid out before the window manager's frame was known
      // takes its size once the toolkit has heard of the frame, which may
      // come after the last move or resize it had.
      if (auto* frame = dynamic_cast<PropertyFrame*>(w)) frame->KeepPlace();
      ShowToolWindow(w, visibleDisplay, area);
    }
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

void FloatingWindowTimer::WindowChanged(const QEvent& event) {
  // Active, the main window is surely on the screen and known to the window
  // manager.
  if (event.type() == QEvent::ActivationChange && main_.isActiveWindow() && !shownAgain_) {
    shownAgain_ = true;
    ShowAgain();
  }
  if (event.type() != QEvent::WindowStateChange) return;
  // The state it left is this window's own record, not the event's: the
  // toolkit gives each of a minimise and a restore that came in together
  // the state before both, so that the restore would seem to leave a
  // window that was never minimised.
  const bool minimised = main_.isMinimized();
  if (minimised == minimised_) return;
  minimised_ = minimised;
  if (minimised)
    MinimiseRules();
  else
    RestoreRules();
}

void FloatingWindowTimer::WindowShown() {
  // The first showing counts as a resize into the normal state.
  if (shown_) return;
  shown_ = true;
  RestoreRules();
}

void FloatingWindowTimer::WindowResized() {
  if (!main_.isMinimized() && main_.isVisible()) RestoreRules();
}

void FloatingWindowTimer::MinimiseRules() {
  if (state_.bTerminalDisplayOpen) Skip([&] { env_.display->Hide(); });
  ProgramDocument* doc = activeProgram_();
  if (!doc) return;
  Skip([&] {
    if (doc->Window().xProgram().LineCount() > 0) doc->Window().PutCurrentLineAway();
  });
}

void FloatingWindowTimer::RestoreRules() {
  if (state_.bTerminalDisplayOpen) Skip([&] { env_.display->ShowOnTop(); });
  ProgramDocument* doc = activeProgram_();
  if (doc) Skip([&] {
      if (doc->Window().xProgram().LineCount() > 0) doc->Window().FormActivate();
    });
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  // A dialog drawn while a modal window is up waits for it to close. Here the
  // person brought the main window back to look at the program behind the
  // box: every floating window comes back with it at once, beneath the box.
  for (const FloatingSlots::Entry& e : env_.floating->Entries()) {
    auto* frame = dynamic_cast<PropertyFrame*>(e.Open() && e.window ? e.window() : nullptr);
    if (!frame || !frame->ShowPending()) continue;
    frame->DropPendingShow();
    ShowWithoutActivating(frame);
    frame->KeepPlace();
  }
  modal->raise();
  FlushWindowRequests();
}

void FloatingWindowTimer::ModalWindowEvent(QWidget& window, const QEvent& event) {
  // A box that opens while the main window is minimised brings the main
  // window back with it: the person sees the program the box asks about.
  // Before the box is on the screen: once a modal window of the main window
  // is up, the window manager takes a restore of the main window for an
  // activation of that window, and leaves the main window minimised until
  // the box is answered.
  // Only the program's showing counts: the window system's own show of a
  // box (an expose it sent before it took the box away with the minimised
  // main window, taken after) is no box opening.
  if (event.type() != QEvent::Show || event.spontaneous() || !window.isWindow() || !window.isModal() ||
      &window == &main_)
    return;
  // The window manager is asked: a minimise the toolkit has not heard of yet
  // is met before the box is on the screen.
  if (main_.isVisible() &&
      (main_.isMinimized() || watch_.StateNow(main_) == WindowManagerState::Iconic))
    BringBack(main_);
}

void FloatingWindowTimer::KeepFamilyWithMainWindow() {
  // A minimise and a window of the family shown in the same moment (a box
  // opening, a floating window activated by a taskbar as it was minimised):
  // the window manager may have minimised the main window just before it
  // took the other window, which it then shows alone over an empty screen
  // (a box it would even take every restore of the main window for an
  // activation of, leaving the program the box asks about out of reach
  // until it is answered). Seen so at two ticks running (never in the
  // middle of the window manager's minimising of the family, which takes
  // the window with it), the window goes with the main window and both
  // come back, as with a box that opens while the main window is
  // minimised. The main window's state is as last heard: at rest nothing
  // is asked of the window system.
  QWidget* apart = nullptr;
  if (main_.isVisible() && watch_.StateOf(main_) == WindowManagerState::Iconic) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == &main_ || !w->internalWinId() || !InFamilyOf(*w, main_)) continue;
      if (watch_.StateOf(*w) == WindowManagerState::Normal) {
        apart = w;
        break;
      }
    }
  }
  if (!apart || apart != apart_) {
    apart_ = apart;
    return;
  }
  apart_ = nullptr;
  if (!apart->isVisible()) {
    // One the program had put away (the window manager took it back as
    // the program hid it): put away again, as nothing would paint it.
    Withdraw(*apart);
    return;
  }
  // Minimised, the window is part of the family the window manager brings
  // back whole when the main window is mapped again.
  AskToMinimise(*apart);
  BringBack(main_);
}

void FloatingWindowTimer::ProgramWindowClosed() {
  // The program window activated as one closes draws its line's dialog
  // before the closing one is gone, and the closing one puts every dialog
  // away: drawn again once it is gone.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (main_.isMinimized()) return;
        ProgramDocument* doc = activeProgram_();
        if (doc) Skip([&] {
            if (doc->Window().xProgram().LineCount() > 0) doc->Window().FormActivate();
          });
      },
      Qt::QueuedConnection);
}

void FloatingWindowTimer::ShowAgain() {
  // Shown before the main window was on the screen, the window manager
  // could not take them for the main window's own and would let a modal
  // window send them behind it. Shown again now that it is there, they
  // belong to it.
  for (const FloatingSlots::Entry& e : env_.floating->Entries()) {
    QWidget* w = e.Open() && e.window ? e.window() : nullptr;
    if (!w || !w->isVisible()) continue;
    reshow_.TakenAnew(w);
  }
  FlushWindowRequests();
}

}  // namespace kelvrin::ui
