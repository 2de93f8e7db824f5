#pragma once
// Floating windows: the terminal display and the instruction property
// dialogs float above the program windows without taking the focus, and a
// dialog never stays on top of the display.
#include <QRect>
#include <optional>

class QWidget;

namespace kelvrin {
struct SharedState;
}

namespace kelvrin::ui {

// Whether two outer window rectangles overlap; rectangles that only touch do
// not.
bool WindowsOverlap(const QRect& a, const QRect& b);

// The new left edge of a window that overlaps the display: just left of the
// display when the display's left is greater than the window's width, else
// just right of it. nullopt when the two do not overlap.
std::optional<int> LeftOffDisplay(const QRect& window, const QRect& display);

// Keeps a visible floating window off the terminal display (moving it
// sideways, its top unchanged) and brings it to the top without activating
// it. A hidden window is left alone; the display itself is never moved.
// display may be null when there is no display window.
void ShowToolWindow(QWidget* window, const QWidget* display);

// Gives an instruction property dialog the shared dialog position and the
// fixed size of 5200 x 3000 twips; its child "pnlProperty", when it has
// one, fills it.
void LayoutPropertyForm(QWidget* form, const SharedState& state);

// Shows a window without taking the focus from the active one.
void ShowWithoutActivating(QWidget* window);

}  // namespace kelvrin::ui
