#pragma once
// The program window's table model: the grid's rows, read from the program
// line by line whenever the grid asks, with nothing copied.
#include <QAbstractTableModel>
#include <QPixmap>
#include <array>

#include "model/instruction.h"

namespace kelvrin {
class ProgramEditor;
}

namespace kelvrin::ui {

// Rows of the grid, read from the program at every call.
class ProgramTableModel : public QAbstractTableModel {
 public:
  ProgramTableModel(ProgramEditor& editor, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }

  void Inserted(int position, int count);
  void Removed(int position, int count);
  void Moved(int from, int to);
  void Changed(int first, int last);
  void Reset();

 private:
  ProgramEditor& editor_;
  int rows_ = 0;  // the row count the view knows
  // The pictures, drawn once: rows are painted far more often. The type's
  // picture at its number (place 0 unused), and the two of the jump column.
  std::array<QPixmap, kInstructionTypeCount + 1> pictures_;
  QPixmap noJumpMark_;
  QPixmap jumpMark_;
};

}  // namespace kelvrin::ui
