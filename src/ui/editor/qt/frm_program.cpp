#include "ui/editor/qt/frm_program.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

#include "model/instruction_types.h"
#include "model/settings_file.h"
#include "model/texts.h"
#include "qt/icons.h"
#include "qt/printing.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "qt/twips.h"
#include "qt/work_paths.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/qt/qt_simulator_windows.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/instruction_search.h"
#include "ui/editor/qt/frm_print.h"
#include "ui/qt/app_environment.h"

namespace kelvrin::ui {

namespace {

QByteArray LineMime(const frmProgram* window, const std::string& label) {
  QByteArray data = QByteArray::number(reinterpret_cast<quintptr>(window));
  data.append('\n');
  data.append(label.data(), static_cast<qsizetype>(label.size()));
  return data;
}

// The jobs of one Print command on a printer, or in one PDF file.
class QtPrintJobs : public PrintJobs {
 public:
  explicit QtPrintJobs(QPrinter& printer)
      : printer_(std::make_unique<QtPrinterDevice>(printer)), device_(*printer_) {}
  explicit QtPrintJobs(std::unique_ptr<PdfPrintout> pdf)
      : pdf_(std::move(pdf)), device_(pdf_->Device()) {}
  PrinterDevice& Device() override { return device_; }
  void EndJob() override { device_.EndDoc(); }
  void Finish(bool complete) override {
    if (pdf_ && !complete) {
      pdf_->Abandon();
    } else if (pdf_) {
      pdf_->Commit();
    } else if (!device_.Finish() && complete) {
      throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
    }
  }

 private:
  std::unique_ptr<QtPrinterDevice> printer_;
  std::unique_ptr<PdfPrintout> pdf_;
  QtPrinterDevice& device_;
};

}  // namespace

// ---------------------------------------------------------------- model

ProgramTableModel::ProgramTableModel(ProgramEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), rows_(editor.xProgram().LineCount()) {
  for (int n = 1; n <= kInstructionTypeCount; ++n) pictures_[n] = TypePicture(n);
  noJumpMark_ = JumpMarkPicture(false);
  jumpMark_ = JumpMarkPicture(true);
}

int ProgramTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ProgramTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant ProgramTableModel::data(const QModelIndex& index, int role) const {
  Program& program = editor_.xProgram();
  const int position = index.row() + 1;
  if (!index.isValid() || position > program.LineCount()) return {};
  const BaseFunction& line = program.Line(position);
  switch (index.column()) {
    case 0:
      if (role == Qt::DecorationRole) return line.Jump ? jumpMark_ : noJumpMark_;
      if (role == Qt::BackgroundRole) return QColor(Qt::white);
      break;
    case 1: {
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
  const int destination = to > from ? to : to - 1;
  if (beginMoveRows({}, from - 1, from - 1, {}, destination)) endMoveRows();
}

void ProgramTableModel::Changed(int first, int last) {
  if (first < 1 || last < first) return;
  emit dataChanged(index(first - 1, 0), index(last - 1, 2));
}

void ProgramTableModel::Reset() {
  beginResetModel();
  rows_ = editor_.xProgram().LineCount();
  endResetModel();
}

// ---------------------------------------------------------------- delegate

ProgramDelegate::ProgramDelegate(ProgramEditor& editor, QObject* parent)
    : QStyledItemDelegate(parent), editor_(editor) {}

QRect ProgramDelegate::ButtonRect(const QRect& cell) {
  const int w = std::min(14, cell.width() / 2);
  return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void ProgramDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  if (index.column() == 2) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  painter->fillRect(option.rect, Qt::white);
  if (option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected)
    painter->fillRect(option.rect.adjusted(0, 0, 0, 0), option.palette.highlight().color().lighter(180));
  QRect button = ButtonRect(option.rect);
  QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
  if (!picture.isNull()) {
    QRect area = option.rect.adjusted(2, 0, -button.width(), 0);
    QSize size = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(area.left() + (area.width() - size.width()) / 2,
                              area.top() + (area.height() - size.height()) / 2, size.width(),
                              size.height()),
                        picture);
  }
  QStyleOptionButton b;
  b.rect = button;
  b.state = QStyle::State_Enabled | QStyle::State_Raised;
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_PushButtonBevel, &b, painter, option.widget);
  QStyleOption arrow;
  arrow.rect = button.adjusted(2, button.height() / 2 - 4, -2, -(button.height() / 2 - 4));
  arrow.palette = option.palette;
  arrow.state = QStyle::State_Enabled;
  style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

bool ProgramDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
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
  if (index.column() != 2 || !editor_.BeginLabelEdit()) return nullptr;
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("txtLabel"));
  edit->setFrame(false);
  current_ = edit;
  // Esc ends the edit without a commit.
  connect(this, &QAbstractItemDelegate::closeEditor, edit, [this](QWidget*, EndEditHint) {
    if (editor_.EditingCell()) editor_.CancelLabelEdit();
  });
  (void)option;
  return edit;
}

void ProgramDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(index.data(Qt::EditRole).toString());
}

void ProgramDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit || !editor_.EditingCell()) return;
  editor_.RenameFunctionLabel(ToAnsi(edit->text()));
}

// ---------------------------------------------------------------- drop lists

DropList::DropList(QWidget* parent) : QListWidget(parent) { setWindowFlags(Qt::Popup); }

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

void DropList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  // Another popup opening on top takes the focus for a while only.
  if (event->reason() != Qt::PopupFocusReason && isVisible()) close();
}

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
  if (event->key() == Qt::Key_Delete && state() != EditingState) {
    window_.Editor().OnDeleteKey();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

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
  int row = rowAt(event->position().toPoint().y());
  if (row < 0) row = model()->rowCount() - 1;
  const bool copy = event->dropAction() == Qt::CopyAction ||
                    (event->modifiers() & Qt::ControlModifier);
  window_.DropLine(event->mimeData(), row + 1, copy);
  event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
}

// ---------------------------------------------------------------- window

frmProgram::frmProgram(AppEnvironment& env, QWidget* parent)
    : QWidget(parent), env_(env), display_(env.display) {
  setObjectName(QStringLiteral("frmProgram"));
  setAttribute(Qt::WA_DeleteOnClose);
  ProgramEditor::Services services{*env.ui, *env.state, env.settings->Terminals, *env.dialogs,
                                  nullptr, nullptr};
  services.display = env.display;
  services.sim = env.sim;
  editor_ = std::make_unique<ProgramEditor>(services, *this);

  pnlToolBar_ = new QWidget(this);
  pnlToolBar_->setObjectName(QStringLiteral("pnlToolBar"));
  pnlToolBar_->setFixedHeight(TwipsToPixels(480));
  lblTerminal_ = new QLabel(UiText(Text::TerminalModel), pnlToolBar_);
  lblTerminal_->setObjectName(QStringLiteral("lblTerminal"));
  cmbTerminal_ = new QComboBox(pnlToolBar_);
  cmbTerminal_->setObjectName(QStringLiteral("cmbTerminal"));
  cmbTerminal_->setEditable(false);
  cmbTerminal_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (const auto& t : env.settings->Terminals) cmbTerminal_->addItem(FromAnsi(t.Name));
  cmbTerminal_->installEventFilter(this);
  Bytes_ = new QLineEdit(pnlToolBar_);
  Bytes_->setObjectName(QStringLiteral("Bytes"));
  Bytes_->setReadOnly(true);
  Bytes_->setFrame(false);
  Bytes_->setEnabled(false);
  Bytes_->setBackgroundRole(QPalette::Button);
  auto* bar = new QHBoxLayout(pnlToolBar_);
  bar->setContentsMargins(6, 2, 6, 2);
  bar->addWidget(lblTerminal_);
  bar->addWidget(cmbTerminal_);
  bar->addSpacing(12);
  bar->addWidget(Bytes_, 1);

  grid_ = new ProgramGrid(*this);
  grid_->setObjectName(QStringLiteral("grdProgram"));
  model_ = new ProgramTableModel(*editor_, this);
  delegate_ = new ProgramDelegate(*editor_, grid_);
  grid_->setModel(model_);
  grid_->setItemDelegate(delegate_);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(TwipsToPixels(400));
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(0, TwipsToPixels(600));
  grid_->setColumnWidth(1, TwipsToPixels(680));
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->setDragEnabled(true);
  grid_->setAcceptDrops(true);
  grid_->viewport()->setAcceptDrops(true);
  grid_->setDropIndicatorShown(false);
  grid_->setDragDropMode(QAbstractItemView::DragDrop);
  grid_->setWordWrap(true);
  grid_->setIconSize(QSize(16, 16));
  connect(delegate_, &ProgramDelegate::buttonClicked, this, &frmProgram::ButtonClick);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) { CurrentChanged(current); });
  connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) editor_->RowClicked(index.row() + 1);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(pnlToolBar_);
  layout->addWidget(grid_, 1);

  lstFunction_ = new DropList(this);
  lstFunction_->setObjectName(QStringLiteral("lstFunction"));
  lstFunction_->SetEnterChooses(true);
  lstFunction_->setIconSize(QSize(16, 16));
  for (const int16_t type : kChoosableTypes) {
    auto* item = new QListWidgetItem(QIcon(TypePicture(type)),
                                     QString(UiText(FindInstructionType(type)->NameText)).remove(QLatin1Char('&')));
    item->setData(Qt::UserRole, type);
    lstFunction_->addItem(item);
  }
  lstFunction_->SetListSize(
      QSize(TwipsToPixels(2400), lstFunction_->sizeHintForRow(0) * static_cast<int>(kChoosableTypeCount) + 6));
  connect(lstFunction_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    lstFunction_->hide();
    editor_->ChangeType(static_cast<int16_t>(item->data(Qt::UserRole).toInt()));
  });
  lstFunction_->hide();

  lstJump_ = new DropList(this);
  lstJump_->setObjectName(QStringLiteral("lstJump"));
  lstJump_->SetListSize(TwipsSize(2400, 1800));
  lstJump_->hide();

  // A choice that cuts tables or registers asks first: that question waits
  // until the list has closed its popup and handed the choice over.
  connect(cmbTerminal_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (editor_->ModelChoiceAsks(index))
      PostToEventLoop(this, [this, index] { editor_->ChooseModel(index); });
    else
      editor_->ChooseModel(index);
  });

  resize(TwipsToPixels(5000), TwipsToPixels(4200));
  created_ = editor_->Create();
}

frmProgram::~frmProgram() {
  if (env_.dialogs) env_.dialogs->UnloadAll();
  // The display is shared by the program windows: it goes with the last one,
  // so that nothing of a closed program stays on the screen or keeps the
  // commands enabled.
  if (display_ && !OtherProgramWindow()) display_->Unload();
  // The sub-window around this window is being destroyed too: the main
  // window's menus are set once it is gone, not from inside its destructor.
  MenuStateChanged();
}

bool frmProgram::OtherProgramWindow() const {
  if (!env_.mdiArea) return false;
  for (QMdiSubWindow* sub : env_.mdiArea->subWindowList()) {
    if (sub == frame_) continue;
    QWidget* widget = sub->widget();
    if (widget && widget != this && qobject_cast<frmProgram*>(widget)) return true;
  }
  return false;
}

void frmProgram::MenuStateChanged() {
  if (env_.setMenu && env_.mainWindow)
    QMetaObject::invokeMethod(
        env_.mainWindow, [setMenu = env_.setMenu] { setMenu(); }, Qt::QueuedConnection);
}

void frmProgram::LinesChanged() {
  const bool lines = editor_->xProgram().LineCount() > 0;
  if (lines == hadLines_) return;
  hadLines_ = lines;
  MenuStateChanged();
}

void frmProgram::CurrentChanged(const QModelIndex& current) {
  if (syncing_) return;
  editor_->UserRowChanged(current.isValid() ? current.row() + 1 : 0);
}

void frmProgram::PlaceList(DropList* list, int column) {
  const int position = editor_->Bookmark();
  if (position < 1) return;
  const QModelIndex index = model_->index(position - 1, column);
  grid_->scrollTo(index);
  const QRect cell = grid_->visualRect(index);
  const QRect button = ProgramDelegate::ButtonRect(cell);
  QWidget* viewport = grid_->viewport();
  list->SetButton(QRect(viewport->mapToGlobal(button.topLeft()), button.size()));
  const QScreen* screen = grid_->screen();
  list->setGeometry(DropListPlace(list->ListSize(),
                                  QRect(viewport->mapToGlobal(cell.topLeft()), cell.size()),
                                  screen ? screen->availableGeometry() : QRect()));
  list->show();
  list->raise();
  list->setFocus();
}

void frmProgram::MarkLineType() {
  // The line's own type is the current entry wherever the list opens, so
  // that Enter and the arrow keys start from it.
  const int position = editor_->Bookmark();
  const Program& program = editor_->xProgram();
  const int type = position >= 1 && position <= program.LineCount() && program.Line(position).Fnc
                       ? program.Line(position).Fnc->FncType
                       : 0;
  for (int i = 0; i < lstFunction_->count(); ++i) {
    if (lstFunction_->item(i)->data(Qt::UserRole).toInt() != type) continue;
    lstFunction_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    lstFunction_->scrollToItem(lstFunction_->item(i));
    return;
  }
  lstFunction_->clearSelection();
}

void frmProgram::ButtonClick(int column) {
  if (column == 1) {
    if (lstFunction_->isVisible()) {
      lstFunction_->hide();
      return;
    }
    if (editor_->Busy()) return;
    MarkLineType();
    PlaceList(lstFunction_, 1);
  } else if (column == 0) {
    if (lstJump_->isVisible()) {
      lstJump_->hide();
      return;
    }
    lstJump_->clear();
    for (const std::string& label : editor_->JumpingLines()) lstJump_->addItem(FromAnsi(label));
    PlaceList(lstJump_, 0);
  }
}

void frmProgram::DropLine(const QMimeData* mime, int row, bool copy) {
  QByteArray data = mime->data(QString::fromLatin1(kLineMimeType));
  const qsizetype cut = data.indexOf('\n');
  if (cut < 0) return;
  const bool mine = data.left(cut) == QByteArray::number(reinterpret_cast<quintptr>(this));
  // A line of another window is neither moved nor copied.
  if (!mine) return;
  QByteArray label = data.mid(cut + 1);
  editor_->DropLine(std::string(label.constData(), static_cast<size_t>(label.size())), row, copy);
}

bool frmProgram::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmbTerminal_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    editor_->OnDeleteKey();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- EditorView ----

void frmProgram::RowsInserted(int32_t position, int32_t count) {
  model_->Inserted(position, count);
  LinesChanged();
}
void frmProgram::RowsRemoved(int32_t position, int32_t count) {
  syncing_ = true;
  model_->Removed(position, count);
  syncing_ = false;
  LinesChanged();
}
void frmProgram::RowMoved(int32_t from, int32_t to) {
  syncing_ = true;
  model_->Moved(from, to);
  syncing_ = false;
}
void frmProgram::RowsChanged(int32_t first, int32_t last) { model_->Changed(first, last); }
void frmProgram::RowsReset() {
  syncing_ = true;
  model_->Reset();
  syncing_ = false;
  LinesChanged();
}

void frmProgram::ShowCurrentRow(int32_t position) {
  syncing_ = true;
  if (position < 1) {
    grid_->selectionModel()->clearCurrentIndex();
  } else {
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 2;
    QModelIndex index = model_->index(position - 1, column);
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    grid_->scrollTo(index);
  }
  syncing_ = false;
}

void frmProgram::ShowCurrentRowLater(std::function<void()> show) {
  // Posted: it runs in the event loop's next turn, which the run lets come
  // every few milliseconds; gone with the window.
  Post(std::move(show));
}

void frmProgram::ShowSizeLater(std::function<void()> show) {
  // Posted, as the row of a run: the change that asks is done by then.
  Post(std::move(show));
}

void frmProgram::Post(std::function<void()> work) { PostToEventLoop(this, std::move(work)); }

void frmProgram::SelectRows(int32_t count) {
  if (count < 1) return;
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QItemSelection all(model_->index(0, 0), model_->index(count - 1, 2));
  grid_->selectionModel()->select(all, QItemSelectionModel::Select);
}

void frmProgram::FocusGrid() { grid_->setFocus(); }

void frmProgram::SetCaption(const std::string& caption) {
  setWindowTitle(ShownPath(caption));
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(ShownPath(caption));
}

void frmProgram::SetSizeText(const std::string& text) { Bytes_->setText(FromAnsi(text)); }

void frmProgram::SetEnabled(bool enabled) {
  grid_->setEnabled(enabled);
  cmbTerminal_->setEnabled(enabled);
  // A run starts or ends: Start, Step and End change. The run is marked as
  // going on only after the window is disabled, so the menus look later.
  MenuStateChanged();
}

void frmProgram::ShowModel(int index) {
  QSignalBlocker block(cmbTerminal_);
  cmbTerminal_->setCurrentIndex(index);
}

void frmProgram::SetCellText(const std::string& text) {
  if (QLineEdit* edit = delegate_->CurrentEditor()) edit->setText(FromAnsi(text));
}

std::string frmProgram::CellText() const {
  QLineEdit* edit = delegate_->CurrentEditor();
  return edit ? ToAnsi(edit->text()) : std::string();
}

int frmProgram::CellCaret() const {
  QLineEdit* edit = delegate_->CurrentEditor();
  return edit ? static_cast<int>(ToAnsi(edit->text().left(edit->cursorPosition())).size()) : 0;
}

std::string frmProgram::CellSelectedText() const {
  QLineEdit* edit = delegate_->CurrentEditor();
  return edit ? ToAnsi(edit->selectedText()) : std::string();
}

void frmProgram::DeleteCellSelection() {
  if (QLineEdit* edit = delegate_->CurrentEditor()) edit->del();
}

std::optional<std::string> frmProgram::AskSaveName(const std::string& proposed, bool exportText) {
  FileDialog dialog(this, UiText(Text::SaveAsTitle));
  dialog.setObjectName(QStringLiteral("dlgSaveAs"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilter(
      FileDialogFilter(UiText(exportText ? Text::ExportFileFilter : Text::ProgramAppFileFilter)));
  dialog.setDirectory(WorkPath(*env_.settings, exportText ? ".exw" : ".app"));
  dialog.selectFile(FromPath(proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToPath(dialog.selectedFiles().first());
}

void frmProgram::RememberFolder(const std::string& path, bool exportText) {
  RememberWorkPath(*env_.settings, FromPath(path), exportText ? ".exw" : ".app");
}

PrintChoice frmProgram::AskPrintChoice() {
  frmPrint dialog(this);
  dialog.exec();
  return dialog.Choice();
}

std::unique_ptr<PrintJobs> frmProgram::StartPrinting() {
  if (!env_.printer) throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
  QPrinter& printer = *env_.printer;
  // The PDF file is the printer when the user chose it in the print setup,
  // and when the system has no printer at all.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QString file = AskPdfName();
    if (file.isEmpty()) return nullptr;
    auto pdf = std::make_unique<PdfPrintout>(printer);
    pdf->Open(ToPath(file));
    return std::make_unique<QtPrintJobs>(std::move(pdf));
  }
  return std::make_unique<QtPrintJobs>(printer);
}

QString frmProgram::AskPdfName() {
  // Beside the program's file, named after it; a new program's in the
  // documents folder.
  const std::string caption = editor_->Caption();
  const size_t slash = caption.find_last_of('/');
  std::string name = slash == std::string::npos ? caption : caption.substr(slash + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  QString folder;
  if (slash != std::string::npos) {
    folder = FromPath(caption.substr(0, slash + 1));
  } else {
    folder = WorkPath(*env_.settings, ".pdf");
  }
  FileDialog dialog(this, UiText(Text::PrintToPdfTitle), folder,
                    FileDialogFilter(UiText(Text::PdfFileFilter)));
  dialog.setObjectName(QStringLiteral("dlgPrintToPdf"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // A new file: its name is proposed as the user reads it, which Qt can
  // also write.
  dialog.selectFile(ShownPath(name + ".pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

}  // namespace kelvrin::ui
