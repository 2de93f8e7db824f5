#pragma once
// The logic of one program window: its program and terminal model, the line
// grid's current row, labels and jump marks, inserting, and the state that
// its other jobs share. Those have files of their own beside this one:
// program_editor_clipboard.cpp (the line clipboard, drag and drop),
// program_editor_files.cpp (files and the close question),
// program_editor_run.cpp (the run) and program_printout.h (the printout).
// The widgets are reached only through EditorView, the property dialogs
// through LineDialogs.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/line_sizes.h"
#include "model/context.h"
#include "model/files/file_identity.h"
#include "model/program.h"
#include "model/terminal_configuration.h"
#include "simulator/run.h"
#include "ui/editor/editor_view.h"
#include "ui/editor/program_document.h"

namespace kelvrin {

class FileCalls;
class LineDialogs;
class SimulatorWindows;

enum class EditOp { nothingOp, copyOp, textOp, pasteOp, deleteOp };

// One row of the grid as the row supply gives it.
struct GridRow {
  int32_t bookmark;
  bool jump;
  int16_t fncType;
  std::string label;
};

class ProgramEditor : public ProgramWindow, public ProgramDocument, private ProgramWatcher {
 public:
  struct Services {
    Ui& ui;
    SharedState& state;
    // The known terminal models, in settings-file order, for the model list.
    const std::vector<TerminalConfiguration>& models;
    LineDialogs& dialogs;
    TerminalDisplayView* display = nullptr;
    SimulatorWindows* sim = nullptr;
    // The system calls the window's saves, Compile and command-text export
    // read and write files through (a test's own, to make one fail or
    // slow); the system's own when null.
    const FileCalls* files = nullptr;
  };

  ProgramEditor(Services services, EditorView& view);
  ~ProgramEditor() override;

  // Creation: the caption from nProgram, the model list and the choice of
  // the third model (the last when fewer are known). False, after the
  // message Text::NoTerminalModel, when no model is known.
  bool Create();

  // ---- ProgramWindow ----
  Program& xProgram() override { return program_; }
  bool RunInProgress() const override { return run_.Run; }
  // The window's run, kept from one run to the next.
  ProgramRun& Run() { return run_; }
  TerminalConfiguration& xTerminalConfiguration() override { return terminal_; }
  std::string ModelChoice() const override;
  bool SetModelChoice(const std::string& name) override;
  std::string Caption() const override { return caption_; }
  void EnabledProgram(bool enabled) override;
  void SetBookmark(int32_t position) override;
  void ReBind() override;
  void DisplayJump() override;
  int32_t Bookmark() const override { return bookmark_; }
  void UpdateBookmarkedFunctionAndDisplayJump() override;
  void FormActivate() override;
  void PutCurrentLineAway() override;
  void Refresh() override;

  // ---- ProgramDocument ----
  ProgramWindow& Window() override { return *this; }
  Context MakeContext() override;
  std::string SizeText() const override { return size_; }
  bool NeedNewName() const override { return bNeedNewName; }
  void SetNeedNewName(bool value) override { bNeedNewName = value; }
  bool FirstTimeQueryUnloadForProgramForm() const override { return firstTimeQueryUnload_; }
  void SetFirstTimeQueryUnloadForProgramForm(bool value) override { firstTimeQueryUnload_ = value; }
  void OnAddFunction(int16_t fncType) override;
  void OnCopy() override;
  void OnCut() override;
  void OnPaste() override;
  void OnDelete() override;
  void OnSelect() override;
  bool OnSave(const std::string& szName, bool exportText = false) override;
  bool OnSaveAs(bool exportText = false) override;
  bool OnLoad(const std::string& szName) override;
  bool OnLoadReadAhead(const std::string& szName, ProgramReadAhead& ahead) override;
  void OnExport(const std::string& szName, const std::string& szPath) override;
  void OnPrint() override;
  void OnSend(link::TerminalLink& link, const std::string& FileName) override;
  void OnCompile(const std::string& title) override;
  void OnRun() override;
  void OnEnd() override;
  bool QueryClose() override;

  // ---- the grid's events ----
  // The user (or the view on the user's behalf) made another row current.
  void UserRowChanged(int32_t position);
  // A click on a row: on the current row it brings back that line's dialog
  // when the dialog is not on the screen.
  void RowClicked(int32_t position);
  // The current line's dialog on the screen, drawn for that line, when it
  // is not already (as after a drop, or a click on the current row).
  void ShowCurrentLine();
  // The rows from start + offset on, as many as exist, at most count.
  std::vector<GridRow> FetchRows(std::optional<int32_t> start, int32_t offset, int32_t count) const;
  int32_t IndexFromBookmark(std::optional<int32_t> start, int32_t offset) const;
  // A label edit begins; false when editing is not allowed now.
  bool BeginLabelEdit();
  bool EditingCell() const { return bEditingCell; }
  // The label edit ended without a commit (Esc).
  void CancelLabelEdit() { bEditingCell = false; }
  // Ends the label edit with the editor's text (RenameFunctionLabel).
  void RenameFunctionLabel(const std::string& cellText);
  // The Delete key in the grid or the model list.
  void OnDeleteKey();
  // The type list's choice for the current line.
  void ChangeType(int16_t fncType);
  // Labels of the lines jumping to the current line, sorted without case.
  std::vector<std::string> JumpingLines() const;
  // The model list's choice (0-based index into the known models). A
  // choice that would remove tables (with their fields) or registers asks
  // first; No keeps the present model.
  void ChooseModel(int index);
  // True when ChooseModel(index) would ask that question.
  bool ModelChoiceAsks(int index) const;
  int ModelIndex() const { return model_; }
  // The window became the active one / stopped being it.
  void Activate() { FormActivate(); }
  void Deactivate();
  // Editing is refused while the program or a transfer runs.
  bool Busy() const;

  // ---- drag and drop ----
  // Starts a drag of the line at the row; false when no drag may begin.
  bool StartDrag(int32_t position);
  const std::string& DraggedLabel() const { return draggedInstructionLabel; }
  int16_t DraggedType() const { return draggedFncType_; }
  // A drop of the line labelled `label` of this window on the row: moved,
  // or copied under a fresh label.
  void DropLine(const std::string& label, int32_t position, bool copy);
  // The drag ended, however it ended.
  void EndDrag();

  // ---- labels ----
  // The default label for a line new to this window (inserted, pasted or
  // copied by a drop), by the line's type: the type's name and the lowest
  // number, from the type's counter up to below Program::kMaxLines, that no
  // line has; the counter moves past it. "" when every number is taken, or
  // for a line of no known type.
  std::string nextInstructionLabel(const BaseFunction& line);
  int32_t FindJumpToLabel(const std::string& label) const;
  EditOp LastEditOperation() const { return lastEdit_; }

  bool bNeedNewName = false;
  std::string draggedInstructionLabel;

 private:
  // Reads the file, or takes what `ahead` read of it.
  bool Load(const std::string& szName, ProgramReadAhead* ahead);
  // ProgramWatcher: the size box is due. Within one of the window's own
  // operations it is brought up to date as the operation ends; a change
  // from elsewhere (a settings editor, the model rule of a check) has the
  // view bring it up to date once the change is done.
  void ProgramChanged() override;
  // While one lives the window is changing the program: the size box waits
  // until the outermost one ends.
  class Editing {
   public:
    explicit Editing(ProgramEditor& e) : e_(e) { ++e_.editing_; }
    ~Editing() {
      if (--e_.editing_ == 0) e_.ShowSizeIfDue();
    }
    Editing(const Editing&) = delete;
    Editing& operator=(const Editing&) = delete;

   private:
    ProgramEditor& e_;
  };
  class RunUi;
  class RunWindows;
  // While one lives, every change to the lines goes through this window,
  // which knows which lines it changed: the jump marks a dialog asks for
  // follow from those changes alone.
  class KnownChanges {
   public:
    explicit KnownChanges(ProgramEditor& e) : e_(e) { ++e_.knownChanges_; }
    ~KnownChanges() { --e_.knownChanges_; }
    KnownChanges(const KnownChanges&) = delete;
    KnownChanges& operator=(const KnownChanges&) = delete;

   private:
    ProgramEditor& e_;
  };

  Context Ctx() { return MakeContext(); }
  const FileCalls& Files() const;
  bool Running() const;
  // The current line of a run, shown in the grid when it moved since last
  // shown.
  void ShowRunLine();
  // The jump marks of the lines that the window's changes touched, and their
  // rows repainted.
  void UpdateMarks();
  BaseFunction* LineAt(int32_t position);
  // Fills and shows the dialog of the line at the position; the window then
  // knows that line as the one its dialog was drawn for.
  void Draw(int32_t position);
  // After a model choice: the current line's dialog, when on the screen,
  // committed and drawn again for the new model.
  void DrawForModel();
  // The line the dialog was drawn for and not yet put away, while it is
  // still a line of the program. Found by identity: a paste, a drop or a
  // delete moves lines under it.
  BaseFunction* DrawnLine();
  // Reads the dialog back into the line it was drawn for; nothing when no
  // dialog is drawn.
  void Commit();
  // Puts the dialog away: the one drawn, or else that of the line at the
  // position.
  void Close(int32_t position);
  void RowChange(int32_t oldPosition);
  void MoveCurrentRow(int32_t position);
  // The size box as a full recount gives it, when a change made it due. It
  // stays empty while the program never had a line.
  void ShowSizeIfDue();
  void ShowSize();
  void ApplyModel();
  // Lines from `first` to `last` whose label, jumps or members the label box,
  // their dialogs, the run and the terminal would take apart are put as
  // shown (line_repairs.h), and the user is told once which lines changed
  // and how, in a list box: at once, or posted when `post`. A line changed
  // marks the program modified. `ahead`: what the file's read trimmed
  // already, told with the rest.
  void PutLinesAsShown(int32_t first, int32_t last, bool post,
                       const Program::LabelsTrimmed* ahead = nullptr);
  // True when the model cuts nothing from the program, or the user agrees
  // to what it cuts.
  bool MayTakeModel(const TerminalConfiguration& model);
  // The question the model's choice asks; empty when it cuts nothing.
  std::string ModelChoiceQuestion(const TerminalConfiguration& model) const;
  // Asks a question whose Yes would remove or replace something: Enter
  // answers No. True when the user answers Yes.
  bool Agrees(const std::string& question);
  bool InsertFunction(std::unique_ptr<BaseFunction> item, bool bBefore);
  bool InsertFunctionBeforeCurrent(std::unique_ptr<BaseFunction> item);
  bool Full();
  enum class SaveResult { Saved, Cancelled, Failed };
  SaveResult SaveAs(bool exportText);
  // The folder the program's data files are looked for in (MyPath); taken
  // once the program is no longer in use when it is (disabled for a run or
  // a transfer).
  void SetDataFolder(const std::string& folder);
  // Writes the program and its side file. Over the file the window read or
  // last wrote, `askWhenChanged` first asks when another program changed the
  // bytes of either, replaced or removed it since; a No writes nothing.
  bool Save(const std::string& szName, bool exportText, bool askWhenChanged);
  // The question a save over the known file asks first; empty when neither
  // file changed.
  std::string ChangedFileQuestion(const std::string& path, const std::string& sidePath) const;
  // What stood under the program's and the side file's names when the
  // window last read or wrote them, with the hashes of their bytes.
  struct KnownFile {
    std::string path;
    FileSeen program, side;
  };
  std::optional<KnownFile> known_;

  Services s_;
  EditorView& view_;
  Program program_;
  // The program's runs, and the size count kept between edits.
  ProgramRun run_;
  LineSizes sizes_;
  TerminalConfiguration terminal_;
  // The display text kept with the model the last save wrote to the side
  // file, put back when a read side file names the model again.
  TerminalConfiguration sideDisplay_;
  int model_ = -1;
  std::string caption_;
  std::string size_;
  bool hasFile_ = false;
  bool firstTimeQueryUnload_ = true;
  int32_t bookmark_ = 0;
  std::array<int32_t, kInstructionTypeCount> labelCounter_{};
  bool bEditingCell = false;
  EditOp lastEdit_ = EditOp::nothingOp;
  int16_t draggedFncType_ = 0;
  bool bCtrlDown = false;
  bool bClipboardHoldsFunction = false;
  BaseFunction* drawn_ = nullptr;
  int32_t drawnAt_ = 0;  // its position when last found
  int knownChanges_ = 0;
  bool runLineDue_ = false;
  int editing_ = 0;
  // EnabledProgram's state, and the data folder a save chose meanwhile.
  bool enabled_ = true;
  std::optional<std::string> folderAfterUse_;
  bool sizeDue_ = false;
  bool sizeAsked_ = false;
};

}  // namespace kelvrin
