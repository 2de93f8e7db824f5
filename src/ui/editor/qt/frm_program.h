#pragma once
// The program window: the widget inside a QMdiSubWindow, with the model list
// and size box along the top and the line grid below. The grid, its delegate
// with the cell buttons and the drop list those buttons open are in
// program_grid.h; the window makes its two drop lists, fills them, opens
// them at their button and hands on what is chosen. The logic is
// ProgramEditor's; this class only shows it and hands it the user's actions.
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/editor/program_editor.h"
#include "ui/editor/qt/program_grid.h"

class QComboBox;
class QLabel;
class QMdiSubWindow;

namespace kelvrin::ui {

struct AppEnvironment;
class frmTerminalDisplay;
class ProgramTableModel;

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