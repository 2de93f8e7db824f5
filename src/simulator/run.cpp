// Running a program: the set-up with the table data files, the run loop,
// single steps and the end of a run.
#include <algorithm>
#include <exception>
#include <optional>

#include "model/ansi.h"
#include "model/context.h"
#include "model/program.h"
#include "model/files/text_file_reader.h"
#include "model/routines.h"
#include "model/files/table_data_file.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/simulator_windows.h"
#include "simulator/step_tail.h"
#include "simulator/table_store.h"
#include "simulator/terminal_display.h"


namespace kelvrin {

namespace {

enum class LoadResult { Ok, Refused, Unreadable };

// Fills the store of table position `i` from its data file, one line at a
// time. Each field takes exactly its Size characters and one separator
// character follows it.
LoadResult LoadTableData(RunContext& ctx, int16_t i, std::string& failedPath) {
  Program& p = ctx.program();
  Table& t = p.Tables[i - 1];
  std::optional<std::string> path = FindTableDataFile(p.MyPath, t.Name);
  if (!path) return LoadResult::Ok;
  // What of a line the fields ever read; the rest of a longer line is
  // passed over.
  size_t width = 0;
  for (const Field& f : t.Fields) width += (f.Size > 0 ? static_cast<size_t>(f.Size) : 0) + 1;
  TextFileReader in;
  if (!OpenTableDataFile(in, *path, width)) {
    failedPath = *path + (in.Error().empty() ? "" : "\n" + in.Error());
    return LoadResult::Unreadable;
  }
  bool reportedUnstored = false;
  // Lines at or beyond MaxRecords are still checked (a refused value stops
  // the run) but have no place in the store: they are counted, never kept.
  const int64_t places = std::max<int64_t>(t.MaxRecords, 0);
  int64_t record = 0;
  std::string_view line;
  std::string value;
  while (in.ReadSourceLine(line)) {
    const bool fits = record < places;
    ++record;
    size_t start = 0;
    for (size_t j = 0; j < t.Fields.size(); ++j) {
      const Field& f = t.Fields[j];
      size_t size = f.Size > 0 ? static_cast<size_t>(f.Size) : 0;
      if (start < line.size())
        value.assign(line.substr(start, size));
      else
        value.clear();
      if (!f.OnCheck(value, ctx.run().bEan128Table)) return LoadResult::Refused;
      if (IsStoredTable(i)) {
        if (fits) {
          try {
            SetTableCell(ctx, value, i, static_cast<int16_t>(j + 1), t.Index);
          } catch (const TableStoreError&) {
          }
        }
      } else if (!reportedUnstored) {
        // A table above the stored positions keeps nothing: say so once.
        ctx.ui.MessageBox("ERROR", MsgIcon::None);
        reportedUnstored = true;
      }
      start += size + 1;
    }
    if (fits) ++t.Index;
  }
  if (!in.Error().empty()) {
    failedPath = *path + "\n" + in.Error();
    return LoadResult::Unreadable;
  }
  t.Index = 0;
  return LoadResult::Ok;
}

// Runs line `step`: the grid moves to it, then its instruction steps. False
// when the line failed so badly that the run must stop.
bool RunLine(RunContext& ctx, ProgramRun& run) {
  const Program& p = ctx.program();
  ctx.window.SetBookmark(run.step);
  if (ctx.sim) ctx.sim->StepStarting(ctx, run.step);
  if (!run.Run) return true;
  Instruction* fnc = p.Line(run.step).Fnc.get();
  if (!fnc) {
    // A line whose instruction could not be created does nothing.
    ++run.step;
    return true;
  }
  try {
    fnc->OnStep(ctx);
  } catch (const std::exception& e) {
    // An instruction that fails outside its own handling cannot move the
    // run on safely: stop it rather than repeat the line for ever.
    ctx.ui.MessageBox(LoadStringResource(Text::RunStoppedAtLine) + " " +
                          LabelInMessage(p.Line(run.step).label()) + "\n" + e.what(),
                      MsgIcon::Critical);
    return false;
  }
  return true;
}

}  // namespace

bool ProgramRun::OnRun(RunContext& ctx, const Check& check) {
  Program& program = ctx.program();
  ctx.ui.UpdateStatusBar(LoadStringResource(Text::CheckingProgram));
  bool checked = false;
  try {
    checked = check(ctx, program);
  } catch (const std::exception& e) {
    ctx.ui.MessageBox(e.what(), MsgIcon::Critical);
  }
  if (!checked) {
    ctx.window.ReBind();
    return false;
  }

  ctx.ui.SetHourglass(true);
  ctx.ui.UpdateStatusBar(LoadStringResource(Text::LoadingTableData));
  for (size_t n = 0; n < program.Tables.size(); ++n) {
    auto i = static_cast<int16_t>(n + 1);
    program.Tables[n].Index = 0;
    ResetTableCells(ctx, i);
    std::string failedPath;
    LoadResult r;
    try {
      r = LoadTableData(ctx, i, failedPath);
    } catch (const StepFailure& e) {
      // A record that could not be stored: the run does not start without it.
      ctx.ui.SetHourglass(false);
      ctx.ui.MessageBox(e.what(), MsgIcon::Critical);
      return false;
    }
    if (r != LoadResult::Ok) {
      ctx.ui.SetHourglass(false);
      if (r == LoadResult::Refused)
        ctx.ui.MessageBox(LoadStringResource(Text::TableDataValueRefused), MsgIcon::Critical);
      else
        ctx.ui.MessageBox(LoadStringResource(Text::TableDataFileUnreadable) + "\n" +
                              SystemTextToMessage(failedPath),
                          MsgIcon::Critical);
      return false;
    }
  }

  // The table data is in: the run itself shows no status text.
  ctx.ui.UpdateStatusBar("");
  for (size_t n = 0; n < program.Registers.size(); ++n)
    program.Registers[n].Value = kelvrin::Value(n == 0 ? "00" : "");
  ctx.window.EnabledProgram(false);
  try {
    RPrint(ctx, ctx.terminal(), 1, 1, "", true);
  } catch (const std::exception&) {
  }
  ctx.ui.SetHourglass(false);

  step = 1;
  Run = true;
  while (Run && step >= 1 && step <= program.LineCount()) {
    if (!RunLine(ctx, *this)) break;
  }
  // However the loop ended, the run is over: editing is never left locked.
  OnEnd(ctx);
  return true;
}

void ProgramRun::OnStep(RunContext& ctx) {
  if (!Run) return;
  if (step > ctx.program().LineCount()) {
    OnEnd(ctx);
    return;
  }
  if (step < 1) return;
  // A line that failed outside its own handling has not moved the run on:
  // the run ends rather than repeat it.
  if (!RunLine(ctx, *this)) OnEnd(ctx);
}

void ProgramRun::OnEnd(RunContext& ctx) {
  Run = false;
  if (ctx.sim) ctx.sim->UnloadStepWindow();
  ctx.window.EnabledProgram(true);
}

}  // namespace kelvrin
