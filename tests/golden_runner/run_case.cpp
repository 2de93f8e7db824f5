// A run case: the program of the case folder runs continuously in the
// simulator; every event it causes is written as one line of the transcript.
#include <sstream>

#include "compiler/compiler.h"
#include "golden.h"
#include "model/program.h"
#include "model/files/settings_file.h"
#include "simulator/table_store.h"
#include "simulator/terminal_display.h"
#include "support/fakes.h"
#include "support/program_files.h"

namespace kelvrin::golden {

namespace {

namespace fs = std::filesystem;
using namespace kelvrin::testing;

// Cap on the steps StepStarting counts over the whole run. The first kStepLimit calls each log a
// step. Any later call writes "limit" and ends the run instead, so a program that never stops
// still yields a finished transcript.
constexpr int kStepLimit = 100000;

// Splits the display text into the terminal's rows and columns and writes each row between bars,
// so trailing blanks stay visible. With no display attached, an empty text is split.
void WriteRows(std::ostream& out, Context& ctx) {
  const TerminalConfiguration& t = ctx.terminal();
  for (const std::string& row : DisplayRows(ctx.display ? ctx.display->Text() : "", t.Rows, t.Columns))
    out << "|" << row << "|\n";
}

// The input box answers with the keys of keys.txt, one line per request,
// then Enter while it is still open; with no line left its End button.
class TranscriptWindows : public FakeSimulatorWindows {
 public:
  TranscriptWindows(std::ostream& out, std::vector<std::string> keyLines) : out_(out) {
    // The key lines go to the base fake's inputs, which answers each input-box request from them
    // in order.
    inputs = std::move(keyLines);
  }
  // Writes "input" and the screen as it stands before the base fake answers. The transcript thus
  // shows the prompt as the user would see it.
  void RunInputBox(RunContext& ctx, InputBoxState& box) override {
    out_ << "input\n";
    WriteRows(out_, ctx);
    FakeSimulatorWindows::RunInputBox(ctx, box);
  }
  // Called before each program line runs. Unless the cap is passed, it logs the label of the line
  // at that position.
  void StepStarting(RunContext& ctx, int32_t position) override {
    // The pre-increment means call number kStepLimit + 1 is the first to hit the cap, so exactly
    // kStepLimit steps are logged before "limit".
    if (++steps > kStepLimit) {
      out_ << "limit\n";
      ctx.run().OnEnd(ctx);
      return;
    }
    out_ << "step " << ctx.program().Line(position).label() << "\n";
  }
  int steps = 0;

 private:
  std::ostream& out_;
};

// Splits the file text with getline. A last line without a newline still counts, a trailing
// newline adds no empty entry, and blank lines inside stay as empty entries.
std::vector<std::string> KeyLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFileText(file));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Writes "display" and the screen rows. It then writes each register, numbered from 1 with '.' as
// the decimal sign, then each table with its Index and its non-empty records.
void WriteFinalState(std::ostream& out, RunContext& ctx) {
  Program& p = ctx.program();
  out << "display\n";
  WriteRows(out, ctx);
  for (size_t i = 0; i < p.Registers.size(); ++i)
    out << "register " << i + 1 << " " << p.Registers[i].Value.ToText('.') << "\n";
  for (size_t n = 0; n < p.Tables.size(); ++n) {
    const Table& t = p.Tables[n];
    out << "table " << n + 1 << " " << t.Index << "\n";
    // Only records that hold something are written; the store keeps only the
    // records written into, so nothing lies outside them.
    for (const RecordRun& run : ctx.run().Store.WrittenRuns(static_cast<int16_t>(n + 1))) {
      // run.end is exclusive, and records at or past MaxRecords are left out even if the store
      // reports them.
      for (int32_t r = run.first; r < run.end && r < t.MaxRecords; ++r) {
        std::string line;
        bool any = false;
        for (size_t j = 1; j <= t.Fields.size(); ++j) {
          std::string cell;
          // A cell that fails to read is written as empty rather than ending the transcript.
          try {
            cell = GetTableCell(ctx, static_cast<int16_t>(n + 1), static_cast<int16_t>(j), r);
          } catch (const std::exception&) {
          }
          any = any || !cell.empty();
          line += (j > 1 ? "|" : "") + cell;
        }
        // Only records with at least one non-empty cell are written. For example, cells "A", ""
        // and "" give "record r: A||".
        if (any) out << "record " << r << ": " << line << "\n";
      }
    }
  }
}

}  // namespace

// A fixed clock and fixed separators make every run write the same transcript, whatever the
// machine's time or locale.
TranscriptUi::TranscriptUi(std::ostream& out) : out_(out) {
  now = std::tm{};
  now.tm_year = 101; now.tm_mon = 1; now.tm_mday = 3;
  now.tm_hour = 4; now.tm_min = 5; now.tm_sec = 6;
  decimal = '.';
  thousands = ',';
}

MsgResult TranscriptUi::MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                                   const std::string& title,
                                   std::optional<MsgResult> defaultButton) {
  // Each line break becomes " / ". A CR LF pair counts once, while a lone CR or LF counts each
  // time, so "a\r\nb\nc" gives "a / b / c".
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      joined += " / ";
    } else {
      joined += text[i];
    }
  }
  out_ << "box " << joined << "\n";
  // Only the text is logged; the answer still comes from the base fake.
  return FakeUi::MessageBox(text, icon, buttons, title, defaultButton);
}

// Beep and Sleep do not sound or wait; each only writes its line.
void TranscriptUi::Beep() { out_ << "beep\n"; }
void TranscriptUi::Sleep(int ms) { out_ << "wait " << ms << "\n"; }

// Uses the terminal list from the case folder's settings file when that file exists and lists any
// terminals. Otherwise it returns a single default model.
std::vector<TerminalConfiguration> CaseModels(const fs::path& folder) {
  const fs::path ini = folder / kSettingsFileName;
  if (fs::exists(ini)) {
    StartupSettings known = LoadStartupSettings(SettingsFile(ini.string()));
    if (!known.Terminals.empty()) return known.Terminals;
  }
  return {FakeWindow::Model("Quadrel 831", 4, 16, 10, 7, 32)};
}

// The order matters: models are set before a model is chosen, and key lines are given to the
// simulator before the run starts. After the run ends, "end" is written and then the final state.
std::string RunCase(const fs::path& folder) {
  std::ostringstream out;
  TranscriptUi ui(out);
  FakeDisplay display;
  FakeWindow window;
  window.models = CaseModels(folder);
  window.chosen = 0;
  window.SetModelChoice("Quadrel 831");
  SharedState state;
  TranscriptWindows sim(out, KeyLines(folder / "keys.txt"));
  RunContext ctx{{window, ui, state, &display}, window.run, &sim};

  Program& p = window.program;
  const fs::path source = folder / "program.app";
  window.caption = source.string();
  // MyPath is set only when loading succeeds; the run starts either way.
  if (testing::LoadProgramFile(ctx, source.string())) p.MyPath = folder.string();
  ctx.run().OnRun(ctx, RunCheck);
  out << "end\n";
  WriteFinalState(out, ctx);
  return out.str();
}

}  // namespace kelvrin::golden
