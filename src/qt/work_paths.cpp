#include "qt/work_paths.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "model/files/settings_file.h"
#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/modal_windows.h"

namespace kelvrin::ui {

QString WorkPath(const Settings& settings, std::string_view extension) {
  return FromPath(settings.WorkPath(extension));
}

QString FileDialogFilter(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << (parts[i].contains(QLatin1Char('('))
                    ? parts[i]
                    : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

void RememberWorkPath(const Settings& settings, const QString& path, std::string_view extension) {
  settings.RememberWorkPath(ToPath(path), extension);
}

FileDialog::FileDialog(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter)
    : QFileDialog(parent, caption, folder, filter) {
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::ReadOnly);
  // Made as it opens: a Save As during a transfer opens over its progress
  // window.
  KeepAboveWindowsOnTop(this);
  if (auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"))) {
    // The name takes the room the other columns leave.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  // The files' sizes, types and dates arrive after the names.
  if (auto* model = findChild<QFileSystemModel*>()) {
    connect(model, &QAbstractItemModel::rowsInserted, this, &FileDialog::FitColumnsSoon);
    connect(model, &QAbstractItemModel::dataChanged, this, &FileDialog::FitColumnsSoon);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FileDialog::FitColumnsSoon);
  }
}

void FileDialog::setVisible(bool visible) {
  // Sized before it is placed, so that it opens centred at its size.
  if (visible && !fitted_) {
    fitted_ = true;
    ensurePolished();
    if (layout()) layout()->activate();
    FitColumns();
  }
  QFileDialog::setVisible(visible);
}

void FileDialog::FitColumnsSoon() {
  if (fitPending_) return;
  fitPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        fitPending_ = false;
        if (isVisible()) FitColumns();
      },
      Qt::QueuedConnection);
}

namespace {
// The widest texts the size, type and date columns show for the files of a
// program's folders, before the folder has been read.
QString SampleText(int column) {
  const QLocale locale = QLocale::system();
  switch (column) {
    case 1:
      return locale.formattedDataSize(1023 * 1024);
    case 2: {
      const QMimeDatabase types;
      QString widest;
      for (const char* name : {"text/plain", "inode/directory", "application/octet-stream"}) {
        const QString comment = types.mimeTypeForName(QLatin1String(name)).comment();
        if (comment.size() > widest.size()) widest = comment;
      }
      return widest;
    }
    case 3:
      return locale.toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
  }
  return {};
}
}  // namespace

void FileDialog::FitColumns() {
  auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree) return;
  QHeaderView* header = tree->header();
  const QAbstractItemView* view = tree;
  const QFontMetrics metrics = tree->fontMetrics();
  // Room around a cell's text, as the view gives it.
  const int margin = 3 * metrics.averageCharWidth();
  // What the rows listed so far need, column by column, measured as the
  // view measures them (the first few hundred rows: a folder of thousands
  // of files is not measured again with every file that comes in).
  std::vector<int> rows(static_cast<size_t>(header->count()), 0);
  const QModelIndex root = tree->rootIndex();
  const int count = std::min(tree->model()->rowCount(root), 300);
  for (int row = 0; row < count; ++row)
    for (int column = 0; column < header->count(); ++column) {
      const int width = view->sizeHintForIndex(tree->model()->index(row, column, root)).width();
      rows[static_cast<size_t>(column)] = std::max(rows[static_cast<size_t>(column)], width);
    }
  // The names show whole beside the rest, up to half the screen's width.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const int longest = std::max(24 * metrics.averageCharWidth(), available.width() / 2);
  int needed = std::clamp(rows[0], 24 * metrics.averageCharWidth(), longest);
  for (int column = 1; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const int want = std::max({header->sectionSizeHint(column), rows[static_cast<size_t>(column)],
                               metrics.horizontalAdvance(SampleText(column)) + margin});
    // Only wider: a column the user or an earlier fit made wide stays so.
    if (want > header->sectionSize(column)) header->resizeSection(column, want);
    needed += header->sectionSize(column);
  }
  const int missing = needed - tree->viewport()->width();
  if (missing <= 0) return;
  const int frame = frameGeometry().width() - this->width();
  int width = this->width() + missing;
  if (!available.isEmpty()) width = std::min(width, available.width() - frame);
  if (width <= this->width()) return;
  if (!isVisible()) {
    resize(width, height());
    return;
  }
  // Shown already: it grows to both sides, and stays on the screen.
  QRect place = frameGeometry().adjusted(-(width - this->width()) / 2, 0, 0, 0);
  place.setWidth(width + frame);
  if (!available.isEmpty()) {
    if (place.right() > available.right()) place.moveRight(available.right());
    if (place.left() < available.left()) place.moveLeft(available.left());
  }
  resize(width, height());
  move(place.topLeft());
}

void FileDialog::accept() {
  if (acceptMode() == QFileDialog::AcceptSave) {
    for (const QString& file : selectedFiles()) {
      if (HoldsControlCharacter(QFileInfo(file).fileName())) {
        QMessageBox box(QMessageBox::Warning, UiText(Text::AppTitle),
                        UiText(Text::FileNameHoldsControl), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
      }
    }
  }
  QFileDialog::accept();
}

}  // namespace kelvrin::ui
