// The program's file dialogs leave the user's folders alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "qt/work_paths.h"
#include "support/scripted_user.h"

namespace kelvrin::ui {
namespace {

using kelvrin::testing::ScriptedUser;

// A folder selected in the list and the Delete key confirmed: still there,
// and nothing offers to rename, delete or make a folder.
TEST(FileDialogs, ReadOnlyTheDeleteKeyTakesNoFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("keep")));
  {
    QFile f(dir.filePath(QStringLiteral("keep/stock.app")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  for (QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
    FileDialog dialog(nullptr, QStringLiteral("Files"), dir.path());
    dialog.setAcceptMode(mode);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    QModelIndex keep;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
            QModelIndex i = list->model()->index(r, 0, list->rootIndex());
            if (i.data().toString() == QLatin1String("keep")) keep = i;
          }
          return keep.isValid();
        }(),
        5000);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(keep).center());
    ScriptedUser user({ScriptedUser::Click(QMessageBox::Yes)});  // "Are you sure?"
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("keep/stock.app"))));

    // The folder's context menu: nothing in it changes the folders.
    QStringList offered;
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions())
        if (a->isEnabled() && !a->isSeparator()) offered << a->objectName();
      menu->close();
    });
    const QPoint at = list->visualRect(keep).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    EXPECT_EQ(offered.join(QLatin1Char(',')).toStdString(), "qt_show_hidden_action");
    auto* newFolder = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton"));
    ASSERT_NE(newFolder, nullptr);
    EXPECT_FALSE(newFolder->isEnabled());
    dialog.reject();
  }
}

}  // namespace
}  // namespace kelvrin::ui
