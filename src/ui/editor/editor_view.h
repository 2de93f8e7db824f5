#pragma once
// The widgets of a program window as its logic sees them: the grid, the
// window's boxes, the label cell editor and the dialogs it opens.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ui/editor/program_printout.h"

namespace kelvrin {

// The widgets of a program window as the editor sees them. Row numbers are
// 1-based line positions.
class EditorView : public PrintDialogs {
 public:
  virtual ~EditorView() = default;
  // ---- the grid ----
  virtual void RowsInserted(int32_t position, int32_t count) = 0;
  virtual void RowsRemoved(int32_t position, int32_t count) = 0;
  // The line at `from` now stands at `to`.
  virtual void RowMoved(int32_t from, int32_t to) = 0;
  virtual void RowsChanged(int32_t first, int32_t last) = 0;
  // Every row re-read.
  virtual void RowsReset() = 0;
  // Shows the row as current (0: none) without telling the editor back.
  virtual void ShowCurrentRow(int32_t position) = 0;
  // A run moved the current row: `show` shows it, at the latest in the next
  // turn of the event loop, once however often the row moves until then. By
  // default at once.
  virtual void ShowCurrentRowLater(std::function<void()> show) { show(); }
  virtual void FocusGrid() = 0;
  // ---- the window ----
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetSizeText(const std::string& text) = 0;
  // The program changed outside the window's own operations: `show` brings
  // the size box up to date in the next turn of the event loop, after the
  // change is done. By default at once.
  virtual void ShowSizeLater(std::function<void()> show) { show(); }
  // Runs `work` in the next turn of the event loop, once the toolkit's own
  // work is done, so that a box it shows is not opened inside a toolkit
  // signal. By default at once.
  virtual void Post(std::function<void()> work) { work(); }
  virtual void SetEnabled(bool enabled) = 0;
  virtual void ShowModel(int index) = 0;
  // ---- the label cell editor ----
  virtual void SetCellText(const std::string& text) = 0;
  virtual std::string CellText() const = 0;
  virtual int CellCaret() const = 0;  // characters before the caret
  virtual std::string CellSelectedText() const = 0;
  virtual void DeleteCellSelection() = 0;
  // ---- dialogs ----
  // The Save As file dialog; empty when cancelled.
  virtual std::optional<std::string> AskSaveName(const std::string& proposed, bool exportText) = 0;
  // Remembers the folder of a saved file for the next file dialog.
  virtual void RememberFolder(const std::string& path, bool exportText) = 0;
  // The printout's options dialog and printer: PrintDialogs.
};

}  // namespace kelvrin
