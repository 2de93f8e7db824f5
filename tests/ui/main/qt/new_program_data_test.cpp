// A new program finds the data files beside the file it was saved to, as one
// opened from that folder does: File > New, its table named in the table
// editor, Insert, File > Save As beside the table's data file, then a run and
// the second export, all from the menus of the real windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "model/program.h"
#include "simulator/run_context.h"
#include "simulator/table_store.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/program_document.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/qt/frm_main.h"
#include "ui/settings/qt/frm_editor_tables.h"

namespace kelvrin::testing {
namespace {

TEST(NewProgramDataFiles, RunAndSecondExportFindTheRecordBesideTheFile) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  // A record of the new program's first table (date, time, a text and a
  // number of the model's 32 characters), each field followed by a
  // separator.
  const QByteArray text = "WIDGET" + QByteArray(26, ' ');
  const QByteArray record = "20261215;09:05:07;" + text + ";42";
  {
    QFile data(h.dir.filePath(QStringLiteral("STOCK.dat")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write(record + "\r\n");
  }

  h.main->Item(QStringLiteral("IDM_FILE_NEW"))->trigger();
  QApplication::processEvents();
  ProgramDocument* doc = h.main->ActiveProgram();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(h.main->mdiArea()->subWindowList().size(), 2);

  // Tools > Tables: the first table takes the data file's name.
  {
    ScriptedUser user({ScriptedUser::On<ui::frmEditorTables>([](ui::frmEditorTables& e) {
      e.txtTableName->setFocus(Qt::MouseFocusReason);
      e.txtTableName->selectAll();
      QTest::keyClicks(e.txtTableName, QStringLiteral("STOCK"));
      QTest::mouseClick(e.cmdOk, Qt::LeftButton);
    })});
    h.main->Item(QStringLiteral("IDM_TOOLS_EDITOR_TABLES"))->trigger();
    EXPECT_EQ(user.Done(), 1u);
  }
  ASSERT_EQ(doc->Window().xProgram().Tables.at(0).Name, "STOCK");
  h.main->Item(QStringLiteral("IDM_INSERT_FUNCTION_CLEAR"))->trigger();
  ASSERT_EQ(doc->Window().xProgram().LineCount(), 1);

  h.named->next = h.dir.filePath(QStringLiteral("count.app"));
  h.main->Item(QStringLiteral("IDM_FILE_SAVE_AS"))->trigger();
  QApplication::processEvents();
  ASSERT_EQ(h.main->ActiveSubWindow()->windowTitle(), h.named->next);

  h.main->Item(QStringLiteral("IDM_RUN_START"))->trigger();
  RunContext ctx(doc->MakeContext(),
                 qobject_cast<ui::frmProgram*>(h.main->ActiveSubWindow()->widget())->Editor().Run());
  EXPECT_EQ(QByteArray::fromStdString(GetTableCell(ctx, 1, 3, 0)), text);
  EXPECT_EQ(GetTableCell(ctx, 1, 4, 0), "42");

  h.named->next = h.dir.filePath(QStringLiteral("count"));
  h.main->Item(QStringLiteral("IDM_FILE_EXPORT_TREVALON"))->trigger();
  QApplication::processEvents();
  const QByteArray exported = ReadAll(h.dir.filePath(QStringLiteral("count.exw")));
  EXPECT_TRUE(exported.contains("\x1b" "2" + record + "\x1b")) << exported.toStdString();
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

}  // namespace
}  // namespace kelvrin::testing
