#pragma once
// The program window's line grid: the table view with its drag and drop of
// lines, the delegate that draws the cell buttons and edits labels, and the
// drop lists those buttons open.
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace kelvrin {
class ProgramEditor;
}

namespace kelvrin::ui {

// The MIME type of a dragged line: the source window and the line's label.
inline constexpr char kLineMimeType[] = "application/x-kelvrin-program-line";

// Draws the cell buttons of the jump and type columns and the label editor.
class ProgramDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  ProgramDelegate(ProgramEditor& editor, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  static QRect ButtonRect(const QRect& cell);
  QLineEdit* CurrentEditor() const { return current_; }

 signals:
  void buttonClicked(int column);

 private:
  ProgramEditor& editor_;
  mutable QPointer<QLineEdit> current_;
};

class frmProgram;

// A drop list of a grid cell button (the type list, the jump list): a popup
// that closes on Esc, on a press outside it, on a second press of its button
// and when it loses the focus, so that it never holds the keyboard and the
// mouse of the application.
class DropList : public QListWidget {
 public:
  explicit DropList(QWidget* parent);
  // The cell button that opened the list, in global coordinates: a press on
  // it closes the list and goes no further (it would open the list again).
  void SetButton(const QRect& global) { button_ = global; }
  // Enter on an entry counts as a click on it.
  void SetEnterChooses(bool value) { enterChooses_ = value; }
  // The size the list opens with (smaller only on a smaller screen).
  void SetListSize(const QSize& size) {
    listSize_ = size;
    resize(size);
  }
  QSize ListSize() const { return listSize_; }

 protected:
  // Presses outside a popup reach the list itself, not its viewport.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QRect button_;
  QSize listSize_;
  bool enterChooses_ = false;
};

// Where a drop list of `size` goes for a cell at `cell` (global): below the
// cell, or above it when the screen has no room below, and always wholly on
// the screen's available area.
QRect DropListPlace(const QSize& size, const QRect& cell, const QRect& screen);

class ProgramGrid : public QTableView {
 public:
  explicit ProgramGrid(frmProgram& window);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void startDrag(Qt::DropActions actions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  frmProgram& window_;
};

}  // namespace kelvrin::ui
