// The places Tile and Cascade give the program windows: the part of the
// workspace beside the terminal display, tiles that share it, a cascade
// that ends at its right and bottom edges and starts again when it runs out.
#include <gtest/gtest.h>

#include "ui/main/qt/window_arrangement.h"

namespace kelvrin::ui {
namespace {

TEST(WindowArrangement, TheFreePartOfTheWorkspaceLiesBesideTheDisplay) {
  const QRect workspace(0, 100, 1000, 600);
  const struct {
    const char* name;
    QRect display, free;
  } cases[] = {
      {"hidden", QRect(), workspace},
      {"top right", QRect(760, 60, 300, 400), QRect(0, 100, 760, 600)},
      {"inside, nearer the left", QRect(100, 200, 200, 100), QRect(300, 100, 700, 600)},
      {"touching the workspace's right edge only", QRect(1000, 100, 200, 200), workspace},
      {"below the workspace", QRect(0, 700, 300, 100), workspace},
      {"wider than the workspace", QRect(-10, 200, 1100, 100), workspace},
  };
  for (const auto& c : cases) EXPECT_EQ(FreeWorkspace(workspace, c.display), c.free) << c.name;
}

TEST(WindowArrangement, TilesAndCascades) {
  const QRect area(10, 20, 600, 300);
  EXPECT_EQ(TilePlaces(area, 3), (std::vector<QRect>{QRect(10, 20, 600, 100), QRect(10, 120, 600, 100),
                                                     QRect(10, 220, 600, 100)}));
  EXPECT_TRUE(TilePlaces(area, 0).empty());
  EXPECT_EQ(CascadePlaces(area, 3, 20, QSize(100, 100)),
            (std::vector<QRect>{QRect(10, 20, 560, 260), QRect(30, 40, 560, 260), QRect(50, 60, 560, 260)}));
  // Room for three steps with windows of 560 x 260 at least: the fourth
  // starts the cascade again.
  const std::vector<QRect> wrapped = CascadePlaces(area, 4, 20, QSize(560, 260));
  ASSERT_EQ(wrapped.size(), 4u);
  EXPECT_EQ(wrapped[2], QRect(50, 60, 560, 260));
  EXPECT_EQ(wrapped[3], wrapped[0]);
  // An area smaller than the minimum: one place, the area itself.
  EXPECT_EQ(CascadePlaces(area, 2, 20, QSize(900, 900)), (std::vector<QRect>{area, area}));
}

}  // namespace
}  // namespace kelvrin::ui
