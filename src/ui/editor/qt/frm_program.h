#pragma once
// The program window: the widget inside a QMdiSubWindow. The model list and
// size box along the top, the line grid below, and the two drop lists of the
// grid's cell buttons. The logic is ProgramEditor's; this class only shows
// it and hands it the user's actions.
#include <QAbstractTableModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <array>
#include <memory>

#include "ui/editor/program_editor.h"

class QComboBox;
class QLabel;
class QMdiSubWindow;

namespace kelvrin::ui {

struct AppEnvironment;
class frmTerminalDisplay;

// The MIME type of a dragged line: the source window and the line's label.
inline constexpr char kLineMimeType[] = "application/x-kelvrin-program-line";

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

class frmProgram : public QWidget, public EditorView {
  Q_OBJECT
 public:
  frmProgram(AppEnvironment& env, QWidget* parent = nullptr);
  ~frmProgram() override;

  ProgramEditor& Editor() { return *editor_; }
  // False when no model is known (the window must not open).
  bool Created() const { return created_; }
  ProgramGrid* Grid() const { return grid_; }
  DropList* TypeList() const { return lstFunction_; }
  DropList* JumpList() const { return lstJump_; }
  QComboBox* ModelList() const { return cmbTerminal_; }
  ProgramDelegate* Delegate() const { return delegate_; }

  // The cell button of a column was pressed.
  void ButtonClick(int column);
  // The drop event with this window's or another's line.
  void DropLine(const QMimeData* mime, int row, bool copy);

  // ---- EditorView ----
  void RowsInserted(int32_t position, int32_t count) override;
  void RowsRemoved(int32_t position, int32_t count) override;
  void RowMoved(int32_t from, int32_t to) override;
  void RowsChanged(int32_t first, int32_t last) override;
  void RowsReset() override;
  void ShowCurrentRow(int32_t position) override;
  void ShowCurrentRowLater(std::function<void()> show) override;
  void ShowSizeLater(std::function<void()> show) override;
  void Post(std::function<void()> work) override;
  void SelectRows(int32_t count) override;
  void FocusGrid() override;
  void SetCaption(const std::string& caption) override;
  void SetSizeText(const std::string& text) override;
  void SetEnabled(bool enabled) override;
  void ShowModel(int index) override;
  void SetCellText(const std::string& text) override;
  std::string CellText() const override;
  int CellCaret() const override;
  std::string CellSelectedText() const override;
  void DeleteCellSelection() override;
  std::optional<std::string> AskSaveName(const std::string& proposed, bool exportText) override;
  void RememberFolder(const std::string& path, bool exportText) override;
  PrintChoice AskPrintChoice() override;
  std::unique_ptr<PrintJobs> StartPrinting() override;
  // The PDF file a printout goes to; empty when the user cancels.
  QString AskPdfName();
  // The workspace's frame around this window, told once it is framed.
  void SetFrame(QMdiSubWindow* frame) { frame_ = frame; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceList(DropList* list, int column);
  // Makes the current line's type the type list's current entry.
  void MarkLineType();
  void CurrentChanged(const QModelIndex& current);
  // Another program window is open in the workspace.
  bool OtherProgramWindow() const;
  // Has the main window bring its command enabling up to date (queued: the
  // state it looks at is still changing).
  void MenuStateChanged();
  // The lines changed: the enabling follows whether there are any.
  void LinesChanged();

  AppEnvironment& env_;
  // The shared display, as long as it exists.
  QPointer<frmTerminalDisplay> display_;
  std::unique_ptr<ProgramEditor> editor_;
  ProgramTableModel* model_ = nullptr;
  ProgramDelegate* delegate_ = nullptr;
  QWidget* pnlToolBar_ = nullptr;
  QLabel* lblTerminal_ = nullptr;
  QComboBox* cmbTerminal_ = nullptr;
  QLineEdit* Bytes_ = nullptr;
  ProgramGrid* grid_ = nullptr;
  DropList* lstFunction_ = nullptr;
  DropList* lstJump_ = nullptr;
  bool syncing_ = false;  // the view follows the editor: no row change
  bool created_ = false;
  bool hadLines_ = false;
  // Compared by address only: while this window is destroyed its frame is
  // half destroyed too and must not be called.
  QMdiSubWindow* frame_ = nullptr;
};

}  // namespace kelvrin::ui
