#pragma once
// The property dialogs of the five data-capture lines on the shared dialog
// frame: text, number, date, time and barcode input, and the further
// symbologies of the barcode input. What sets the five apart is data: the
// traits below and the barcode's row tables.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/dialogs/capture/barcode_rows.h"
#include "ui/dialogs/property_dialog.h"
#include "ui/dialogs/capture/tables_editor_window.h"

namespace kelvrin::capture {

enum class CaptureKind { Text, Number, Date, Time, Barcode };

// The controls whose focus and key events mark the program modified (the
// same names in every dialog).
enum class Ctl : uint32_t {
  txtCol, txtRow, txtLabel, txtLen, cmbTable, cmbField, cmbRegister, optTable, optRegister,
  chkException, cmbException, cmbJump
};
constexpr uint32_t Bit(Ctl c) { return 1u << static_cast<uint32_t>(c); }

// What sets one dialog apart from its siblings.
struct CaptureDialogTraits {
  CaptureKind kind;
  int16_t fncType;
  const char* windowName;
  int windowCaption;  // text number
  int tab0Caption;    // text number of the first tab
  uint32_t markOnFocus;  // buttons and check boxes that mark the program modified on focus
  uint32_t markOnKey;    // ... on a typed key (also a refused one)
  bool prompted;         // position, prompt and exception key
  bool hasLength;        // the input-length box
  bool previewShowsDialog;  // the number dialog's preview shows it
};
const CaptureDialogTraits& TraitsOf(CaptureKind kind);

// The further-symbologies window, modal, owned by the barcode dialog.
class OtherBarcodeView {
 public:
  virtual ~OtherBarcodeView() = default;
  virtual bool IsLoaded() const = 0;
  // Creates it hidden and centred.
  virtual void Load() = 0;
  virtual void Refresh() = 0;
  // Returns when the window is hidden again (OK, Esc or its close box).
  virtual void ShowModal() = 0;
  virtual void Unload() = 0;
};

class CaptureDialog : public PropertyDialog {
 public:
  // dialogs: where the date and time dialogs find the number dialog they
  // put away.
  CaptureDialog(DialogHost& host, SharedState& state, CaptureKind kind, LineDialogs* dialogs = nullptr);
  const CaptureDialogTraits& traits() const { return *traits_; }

  PositionBox txtCol, txtRow, txtLen;
  TextBox txtLabel;
  PositionList cmbTable, cmbField, cmbRegister;
  // optTable (kind 1) and optRegister (kind 2).
  OptionGroup destination;
  CheckBox chkException;
  CodedList cmbException;
  JumpCombo cmbJump;

  bool optTable() const { return destination.kind == 1; }
  bool optRegister() const { return destination.kind == 2; }

  // Shows a stored exception key as filling does: on a terminal model
  // without F3 and F4 the key the model leaves the line, without the rule's
  // message or marking (the user's choice runs the rule: CodedChosen).
  void SelectExceptionKey(Context& ctx, int index);
  // An arrow key in the closed exception-key list (delta -1 up, +1 down):
  // the user's choice of the next key in that direction that the terminal
  // model takes, so that the keys it refuses do not hold the arrows back.
  // Nothing past either end.
  void StepExceptionKey(int delta);
  // The number dialog's preview operation: the window's visibility (loading
  // it first when needed), then the prompt.
  void OnTerminalDisplay(Context& ctx, bool HideWnd);
  // The number dialog put away for a line without a prompt: emptied as a
  // fresh loading leaves it, hidden, still loaded.
  void PutAway(Context& ctx);

  void OnClose(Context& ctx, BaseFunction& line) override;
  void Unload() override;

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
  bool ReadsNothing() const override;
  void Preview(Context& ctx) override;
  void CheckRule(Context& ctx, CheckBox& box) override;
  void CodedRule(Context& ctx, CodedList& list) override;
  void AfterDraw(Context& ctx) override;

  // The parts the barcode dialog fills and reads around its rows.
  void FillPromptAndDestination(Context& ctx, Instruction& fnc);
  void FillException(Context& ctx, Instruction& fnc);
  void ReadPromptAndDestination(Context& ctx, Instruction& fnc);
  void ReadException(Context& ctx, Instruction& fnc);
  // Back to the state of a fresh loading.
  virtual void Reset();

 private:
  void ModelRule(Context& ctx);

  const CaptureDialogTraits* traits_;
  LineDialogs* dialogs_;
  // Put away by OnClose, put-away or unload since it was last drawn: the
  // number dialog's preview then no longer shows it (a box's focus-out
  // arrives after the window was hidden).
  bool putAway_ = true;
};

// Puts the number dialog away for a date, time or loop line: emptied and
// hidden (never shown), the timer asked to hide it once more, the terminal
// display hidden with its text kept.
void PutNumberDialogAway(Context& ctx, LineDialogs& dialogs);

// Loads the table editor for the EAN 128 path (its loading has run); null
// when it cannot be opened.
using TableEditorFactory = std::function<std::unique_ptr<TablesEditorWindow>(Context&)>;

class BarcodeLineDialog : public CaptureDialog {
 public:
  BarcodeLineDialog(DialogHost& host, SharedState& state);

  std::array<SymbologyRow, kMainRows> main;
  std::array<CheckBox, kCheckRows> chkCodeCheck;
  std::array<SymbologyRow, kOtherRows> other;
  TableEditorFactory loadTableEditor;

  void SetOtherView(std::unique_ptr<OtherBarcodeView> view) { otherView_ = std::move(view); }
  OtherBarcodeView* OtherView() const { return otherView_.get(); }
  SymbologyRow& Row(BarcodeDialog d, int row) {
    return d == BarcodeDialog::Main ? main.at(row) : other.at(row);
  }
  // Sets a row's tick as filling does; its rule runs when its state changes.
  void SetRow(Context& ctx, BarcodeDialog d, int row, int value);
  // cmdOther: the further symbologies, modal. When the EAN 128 path's table
  // editor put the line away meanwhile, the line takes what the further
  // dialog holds and its window is drawn again once the dialog closes.
  void cmdOther_Click();
  void OnClose(Context& ctx, BaseFunction& line) override;
  // Unloads the further dialog first (its rows are discarded).
  void Unload() override;

 protected:
  void LoadLists(Context& ctx) override;
  void Fill(Context& ctx, Instruction& fnc) override;
  void ReadBack(Context& ctx, Instruction& fnc) override;
  void CheckRule(Context& ctx, CheckBox& box) override;
  void RefreshOthers() override;
  // While the further dialog is open the line stays the dialog's: the table
  // editor it opens closes the barcode window, and what the user then
  // changes is read at the next commit.
  bool KeepsLineOnClose() const override { return otherOpen_; }
  void Reset() override;

 private:
  void RowRule(Context& ctx, BarcodeDialog d, int row);
  void Ean128Rule(Context& ctx);
  void BringBack(Context& ctx);

  std::unique_ptr<OtherBarcodeView> otherView_;
  bool otherOpen_ = false;
  // The line was put away while the further dialog was open.
  bool putAwayUnderOther_ = false;
};

}  // namespace kelvrin::capture
