// The program window's table model: the grid's rows, read from the program
// line by line whenever the grid asks, with nothing copied.
#include "ui/editor/qt/program_table_model.h"

#include <QColor>
#include <algorithm>

#include "qt/icons.h"
#include "qt/qt_text.h"
#include "ui/editor/program_editor.h"

namespace kelvrin::ui {

// rows_ starts at the program's line count. The picture of every type from 1 to
// kInstructionTypeCount, and both jump marks, are made once here.
ProgramTableModel::ProgramTableModel(ProgramEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), rows_(editor.xProgram().LineCount()) {
  for (int n = 1; n <= kInstructionTypeCount; ++n) pictures_[n] = TypePicture(n);
  noJumpMark_ = JumpMarkPicture(false);
  jumpMark_ = JumpMarkPicture(true);
}

int ProgramTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: no index has children.
  return parent.isValid() ? 0 : rows_;
}

int ProgramTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant ProgramTableModel::data(const QModelIndex& index, int role) const {
  Program& program = editor_.xProgram();
  // Rows are 0-based and program positions 1-based. An index past the program's current line count
  // gives an empty value instead of reaching Line.
  const int position = index.row() + 1;
  if (!index.isValid() || position > program.LineCount()) return {};
  const BaseFunction& line = program.Line(position);
  switch (index.column()) {
    case 0:
      if (role == Qt::DecorationRole) return line.Jump ? jumpMark_ : noJumpMark_;
      if (role == Qt::BackgroundRole) return QColor(Qt::white);
      break;
    case 1: {
      // A line without Fnc counts as type 0. It gets no picture and reports 0 under UserRole. A
      // message line also shows no picture but still reports its type.
      const int type = line.Fnc ? line.Fnc->FncType : 0;
      if (role == Qt::DecorationRole && type != kMessage && type >= 1 && type <= kInstructionTypeCount)
        return pictures_[type];
      if (role == Qt::BackgroundRole) return QColor(Qt::white);
      if (role == Qt::UserRole) return type;
      break;
    }
    case 2:
      if (role == Qt::DisplayRole || role == Qt::EditRole) return FromAnsi(line.label());
      break;
  }
  return {};
}

Qt::ItemFlags ProgramTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
  if (index.column() == 1 || index.column() == 2) f |= Qt::ItemIsEditable;
  if (index.column() == 2) f |= Qt::ItemIsDragEnabled;
  return f;
}

void ProgramTableModel::Inserted(int position, int count) {
  // Positions are 1-based, so count lines at position p are rows p-1 to p+count-2. For example, 2
  // lines at position 3 are rows 2 and 3. rows_ changes between begin and end so the view sees the
  // new count only after the notice.
  beginInsertRows({}, position - 1, position + count - 2);
  rows_ += count;
  endInsertRows();
}

void ProgramTableModel::Removed(int position, int count) {
  beginRemoveRows({}, position - 1, position + count - 2);
  rows_ -= count;
  endRemoveRows();
}

void ProgramTableModel::Moved(int from, int to) {
  // Qt's destination is the row before which the moved row lands, counted before the move, so
  // moving down needs one past the target. From 2 to 5 gives source row 1 and destination 5, and
  // the row ends at index 4, position 5. From 5 to 2 gives destination 1. If beginMoveRows refuses
  // a no-op move, endMoveRows must not be called.
  const int destination = to > from ? to : to - 1;
  if (beginMoveRows({}, from - 1, from - 1, {}, destination)) endMoveRows();
}

void ProgramTableModel::Changed(int first, int last) {
  // Rows the grid does not show yet (a program being loaded) come with its
  // next reset.
  last = std::min(last, rows_);
  // The range is 1-based and inclusive, cut at rows_. An empty or invalid range emits nothing.
  if (first < 1 || last < first) return;
  emit dataChanged(index(first - 1, 0), index(last - 1, 2));
}

void ProgramTableModel::Reset() {
  beginResetModel();
  rows_ = editor_.xProgram().LineCount();
  endResetModel();
}

}  // namespace kelvrin::ui
