/*
 * Builds the capture dialogs' form logic: a traits table chosen by kind, helpers that read and
 * write whole numbers and admit typed text, and the rules run by control events. Setters used when
 * filling a line change a control and run its dependent rule only when the state really changes,
 * without marking the program. Most user handlers mark first and then call the same setters, so
 * both paths leave the same enabled states and list contents. Edits to the column, row or label
 * box end in Preview. Selections are checked against the entries LoadLists put in, so it has to
 * run first.
 */
#include "ui/dialogs/capture/capture_form.h"

#include <algorithm>
#include <exception>

#include "instructions/capture/capture_common.h"
#include "model/program.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"

namespace kelvrin::capture {

namespace {

// The three destination lists; every kind marks on their keys, and all but the barcode dialog's
// field list mark on their focus.
constexpr uint32_t kDestination = Bit(Ctl::cmbTable) | Bit(Ctl::cmbField) | Bit(Ctl::cmbRegister);
constexpr uint32_t kTextFocus = kDestination | Bit(Ctl::optTable) | Bit(Ctl::optRegister) |
                                Bit(Ctl::chkException) | Bit(Ctl::cmbException) |
                                Bit(Ctl::cmbJump);
constexpr uint32_t kTextKeys = kDestination | Bit(Ctl::cmbException) | Bit(Ctl::cmbJump) |
                               Bit(Ctl::txtLabel) | Bit(Ctl::txtCol) | Bit(Ctl::txtRow) |
                               Bit(Ctl::txtLen);

// TraitsOf indexes this array by the CaptureKind value, so its rows must stay in the enum's order:
// Text, Number, Date, Time, Barcode.
const CaptureDialogTraits kSpecs[] = {
    {CaptureKind::Text, kText, Text::TypeText, Text::TextInputTitle, &SharedState::bTextDialogOpen,
     kTextFocus, kTextKeys, true, true, false, false},
    // The number dialog's exception-key list takes keys without marking.
    {CaptureKind::Number, kNumber, Text::TypeNumber, Text::NumberInputTitle,
     &SharedState::bNumberDialogOpen, kTextFocus, kTextKeys & ~Bit(Ctl::cmbException), true, true,
     true, false},
    {CaptureKind::Date, kDate, Text::TypeDate, Text::StoreDateIn, &SharedState::bDateDialogOpen,
     kDestination | Bit(Ctl::optTable) | Bit(Ctl::optRegister), kDestination, false, false, false,
     false},
    // The time dialog's register option marks on the user's click only, not
    // on focus (and, as every fill, not when a line is shown).
    {CaptureKind::Time, kTime, Text::TypeTime, Text::StoreTimeIn, &SharedState::bTimeDialogOpen,
     kDestination | Bit(Ctl::optTable), kDestination, false, false, false, true},
    // The barcode dialog's field list marks on keys only; it has no length box.
    {CaptureKind::Barcode, kBarcode, Text::TypeBarcode, Text::BarcodeInputTitle,
     &SharedState::bBarcodeDialogOpen, kTextFocus & ~Bit(Ctl::cmbField),
     kTextKeys & ~Bit(Ctl::txtLen), true, false, false, false},
};

// The boxes whose keys go through the digit filter.
bool IsNumericBox(Ctl c) { return c == Ctl::txtCol || c == Ctl::txtRow || c == Ctl::txtLen; }
// Only these boxes feed the terminal preview, so a change to the length box never previews.
bool IsPreviewBox(Ctl c) { return c == Ctl::txtCol || c == Ctl::txtRow || c == Ctl::txtLabel; }

}  // namespace

const CaptureDialogTraits& TraitsOf(CaptureKind kind) { return kSpecs[static_cast<int>(kind)]; }

// A leading '-' may come first. After that, digits are collected and a separator is skipped only
// once a digit precedes it. For example, with '.', "1.234" gives 1234, ".5" is refused, and "-"
// alone is refused. More than six digits is refused before stol can overflow, then the int16 range
// check turns "-40000" into nullopt.
std::optional<int16_t> ReadWhole(const std::string& text, char thousands) {
  std::string digits;
  size_t i = 0;
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    i = 1;
  }
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == thousands && !digits.empty()) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  long v = std::stol(digits);
  if (negative) v = -v;
  if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(v);
}

// Goes through FormatValue with the UI's own separators, so ReadWhole with the same thousands
// separator reads the result back.
std::string ShowWhole(Context& ctx, int value, const char* tag) {
  std::string v = std::to_string(value);
  return FormatValue(v, 3, tag, ctx.ui.ThousandsSeparator(), ctx.ui.DecimalSeparator());
}

// An empty text passes. "07" passes and "123" fails.
bool NumericBoxAccepts(const std::string& text) {
  return text.size() <= 2 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Other bytes from 0x80 upward count as printable.
bool PrintableAnsi(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return false;
  // Positions Windows-1252 leaves undefined.
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

// With no CR or LF, find_first_of gives npos and the whole text is kept. "ab\ncd" becomes "ab"
// before the printable check, and the length cut comes last.
std::optional<std::string> AdmitText(const std::string& text, size_t maxLength) {
  std::string t = text.substr(0, text.find_first_of("\r\n"));
  for (unsigned char c : t)
    if (!PrintableAnsi(c)) return std::nullopt;
  if (maxLength > 0 && t.size() > maxLength) t.resize(maxLength);
  return t;
}

CaptureForm::CaptureForm(CaptureKind kind) : traits_(&TraitsOf(kind)) {}

void CaptureForm::Mark(Context& ctx) { ctx.program().bModified = true; }

TextBoxValue* CaptureForm::Box(Ctl c) {
  switch (c) {
    case Ctl::txtCol: return &txtCol;
    case Ctl::txtRow: return &txtRow;
    case Ctl::txtLabel: return &txtLabel;
    case Ctl::txtLen: return &txtLen;
    default: return nullptr;
  }
}

// The field list is not filled here; it follows a table choice through RefillFields.
void CaptureForm::LoadLists(Context& ctx) {
  Program& p = ctx.program();
  if (traits_->prompted) {
    cmbException.items.clear();
    for (int k = 0; k < kExceptionKeyCount; ++k)
      cmbException.items.push_back(LoadStringResource(kExceptionKeyNameText + k));
    cmbException.index = -1;
    cmbJump.items.clear();
    // Lines are numbered from 1 to LineCount.
    for (int32_t i = 1; i <= p.LineCount(); ++i) cmbJump.items.push_back(p.Line(i).label());
    // The jump box keeps its entries sorted without regard to case.
    std::stable_sort(cmbJump.items.begin(), cmbJump.items.end(),
                     [](const std::string& a, const std::string& b) {
                       return std::lexicographical_compare(
                           a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                             return std::tolower(static_cast<unsigned char>(x)) <
                                    std::tolower(static_cast<unsigned char>(y));
                           });
                     });
  }
  cmbTable.items.clear();
  for (const auto& t : p.Tables) cmbTable.items.push_back(t.Name);
  cmbTable.index = -1;
  cmbRegister.items.clear();
  for (const auto& r : p.Registers) cmbRegister.items.push_back(r.Name);
  cmbRegister.index = -1;
}

// The hook is moved out and back because assigning a fresh form would otherwise drop it.
// Rebuilding with the same kind keeps the traits.
void CaptureForm::Reset() {
  auto hook = std::move(beforePreview);
  *this = CaptureForm(traits_->kind);
  beforePreview = std::move(hook);
}

// ---------------------------------------------------------------- code

void CaptureForm::SetBoxText(Context& ctx, Ctl box, std::string text) {
  // Unchanged text, or a control that is not one of the four boxes, does nothing and so does not
  // preview.
  TextBoxValue* b = Box(box);
  if (!b || b->text == text) return;
  b->text = std::move(text);
  if (IsPreviewBox(box)) Preview(ctx);
}

void CaptureForm::RefillFields(Context& ctx) {
  cmbField.items.clear();
  cmbField.index = -1;
  const Program& p = ctx.program();
  // An out-of-range table leaves the field list empty with no field chosen.
  if (cmbTable.index < 0 || static_cast<size_t>(cmbTable.index) >= p.Tables.size()) return;
  for (const auto& f : p.Tables[cmbTable.index].Fields) cmbField.items.push_back(f.Name);
}

void CaptureForm::SelectTable(Context& ctx, int index) {
  if (index < 0 || index >= static_cast<int>(cmbTable.items.size())) {
    // A position the list does not have chooses nothing; the field list
    // must not offer another table's fields as this line's.
    cmbTable.index = -1;
    cmbField.items.clear();
    cmbField.index = -1;
    return;
  }
  // Choosing the same table again keeps the current field choice, because the list is not
  // refilled.
  if (cmbTable.index == index) return;
  cmbTable.index = index;
  RefillFields(ctx);
}

void CaptureForm::SelectField(int index) {
  cmbField.index = index >= 0 && index < static_cast<int>(cmbField.items.size()) ? index : -1;
}

void CaptureForm::SelectRegister(int index) {
  cmbRegister.index =
      index >= 0 && index < static_cast<int>(cmbRegister.items.size()) ? index : -1;
}

// Nothing happens when the option is already on. Turning one on turns the other off and enables
// only its own lists.
void CaptureForm::SwitchOption(Context& ctx, bool table) {
  bool& on = table ? optTable : optRegister;
  if (on) return;
  on = true;
  (table ? optRegister : optTable) = false;
  cmbTable.enabled = table;
  cmbField.enabled = table;
  cmbRegister.enabled = !table;
}

void CaptureForm::SetFlag(Context& ctx, uint8_t flag) {
  // For flags other than 1 and 2 both options go off, but the lists keep their enabled states.
  if (flag == 1 || flag == 2) {
    SwitchOption(ctx, flag == 1);
  } else {
    optTable = false;
    optRegister = false;
  }
}

// A grayed box counts as not ticked, so both lists stay disabled until a tick.
void CaptureForm::ExceptionRule() {
  cmbException.enabled = chkException.value == kTicked;
  cmbJump.enabled = chkException.value == kTicked;
}

void CaptureForm::SetException(bool ticked) {
  const int v = ticked ? kTicked : kUnticked;
  // Moving from grayed to unticked counts as a change and runs the rule.
  if (chkException.value == v) return;
  chkException.value = v;
  ExceptionRule();
}

void CaptureForm::SetJumpText(std::string text) { cmbJump.text = std::move(text); }

// Only a chosen key is fitted. When FitExceptionKeyToModel reports true, the user sees the model
// name with the message, the key as that call leaves it becomes the choice, and the program is
// marked. This is the one marking step reachable from a fill.
void CaptureForm::ModelRule(Context& ctx) {
  if (cmbException.index < 0) return;
  const std::string model = ctx.window.ModelChoice();
  uint8_t key = static_cast<uint8_t>(cmbException.index);
  if (!FitExceptionKeyToModel(key, model)) return;
  ctx.ui.MessageBox(model + LoadStringResource(Text::ModelKeysReplaced), MsgIcon::None,
                    MsgButtons::Ok, "");
  cmbException.index = key;
  Mark(ctx);
}

void CaptureForm::SelectExceptionKey(Context& ctx, int index) {
  // An out-of-range index clears the choice without running the model rule.
  if (index < 0 || index >= static_cast<int>(cmbException.items.size())) {
    cmbException.index = -1;
    return;
  }
  if (cmbException.index == index) return;
  cmbException.index = index;
  ModelRule(ctx);
}

// ---------------------------------------------------------------- user

void CaptureForm::GotFocus(Context& ctx, Ctl c) {
  // For example, focus on any exception control in the date dialog does not mark, since its mask
  // holds only the destination controls.
  if (traits_->markOnFocus & Bit(c)) Mark(ctx);
}

// The return value is the key the box keeps, with 0 meaning dropped. Marking follows the kind's
// key mask whether or not the key was dropped.
int16_t CaptureForm::KeyPress(Context& ctx, Ctl c, int16_t key) {
  int16_t taken = key;
  if (IsNumericBox(c)) {
    taken = FilterKeyAscii(Box(c)->text, key, kFilterDigits, 0);
    // Enter is dropped so that it adds nothing to a numeric box.
    if (taken == kKeyEnter) taken = 0;
  } else if (c == Ctl::txtLabel || c == Ctl::cmbJump) {
    // Backspace has to pass explicitly because it is below 0x20 and PrintableAnsi refuses it.
    if (key != kKeyBackspace && !PrintableAnsi(static_cast<unsigned char>(key))) taken = 0;
  }
  if (traits_->markOnKey & Bit(c)) Mark(ctx);
  return taken;
}

void CaptureForm::TextEdited(Context& ctx, Ctl box, std::string text) {
  // This marks even when the text ends up unchanged. Jump text is only stored and never previews.
  Mark(ctx);
  if (box == Ctl::cmbJump) {
    cmbJump.text = std::move(text);
    return;
  }
  TextBoxValue* b = Box(box);
  if (!b || b->text == text) return;
  b->text = std::move(text);
  if (IsPreviewBox(box)) Preview(ctx);
}

void CaptureForm::LostFocus(Context& ctx, Ctl c) {
  const char sep = ctx.ui.ThousandsSeparator();
  if (c == Ctl::txtCol || c == Ctl::txtRow) {
    TextBoxValue* b = Box(c);
    std::string v = b->text;
    // The text is normalised through FormatValue and then read. Text that is not a whole number,
    // or is zero or less, becomes "1", and anything over the terminal's size becomes that size.
    // With 20 columns, "35" becomes "20".
    std::string shown = FormatValue(v, 3, "1", sep, ctx.ui.DecimalSeparator());
    std::optional<int16_t> n = ReadWhole(shown, sep);
    const int limit = c == Ctl::txtCol ? ctx.terminal().Columns : ctx.terminal().Rows;
    if (!n || *n <= 0) shown = "1";
    else if (*n > limit) shown = std::to_string(limit);
    SetBoxText(ctx, c, shown);
  } else if (c == Ctl::txtLen) {
    std::optional<int16_t> n = ReadWhole(txtLen.text, sep);
    const int limit = ctx.terminal().StringSize;
    // Text that is not a whole number, or is negative, gives 32. Zero is kept, and the value is
    // capped at the terminal's StringSize.
    int value = !n || *n < 0 ? 32 : *n;
    if (value > limit) value = limit;
    SetBoxText(ctx, c, ShowWhole(ctx, value, "1"));
  }
}

void CaptureForm::SpinUp(Context& ctx, Ctl box) {
  Mark(ctx);
  TextBoxValue* b = Box(box);
  const int limit = box == Ctl::txtCol ? ctx.terminal().Columns : ctx.terminal().Rows;
  // Unreadable text counts as 1, so it steps to 2. The limit is Columns for txtCol and Rows for
  // any other box. The text is set directly, so the preview runs even when the value sits at its
  // limit.
  int value = ReadWhole(b->text, ctx.ui.ThousandsSeparator()).value_or(1) + 1;
  if (value > limit) value = limit;
  b->text = ShowWhole(ctx, value, "1");
  Preview(ctx);
}

void CaptureForm::SpinDown(Context& ctx, Ctl box) {
  Mark(ctx);
  TextBoxValue* b = Box(box);
  // Never below 1; unreadable text stays at 1.
  int value = ReadWhole(b->text, ctx.ui.ThousandsSeparator()).value_or(1) - 1;
  if (value < 1) value = 1;
  b->text = ShowWhole(ctx, value, "1");
  Preview(ctx);
}

void CaptureForm::TableChosen(Context& ctx, int index) {
  // Marks even for an out-of-range or unchanged choice. Unlike SelectTable, a new table here also
  // chooses its first field.
  Mark(ctx);
  if (index < 0 || index >= static_cast<int>(cmbTable.items.size()) || index == cmbTable.index)
    return;
  cmbTable.index = index;
  RefillFields(ctx);
  if (!cmbField.items.empty()) cmbField.index = 0;
}

void CaptureForm::FieldChosen(Context& ctx, int index) {
  Mark(ctx);
  SelectField(index);
}

void CaptureForm::RegisterChosen(Context& ctx, int index) {
  Mark(ctx);
  SelectRegister(index);
}

void CaptureForm::OptionClicked(Context& ctx, bool table) {
  Mark(ctx);
  SwitchOption(ctx, table);
}

void CaptureForm::ExceptionClicked(Context& ctx, bool ticked) {
  Mark(ctx);
  SetException(ticked);
}

void CaptureForm::ExceptionKeyChosen(Context& ctx, int index) {
  Mark(ctx);
  SelectExceptionKey(ctx, index);
}

void CaptureForm::JumpChosen(Context& ctx, int index) {
  Mark(ctx);
  // An out-of-range index leaves the typed jump text as it was.
  if (index < 0 || index >= static_cast<int>(cmbJump.items.size())) return;
  cmbJump.text = cmbJump.items[index];
  // A failure while updating the window's jump display is swallowed so that the chosen text still
  // stands.
  try {
    ctx.window.UpdateBookmarkedFunctionAndDisplayJump();
  } catch (const std::exception&) {
  }
}

void CaptureForm::Preview(Context& ctx) {
  // An exception from the hook does not stop the preview.
  try {
    if (beforePreview) beforePreview(ctx);
  } catch (const std::exception&) {
  }
  const char sep = ctx.ui.ThousandsSeparator();
  std::optional<int16_t> col = ReadWhole(txtCol.text, sep);
  std::optional<int16_t> row = ReadWhole(txtRow.text, sep);
  // Column and row are not clamped here. Preview depends on LostFocus and the spin buttons having
  // kept them in range.
  if (!col || !row || !ctx.display) return;
  try {
    ctx.terminal().RPrint(ctx, *col, *row, txtLabel.text, true);
  } catch (const std::exception&) {
  }
}

}  // namespace kelvrin::capture
