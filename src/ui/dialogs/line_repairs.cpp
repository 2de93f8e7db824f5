#include "ui/dialogs/line_repairs.h"

#include <array>
#include <string_view>
#include <unordered_set>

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

// Past this many lines changed at once, what the lines jump to is read
// again all together.
constexpr size_t kManyLines = 256;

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

// What PutAsShown does but for the jumps, which a walk over many lines puts
// right with their targets in view.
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

}  // namespace

std::vector<std::string> PutAsShown(Instruction& fnc, const std::string& modelName) {
  std::vector<std::string> changed;
  RulesAsShown(fnc, modelName, changed);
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
                              const std::function<std::string(const BaseFunction&)>& freshLabel,
                              const Program::LabelsTrimmed* ahead) {
  first = std::max(first, 1);
  last = std::min(last, program.LineCount());
  const size_t count = static_cast<size_t>(std::max(0, last - first + 1));
  // Trimmed where the file was read: 1 the label, 2 the jumps.
  std::vector<char> trimmedAhead(ahead ? count : 0, 0);
  if (ahead) {
    const auto mark = [&](const std::vector<int32_t>& lines, char bit) {
      for (int32_t at : lines)
        if (at >= first && at <= last) trimmedAhead[static_cast<size_t>(at - first)] |= bit;
    };
    mark(ahead->labels, 1);
    mark(ahead->jumps, 2);
  }
  using LabelSet = std::unordered_set<std::string_view, LabelIndex::Hash, LabelIndex::Equal>;

  // The labels first, all decided before any is given, so that each jump
  // is judged by the labels as the lines came: a label put right is the one
  // its box shows; where that is another line's (a line's that needs no
  // trim, or an earlier line's trimmed), or nothing is left of it, the line
  // gets a new label. Each line's entry stays where it is, so that the sets
  // may hold views of the labels.
  enum class Cause { None, Trimmed, Taken, OnlyBlanks };
  struct NewLabel {
    Cause cause = Cause::None;
    std::string label;
    bool followed = false;  // a jump that named it names the new one
  };
  std::vector<NewLabel> put(count);
  LabelSet given;
  std::vector<size_t> needNew;
  for (size_t k = 0; k < count; ++k) {
    const std::string& label = program.Line(first + static_cast<int32_t>(k)).label();
    if (!Edged(label)) continue;
    put[k].label = TrimBlanks(label);
    if (!put[k].label.empty() && !program.FindFncLabel(put[k].label) && given.insert(put[k].label).second) {
      put[k].cause = Cause::Trimmed;
    } else {
      needNew.push_back(k);
    }
  }
  if (!needNew.empty() && freshLabel) {
    // A new label is none of the trimmed ones, nor what any jump of the
    // program names once trimmed: a jump that named no line must not come
    // to name this one.
    std::vector<std::string> targets;
    for (int32_t i = 1; i <= program.LineCount(); ++i) {
      BaseFunction& line = program.Line(i);
      if (!line.Fnc) continue;
      for (const std::string* jump : JumpMembers(*line.Fnc))
        if (!jump->empty()) targets.push_back(TrimBlanks(*jump));
    }
    LabelSet avoid = given;
    for (const std::string& t : targets) avoid.insert(t);
    std::vector<std::string> fresh(needNew.size());
    for (size_t n = 0; n < needNew.size(); ++n) {
      const size_t k = needNew[n];
      const BaseFunction& line = program.Line(first + static_cast<int32_t>(k));
      std::string tried;
      // Each call gives a label no line carries yet, the next one further on.
      while (true) {
        std::string label = freshLabel(line);
        if (label.empty() || label == tried) break;
        if (!avoid.count(label)) {
          fresh[n] = std::move(label);
          avoid.insert(fresh[n]);
          break;
        }
        tried = std::move(label);
      }
      if (fresh[n].empty()) continue;
      put[k].cause = put[k].label.empty() ? Cause::OnlyBlanks : Cause::Taken;
      // A copy: `avoid` holds a view of the label where it is.
      put[k].label = fresh[n];
    }
  }

  // Then the jumps, judged by the labels as the lines came: a jump that
  // named a line (as the run finds it: the whole text, without regard to
  // case) names it under its new label; any other is only trimmed, and
  // names the line whose label it then is, if any.
  std::vector<char> jumpsTrimmed(count, 0);
  for (size_t k = 0; k < count; ++k) {
    BaseFunction& line = program.Line(first + static_cast<int32_t>(k));
    if (!line.Fnc) continue;
    for (std::string* jump : JumpMembers(*line.Fnc)) {
      if (!Edged(*jump)) continue;
      NewLabel* to = nullptr;
      if (const BaseFunction* named = program.Labels().Find(*jump)) {
        const int32_t at = program.Labels().PositionOf(*named);
        if (at >= first && at <= last) to = &put[static_cast<size_t>(at - first)];
        // A line left with its label (no new one could be made) is named
        // as it was.
        if ((!to || to->cause == Cause::None) && Edged(named->label())) continue;
      }
      jumpsTrimmed[k] = 1;
      if (!to || to->cause == Cause::None || to->cause == Cause::Trimmed) {
        *jump = TrimBlanks(*jump);
        continue;
      }
      *jump = to->label;
      to->followed = true;
    }
  }
  // Given all at once, in the lines' order: the jump lists' order is found
  // once. What the box tells of a new label names the old one.
  std::vector<std::pair<BaseFunction*, std::string>> labels;
  std::vector<std::string> old(count);
  for (size_t k = 0; k < count; ++k) {
    if (put[k].cause == Cause::None) continue;
    BaseFunction& line = program.Line(first + static_cast<int32_t>(k));
    if (put[k].cause != Cause::Trimmed) old[k] = line.label();
    labels.emplace_back(&line, put[k].label);
  }
  program.RelabelAll(labels);

  const std::string trimmedText = LoadStringResource(Text::LabelTrimmed);
  const std::string takenText = LoadStringResource(Text::LabelTakenRenamed);
  const std::string blanksText = LoadStringResource(Text::LabelOnlyBlanksRenamed);
  const std::string followedText = LoadStringResource(Text::JumpsFollowNewLabel);
  const std::string jumpsText = LoadStringResource(Text::JumpsTrimmed);
  LinesPutRight out;
  size_t lines = 0;
  for (size_t k = 0; k < count; ++k) {
    BaseFunction& line = program.Line(first + static_cast<int32_t>(k));
    const NewLabel& n = put[k];
    const char before = trimmedAhead.empty() ? 0 : trimmedAhead[k];
    std::vector<std::string> changed;
    if (before & 1) changed.push_back(trimmedText);
    if (n.cause != Cause::None && line.label() == n.label) {
      if (n.cause == Cause::Trimmed) {
        changed.push_back(trimmedText);
      } else {
        changed.push_back((n.cause == Cause::Taken ? takenText : blanksText) + QuotedLabelInMessage(old[k]));
        if (n.followed) changed.push_back(followedText);
      }
    }
    if (line.Fnc) RulesAsShown(*line.Fnc, modelName, changed);
    if (jumpsTrimmed[k] || (before & 2)) changed.push_back(jumpsText);
    if (changed.empty()) continue;
    // A line changed only where the file was read was read so; the marks
    // were set after it.
    const size_t here = changed.size() - ((before & 1) ? 1 : 0) - ((before & 2) && !jumpsTrimmed[k] ? 1 : 0);
    if (here > 0) {
      program.LineChanged(line);
      ++lines;
    }
    if (out.entries.size() == LinesPutRight::kListed) {
      ++out.more;
      continue;
    }
    std::string entry = LabelInMessage(line.label()) + ": ";
    for (size_t c = 0; c < changed.size(); ++c) entry += (c ? "; " : "") + changed[c];
    out.entries.push_back(std::move(entry));
  }
  // Many lines whose jumps changed (a whole file's) are read again in one
  // walk, with every mark, rather than each line taken off the labels it
  // named and put on its new ones.
  if (lines > kManyLines) program.Labels().RecomputeMarks();
  return out;
}

}  // namespace kelvrin
