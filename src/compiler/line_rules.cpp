// The check's rules of single instruction types: the terminal-model rule of
// the input lines, the lengths and beep codes the command text cannot carry,
// and the exception-jump, menu-key and jump-target checks.
// They select on the instruction type; a line's count comes from its text,
// and from the sizes of its type only when the text cannot be built. On a
// refusal the count of the line reached so far is what precedes the failing
// check in the line's micro-instructions.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "compiler/command_fields.h"
#include "model/context.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"

#include "instructions/capture/function_barcode.h"
#include "instructions/capture/text_number_input.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"

namespace kelvrin::compiler {

namespace {

constexpr int kTextExceptionTarget = Text::ExceptionTargetMissingInLine;
constexpr int kTextJumpTarget = Text::JumpTargetMissingInLine;
constexpr int kTextModelKeys = Text::ModelKeysChangedInLine;
constexpr int kTextMenuKeys = Text::MenuKeysRepeated;
constexpr int kTextNoRules = Text::LineTypeHasNoRules;

LineRuling Refuse(int text, const BaseFunction& line, int32_t partial) {
  return {false, partial, LoadStringResource(text) + LabelInMessage(line.label())};
}

// The same, naming the member that is wrong and its value.
LineRuling RefuseValue(std::string message, const BaseFunction& line, int32_t partial,
                       const std::string& member, const std::string& value) {
  return {false, partial,
          std::move(message) + LabelInMessage(line.label()) + ": " + member + " = " + value};
}

// A length is sent as one character: 0 to kMaxCharacterValue are the
// lengths it can carry. Within them a length is sent as the line holds it,
// whatever the terminal model's string size: the dialogs keep what a person
// types within the model, a file may hold more.
bool LengthUnsent(int16_t length) { return length < 0 || length > kMaxCharacterValue; }

// A target passes when a line carries it (without regard to case); the empty
// label is carried by no line, even when a source file gave a line none.
bool Names(const Program& program, const std::string& label) {
  return !label.empty() && program.TargetLine(label) != 0;
}

// The first failing target of a list checked in order, or null.
const std::string* MissingTarget(const Program& program, std::initializer_list<const std::string*> targets) {
  for (const std::string* t : targets)
    if (!Names(program, *t)) return t;
  return nullptr;
}

// Fields of the first table named exactly "EAN128tb": each is cleared first.
int32_t Ean128Fields(const Program& program) {
  int16_t position = Ean128TablePosition(program);
  return position ? static_cast<int32_t>(program.Tables[position - 1].Fields.size()) : 0;
}

// The input set-up of a barcode line: one input per symbology switched on,
// one more per check digit of such a symbology, and the closing input.
int32_t BarcodeInputs(const FunctionBarcode& barcode) {
  int32_t inputs = 1;
  for (const BarcodeSymbology& s : BarcodeSymbologies()) {
    if (!(barcode.*s.Enabled)) continue;
    ++inputs;
    if (s.CheckDigit && barcode.*s.CheckDigit) ++inputs;
  }
  return inputs;
}

// The lengths the input sets up: a text or number input's own, which the
// run uses as well, and a barcode's three of each symbology it reads, which
// only the terminal gets. Clearing pairs and the prompt (2) precede them.
LineRuling LengthRules(const Program& program, const BaseFunction& line, const PromptedInput& input,
                       bool forRun) {
  const int32_t before = 2 * Ean128Fields(program) + 2;
  const std::string message = LoadStringResource(Text::LengthNotSent);
  if (input.FncType == kText || input.FncType == kNumber) {
    const int16_t size = static_cast<const TextNumberInput&>(input).Size;
    if (LengthUnsent(size))
      return RefuseValue(message, line, before, CaptionText(Text::MaximumLength), std::to_string(size));
    return {};
  }
  if (input.FncType != kBarcode || forRun) return {};
  const auto& barcode = static_cast<const FunctionBarcode&>(input);
  int32_t inputs = 0;
  for (const BarcodeSymbology& s : BarcodeSymbologies()) {
    if (!(barcode.*s.Enabled)) continue;
    int k = 0;
    for (int16_t FunctionBarcode::*size : {s.Size1, s.Size2, s.Size3}) {
      ++k;
      if (!LengthUnsent(barcode.*size)) continue;
      return RefuseValue(
          message, line, before + inputs,
          CaptionText(s.NameText) + " " + CaptionText(Text::FieldLength) + " " + std::to_string(k),
          std::to_string(barcode.*size));
    }
    inputs += s.CheckDigit && barcode.*s.CheckDigit ? 2 : 1;
  }
  return {};
}

LineRuling InputRules(Context& ctx, Program& program, BaseFunction& line, PromptedInput& input,
                      bool forRun) {
  if (LineRuling lengths = LengthRules(program, line, input, forRun); !lengths.ok) return lengths;
  const std::string model = ctx.window.ModelChoice();
  if (FitExceptionKeyToModel(input.ExceptionKey, model)) {
    program.LineChanged(line);
    ctx.ui.MessageBox(
        model + LoadStringResource(kTextModelKeys) + " " + LabelInMessage(line.label()),
        MsgIcon::None);
    program.bModified = true;
  }
  if (input.Exception && !Names(program, input.JumpTo)) {
    // Clearing pairs, prompt (2), the input set-up, the cursor after the
    // prompt and the load of the input precede the exception jumps.
    auto* barcode = dynamic_cast<FunctionBarcode*>(&input);
    int32_t setup = barcode ? BarcodeInputs(*barcode) : 1;
    return Refuse(kTextExceptionTarget, line, 2 * Ean128Fields(program) + 2 + setup + 2);
  }
  return {};
}

LineRuling MenuRules(Context& ctx, Program& program, BaseFunction& line, const FunctionMenu& menu) {
  const int32_t blankRows = 2 * std::max<int32_t>(0, ctx.terminal().Rows);
  // Two choices among the first four may not share a key; the fifth is left
  // out of this test.
  for (int a = 1; a <= 4; ++a)
    for (int b = a + 1; b <= 4; ++b) {
      const FunctionMenu::Choice ca = menu.choice(a), cb = menu.choice(b);
      if (ca.Key && cb.Key && ca.KeyPressed == cb.KeyPressed) return Refuse(kTextMenuKeys, line, blankRows);
    }
  int32_t before = 0;
  for (int n = 1; n <= 5; ++n) {
    const FunctionMenu::Choice c = menu.choice(n);
    if (!c.Key) continue;
    if (!Names(program, c.JumpTo)) return Refuse(kTextJumpTarget, line, blankRows + 4 * before);
    ++before;
  }
  return {};
}

}  // namespace

int32_t CountFromSizes(Context& ctx, const Program& program, const BaseFunction& line) {
  const Instruction* fnc = line.Fnc.get();
  if (!fnc) return 0;
  const int32_t rows = std::max<int32_t>(0, ctx.terminal().Rows);
  // Every type has its case and there is no default, so that a type added to
  // FncTypes without its size fails the build (-Werror=switch).
  switch (static_cast<FncTypes>(fnc->FncType)) {
    case kRemark: {
      const auto* remark = static_cast<const FunctionRemark*>(fnc);
      int32_t count = 8;
      for (int n = 1; n <= 4; ++n) {
        const uint8_t flag = remark->item(n).Flag;
        if (flag == 1 || flag == 2) ++count;
      }
      return count;
    }
    case kMessage:
      return 0;  // a message line compiles to no micro-instruction
    case kBeep:
    case kGoTo:
      return 1;
    case kClear:
      return 2 * rows;
    case kBarcode:
      return 2 * Ean128Fields(program) + BarcodeInputs(*static_cast<const FunctionBarcode*>(fnc)) + 23;
    case kText:
    case kNumber:
      return 2 * Ean128Fields(program) + 22;
    case kDate:
    case kTime:
      return 2;
    case kMenu: {
      const auto* menu = static_cast<const FunctionMenu*>(fnc);
      int32_t keys = 0;
      for (int n = 1; n <= 5; ++n) keys += menu->choice(n).Key ? 1 : 0;
      return 2 * rows + 4 * keys + 4;
    }
    case kLoop: {
      const auto* loop = static_cast<const FunctionLoop*>(fnc);
      return 3 * (loop->Increase1 + loop->Increase2 + loop->Increase3) + 1;
    }
    case kIfThen:
    case kFind:
      return 4;
    case kOperation: {
      const auto* op = static_cast<const FunctionOperation*>(fnc);
      const bool numeric = op->Operation == FunctionOperation::kNumeric;
      return 2 + (numeric || op->Operation == FunctionOperation::kString ? 1 : 0) +
             (numeric && op->OperationNumKey == '5' ? 1 : 0);
    }
  }
  return 0;  // a number that names no type
}

LineRuling ApplyLineRules(Context& ctx, Program& program, BaseFunction& line, bool forRun) {
  // Each type number belongs to one class (the input types to the prompted
  // inputs), so the type selects the cast.
  Instruction* fnc = line.Fnc.get();
  // Every type is named and every case returns (no default), as in
  // CountFromSizes: a type without its case fails the build.
  switch (static_cast<FncTypes>(fnc->FncType)) {
    case kBarcode:
    case kText:
    case kNumber:
      return InputRules(ctx, program, line, *static_cast<PromptedInput*>(fnc), forRun);
    case kMenu:
      return MenuRules(ctx, program, line, *static_cast<const FunctionMenu*>(fnc));
    case kLoop: {
      const auto* loop = static_cast<const FunctionLoop*>(fnc);
      // The record pointers are advanced (3 each) before the jump.
      int32_t advanced = loop->Increase1 + loop->Increase2 + loop->Increase3;
      if (!Names(program, loop->JumpTo)) return Refuse(kTextJumpTarget, line, 3 * advanced);
      return {};
    }
    case kIfThen:
      if (const auto* ifThen = static_cast<const FunctionIfThen*>(fnc);
          MissingTarget(program, {&ifThen->JumpToTrue, &ifThen->JumpToFalse}))
        return Refuse(kTextJumpTarget, line, 0);
      return {};
    case kGoTo:
      if (!Names(program, static_cast<const FunctionGoTo*>(fnc)->JumpTo))
        return Refuse(kTextJumpTarget, line, 0);
      return {};
    case kFind:
      if (const auto* find = static_cast<const FunctionFind*>(fnc);
          MissingTarget(program, {&find->JumpToFound, &find->JumpToUnfound}))
        return Refuse(kTextJumpTarget, line, 0);
      return {};
    case kBeep: {
      // A code is sent as its character, as held, listed or not; a control
      // character would split the frame. The run sounds the PC's beep and
      // uses no code. Only a beep's codes are looked at, whatever else
      // carries the type's number.
      const auto* beep = dynamic_cast<const FunctionBeep*>(fnc);
      if (!beep || forRun) return {};
      const std::pair<int, uint8_t> settings[] = {{Text::Volume, beep->Intensity},
                                                  {Text::Pitch, beep->Note},
                                                  {Text::Duration, beep->Period}};
      for (const auto& [caption, code] : settings)
        if (code < 32)
          return RefuseValue(LoadStringResource(Text::BeepCodeNotSent), line, 0, CaptionText(caption),
                             std::to_string(code));
      return {};
    }
    case kRemark:
    case kMessage:
    case kClear:
    case kDate:
    case kTime:
    case kOperation:
      return {};  // no jump target, no input set-up: nothing to refuse
  }
  // A type the switch does not name has rules nobody wrote: its line is
  // refused rather than passed unchecked.
  return Refuse(kTextNoRules, line, 0);
}

}  // namespace kelvrin::compiler
