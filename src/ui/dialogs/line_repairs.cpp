#include "ui/dialogs/line_repairs.h"

#include <array>
#include <unordered_map>

#include "instructions/capture/capture_common.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/display/function_menu.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "model/ansi.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/routines.h"
#include "model/texts.h"
#include "ui/dialogs/capture/barcode_rows.h"
#include "ui/dialogs/controls.h"

namespace kelvrin {

namespace {

// Blanks at an end of the text, which the label box and every jump box drop.
bool Edged(const std::string& t) { return !t.empty() && (t.front() == ' ' || t.back() == ' '); }

// Choices 1 to 4 as the menu dialog stores them: the key in capitals, key
// and text without blanks around them. Choice 5 has no place in the dialog
// and stays as it is. Two offered choices whose keys differed only so now
// share a key, which the check refuses: the box says which.
void MenuAsShown(FunctionMenu& menu, std::vector<std::string>& changed) {
  bool keys = false, texts = false;
  std::array<bool, 4> moved{};
  for (int n = 1; n <= 4; ++n) {
    FunctionMenu::WritableChoice c = menu.choice(n);
    if (UpperAscii(c.KeyPressed) != c.KeyPressed || Edged(c.KeyPressed)) {
      c.KeyPressed = UpperAscii(TrimBlanks(c.KeyPressed));
      keys = moved[static_cast<size_t>(n - 1)] = true;
    }
    if (Edged(c.Label)) {
      c.Label = TrimBlanks(c.Label);
      texts = true;
    }
  }
  if (keys) changed.push_back(LoadStringResource(Text::MenuKeysInCapitals));
  if (texts) changed.push_back(LoadStringResource(Text::MenuTextsTrimmed));
  // Keys that were apart before: at least one of the two was just changed.
  std::string shared;
  for (int a = 1; a <= 4; ++a)
    for (int b = a + 1; b <= 4; ++b) {
      const FunctionMenu::Choice ca = menu.choice(a), cb = menu.choice(b);
      if (!ca.Key || !cb.Key || ca.KeyPressed != cb.KeyPressed) continue;
      if (!moved[static_cast<size_t>(a - 1)] && !moved[static_cast<size_t>(b - 1)]) continue;
      if (shared.find(ca.KeyPressed) == std::string::npos)
        shared += (shared.empty() ? "" : ", ") + LabelInMessage(ca.KeyPressed);
    }
  if (!shared.empty()) changed.push_back(LoadStringResource(Text::MenuKeysMerged) + shared);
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
// (the terminal cut nothing beside that operation, and cuts with operation
// none); a join takes its register as the second operand, whatever kind the
// line names; a sub-string beside a numeric or string operation is not cut;
// a sub-string is stored into the result's register, whatever the result
// names.
void OperationAsShown(FunctionOperation& op, std::vector<std::string>& changed) {
  using Op = FunctionOperation;
  if (op.Operation > Op::kNone) {
    op.Operation = Op::kNone;
    changed.push_back(LoadStringResource(Text::OperationUnknownIsNone));
    if (op.SezStr) {
      op.SezStr = false;
      changed.push_back(LoadStringResource(Text::SubStringGoneWithOperation));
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

// Every jump member of the line, offered or not: each is shown in a jump
// box, which stores it without blanks around it. Each type number belongs
// to one class, so the type selects the cast.
std::vector<std::string*> JumpMembers(Instruction& fnc) {
  switch (fnc.FncType) {
    case kBarcode:
    case kText:
    case kNumber:
      return {&static_cast<PromptedInput&>(fnc).JumpTo};
    case kMenu: {
      auto& menu = static_cast<FunctionMenu&>(fnc);
      return {&menu.JumpTo1, &menu.JumpTo2, &menu.JumpTo3, &menu.JumpTo4, &menu.JumpTo5};
    }
    case kLoop:
      return {&static_cast<FunctionLoop&>(fnc).JumpTo};
    case kGoTo:
      return {&static_cast<FunctionGoTo&>(fnc).JumpTo};
    case kIfThen: {
      auto& ifThen = static_cast<FunctionIfThen&>(fnc);
      return {&ifThen.JumpToTrue, &ifThen.JumpToFalse};
    }
    case kFind: {
      auto& find = static_cast<FunctionFind&>(fnc);
      return {&find.JumpToFound, &find.JumpToUnfound};
    }
    default:
      return {};
  }
}

void JumpsAsShown(Instruction& fnc, std::vector<std::string>& changed) {
  bool trimmed = false;
  for (std::string* jump : JumpMembers(fnc)) {
    if (!Edged(*jump)) continue;
    *jump = TrimBlanks(*jump);
    trimmed = true;
  }
  if (trimmed) changed.push_back(LoadStringResource(Text::JumpsTrimmed));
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
  JumpsAsShown(fnc, changed);
  return changed;
}

std::vector<std::string> LinesPutRight::Listed() const {
  std::vector<std::string> listed = entries;
  if (more > 0)
    listed.push_back(LoadStringResource(Text::MoreLinesPutAsShown) + std::to_string(more));
  return listed;
}

LinesPutRight PutLinesAsShown(Program& program, int32_t first, int32_t last,
                              const std::string& modelName,
                              const std::function<std::string(const BaseFunction&)>& freshLabel) {
  first = std::max(first, 1);
  last = std::min(last, program.LineCount());
  // Labels first, so that a jump of any line in the range follows its
  // target. A label put right is the one its box shows; where that is
  // another line's, the line gets a new label, and the jumps that named it
  // (without regard to case, as a jump finds its line) name the new one.
  std::unordered_map<int32_t, std::string> labelTold;
  std::unordered_map<std::string, std::string> renamed;
  for (int32_t i = first; i <= last; ++i) {
    const BaseFunction& line = program.Line(i);
    if (!Edged(line.label())) continue;
    const std::string old = line.label();
    const std::string trimmed = TrimBlanks(old);
    if (!trimmed.empty() && !program.FindFncLabel(trimmed, i) && program.Relabel(i, trimmed)) {
      labelTold[i] = LoadStringResource(Text::LabelTrimmed);
      continue;
    }
    const std::string fresh = freshLabel ? freshLabel(line) : std::string();
    if (fresh.empty() || !program.Relabel(i, fresh)) continue;
    renamed[UpperAnsi(old)] = fresh;
    labelTold[i] = LoadStringResource(Text::LabelTakenRenamed) + QuotedLabelInMessage(old);
  }

  LinesPutRight out;
  for (int32_t i = first; i <= last; ++i) {
    BaseFunction& line = program.Line(i);
    std::vector<std::string> changed;
    if (auto told = labelTold.find(i); told != labelTold.end()) changed.push_back(told->second);
    bool followed = false;
    if (line.Fnc) {
      if (!renamed.empty())
        for (const std::string& target : line.Fnc->JumpTargets())
          if (auto to = renamed.find(UpperAnsi(target)); to != renamed.end()) {
            line.Fnc->RenameJumpTargets(target, to->second);
            followed = true;
          }
      for (std::string& c : PutAsShown(*line.Fnc, modelName)) changed.push_back(std::move(c));
    }
    if (changed.empty() && !followed) continue;
    program.LineChanged(line);
    if (changed.empty()) continue;
    if (out.entries.size() == LinesPutRight::kListed) {
      ++out.more;
      continue;
    }
    std::string entry = LabelInMessage(line.label()) + ": ";
    for (size_t k = 0; k < changed.size(); ++k) entry += (k ? "; " : "") + changed[k];
    out.entries.push_back(std::move(entry));
  }
  return out;
}

}  // namespace kelvrin
