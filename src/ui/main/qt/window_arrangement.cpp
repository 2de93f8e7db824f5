/*
 * Works out where the program windows go. FreeWorkspace picks the part of the workspace that the
 * terminal display does not cover, and the caller then hands that area to TilePlaces or
 * CascadePlaces, which turn it and a window count into one rectangle per window. Each function
 * returns plain rectangles and keeps no state.
 */
#include "ui/main/qt/window_arrangement.h"

#include <algorithm>

namespace kelvrin::ui {

QRect FreeWorkspace(const QRect& workspace, const QRect& display) {
  if (display.isEmpty() || !display.intersects(workspace)) return workspace;
  QRect left = workspace, right = workspace;
  // QRect right and left are inclusive. With the workspace x from 0 to 999 and the display x from
  // 600 to 799, left spans 0 to 599 (width 600) and right spans 800 to 999 (width 200), so left is
  // chosen.
  left.setRight(std::min(workspace.right(), display.left() - 1));
  right.setLeft(std::max(workspace.left(), display.right() + 1));
  // A display that reaches past an edge gives that side a negative width, which is clamped to 0.
  const int leftWidth = std::max(0, left.width()), rightWidth = std::max(0, right.width());
  if (leftWidth == 0 && rightWidth == 0) return workspace;
  return leftWidth >= rightWidth ? left : right;
}

std::vector<QRect> TilePlaces(const QRect& area, int count) {
  std::vector<QRect> places;
  if (count <= 0) return places;
  // Integer division: 3 windows in a height of 100 get 33 each, and the last pixel row stays
  // unused.
  const int height = area.height() / count;
  for (int i = 0; i < count; ++i)
    places.emplace_back(area.left(), area.top() + i * height, area.width(), height);
  return places;
}

std::vector<QRect> CascadePlaces(const QRect& area, int count, int step, const QSize& minimum) {
  std::vector<QRect> places;
  if (count <= 0) return places;
  step = std::max(step, 1);
  // How many windows one run of the cascade holds.
  const int roomX = (area.width() - minimum.width()) / step + 1;
  const int roomY = (area.height() - minimum.height()) / step + 1;
  // With 20 windows the run is min(20, 14, 11) = 11; the size is 800-300 by 600-300, that is
  // 500x300, and window 11 goes back to the top-left corner since 11 % 11 = 0.
  const int run = std::max(1, std::min({count, roomX, roomY}));
  const QSize size(std::max(1, area.width() - (run - 1) * step),
                   std::max(1, area.height() - (run - 1) * step));
  for (int i = 0; i < count; ++i) {
    const int k = i % run;
    places.emplace_back(area.topLeft() + QPoint(k * step, k * step), size);
  }
  return places;
}

}  // namespace kelvrin::ui
