#pragma once
// Fixture programs opened in the real main window under a chosen terminal
// model, walked row by row, their bytes read without a dialog's commit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

#include "model/context.h"
#include "support/program_files.h"
#include "support/real_main_window.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {

inline ui::frmProgram* ActiveWindow(ui::frmMain& main) {
  QMdiSubWindow* sub = main.ActiveSubWindow();
  return sub ? qobject_cast<ui::frmProgram*>(sub->widget()) : nullptr;
}

// The program file copied into the test's folder with a side file naming the
// model; its path.
inline QString CopyUnderModel(RealMainWindow& h, const QString& source, const QString& model,
                              const QString& name) {
  const QString path = h.dir.filePath(name + QStringLiteral(".app"));
  QFile::remove(path);
  EXPECT_TRUE(QFile::copy(source, path));
  QFile side(h.dir.filePath(name + QStringLiteral(".RVT")));
  EXPECT_TRUE(side.open(QIODevice::WriteOnly | QIODevice::Truncate));
  side.write(model.toLatin1() + "\r\n");
  return path;
}

// File ▸ Open of the path; the window it opened.
inline ui::frmProgram* Open(RealMainWindow& h, const QString& path) {
  h.named->next = path;
  h.main->Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
  QApplication::processEvents();
  return ActiveWindow(*h.main);
}

// Down the grid by keyboard to the last row and back to the first, as a user
// looks at every line: the windows have their turn after each key.
inline void WalkEveryRow(ui::frmProgram& w) {
  QTableView* grid = w.Grid();
  grid->setFocus();
  for (int32_t i = 1; i < w.Editor().xProgram().LineCount(); ++i) {
    QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
  }
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  QApplication::processEvents();
}

// What the program holds, written without the window: no dialog commits.
inline QByteArray HeldBytes(RealMainWindow& h, ui::frmProgram& w) {
  Program& p = w.Editor().xProgram();
  const bool modified = p.bModified;
  Context ctx = w.Editor().MakeContext();
  const QString path = h.dir.filePath(QStringLiteral("held.app"));
  EXPECT_TRUE(SaveProgramFile(ctx, path.toStdString()));
  p.bModified = modified;
  return ReadAll(path);
}

inline void CloseAll(ui::frmMain& main) {
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
    qobject_cast<ui::frmProgram*>(sub->widget())->Editor().xProgram().bModified = false;
    sub->close();
  }
  QApplication::processEvents();
}

}  // namespace kelvrin::testing
