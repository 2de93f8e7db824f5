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
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QScreen>
#include <QToolButton>
#include <QTreeView>

#include "qt/work_paths.h"
#include "support/artefacts.h"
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

// The dialog opens at a size where the size, type and date of every file
// and the names of a program's folder show whole, and it stays on the
// screen.
TEST(FileDialogs, ColumnsShowWholeTexts) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("archive")));
  const struct {
    const char* name;
    qsizetype size;
  } files[] = {{"stocktake.app", 11520}, {"delivery.app", 6451}, {"ARTICLES.dat", 81},
               {"inventory of the north warehouse.app", 1047000}};
  for (const auto& f : files) {
    QFile file(dir.filePath(QLatin1String(f.name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(f.size, 'x'));
  }
  FileDialog dialog(nullptr, QStringLiteral("Open"), dir.path());
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.show();
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(tree, nullptr);
  const QAbstractItemView* view = tree;
  // Every file listed with its size, type and date, as the folder is read
  // (the deadline only keeps a broken reading from hanging the test).
  auto listed = [&] {
    const QModelIndex root = tree->rootIndex();
    if (tree->model()->rowCount(root) != 5) return false;
    for (int r = 0; r < 5; ++r)
      for (int c = 1; c < 4; ++c) {
        const QModelIndex cell = tree->model()->index(r, c, root);
        const bool folder = tree->model()->index(r, 0, root).data().toString() == QLatin1String("archive");
        if (!(c == 1 && folder) && cell.data().toString().isEmpty()) return false;
      }
    return true;
  };
  // Each column as wide as its texts, the names' included.
  auto whole = [&] {
    for (int c = 0; c < 4; ++c)
      if (tree->header()->sectionSize(c) < view->sizeHintForColumn(c)) return false;
    return true;
  };
  QDeadlineTimer deadline(30000);
  while (!(listed() && whole()) && !deadline.hasExpired())
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(listed());
  for (int c = 0; c < 4; ++c)
    EXPECT_GE(tree->header()->sectionSize(c), view->sizeHintForColumn(c)) << "column " << c;
  EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
  dialog.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("file_dialog.png")));
  dialog.reject();
}

}  // namespace
}  // namespace kelvrin::ui
