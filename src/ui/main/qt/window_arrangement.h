#pragma once
// Where Window, Tile and Cascade put the program windows: in the part of the
// workspace that the terminal display leaves free, so that the display,
// which floats above them, never lies over a program window's title bar.
#include <QRect>
#include <vector>

namespace kelvrin::ui {

// The part of the workspace (both rectangles in the same coordinates) that
// the program windows are arranged in: the whole workspace when the display
// (its outer frame; empty while hidden) does not reach into it, else the
// strip beside the display, left of it, or right of it when that strip is
// wider. A display that leaves no strip on either side frees nothing, and
// the whole workspace is used.
QRect FreeWorkspace(const QRect& workspace, const QRect& display);

// Tile: `count` windows one below the other, each the area's full width and
// an equal share of its height.
std::vector<QRect> TilePlaces(const QRect& area, int count);

// Cascade: `count` windows each `step` pixels right of and below the one
// before, all of one size, the area less the offsets, so that the last one
// ends at the area's right and bottom edges. When the area cannot hold that
// many steps with windows of at least `minimum`, the cascade starts again
// from the area's top-left corner.
std::vector<QRect> CascadePlaces(const QRect& area, int count, int step, const QSize& minimum);

}  // namespace kelvrin::ui
