// A program file refused part-way at start-up, through the real main window:
// the window that stays open holds the new empty program it had before the
// load, never the part of the file read before the refusal.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <fstream>

#include "model/program.h"
#include "model/files/text_file_reader.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/qt/frm_program.h"

namespace kelvrin::testing {
namespace {

ui::frmProgram* FormOf(QMdiSubWindow* sub) { return qobject_cast<ui::frmProgram*>(sub->widget()); }

// Saves the window's program through File > Save, which asks for a name.
QByteArray SavedThroughTheMenu(RealMainWindow& h, QMdiSubWindow* sub, const QString& name) {
  h.main->mdiArea()->setActiveSubWindow(sub);
  h.named->next = h.dir.filePath(name);
  h.main->Item(QStringLiteral("IDM_FILE_SAVE"))->trigger();
  QApplication::processEvents();
  return ReadAll(h.named->next);
}

TEST(FailedLoadAtStartUp, ALineOverTheBoundLeavesTheNewEmptyProgram) {
  RealMainWindow h;
  const QString path = h.dir.filePath(QStringLiteral("broken.app"));
  std::ofstream(ui::ToPath(path), std::ios::binary)
      << "VERSION 1.0\r\nBEGIN Function\r\n   Label                    = "
      << std::string(TextFileReader::kMaxLineLength, 'x')
      << "\r\n   BEGIN Beep\r\n   END\r\nEND\r\n";
  QStringList shown;
  ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& box) {
    shown << box.text();
    box.button(QMessageBox::Ok)->click();
  })});
  ASSERT_NO_FATAL_FAILURE(h.Start({path}));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], ui::FromAnsi(LoadStringResource(Text::ProgramFileUnreadable) + "\n" + ui::ToPath(path) + "\n" +
                                   LoadStringResource(Text::LineTooLong) + "3"));

  // The refused window stays, beside the new window that start-up adds.
  const QList<QMdiSubWindow*> subs = h.main->mdiArea()->subWindowList();
  ASSERT_EQ(subs.size(), 2);
  ui::frmProgram* failed = FormOf(subs[0]);
  ui::frmProgram* fresh = FormOf(subs[1]);
  ASSERT_TRUE(failed && fresh);
  EXPECT_EQ(failed->Editor().Caption(), LoadStringResource(Text::ProgramNamePrefix) + "1.app");
  EXPECT_TRUE(failed->Editor().NeedNewName());
  const Program& program = failed->Editor().xProgram();
  EXPECT_EQ(program.LineCount(), 0);
  EXPECT_EQ(failed->Grid()->model()->rowCount(), 0);
  EXPECT_FALSE(program.bModified);
  // Its options, registers and tables are those of a new program of the
  // model: saved, it is byte for byte the new window's program.
  const QByteArray failedBytes = SavedThroughTheMenu(h, subs[0], QStringLiteral("first.app"));
  const QByteArray freshBytes = SavedThroughTheMenu(h, subs[1], QStringLiteral("second.app"));
  EXPECT_FALSE(failedBytes.isEmpty());
  EXPECT_EQ(failedBytes, freshBytes);
  EXPECT_TRUE(h.boxes.isEmpty()) << h.boxes.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace kelvrin::testing
