#pragma once
// The watch window: the tables with their record pointers and every record
// of one table, and the registers with their values, as they were when the
// window opened. It changes nothing.
#include <QAbstractTableModel>
#include <QDialog>

#include "simulator/simulator_windows.h"

class QPushButton;
class QScrollBar;
class QTabWidget;
class QTreeView;
class QTreeWidget;

namespace kelvrin::ui {

// The records of one table in view: a window of rows starting at a first
// record, each asked of the watch model as the list shows it. The list never
// holds more rows than fit in it, so a table of 2147483647 records opens at
// once in bounded memory; the window's scroll bar moves over all of them.
class WatchRecordsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit WatchRecordsModel(const WatchModel& model, QObject* parent = nullptr);
  void ShowTable(int16_t table);
  int16_t Table() const { return table_; }
  // Every record of the table, in or out of view.
  int RecordCount() const { return rows_; }
  // The record shown in the first row, kept so the window stays full.
  int FirstRecord() const { return first_; }
  void SetFirstRecord(int first);
  // How many rows the list shows at most.
  void SetWindowRows(int rows);
  int WindowRows() const { return window_; }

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
  int first_ = 0;
  int window_ = 64;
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
  // Scrolls lstFields over every record of the table.
  QScrollBar* lstFieldsScroll() const { return fieldsScroll_; }
  QTreeWidget* lstRegisters() const { return lstRegisters_; }
  QPushButton* cmdOk() const { return cmdOk_; }

  // Lists the records of the table at a 1-based position.
  void ShowTableRecords(int16_t table);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Fits the window of rows to the list's height and the scroll bar to it.
  void FitRecordWindow();

  const WatchModel& model_;
  QTabWidget* tabG_;
  QTreeWidget* lstTables_;
  QTreeView* lstFields_;
  QScrollBar* fieldsScroll_;
  QTreeWidget* lstRegisters_;
  QPushButton* cmdOk_;
  WatchRecordsModel* records_;
};

}  // namespace kelvrin::ui
