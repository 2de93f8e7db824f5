// The watch window over a table of the largest size a file can give: it
// opens at once, holds only the rows in view, and scrolls to the last record.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <cstdint>

#include "model/texts.h"
#include "simulator/qt/frm_watch.h"
#include "simulator/simulator_windows.h"
#include "simulator/table_store.h"
#include "support/fakes.h"
#include "qt/qt_text.h"
#include "support/artefacts.h"

namespace kelvrin::ui {
namespace {

TEST(WatchLargeTable, TheLargestTableOpensWithOnlyTheRowsInView) {
  testing::Harness h;
  Table t;
  t.Name = "HUGE";
  t.MaxRecords = INT32_MAX;
  Field f;
  f.Name = "CODE";
  f.Size = 6;
  f.Alignment = '0';
  t.Fields = {f};
  h.program().Tables = {t};
  ResetTableCells(h.ctx, 1);
  SetTableCell(h.ctx, "7", 1, 1, 0);

  WatchModel model(h.ctx);
  frmWatch w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QAbstractItemModel* records = w.lstFields()->model();
  const int rows = records->rowCount();
  EXPECT_GT(rows, 3);
  EXPECT_LT(rows, 200);
  EXPECT_EQ(records->index(0, 0).data().toString(), "0");
  EXPECT_EQ(records->index(0, 1).data().toString(), "     7");
  QScrollBar* scroll = w.lstFieldsScroll();
  EXPECT_EQ(scroll->maximum(), INT32_MAX - rows);
  // Every row in view shows whole.
  const QRect last = w.lstFields()->visualRect(records->index(rows - 1, 0));
  EXPECT_LE(last.bottom(), w.lstFields()->viewport()->height());

  scroll->setValue(scroll->maximum());
  EXPECT_EQ(records->index(rows - 1, 0).data().toString(), QString::number(INT32_MAX - 1));
  EXPECT_EQ(records->index(rows - 1, 1).data().toString(), "      ");
  QTest::keyClick(w.lstFields(), Qt::Key_PageUp);
  EXPECT_EQ(scroll->value(), INT32_MAX - 2 * rows);
  EXPECT_EQ(records->index(0, 0).data().toString(), QString::number(INT32_MAX - 2 * rows));
  w.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("watch_large_table.png")));
}

}  // namespace
}  // namespace kelvrin::ui
