/*
 * Checks that "label|patterns" pairs become Qt filters joined by ";;", that a bare label gets its
 * pattern appended in parentheses, and that empty input stays empty.
 */
#include <gtest/gtest.h>

#include "qt/work_paths.h"

namespace kelvrin::ui {
namespace {

TEST(FileDialogFilter, PairsBecomeTheDialogsFilters) {
  EXPECT_EQ(FileDialogFilter(QStringLiteral("Kelvrin programs (*.app *.rvl)|*.app;*.rvl|All files (*)|*")),
            QStringLiteral("Kelvrin programs (*.app *.rvl);;All files (*)"));
  EXPECT_EQ(FileDialogFilter(QStringLiteral("Export lists|*.exp")), QStringLiteral("Export lists (*.exp)"));
  EXPECT_EQ(FileDialogFilter(QString()), QString());
}

}  // namespace
}  // namespace kelvrin::ui
