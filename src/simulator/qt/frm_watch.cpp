#include "simulator/qt/frm_watch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "qt/box_routines.h"
#include "qt/fonts.h"
#include "qt/qt_text.h"
#include "qt/twips.h"

namespace kelvrin::ui {

namespace {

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

void AddRows(QTreeWidget* list, const std::vector<WatchRow>& rows) {
  for (const WatchRow& row : rows) {
    auto* item = new QTreeWidgetItem(list);
    for (size_t i = 0; i < row.cells.size(); ++i)
      item->setText(static_cast<int>(i), FromAnsi(row.cells[i]));
  }
}

// The hourglass while a list fills.
struct Hourglass {
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

WatchRecordsModel::WatchRecordsModel(const WatchModel& model, QObject* parent)
    : QAbstractTableModel(parent), model_(model) {}

void WatchRecordsModel::ShowTable(int16_t table) {
  beginResetModel();
  table_ = table;
  headers_.clear();
  for (const std::string& h : model_.RecordHeaders(table)) headers_ << FromAnsi(h);
  rows_ = static_cast<int>(std::min<int32_t>(model_.RecordCount(table), INT32_MAX));
  cachedRow_ = -1;
  endResetModel();
}

int WatchRecordsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int WatchRecordsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

const WatchRow& WatchRecordsModel::Row(int row) const {
  if (row != cachedRow_) {
    cached_ = model_.Record(table_, row);
    cachedRow_ = row;
  }
  return cached_;
}

QVariant WatchRecordsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const WatchRow& row = Row(index.row());
  const auto column = static_cast<size_t>(index.column());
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
  setWindowTitle(UiText(357));

  tabG_ = new QTabWidget(this);
  tabG_->setObjectName("TabG");
  tabG_->setGeometry(TwipsRect(150, 150, 12075, 3450));

  auto* tables = new QWidget;
  lstTables_ = ListView(tables, "lstTables", {UiText(167), UiText(360)});
  lstTables_->setFixedWidth(TwipsToPixels(2820));
  lstFields_ = new QTreeView(tables);
  lstFields_->setObjectName("lstFields");
  lstFields_->setRootIsDecorated(false);
  lstFields_->setUniformRowHeights(true);
  lstFields_->setFont(lstTables_->font());
  lstFields_->header()->setStretchLastSection(false);
  records_ = new WatchRecordsModel(model_, this);
  lstFields_->setModel(records_);
  auto* tablesLayout = new QHBoxLayout(tables);
  tablesLayout->addWidget(lstTables_);
  tablesLayout->addWidget(lstFields_, 1);
  tabG_->addTab(tables, UiText(344));

  auto* registers = new QWidget;
  lstRegisters_ = ListView(registers, "lstRegisters", {UiText(167), UiText(358)});
  auto* registersLayout = new QVBoxLayout(registers);
  registersLayout->addWidget(lstRegisters_);
  tabG_->addTab(registers, UiText(345));

  cmdOk_ = new QPushButton(UiText(30), this);
  cmdOk_->setObjectName("cmdOk");
  cmdOk_->setGeometry(TwipsRect(11040, 3780, 1200, 330));
  cmdOk_->setDefault(true);
  connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);

  AddRows(lstTables_, model_.Tables());
  lstTables_->resizeColumnToContents(0);
  connect(lstTables_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    ShowTableRecords(static_cast<int16_t>(lstTables_->indexOfTopLevelItem(item) + 1));
  });
  ShowTableRecords(1);
  AddRows(lstRegisters_, model_.Registers());
  lstRegisters_->resizeColumnToContents(0);
}

void frmWatch::ShowTableRecords(int16_t table) {
  Hourglass busy;
  records_->ShowTable(table);
  // Widths from the header and the rows in view.
  for (int c = 0; c < records_->columnCount(); ++c) lstFields_->resizeColumnToContents(c);
}

}  // namespace kelvrin::ui
