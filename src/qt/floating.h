#pragma once
// Where floating windows go: the terminal display and the instruction
// property dialogs float above the program windows, and a dialog never
// stays on top of the display. None of them covers the main window's title
// bar or leaves the screen when the program places it. How they are shown
// is in floating_showing.h, how the window manager is made to take them
// anew in window_manager_state.h, the modal windows' own rules in
// modal_windows.h.
#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace kelvrin {
struct SharedState;
}

namespace kelvrin::ui {

// Where the program may put a floating window: inside the screen's
// available area, off the main window's title bar as the window manager
// draws it (the strip of the main window's frame above its client area) and,
// while a maximised sub-window's buttons sit in its menu bar, off the menu
// bar too.
// An empty rectangle is not known and bounds nothing.
struct FloatingArea {
  QRect available;
  QRect titleBar;
};

// The main window's title bar from its frame and its client area (empty
// while the window manager has not framed it).
QRect TitleBarOf(const QRect& frame, const QRect& client);

// The area for the floating windows of a main window (null: the primary
// screen's available area alone).
FloatingArea FloatingAreaOf(const QWidget* mainWindow);

// A window's outer frame moved, its size kept, so that it lies inside the
// area: just below the title bar when it would cover it, and within the
// available area. A frame larger than the area keeps its top-left corner
// inside (below the title bar when it covers it).
QRect KeepClear(const QRect& frame, const FloatingArea& area);

// Whether two outer window rectangles overlap; rectangles that only touch do
// not.
bool WindowsOverlap(const QRect& a, const QRect& b);

// The new left edge of a window that overlaps the display: just left of the
// display when the display's left is greater than the window's width, else
// just right of it. nullopt when the two do not overlap.
std::optional<int> LeftOffDisplay(const QRect& window, const QRect& display);

// The frame of a window that overlaps the display, moved sideways off it
// (its top unchanged) to the side the rule above gives; when that side
// leaves the screen and the other does not, to the other side; then kept
// clear of the area. nullopt when the two do not overlap.
std::optional<QRect> PlaceOffDisplay(const QRect& window, const QRect& display,
                                     const FloatingArea& area);

// Gives an instruction property dialog the shared dialog position and the
// fixed size of 5200 x 3000 twips, kept clear of its main window's title bar
// and inside the screen; its child "pnlProperty", when it has one, fills it.
// `frame` is the window manager's frame: the one it draws, or will draw,
// around the form (its own is not known while the form is hidden).
void LayoutPropertyForm(QWidget* form, const SharedState& state, const QMargins& frame);

// The window manager's frame around a window's client area (none while it
// is not known).
QMargins FrameMargins(const QWidget* window);

}  // namespace kelvrin::ui
