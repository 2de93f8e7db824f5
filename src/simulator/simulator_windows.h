#pragma once
// What a run needs of the simulator's modal windows: the keyboard input box,
// the step window and the watch window. The logic of each (key rules, the
// choices of the step window, the rows and columns of the watch window) is in
// the core; a window only shows it and hands back what the user did. The Qt
// layer implements this; tests script it.
#include <cstdint>
#include <string>
#include <vector>

#include "simulator/input_box.h"

namespace kelvrin {

struct Context;
struct RunContext;

// What the user chose in the step window.
enum class StepChoice { Step, Continue, End, Watch };

// The content of the watch window at the moment it opens. Nothing is
// refreshed while it is open; a new model is built at every opening.
struct WatchRow {
  std::vector<std::string> cells;  // first column, then the sub-items
};

class WatchModel {
 public:
  // Reads the tables (name, record pointer) and registers (name, value) of
  // the context's program; the records come from the context's run.
  explicit WatchModel(RunContext& ctx);

  // Tab 0, left list: name and record pointer per table, in program order.
  const std::vector<WatchRow>& Tables() const { return tables_; }
  // Tab 1: name and value per register, in program order.
  const std::vector<WatchRow>& Registers() const { return registers_; }

  // Tab 0, right list, for the table at a 1-based position: the column
  // headers (Text::NumberColumn, then each field's name) and one row per record
  // 0..MaxRecords-1 (the record number, then each cell as the store holds
  // it, right-aligned fields padded). A position without a table gives only
  // the first header and no rows. Tables above position 15 have no stored
  // contents: their cells show empty.
  std::vector<std::string> RecordHeaders(int16_t table) const;
  int32_t RecordCount(int16_t table) const;
  WatchRow Record(int16_t table, int32_t record) const;
  // Every row at once (RecordCount rows); a window with many records should
  // ask row by row instead.
  std::vector<WatchRow> Records(int16_t table) const;

 private:
  RunContext& ctx_;
  std::vector<WatchRow> tables_;
  std::vector<WatchRow> registers_;
};

class SimulatorWindows {
 public:
  virtual ~SimulatorWindows() = default;

  // Shows the input box modally and feeds the user's keys into `box` until
  // box.Closed(). The box's Watch button shows the watch window through
  // ShowWatch(ctx), then box.Activate(). Returns when the box is closed.
  virtual void RunInputBox(RunContext& ctx, InputBoxState& box) = 0;

  // Shows the step window modally (loaded and centred when not loaded,
  // otherwise where the user left it) and returns the button pressed. The
  // window is only hidden between steps.
  virtual StepChoice ShowStepWindow(RunContext& ctx) = 0;
  // Unloads the step window (nothing when it is not loaded).
  virtual void UnloadStepWindow() = 0;

  // Told by the run loop just before a line's step begins (after the grid
  // moved to it). A run ended here (ProgramRun::OnEnd) does not run the line.
  virtual void StepStarting(RunContext& ctx, int32_t position) {
    (void)ctx;
    (void)position;
  }

  // Shows the watch window modally with the model's rows; returns when the
  // user closes it. The window asks the model for a table's records when the
  // user picks one (table 1 at the opening).
  virtual void ShowWatchWindow(Context& ctx, const WatchModel& model) = 0;
};

// Opens the watch window on the context's program (the Watch buttons of the
// input box and the step window). Nothing when the context has no windows.
void ShowWatch(RunContext& ctx);

}  // namespace kelvrin
