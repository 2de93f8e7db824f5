/*
 * FakeEditorView turns the editor's grid calls into logged strings and counters and serves
 * scripted save names, print choices and printer failures. RecordingDialog logs each draw, update
 * and close of a line, and can change the line on update through a hook. EditorHarness registers
 * one recording dialog per instruction type, then builds and creates a ProgramEditor on these
 * fakes. Tests edit the harness program and read the view fields, the dialog log and the line
 * labels.
 */
#pragma once
// A program editor on fakes: a recording view, recording dialogs and the
// usual fake platform.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instructions/capture/function_text.h"
#include "instructions/display/function_menu.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "model/texts.h"
#include "support/fake_printer.h"
#include "support/fakes.h"
#include "ui/dialogs/line_dialogs.h"
#include "ui/editor/program_editor.h"

namespace kelvrin::testing {

// Structural row calls become ordered strings in events, while row changes only count repaints, so
// tests can compare inserts, removes and moves without depending on how often rows repaint.
class FakeEditorView : public EditorView {
 public:
  void RowsInserted(int32_t p, int32_t n) override { Log("insert " + std::to_string(p) + " " + std::to_string(n)); }
  void RowsRemoved(int32_t p, int32_t n) override { Log("remove " + std::to_string(p) + " " + std::to_string(n)); }
  void RowMoved(int32_t f, int32_t t) override { Log("move " + std::to_string(f) + " " + std::to_string(t)); }
  void RowsChanged(int32_t, int32_t) override { ++repaints; }
  void RowsReset() override { Log("reset"); }
  void ShowCurrentRow(int32_t p) override { row = p; }
  void FocusGrid() override { ++focus; }
  void SetCaption(const std::string& c) override { caption = c; }
  void SetSizeText(const std::string& t) override { size = t; }
  void SetEnabled(bool e) override { enabled = e; }
  void ShowModel(int i) override { model = i; }
  void SetCellText(const std::string& t) override { cell = t; }
  std::string CellText() const override { return cell; }
  int CellCaret() const override { return caret; }
  // Selection comes from selStart and selLength as set by the test; std::string substr and erase
  // throw out_of_range if selStart is past the end of cell.
  std::string CellSelectedText() const override { return cell.substr(selStart, selLength); }
  void DeleteCellSelection() override { cell.erase(selStart, selLength); selLength = 0; }
  // Each call records the proposed name and takes the next queued save name; with the queue empty
  // it returns no name.
  std::optional<std::string> AskSaveName(const std::string& proposed, bool) override {
    proposals.push_back(proposed);
    if (saveNames.empty()) return std::nullopt;
    std::string n = saveNames.front();
    saveNames.erase(saveNames.begin());
    return n;
  }
  void RememberFolder(const std::string& path, bool exportText) override {
    remembered.push_back(path + (exportText ? " exw" : " app"));
  }
  PrintChoice AskPrintChoice() override { return printChoice; }
  // Every request is counted first. printerMissing throws before fileCancelled is checked, so a
  // missing printer takes precedence over a cancelled file choice.
  std::unique_ptr<PrintJobs> StartPrinting() override {
    ++printersStarted;
    if (printerMissing) throw std::runtime_error("no printer");
    if (fileCancelled) return nullptr;
    struct Jobs : PrintJobs {
      explicit Jobs(FakeEditorView& v) : v(v) {}
      PrinterDevice& Device() override { return v.printer; }
      // Jobs count from 1, so failAtJob = 2 throws at the second EndJob; the default 0 never
      // matches.
      void EndJob() override {
        ++v.jobs;
        if (v.failAtJob == v.jobs) throw std::runtime_error("printer");
      }
      // Each Finish is recorded; only a complete printout with a nonempty deliveryFailure throws,
      // carrying that text.
      void Finish(bool complete) override {
        v.finished.push_back(complete);
        if (complete && !v.deliveryFailure.empty()) throw PrinterError(v.deliveryFailure);
      }
      FakeEditorView& v;
    };
    return std::make_unique<Jobs>(*this);
  }
  void Log(const std::string& s) { events.push_back(s); }

  std::vector<std::string> events;
  int repaints = 0, focus = 0;
  int32_t row = 0;
  std::string caption, size, cell;
  bool enabled = true;
  int model = -1;
  int caret = 0;
  size_t selStart = 0, selLength = 0;
  std::vector<std::string> saveNames, proposals, remembered;
  PrintChoice printChoice;
  FakePrinter printer;
  int jobs = 0, failAtJob = 0;
  int printersStarted = 0;      // how often a printer was asked for
  bool fileCancelled = false;   // the user leaves the choice of the PDF file
  bool printerMissing = false;  // the printer cannot be reached at all
  std::vector<bool> finished;   // each Finish: whether the printout was complete
  std::string deliveryFailure;  // delivering a complete printout fails so
};

// Records "draw L", "update L", "close L" (L the line's label); drawn, it is
// on the screen until closed.
class RecordingDialog : public LineDialog {
 public:
  // The log is held by reference and must outlive the dialog; the harness passes its own
  // dialogLog.
  explicit RecordingDialog(std::vector<std::string>& log) : log_(log) {}
  void OnDraw(Context&, BaseFunction& line) override {
    log_.push_back("draw " + line.label());
    shown = true;
  }
  // Without a hook the update is only logged; with one, the hook edits the line and LineChanged
  // tells the program about the change.
  void OnUpdate(Context& ctx, BaseFunction& line) override {
    log_.push_back("update " + line.label());
    if (!onUpdate) return;
    onUpdate(line);
    ctx.program().LineChanged(line);
  }
  void OnClose(Context&, BaseFunction& line) override {
    log_.push_back("close " + line.label());
    shown = false;
  }
  bool Shown() const override { return shown; }
  std::function<void(BaseFunction&)> onUpdate;
  bool shown = false;

 private:
  std::vector<std::string>& log_;
};

struct EditorHarness {
  // The models and dialogs must exist before the editor, whose Services take them. Each type from
  // 1 to kInstructionTypeCount gets a dialog owned by dialogs, with a raw pointer kept in
  // dialog[t].
  EditorHarness() {
    models = {FakeWindow::Model("Quadrel 831", 4, 16, 10, 7, 32),
                       FakeWindow::Model("Quadrel 852", 8, 20, 15, 15, 32),
                       FakeWindow::Model("Quadrel 874", 16, 20, 15, 5, 24)};
    for (int16_t t = 1; t <= kInstructionTypeCount; ++t) {
      auto d = std::make_unique<RecordingDialog>(dialogLog);
      dialog[t] = d.get();
      dialogs.Register(t, std::move(d));
    }
    editor = std::make_unique<ProgramEditor>(
        ProgramEditor::Services{ui, state, models, dialogs, &display, &sim}, view);
    editor->Create();
  }
  Program& program() { return editor->xProgram(); }
  // Adds a line at the end directly.
  template <typename T = FunctionGoTo>
  T& Add(const std::string& label) {
    // The reference is taken before ownership moves into the new line, so it stays valid while the
    // program holds that line.
    auto fnc = std::make_unique<T>();
    T& ref = *fnc;
    program().AppendLine(std::make_unique<BaseFunction>(label, std::move(fnc)));
    return ref;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> l;
    for (int32_t i = 1; i <= program().LineCount(); ++i) l.push_back(program().Line(i).label());
    return l;
  }
  std::vector<std::string> TakeLog() {
    auto l = dialogLog;
    dialogLog.clear();
    return l;
  }
  // Joins the resource string for text with n, so Name(t, 3) ends in "3".
  static std::string Name(int text, int n) { return LoadStringResource(text) + std::to_string(n); }

  FakeUi ui;
  SharedState state;
  // The known models, as the settings give them.
  std::vector<TerminalConfiguration> models;
  FakeDisplay display;
  FakeSimulatorWindows sim;
  LineDialogs dialogs;
  // Indexed by type number, so slot 0 stays null.
  RecordingDialog* dialog[kInstructionTypeCount + 1] = {};  // by type number
  std::vector<std::string> dialogLog;
  // The editor is declared last, so it is destroyed before the view and services it refers to.
  FakeEditorView view;
  std::unique_ptr<ProgramEditor> editor;
};

}  // namespace kelvrin::testing
