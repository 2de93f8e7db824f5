#include "ui/dialogs/line_repairs.h"

#include <array>

#include "instructions/capture/capture_common.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/display/function_menu.h"
#include "instructions/flow/function_operation.h"
#include "model/listing.h"
#include "model/texts.h"
#include "ui/dialogs/capture/barcode_rows.h"
#include "ui/dialogs/controls.h"

namespace kelvrin {

namespace {

// Choices 1 to 4 as the menu dialog stores them: the key in capitals, key,
// text and jump without blanks around them. Choice 5 has no place in the
// dialog and stays as it is.
void MenuAsShown(FunctionMenu& menu, std::vector<std::string>& changed) {
  bool keys = false, texts = false;
  // Blanks at an end of the text.
  auto edged = [](const std::string& t) { return !t.empty() && (t.front() == ' ' || t.back() == ' '); };
  for (int n = 1; n <= 4; ++n) {
    FunctionMenu::WritableChoice c = menu.choice(n);
    if (UpperAscii(c.KeyPressed) != c.KeyPressed || edged(c.KeyPressed)) {
      c.KeyPressed = UpperAscii(TrimBlanks(c.KeyPressed));
      keys = true;
    }
    for (std::string* text : {&c.Label, &c.JumpTo}) {
      if (!edged(*text)) continue;
      *text = TrimBlanks(*text);
      texts = true;
    }
  }
  if (keys) changed.push_back(LoadStringResource(Text::MenuKeysInCapitals));
  if (texts) changed.push_back(LoadStringResource(Text::MenuTextsTrimmed));
}

// The symbologies as the two barcode dialogs show them once filled: each
// row set from its switch in the fill order, a row ticked clearing the rows
// its exclusions name, so that of two that exclude each other the one filled
// later stays. A switch shown off is written as the dialogs' commit writes an
// unticked row: off, lengths 0, no check digit.
void BarcodeAsShown(FunctionBarcode& barcode, std::vector<std::string>& changed) {
  using capture::BarcodeDialog;
  const auto& all = BarcodeSymbologies();
  std::array<bool, capture::kMainRows> main{};
  std::array<bool, capture::kOtherRows> other{};
  for (const capture::FillStep& step : capture::FillOrder()) {
    const bool on = barcode.*all[step.symbology].Enabled;
    if (step.dialog == BarcodeDialog::Main) {
      main[static_cast<size_t>(step.row)] = on;
      if (!on) continue;
      for (int o : capture::MainExclusions()[static_cast<size_t>(step.row)]) other[static_cast<size_t>(o)] = false;
    } else {
      other[static_cast<size_t>(step.row)] = on;
      if (!on) continue;
      const capture::RowExclusion& ex = capture::OtherExclusions()[static_cast<size_t>(step.row)];
      if (ex.mainRow >= 0) main[static_cast<size_t>(ex.mainRow)] = false;
      for (int o : ex.otherRows) other[static_cast<size_t>(o)] = false;
    }
  }
  std::string names;
  for (const capture::FillStep& step : capture::FillOrder()) {
    const BarcodeSymbology& s = all[step.symbology];
    const bool shown = step.dialog == BarcodeDialog::Main ? main[static_cast<size_t>(step.row)]
                                                          : other[static_cast<size_t>(step.row)];
    if (!(barcode.*s.Enabled) || shown) continue;
    barcode.SetSymbology(step.symbology, false);
    names += (names.empty() ? "" : ", ") + CaptionText(s.NameText);
  }
  if (!names.empty()) changed.push_back(LoadStringResource(Text::SymbologiesSwitchedOff) + names);
}

// What the terminal does with an operation line that its dialog cannot
// make: another operation byte is none, and then the sub-string goes too
// (the terminal cuts only with operation none); a join takes its register
// as the second operand, whatever kind the line names; a sub-string beside
// a numeric or string operation is not cut; a sub-string is stored into the
// result's register, whatever the result names.
void OperationAsShown(FunctionOperation& op, std::vector<std::string>& changed) {
  using Op = FunctionOperation;
  if (op.Operation > Op::kNone) {
    op.Operation = Op::kNone;
    changed.push_back(LoadStringResource(Text::OperationUnknownIsNone));
    if (op.SezStr) {
      op.SezStr = false;
      changed.push_back(LoadStringResource(Text::SubStringDropped));
    }
  }
  if (op.Operation == Op::kString && op.Flag3 != kOperandRegister) {
    op.Flag3 = kOperandRegister;
    changed.push_back(LoadStringResource(Text::JoinTakesRegister));
  }
  if (op.SezStr && op.Operation != Op::kNone) {
    op.SezStr = false;
    changed.push_back(LoadStringResource(Text::SubStringDropped));
  }
  if (op.SezStr && op.Flag1 != kOperandRegister) {
    op.Flag1 = kOperandRegister;
    changed.push_back(LoadStringResource(Text::SubStringIntoRegister));
  }
}

}  // namespace

std::vector<std::string> PutAsShown(Instruction& fnc, const std::string& modelName) {
  std::vector<std::string> changed;
  // Each type number belongs to one class (the input types to the prompted
  // inputs), so the type selects the cast: a program of many lines is
  // looked through at every load.
  const int16_t type = fnc.FncType;
  if (type == kBarcode || type == kText || type == kNumber) {
    auto& input = static_cast<PromptedInput&>(fnc);
    if (FitExceptionKeyToModel(input.ExceptionKey, modelName))
      changed.push_back(LoadStringResource(Text::ExceptionKeyForModel) +
                        LoadStringResource(kExceptionKeyNameText + input.ExceptionKey));
    if (type == kBarcode) BarcodeAsShown(static_cast<FunctionBarcode&>(fnc), changed);
  } else if (type == kMenu) {
    MenuAsShown(static_cast<FunctionMenu&>(fnc), changed);
  } else if (type == kOperation) {
    OperationAsShown(static_cast<FunctionOperation&>(fnc), changed);
  }
  return changed;
}

}  // namespace kelvrin
