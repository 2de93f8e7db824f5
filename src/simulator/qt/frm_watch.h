#pragma once
// The watch window: the tables with their record pointers and every record
// of one table, and the registers with their values, as they were when the
// window opened. It changes nothing.
#include <QAbstractTableModel>
#include <QDialog>

#include "simulator/simulator_windows.h"

class QPushButton;
class QTabWidget;
class QTreeView;
class QTreeWidget;

namespace kelvrin::ui {

// The records of one table, asked of the watch model row by row as the list
// shows them, so a table of many records opens at once.
class WatchRecordsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit WatchRecordsModel(const WatchModel& model, QObject* parent = nullptr);
  void ShowTable(int16_t table);
  int16_t Table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const WatchRow& Row(int row) const;

  const WatchModel& model_;
  int16_t table_ = 0;
  QStringList headers_;
  int rows_ = 0;
  mutable int cachedRow_ = -1;
  mutable WatchRow cached_;
};

class frmWatch : public QDialog {
  Q_OBJECT
 public:
  frmWatch(const WatchModel& model, QWidget* parent = nullptr);

  QTabWidget* TabG() const { return tabG_; }
  QTreeWidget* lstTables() const { return lstTables_; }
  QTreeView* lstFields() const { return lstFields_; }
  QTreeWidget* lstRegisters() const { return lstRegisters_; }
  QPushButton* cmdOk() const { return cmdOk_; }

  // Lists the records of the table at a 1-based position.
  void ShowTableRecords(int16_t table);

 private:
  const WatchModel& model_;
  QTabWidget* tabG_;
  QTreeWidget* lstTables_;
  QTreeView* lstFields_;
  QTreeWidget* lstRegisters_;
  QPushButton* cmdOk_;
  WatchRecordsModel* records_;
};

}  // namespace kelvrin::ui
