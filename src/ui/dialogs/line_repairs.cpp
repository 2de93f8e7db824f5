#include "ui/dialogs/line_repairs.h"

#include <algorithm>
#include <array>

#include "instructions/capture/capture_common.h"
#include "instructions/capture/function_barcode.h"
#include "instructions/display/function_menu.h"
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

// Past this many lines changed at once, what the lines jump to is read
// again all together.
constexpr size_t kManyLines = 256;

// Choices 1 to 4 as the menu dialog stores them: the key in capitals, key
// and text without blanks around them. Choice 5 has no place in the dialog
// and stays as it is. Two offered choices whose keys differed only so now
// share a key, which the check refuses: the box says which.
void MenuAsShown(FunctionMenu& menu, std::vector<std::string>& changed) {
  bool keys = false, texts = false;
  std::array<bool, 4> moved{};
  for (int n = 1; n <= 4; ++n) {
    FunctionMenu::WritableChoice c = menu.choice(n);
    if (UpperAscii(c.KeyPressed) != c.KeyPressed || HasEdgeBlank(c.KeyPressed)) {
      c.KeyPressed = UpperAscii(TrimBlanks(c.KeyPressed));
      keys = moved[static_cast<size_t>(n - 1)] = true;
    }
    if (HasEdgeBlank(c.Label)) {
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

// The rules of the line's type; its label and jumps follow the program's
// rules (Program::PutLabelsAsShown), which see every line's label.
void RulesAsShown(Instruction& fnc, const std::string& modelName, std::vector<std::string>& changed) {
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
}

// What was trimmed where the file was read, by line of the range.
constexpr char kLabelAhead = 1;
constexpr char kJumpsAhead = 2;
std::vector<char> TrimmedAhead(const Program::LabelsTrimmed* ahead, int32_t first, int32_t last) {
  if (!ahead) return {};
  std::vector<char> marks(static_cast<size_t>(std::max(0, last - first + 1)), 0);
  const auto mark = [&](const std::vector<int32_t>& lines, char bit) {
    for (int32_t at : lines)
      if (at >= first && at <= last) marks[static_cast<size_t>(at - first)] |= bit;
  };
  mark(ahead->labels, kLabelAhead);
  mark(ahead->jumps, kJumpsAhead);
  return marks;
}

// The box's texts of labels and jumps, loaded once for all the lines.
struct ChangeTexts {
  const std::string trimmed = LoadStringResource(Text::LabelTrimmed);
  const std::string taken = LoadStringResource(Text::LabelTakenRenamed);
  const std::string blanks = LoadStringResource(Text::LabelOnlyBlanksRenamed);
  const std::string followed = LoadStringResource(Text::JumpsFollowNewLabel);
  const std::string jumps = LoadStringResource(Text::JumpsTrimmed);
};

// What the box tells of the line's label put right here; a new label names
// the old one.
void LabelChanges(const Program::LabelPut& put, const ChangeTexts& t,
                  std::vector<std::string>& changed) {
  using Cause = Program::LabelPut::Cause;
  if (put.cause == Cause::None) return;
  if (put.cause == Cause::Trimmed) {
    changed.push_back(t.trimmed);
    return;
  }
  changed.push_back((put.cause == Cause::Taken ? t.taken : t.blanks) +
                    QuotedLabelInMessage(put.old));
  if (put.followed) changed.push_back(t.followed);
}

// Everything the box tells of a line, in order: its label (trimmed where
// the file was read, or put right here), the rules of its type, its jumps
// (trimmed here or where the file was read).
std::vector<std::string> LineChanges(BaseFunction& line, const Program::LabelPut& put, char ahead,
                                     const std::string& modelName, const ChangeTexts& t) {
  std::vector<std::string> changed;
  if (ahead & kLabelAhead) changed.push_back(t.trimmed);
  LabelChanges(put, t, changed);
  if (line.Fnc) RulesAsShown(*line.Fnc, modelName, changed);
  if (put.jumpsTrimmed || (ahead & kJumpsAhead)) changed.push_back(t.jumps);
  return changed;
}

// Whether the line changed here, beside what the file's read changed: a
// line changed only where the file was read was read so, and the marks
// were set after it.
bool ChangedHere(const std::vector<std::string>& changed, char ahead, bool jumpsTrimmed) {
  const size_t read =
      ((ahead & kLabelAhead) ? 1 : 0) + ((ahead & kJumpsAhead) && !jumpsTrimmed ? 1 : 0);
  return changed.size() > read;
}

// The line's entry in the box ("label: what; what"), or one more line
// counted past the first kListed.
void AddEntry(LinesPutRight& out, const BaseFunction& line,
              const std::vector<std::string>& changed) {
  if (out.entries.size() == LinesPutRight::kListed) {
    ++out.more;
    return;
  }
  std::string entry = LabelInMessage(line.label()) + ": ";
  for (size_t c = 0; c < changed.size(); ++c) entry += (c ? "; " : "") + changed[c];
  out.entries.push_back(std::move(entry));
}

}  // namespace

std::vector<std::string> LinesPutRight::Listed() const {
  std::vector<std::string> listed = entries;
  if (more > 0)
    listed.push_back(LoadStringResource(Text::MoreLinesPutAsShown) + std::to_string(more));
  return listed;
}

LinesPutRight PutLinesAsShown(Program& program, int32_t first, int32_t last,
                              const std::string& modelName, const Program::FreshLabel& freshLabel,
                              const Program::LabelsTrimmed* ahead) {
  first = std::max(first, 1);
  last = std::min(last, program.LineCount());
  const std::vector<Program::LabelPut> labels = program.PutLabelsAsShown(first, last, freshLabel);
  const std::vector<char> before = TrimmedAhead(ahead, first, last);
  const ChangeTexts texts;
  LinesPutRight out;
  size_t lines = 0;
  for (size_t k = 0; k < labels.size(); ++k) {
    BaseFunction& line = program.Line(first + static_cast<int32_t>(k));
    const char mark = before.empty() ? 0 : before[k];
    const std::vector<std::string> changed = LineChanges(line, labels[k], mark, modelName, texts);
    if (changed.empty()) continue;
    if (ChangedHere(changed, mark, labels[k].jumpsTrimmed)) {
      program.LineChanged(line);
      ++lines;
    }
    AddEntry(out, line, changed);
  }
  // Many lines whose jumps changed (a whole file's) are read again in one
  // walk, with every mark, rather than each line taken off the labels it
  // named and put on its new ones.
  if (lines > kManyLines) program.Labels().RecomputeMarks();
  return out;
}

}  // namespace kelvrin
