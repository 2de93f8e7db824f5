#pragma once
// Showing a floating window: on top of the others without taking the focus,
// never raised over a modal window, and off the terminal display.
#include "qt/floating.h"

class QWidget;

namespace kelvrin::ui {

// Shows a window without taking the focus from the active one and brings
// it to the top, except while a modal window is up: a modal window is
// never covered by a floating one. A window hidden while the window manager
// had it minimised with its owner shows in the normal state.
void ShowWithoutActivating(QWidget* window);

// Keeps a visible floating window off the terminal display (moving it
// sideways within the area) and brings it to the top without activating it.
// A hidden window is left alone; the display itself is never moved.
// display may be null when there is no display window.
void ShowToolWindow(QWidget* window, const QWidget* display, const FloatingArea& area = {});

}  // namespace kelvrin::ui
