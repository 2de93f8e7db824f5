#pragma once
// The property dialogs of the five data-capture lines as plain values: the
// controls under their dialog names and the rules that the controls' events
// run. The widgets only mirror a form; every rule lives here, so the rules
// are the same whether a user or a fill sets a control.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/context.h"
#include "model/shared_state.h"

namespace kelvrin {

class PromptedInput;

namespace capture {

// A text box.
struct TextBoxValue {
  std::string text;
  bool enabled = true;
};
// A drop-down list: the entries and the chosen position (-1: none).
struct ListValue {
  std::vector<std::string> items;
  int index = -1;
  bool enabled = true;
};
// The jump box: a list that also takes typed text.
struct ComboValue {
  std::vector<std::string> items;
  std::string text;
  bool enabled = true;
};
// Check box states: a box is grayed until the first fill; grayed counts as
// not ticked.
inline constexpr int kUnticked = 0;
inline constexpr int kTicked = 1;
inline constexpr int kGrayed = 2;
struct CheckValue {
  int value = kGrayed;
  bool enabled = true;
};

enum class CaptureKind { Text, Number, Date, Time, Barcode };

// The controls whose events carry rules (the same names in every dialog).
enum class Ctl : uint32_t {
  txtCol, txtRow, txtLabel, txtLen, cmbTable, cmbField, cmbRegister, optTable, optRegister,
  chkException, cmbException, cmbJump
};
constexpr uint32_t Bit(Ctl c) { return 1u << static_cast<uint32_t>(c); }

// What sets one dialog apart from its siblings.
struct CaptureDialogTraits {
  CaptureKind kind;
  int16_t fncType;
  int windowCaption;  // text number
  int tab0Caption;    // text number of the first tab
  bool SharedState::*openFlag;
  uint32_t markOnFocus;  // controls that mark the program modified on focus
  uint32_t markOnKey;    // ... on a typed key (also a dropped one)
  bool prompted;         // position, prompt and exception key
  bool hasLength;        // the input-length box
  bool previewShowsDialog;       // the number dialog's preview shows it
  bool optRegisterMarksOnClick;  // the time dialog
};
const CaptureDialogTraits& TraitsOf(CaptureKind kind);

// A numeric text as a 16-bit whole number, read as FormatValue writes it
// (digits grouped with the thousands separator); nullopt when it is none.
std::optional<int16_t> ReadWhole(const std::string& text, char thousands);
// A whole number as the numeric boxes show it ("#,##0").
std::string ShowWhole(Context& ctx, int value, const char* tag);

// What a numeric box may hold: digits only, two at most (any way the text
// arrives).
bool NumericBoxAccepts(const std::string& text);
// A printable Windows-1252 character (what the prompt and jump box take).
bool PrintableAnsi(unsigned char c);
// Text arriving in the prompt or jump box: cut at its first line end (a
// line break would split the source-file line); nullopt when it holds a
// character that is not printable. maxLength 0: no cut.
std::optional<std::string> AdmitText(const std::string& text, size_t maxLength);
inline constexpr size_t kLabelMax = 32;

class CaptureForm {
 public:
  explicit CaptureForm(CaptureKind kind);
  const CaptureDialogTraits& traits() const { return *traits_; }

  // ---- controls
  TextBoxValue txtCol, txtRow, txtLabel, txtLen;
  ListValue cmbTable, cmbField, cmbRegister, cmbException;
  bool optTable = false, optRegister = false;
  CheckValue chkException;
  ComboValue cmbJump;

  // Called before every preview (the number dialog shows itself there).
  std::function<void(Context&)> beforePreview;

  // ---- loading: the lists refilled from the program, none chosen
  void LoadLists(Context& ctx);
  // Back to the state of a fresh loading: boxes empty, no field list,
  // options off, check boxes grayed.
  void Reset();

  // ---- set by code (the fill): each runs the control's rule when the
  // state changes, as the user's action would; nothing here marks, except
  // the exception-key rule and the time dialog's register option.
  void SetBoxText(Context& ctx, Ctl box, std::string text);
  void SelectTable(Context& ctx, int index);
  void SelectField(int index);
  void SelectRegister(int index);
  // Flag 1 or 2 switches its option on; anything else turns both off.
  void SetFlag(Context& ctx, uint8_t flag);
  void SetException(bool ticked);
  void SetJumpText(std::string text);
  void SelectExceptionKey(Context& ctx, int index);

  // ---- user events
  void GotFocus(Context& ctx, Ctl c);
  // The key a box takes (0: dropped). Marks as the dialog's list says.
  int16_t KeyPress(Context& ctx, Ctl c, int16_t key);
  // A change the user made to a box's text (typed, pasted, dropped).
  void TextEdited(Context& ctx, Ctl box, std::string text);
  void LostFocus(Context& ctx, Ctl c);
  void SpinUp(Context& ctx, Ctl box);
  void SpinDown(Context& ctx, Ctl box);
  void TableChosen(Context& ctx, int index);
  void FieldChosen(Context& ctx, int index);
  void RegisterChosen(Context& ctx, int index);
  void OptionClicked(Context& ctx, bool table);
  void ExceptionClicked(Context& ctx, bool ticked);
  void ExceptionKeyChosen(Context& ctx, int index);
  void JumpChosen(Context& ctx, int index);

  // The prompt at the boxes' column and row on a blanked terminal screen;
  // nothing when a box holds no whole number.
  void Preview(Context& ctx);

  // Marks the program modified.
  static void Mark(Context& ctx);

 private:
  TextBoxValue* Box(Ctl c);
  void RefillFields(Context& ctx);
  void SwitchOption(Context& ctx, bool table);
  void ExceptionRule();
  void ModelRule(Context& ctx);

  const CaptureDialogTraits* traits_;
};

}  // namespace capture
}  // namespace kelvrin
