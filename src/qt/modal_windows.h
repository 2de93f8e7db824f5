#pragma once
// The modal windows: whether one is up, where it is kept, and over what.
class QWidget;

namespace kelvrin::ui {

// Whether a modal window of the application is up.
bool ModalWindowUp();

// A window about to open while a window kept above all others is shown (the
// progress window of a transfer) is kept above all others too, so that it
// opens over that window, not under it. Call it before the window shows.
void KeepAboveWindowsOnTop(QWidget* window);

// A modal window's frame kept inside its screen's available area, once
// shown and again when the window manager has framed it: a dialog larger
// than the screen keeps its title bar on it. What is judged is the place the
// program gave the window, never one the window system reports in passing;
// a dialog given none is left where the toolkit centres it, over the window
// it belongs to. The windows are watched from the application's event
// filter (WatchModalWindow with each event).
void WatchModalWindow(QWidget* window, int eventType);

}  // namespace kelvrin::ui
