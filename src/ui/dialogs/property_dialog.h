#pragma once
// The frame every instruction property dialog shares: the LineDialog
// operations (OnDraw, OnUpdate, OnClose) with the run guard, the load
// routine, the open flag, the instruction the window was filled for, the
// modified marking and the control rules of every kind of control. A dialog
// derives from it, declares its controls as plain values and fills and reads
// them; its window is reached only through a DialogView.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/context.h"
#include "model/instruction.h"
#include "ui/dialogs/controls.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_view.h"
#include "ui/dialogs/line_dialogs.h"

namespace kelvrin {

struct DialogOptions {
  int16_t fncType = 0;
  // UI text of the window caption.
  int caption = 0;
  // The remark, message and menu preview their texts; the others hide the
  // display when drawn.
  bool preview = false;
  // OnUpdate recomputes the jump marks.
  bool jumps = false;
  // OnClose unloads the window instead of hiding it.
  bool unloadOnClose = false;
  // OnDraw gives the focus to the tab control.
  bool focusPanel = true;
};

class PropertyDialog : public LineDialog {
 public:
  PropertyDialog(DialogHost& host, SharedState& state, DialogOptions options);
  ~PropertyDialog() override;

  // The window; set once by whoever builds it (the Qt registration or a
  // test).
  void SetView(std::unique_ptr<DialogView> view) { view_ = std::move(view); }
  DialogView* View() const { return view_.get(); }
  const DialogOptions& Options() const { return options_; }
  DialogHost& Host() const { return host_; }
  SharedState& State() const { return state_; }

  // LineDialog
  void OnDraw(Context& ctx, BaseFunction& line) override;
  void OnUpdate(Context& ctx, BaseFunction& line) override;
  void OnClose(Context& ctx, BaseFunction& line) override;
  bool Shown() const override { return view_ && view_->IsVisible(); }
  void Unload() override;
  void KeepOpenFlagIn(bool* flag) override { openFlag_ = flag; }
  void SetEditable(bool editable) override;

  // The load routine: open flag, first tab, layout, lists from the active
  // program, visible.
  void Form_Load(Context& ctx);
  // The preview of the edited values; the dialogs without one clear the
  // display. Failures are skipped.
  void OnTerminalDisplay();
  void OnTerminalDisplay(Context& ctx);
  // Hides the window without storing its position (the loop puts the
  // number dialog away with it).
  void HideWindow();

  // The instruction the window was last filled for (null when none).
  const Instruction* Filled() const { return filled_; }
  // The same, while a line of the context's program holds it; else null.
  const Instruction* FilledLine(Context& ctx) const;
  // True while OnDraw, OnUpdate or OnClose runs: focus routines then do
  // nothing.
  bool Busy() const { return busy_ > 0; }
  // The tab shown: the first after loading and after another line was
  // drawn, else the one the user chose.
  int tab = 0;

  // ---- Control events (the user's acts; each takes the active program
  // window anew and does nothing without one) ----
  // Marks the active program modified (never while the dialog is busy or
  // takes no edits).
  void Mark();
  // Every act of the user that may change a control begins here: the
  // first since the line was drawn or committed notes what the window reads
  // back as it stands. The next commit writes the window's whole read-back
  // into the line when it then reads back otherwise. Nothing while the
  // dialog is busy or takes no edits.
  void BeforeEdit();
  void BoxEdited(PositionBox& box, const std::string& text);
  void BoxLeft(PositionBox& box);
  void BoxSpin(PositionBox& box, int delta);
  void TextEdited(TextBox& box, const std::string& text);
  virtual void TextLeft(TextBox& box);
  void ListChosen(PositionList& list, int index);
  void CodedChosen(CodedList& list, int index);
  void OptionChosen(OptionGroup& group, int kind);
  void CheckClicked(CheckBox& box, bool value);
  void JumpEdited(JumpCombo& combo, const std::string& text);
  void JumpPicked(JumpCombo& combo, const std::string& text);

 protected:
  // Refills the window's lists from the program (tables, registers, line
  // labels, coded entries). Field lists are filled by their table's rule.
  virtual void LoadLists(Context& ctx) { (void)ctx; }
  // Copies the instruction's members into the controls, in member order.
  virtual void Fill(Context& ctx, Instruction& fnc) = 0;
  // Copies the controls back into the members of a copy of the line: as
  // the window stands when the user begins to edit (Filling() is then
  // true: the read-back may change no control), and at the commit that
  // follows. Fill shows each member as the line holds it, so that the
  // read-back of a window the user left alone is the line itself; a member
  // a control cannot show reads back as the member where the control allows
  // it (a list without a chosen entry, a kind without a button). The jump
  // marks are asked for after the line took its members (`jumps`), not from
  // here.
  virtual void ReadBack(Context& ctx, Instruction& fnc) = 0;
  // The controls as they stand read nothing back: the line stays as it is.
  virtual bool ReadsNothing() const { return false; }
  // Draws the preview (only called for dialogs with one).
  virtual void Preview(Context& ctx) { (void)ctx; }
  // Runs after a control's value changed by a user's act or by filling;
  // the default redraws the preview.
  virtual void Changed(Context& ctx);
  // After a check box changed state, by the user or by filling (SetCheck),
  // before the preview: the rules a box carries.
  virtual void CheckRule(Context& ctx, CheckBox& box) {
    (void)ctx;
    (void)box;
  }
  // After the user chose an entry of a coded list, before the preview.
  virtual void CodedRule(Context& ctx, CodedList& list) {
    (void)ctx;
    (void)list;
  }
  // After the window was refreshed: the dialog's other windows.
  virtual void RefreshOthers() {}
  // OnClose forgets the line the window was filled for, unless the dialog
  // still shows it in another window (a modal child of its own).
  virtual bool KeepsLineOnClose() const { return false; }
  // After a position box was left, spun or repaired.
  virtual void PositionRepaired(Context& ctx, PositionBox& box) {
    (void)ctx;
    (void)box;
  }
  // After a spin click (delta -1 or +1); the default is PositionRepaired.
  virtual void PositionSpun(Context& ctx, PositionBox& box, int delta) {
    (void)delta;
    PositionRepaired(ctx, box);
  }
  // After a kind or option button was chosen, by the user or by filling,
  // before the preview: the rules that tie a group to other controls.
  virtual void OptionRule(Context& ctx, OptionGroup& group) {
    (void)ctx;
    (void)group;
  }
  // After OnDraw filled and drew, before the window is refreshed.
  virtual void AfterDraw(Context& ctx) { (void)ctx; }

  // Rules run both by the user's acts and by filling.
  void ChooseList(Context& ctx, PositionList& list, int index);
  // Sets a check box; its rule runs when its state changes.
  void SetCheck(Context& ctx, CheckBox& box, int value);
  void ChooseOption(Context& ctx, OptionGroup& group, int kind);
  // Filling: a table list set to its member, its field list refilled.
  void ShowTable(Context& ctx, PositionList& tables, int16_t member);
  // Filling an operand: text, table (refilling its fields), field,
  // register, record pointer, and the kind button last, so that the rules
  // it runs find the lists already set.
  void FillOperand(Context& ctx, OperandGroup& g, int flag, const std::string& label, int16_t table,
                   int16_t field, int16_t reg, int16_t index = 0);
  // Reading it back; members without a chosen entry keep as the list rules
  // say, the kind byte stays while no button is set.
  void ReadOperand(Context& ctx, OperandGroup& g, uint8_t& flag, std::string& label, int16_t& table,
                   int16_t& field, int16_t& reg, int16_t* index = nullptr);
  // The lists of an operand from the program.
  void LoadOperandLists(const std::vector<std::string>& tables, const std::vector<std::string>& regs,
                        OperandGroup& g);
  // The table, register and label lists of the program.
  static std::vector<std::string> TableNames(Context& ctx);
  static std::vector<std::string> RegisterNames(Context& ctx);
  // The line labels: the program's one list in jump-list order, shared by
  // every jump combo and kept current by the program's edits.
  static std::shared_ptr<const SortedLabels> LineLabels(Context& ctx);
  static std::vector<std::string> FieldNames(Context& ctx, int tablePosition);
  // Hides the terminal display, loading it hidden when not loaded.
  static void HideDisplay(Context& ctx);
  // The window no longer holds a line's values: nothing is read back until
  // the next OnDraw.
  void Forget() {
    filled_ = nullptr;
    edited_ = false;
    shown_.clear();
  }
  void RefreshView();

  // Runs f on the Context of the operation in progress, or else on the
  // active program window's; nothing without one. Events end here: no
  // exception leaves.
  void WithContext(const std::function<void(Context&)>& f);
  bool Filling() const { return filling_; }
  void SetOpenFlag(bool open) {
    if (openFlag_) *openFlag_ = open;
  }

 private:
  // The block of a copy of the instruction with the window read back into
  // it (the read-back's failure, if any, in `failure`).
  std::vector<std::string> ReadBackBlock(Context& ctx, const Instruction& fnc, std::exception_ptr* failure);

  DialogHost& host_;
  SharedState& state_;
  DialogOptions options_;
  // The dialog-open flag the registry keeps for this dialog's type.
  bool* openFlag_ = nullptr;
  std::unique_ptr<DialogView> view_;
  const Instruction* filled_ = nullptr;
  // The user acted on a control since filled_ was drawn or last
  // committed, and the window then read back `shown_`.
  bool edited_ = false;
  std::vector<std::string> shown_;
  Context* current_ = nullptr;
  int busy_ = 0;
  bool filling_ = false;
  bool editable_ = true;
};

// The three operations of the clear instruction, which has no dialog: its
// draw hides the terminal display.
class ClearLine : public LineDialog {
 public:
  void OnDraw(Context& ctx, BaseFunction& line) override;
  void OnUpdate(Context&, BaseFunction&) override {}
  void OnClose(Context&, BaseFunction&) override {}
};

}  // namespace kelvrin
