/*
 * Shows the simulator's tables and registers in a fixed-size dialog with two tabs. Clicking a
 * table in the left list shows its records in a tree view backed by WatchRecordsModel, which
 * exposes only a window of records starting at a first record and asks WatchModel for each record
 * as it is drawn. A separate scroll bar picks that first record. Viewport resizes set how many
 * whole rows the window holds, and wheel and paging keys are passed to the scroll bar. The
 * registers list is filled once, when the dialog is built.
 */
#include "simulator/qt/frm_watch.h"

#include <algorithm>
#include <cstdint>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/texts.h"
#include "qt/box_routines.h"
#include "qt/fonts.h"
#include "qt/qt_text.h"
#include "qt/twips.h"

namespace kelvrin::ui {

namespace {

// A flat, read-only list with no tree decoration in a small fixed-pitch font; uniform row heights
// let the view skip measuring each row.
QTreeWidget* ListView(QWidget* parent, const char* name, const QStringList& headers) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setFont(FixedPitchFont(QStringLiteral("Courier New"), 8.25));
  list->setHeaderLabels(headers);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

// Appends one item per row after any items already there, with cell i in column i.
void AddRows(QTreeWidget* list, const std::vector<WatchRow>& rows) {
  for (const WatchRow& row : rows) {
    auto* item = new QTreeWidgetItem(list);
    for (size_t i = 0; i < row.cells.size(); ++i)
      item->setText(static_cast<int>(i), FromAnsi(row.cells[i]));
  }
}

// The hourglass while a list fills.
struct Hourglass {
  // Restored on destruction, so the wait cursor goes away even when the filling code returns
  // early.
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

WatchRecordsModel::WatchRecordsModel(const WatchModel& model, QObject* parent)
    : QAbstractTableModel(parent), model_(model) {}

// A reset rather than a data change, because the columns and row count change with the table. A
// record count outside the int range is clamped, a negative one becomes 0.
void WatchRecordsModel::ShowTable(int16_t table) {
  beginResetModel();
  table_ = table;
  headers_.clear();
  for (const std::string& h : model_.RecordHeaders(table)) headers_ << FromAnsi(h);
  rows_ = static_cast<int>(std::clamp<int64_t>(model_.RecordCount(table), 0, INT32_MAX));
  first_ = 0;
  // The cache is keyed by the view row, so it is dropped whenever the table or the first record
  // changes.
  cachedRow_ = -1;
  endResetModel();
}

void WatchRecordsModel::SetFirstRecord(int first) {
  // For example, 100 records in a 20-row window give a first record of at most 80; with 10 records
  // and 20 rows it is always 0.
  first = std::clamp(first, 0, std::max(0, rows_ - window_));
  if (first == first_) return;
  first_ = first;
  cachedRow_ = -1;
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The row count changes, so this needs a full reset; the first record is clamped again for the new
// window size.
void WatchRecordsModel::SetWindowRows(int rows) {
  rows = std::max(1, rows);
  if (rows == window_) return;
  beginResetModel();
  window_ = rows;
  first_ = std::clamp(first_, 0, std::max(0, rows_ - window_));
  cachedRow_ = -1;
  endResetModel();
}

int WatchRecordsModel::rowCount(const QModelIndex& parent) const {
  // Only the rows in the window: 5 records in a 20-row window give 5 rows.
  return parent.isValid() ? 0 : std::min(window_, rows_ - first_);
}

int WatchRecordsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

// Keeps a single record, so drawing a row's cells one after another fetches that record once.
const WatchRow& WatchRecordsModel::Row(int row) const {
  if (row != cachedRow_) {
    cached_ = model_.Record(table_, first_ + row);
    cachedRow_ = row;
  }
  return cached_;
}

QVariant WatchRecordsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const WatchRow& row = Row(index.row());
  const auto column = static_cast<size_t>(index.column());
  // A record with fewer cells than there are headers shows empty cells.
  return column < row.cells.size() ? FromAnsi(row.cells[column]) : QString();
}

QVariant WatchRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section >= 0 && section < headers_.size() ? headers_[section] : QVariant();
}

frmWatch::frmWatch(const WatchModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model) {
  Hourglass busy;
  setObjectName("frmWatch");
  setFixedSize(TwipsSize(12375, 4245));
  CenterForm(this);
  setWindowTitle(UiText(Text::WatchTitle));

  tabG_ = new QTabWidget(this);
  tabG_->setObjectName("TabG");
  tabG_->setGeometry(TwipsRect(150, 150, 12075, 3450));

  auto* tables = new QWidget;
  lstTables_ =
      ListView(tables, "lstTables", {UiText(Text::NameColumn), UiText(Text::RecordPointerColumn)});
  lstTables_->setFixedWidth(TwipsToPixels(2820));
  lstFields_ = new QTreeView(tables);
  lstFields_->setObjectName("lstFields");
  lstFields_->setRootIsDecorated(false);
  lstFields_->setUniformRowHeights(true);
  lstFields_->setFont(lstTables_->font());
  lstFields_->header()->setStretchLastSection(false);
  // The view only ever holds the window's rows; moving through the records is done through
  // fieldsScroll_.
  lstFields_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  records_ = new WatchRecordsModel(model_, this);
  lstFields_->setModel(records_);
  fieldsScroll_ = new QScrollBar(Qt::Vertical, tables);
  fieldsScroll_->setObjectName("lstFieldsScroll");
  connect(fieldsScroll_, &QScrollBar::valueChanged, this, [this](int first) {
    records_->SetFirstRecord(first);
    // Rows further on may hold wider texts (longer record numbers): the
    // columns grow to them, never shrink while scrolling.
    for (int c = 0; c < records_->columnCount(); ++c) {
      const int before = lstFields_->columnWidth(c);
      lstFields_->resizeColumnToContents(c);
      if (lstFields_->columnWidth(c) < before) lstFields_->setColumnWidth(c, before);
    }
  });
  // The viewport brings resizes and wheel turns, and the view itself brings the keys.
  lstFields_->viewport()->installEventFilter(this);
  lstFields_->installEventFilter(this);
  auto* fieldsLayout = new QHBoxLayout;
  fieldsLayout->setSpacing(0);
  fieldsLayout->addWidget(lstFields_, 1);
  fieldsLayout->addWidget(fieldsScroll_);
  auto* tablesLayout = new QHBoxLayout(tables);
  tablesLayout->addWidget(lstTables_);
  tablesLayout->addLayout(fieldsLayout, 1);
  tabG_->addTab(tables, UiText(Text::Tables));

  auto* registers = new QWidget;
  lstRegisters_ =
      ListView(registers, "lstRegisters", {UiText(Text::NameColumn), UiText(Text::ValueColumn)});
  auto* registersLayout = new QVBoxLayout(registers);
  registersLayout->addWidget(lstRegisters_);
  tabG_->addTab(registers, UiText(Text::Registers));

  cmdOk_ = new QPushButton(UiText(Text::ButtonOk), this);
  cmdOk_->setObjectName("cmdOk");
  cmdOk_->setGeometry(TwipsRect(11040, 3780, 1200, 330));
  cmdOk_->setDefault(true);
  connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);

  AddRows(lstTables_, model_.Tables());
  lstTables_->resizeColumnToContents(0);
  connect(lstTables_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // Tables are numbered from 1, so the first list row shows table 1.
    ShowTableRecords(static_cast<int16_t>(lstTables_->indexOfTopLevelItem(item) + 1));
  });
  ShowTableRecords(1);
  AddRows(lstRegisters_, model_.Registers());
  lstRegisters_->resizeColumnToContents(0);
}

void frmWatch::ShowTableRecords(int16_t table) {
  Hourglass busy;
  records_->ShowTable(table);
  FitRecordWindow();
  // Widths from the header and the rows in view.
  for (int c = 0; c < records_->columnCount(); ++c) lstFields_->resizeColumnToContents(c);
}

void frmWatch::FitRecordWindow() {
  // The height of the first row, or of the font when the table is empty, and at least 1 so the
  // division below cannot be by zero.
  const int rowHeight = std::max(1, records_->rowCount() > 0 ? lstFields_->sizeHintForRow(0)
                                                             : lstFields_->fontMetrics().height());
  // Until the list is laid out on screen its height means nothing: the
  // window keeps its rows.
  if (lstFields_->isVisible()) {
    // Only whole rows, so the last record shows in full at the end.
    records_->SetWindowRows(std::max(1, lstFields_->viewport()->height() / rowHeight));
  }
  const int window = records_->WindowRows();
  // Setting the range and value must not fire valueChanged, which would move the window and resize
  // the columns again.
  QSignalBlocker quiet(fieldsScroll_);
  // 100 records in a 20-row window give a range of 0..80, with a page step of 20.
  fieldsScroll_->setRange(0, std::max(0, records_->RecordCount() - window));
  fieldsScroll_->setPageStep(window);
  fieldsScroll_->setSingleStep(1);
  fieldsScroll_->setValue(records_->FirstRecord());
  // When all records fit in the window there is nothing to scroll.
  fieldsScroll_->setEnabled(records_->RecordCount() > window);
}

bool frmWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstFields_->viewport() && event->type() == QEvent::Resize) {
    FitRecordWindow();
  } else if (watched == lstFields_->viewport() && event->type() == QEvent::Wheel) {
    // Handled by the scroll bar and consumed, so the view does not scroll on its own.
    QApplication::sendEvent(fieldsScroll_, event);
    return true;
  } else if (watched == lstFields_ && event->type() == QEvent::KeyPress) {
    // Moving past the rows in view scrolls the window instead.
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int row = lstFields_->currentIndex().row();
    const int last = records_->rowCount() - 1;
    int by = 0;
    // Down on the last visible row or Up on the first (or with no current row, -1) moves the
    // window by one record instead of the selection.
    if (key == Qt::Key_Down && row == last) by = 1;
    else if (key == Qt::Key_Up && row <= 0) by = -1;
    else if (key == Qt::Key_PageDown) by = fieldsScroll_->pageStep();
    else if (key == Qt::Key_PageUp) by = -fieldsScroll_->pageStep();
    else if (key == Qt::Key_Home && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier)) by = INT32_MIN / 2;
    else if (key == Qt::Key_End && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier)) by = INT32_MAX / 2;
    if (by != 0) {
      // The sum is taken in 64 bits, so adding the large Ctrl+Home/End step cannot overflow.
      const int64_t wanted = static_cast<int64_t>(fieldsScroll_->value()) + by;
      fieldsScroll_->setValue(static_cast<int>(
          std::clamp<int64_t>(wanted, fieldsScroll_->minimum(), fieldsScroll_->maximum())));
      // The key is consumed, so the view's current index stays where it was while the records
      // scroll beneath it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelvrin::ui
