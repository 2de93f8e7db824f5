// The program window's line grid: the table view with its drag and drop of
// lines, the delegate that draws the cell buttons and edits labels, and the
// drop lists those buttons open.
#include "ui/editor/qt/program_grid.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "qt/icons.h"
#include "qt/qt_text.h"
#include "ui/editor/program_editor.h"
#include "ui/editor/qt/frm_program.h"

namespace kelvrin::ui {

namespace {

// LineMime builds the drag payload: the source window's address written as decimal text, a
// newline, then the label's bytes unchanged. For example, a window at address 0x1000 with label
// "A1" gives "4096\nA1". The address is only written as a number here, never dereferenced.
QByteArray LineMime(const frmProgram* window, const std::string& label) {
  QByteArray data = QByteArray::number(reinterpret_cast<quintptr>(window));
  data.append('\n');
  data.append(label.data(), static_cast<qsizetype>(label.size()));
  return data;
}

}  // namespace

// ---------------------------------------------------------------- delegate

ProgramDelegate::ProgramDelegate(ProgramEditor& editor, QObject* parent)
    : QStyledItemDelegate(parent), editor_(editor) {}

// The button sits at the cell's right edge and is 14 pixels wide, or half the cell on narrower
// cells. For example, a 20-pixel cell gets a 10-pixel button whose left edge is right - 9. Both
// paint and editorEvent call this, so the drawn button and the area that reacts to presses always
// match.
QRect ProgramDelegate::ButtonRect(const QRect& cell) {
  const int w = std::min(14, cell.width() / 2);
  return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void ProgramDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  // The label column is drawn as plain text by the base delegate. Only the jump and type columns
  // get the picture-and-button look.
  if (index.column() == 2) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The cell is filled white first so its picture sits on a plain background. A focused or
  // selected cell is then tinted with a lightened highlight colour.
  painter->fillRect(option.rect, Qt::white);
  if (option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected)
    painter->fillRect(option.rect.adjusted(0, 0, 0, 0), option.palette.highlight().color().lighter(180));
  QRect button = ButtonRect(option.rect);
  QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
  if (!picture.isNull()) {
    // The picture is centred in the cell minus a 2-pixel left margin and the button's width, so it
    // never runs under the button. deviceIndependentSize keeps it at its logical size on high-DPI
    // screens.
    QRect area = option.rect.adjusted(2, 0, -button.width(), 0);
    QSize size = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(area.left() + (area.width() - size.width()) / 2,
                              area.top() + (area.height() - size.height()) / 2, size.width(),
                              size.height()),
                        picture);
  }
  // The bevel and arrow are drawn with the style's primitives, using the widget's style or the
  // application's when there is none. Each cell looks like a push button without a real widget per
  // cell.
  QStyleOptionButton b;
  b.rect = button;
  b.state = QStyle::State_Enabled | QStyle::State_Raised;
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_PushButtonBevel, &b, painter, option.widget);
  QStyleOption arrow;
  // The arrow keeps a 2-pixel inset on each side and an 8-pixel height, centred vertically. For
  // example, a 20-pixel-high button is trimmed by 6 pixels at the top and bottom.
  arrow.rect = button.adjusted(2, button.height() / 2 - 4, -2, -(button.height() / 2 - 4));
  arrow.palette = option.palette;
  arrow.state = QStyle::State_Enabled;
  style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

bool ProgramDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  // A press inside the button of column 0 or 1 makes that cell current and emits buttonClicked
  // with its column. Returning true keeps the same press from also reaching the base delegate.
  // Every other event goes to the base delegate.
  if (index.column() < 2 && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (ButtonRect(option.rect).contains(mouse->position().toPoint())) {
      if (auto* view = qobject_cast<QAbstractItemView*>(parent()))
        view->setCurrentIndex(index);
      emit buttonClicked(index.column());
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* ProgramDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  // Only the label column gets an editor, and only when the program editor agrees to begin a label
  // edit. Returning null refuses the edit and leaves the cell as it is.
  if (index.column() != 2 || !editor_.BeginLabelEdit()) return nullptr;
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("txtLabel"));
  edit->setFrame(false);
  // current_ is a QPointer, so CurrentEditor returns null once the view has deleted the line edit.
  // The connection below uses the line edit as its context, so it goes away with it.
  current_ = edit;
  // Esc ends the edit without a commit.
  connect(this, &QAbstractItemDelegate::closeEditor, edit, [this](QWidget*, EndEditHint) {
    // The cancel runs only while the program editor still reports an edit in progress.
    if (editor_.EditingCell()) editor_.CancelLabelEdit();
  });
  (void)option;
  return edit;
}

void ProgramDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // The line edit starts from the EditRole text, which the model gives as the line's label
  // converted from ANSI.
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(index.data(Qt::EditRole).toString());
}

void ProgramDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit || !editor_.EditingCell()) return;
  // The text goes back to ANSI and into the program editor's rename, not into the model, which has
  // no setData. The model and index arguments are unused.
  editor_.RenameFunctionLabel(ToAnsi(edit->text()));
}

// ---------------------------------------------------------------- drop lists

DropList::DropList(QWidget* parent) : QListWidget(parent) { setWindowFlags(Qt::Popup); }

// For a Qt::Popup, presses anywhere on screen arrive here. A press outside the list's own rect
// closes it. WA_NoMouseReplay is set afresh on each such press: true only when the press falls on
// button_ (global coordinates), so every other outside press still reaches the widget under it.
bool DropList::event(QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!rect().contains(mouse->position().toPoint())) {
      // A press outside closes the list. One on the list's own button must
      // not reach the button as well, which would open the list again.
      setAttribute(Qt::WA_NoMouseReplay, button_.contains(mouse->globalPosition().toPoint()));
      close();
      event->accept();
      return true;
    }
  }
  return QListWidget::event(event);
}

// Esc closes without choosing. With SetEnterChooses on, Return or Enter emits itemClicked for the
// current entry, so the same handler as a mouse click runs. With no current entry, Enter only
// closes the list.
void DropList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    event->accept();
    return;
  }
  if (enterChooses_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (QListWidgetItem* item = currentItem())
      emit itemClicked(item);
    else
      close();
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

// The base handler runs first. The list closes only if it is still visible, so a list already
// closed by a press or Esc is not closed twice.
void DropList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  // Another popup opening on top takes the focus for a while only.
  if (event->reason() != Qt::PopupFocusReason && isVisible()) close();
}

// The height and width are first capped at the screen's. Worked example: screen 1024x768 at (0,0),
// cell top 700, bottom 719, size 200x300. Below would span 720..1019, past 767, so the list flips
// to end at 699 (400..699). The later checks pin it inside the screen if it still overflows. An
// empty screen rect skips all of this and places the list just below the cell.
QRect DropListPlace(const QSize& size, const QRect& cell, const QRect& screen) {
  QRect place(QPoint(cell.left(), cell.bottom() + 1), screen.isEmpty() ? size : size.boundedTo(screen.size()));
  if (screen.isEmpty()) return place;
  if (place.bottom() > screen.bottom()) place.moveBottom(cell.top() - 1);
  if (place.bottom() > screen.bottom()) place.moveBottom(screen.bottom());
  if (place.top() < screen.top()) place.moveTop(screen.top());
  if (place.right() > screen.right()) place.moveRight(screen.right());
  if (place.left() < screen.left()) place.moveLeft(screen.left());
  return place;
}

// ---------------------------------------------------------------- grid

ProgramGrid::ProgramGrid(frmProgram& window) : QTableView(&window), window_(window) {}

// In the jump and type columns, a key press, edit key or double click runs the window's button
// action for that column instead of editing. Other real triggers, such as a click, do nothing. The
// label column, and the NoEditTriggers, CurrentChanged and SelectedClicked triggers, go to the
// base view.
bool ProgramGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (index.isValid() && index.column() < 2 && trigger != NoEditTriggers &&
      trigger != CurrentChanged && trigger != SelectedClicked) {
    if (trigger == AnyKeyPressed || trigger == EditKeyPressed || trigger == DoubleClicked) {
      window_.ButtonClick(index.column());
      return false;
    }
    return false;
  }
  return QTableView::edit(index, trigger, event);
}

void ProgramGrid::keyPressEvent(QKeyEvent* event) {
  // Delete hands the line deletion to the program editor. While a label is being edited, the key
  // goes to the line edit instead, through the base class.
  if (event->key() == Qt::Key_Delete && state() != EditingState) {
    window_.Editor().OnDeleteKey();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

// A drag starts only from a label cell, and only if the program editor accepts the line at its
// 1-based position (row + 1). exec blocks until the drop or cancel and defaults to a move. The
// copy cursor uses the picture made with true, and the move cursor and drag picture use false.
void ProgramGrid::startDrag(Qt::DropActions) {
  QModelIndex index = currentIndex();
  ProgramEditor& editor = window_.Editor();
  if (!index.isValid() || index.column() != 2 || !editor.StartDrag(index.row() + 1)) return;
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kLineMimeType), LineMime(&window_, editor.DraggedLabel()));
  auto* drag = new QDrag(this);
  drag->setMimeData(mime);
  const int type = editor.DraggedType();
  drag->setPixmap(CopyDragPicture(type, false));
  drag->setDragCursor(CopyDragPicture(type, false), Qt::MoveAction);
  drag->setDragCursor(CopyDragPicture(type, true), Qt::CopyAction);
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
  // However the drag ended, it has ended.
  editor.EndDrag();
}

// Any drag carrying a program line is accepted, from this window or another, since the payload
// names its source window. Everything else is refused.
void ProgramGrid::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(QString::fromLatin1(kLineMimeType)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void ProgramGrid::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasFormat(QString::fromLatin1(kLineMimeType))) {
    event->ignore();
    return;
  }
  // While hovering, the label cell of the row under the pointer becomes current, marking where the
  // line will go. Outside the rows, the current cell is left as it is.
  const int row = rowAt(event->position().toPoint().y());
  if (row >= 0) {
    QModelIndex index = model()->index(row, 2);
    setCurrentIndex(index);
  }
  event->acceptProposedAction();
}

void ProgramGrid::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasFormat(QString::fromLatin1(kLineMimeType))) {
    event->ignore();
    return;
  }
  // A drop below the last row counts as a drop on the last row. row + 1 turns the row into a
  // 1-based position, so a drop on row 4 gives position 5. With no rows, the position is 0. Either
  // a copy action or a held Ctrl makes it a copy.
  int row = rowAt(event->position().toPoint().y());
  if (row < 0) row = model()->rowCount() - 1;
  const bool copy = event->dropAction() == Qt::CopyAction ||
                    (event->modifiers() & Qt::ControlModifier);
  window_.DropLine(event->mimeData(), row + 1, copy);
  // The action actually done is reported back to the drag source, so exec in startDrag returns it.
  event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
}

}  // namespace kelvrin::ui
