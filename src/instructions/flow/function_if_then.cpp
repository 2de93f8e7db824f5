/*
 * Implements the compare-and-jump instruction. The listing prints operand 1, the comparison,
 * operand 2 and both targets. OnCommand builds one text: a load of operand 1, a compare against
 * operand 2, then two conditional jumps. OnStep reads both operands and compares them as numbers
 * or texts. It then sets the step to one of the two targets, or ends the run when the comparison
 * cannot be decided. OperatorText turns a comparison key into a listing text.
 */
#include "instructions/flow/function_if_then.h"

#include "instructions/block_keys.h"
#include "instructions/flow/calculation.h"
#include "model/listing.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"

namespace kelvrin {

namespace {
// Listing text of a comparison key: numeric keys '0' to '5', text keys '0',
// '2' and '4'; 0 for a key the comparison does not have.
int OperatorText(uint8_t compare, uint8_t key) {
  // kTexts is indexed by key - '0', so its order must match the key order in the header, from '0'
  // equal to '5' less-or-equal.
  static const int kTexts[] = {Text::CompareEqual,   Text::CompareNotEqual,
                               Text::CompareGreater, Text::CompareGreaterOrEqual,
                               Text::CompareLess,    Text::CompareLessOrEqual};
  if (key < '0' || key > '5') return 0;
  // A text comparison has only even keys: key '3' gives 3, which is odd, so 0 comes back and no
  // comparison line is printed.
  if (compare == 1 && (key - '0') % 2 != 0) return 0;
  // A Compare of 2 or more gives 0 whatever the key, so the listing shows no comparison even
  // though OnCommand still sends a text comparison.
  return compare <= 1 ? kTexts[key - '0'] : 0;
}
}  // namespace

template <>
const BlockKeyTable<FunctionIfThen>& BlockKeysOf<FunctionIfThen>() {
  static const BlockKeyTable<FunctionIfThen> keys{
      {"Flag1", &FunctionIfThen::Flag1},
      {"Flag2", &FunctionIfThen::Flag2},
      {"Label1", &FunctionIfThen::Label1},
      {"Label2", &FunctionIfThen::Label2},
      {"Table1", &FunctionIfThen::Table1},
      {"Table2", &FunctionIfThen::Table2},
      {"Field1", &FunctionIfThen::Field1},
      {"Field2", &FunctionIfThen::Field2},
      {"Register1", &FunctionIfThen::Register1},
      {"Register2", &FunctionIfThen::Register2},
      {"Index1", &FunctionIfThen::Index1},
      {"Index2", &FunctionIfThen::Index2},
      {"Compare", &FunctionIfThen::Compare},
      {"CompareNumKey", &FunctionIfThen::CompareNumKey},
      {"CompareStrKey", &FunctionIfThen::CompareStrKey},
      {"JumpToTrue", &FunctionIfThen::JumpToTrue},
      {"JumpToFalse", &FunctionIfThen::JumpToFalse}};
  return keys;
}

void FunctionIfThen::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionIfThen::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

void FunctionIfThen::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintHeading(ctx, nLine, Text::Operand1);
  PrintOperand(ctx, nLine, Operand1());
  PrintHeading(ctx, nLine, Text::Comparison);
  // Compare 0 picks the numeric key; any other value picks the text key.
  uint8_t key = Compare == 0 ? CompareNumKey : CompareStrKey;
  // A text of 0 (an unknown key, or Compare above 1) skips only the comparison item; the headings
  // around it are still printed.
  if (int text = OperatorText(Compare, key))
    PrintItem(ctx, nLine, Compare == 0 ? Text::KindNumeric : Text::KindText,
              LoadStringResource(text));
  PrintHeading(ctx, nLine, Text::Operand2);
  PrintOperand(ctx, nLine, Operand2());
  PrintHeading(ctx, nLine, Text::JumpTargets);
  PrintItem(ctx, nLine, Text::IfTrueGoTo, JumpToTrue);
  PrintItem(ctx, nLine, Text::IfFalseGoTo, JumpToFalse);
  PrintLine(ctx, nLine, "");
}

std::string FunctionIfThen::OnCommand(Context& ctx, int16_t) const {
  std::string text = LoadOperand(ctx, Operand1());
  // Every Compare other than 0 is written as a text comparison, with its key
  // character unchanged; an operand 2 with no encoding writes no comparison.
  if (Compare == 0) {
    if (auto op = NumericOperand(ctx, Operand2()))
      MicroCompareNumber(text, op->first, CompareNumKey, op->second);
  } else {
    if (auto op = TextOperand(ctx, Operand2()))
      MicroCompareString(text, op->first, CompareStrKey, op->second);
  }
  // The first conditional jump uses code '0' with JumpToTrue's offset, the second '1' with
  // JumpToFalse's; either LineOffset call can throw for a missing label.
  MicroJumpIf(text, '0', LineOffset(ctx, JumpToTrue));
  MicroJumpIf(text, '1', LineOffset(ctx, JumpToFalse));
  return text;
}

void FunctionIfThen::OnStep(RunContext& ctx) {
  StepStart(ctx);
  Program& program = ctx.program();
  const char separator = ctx.ui.DecimalSeparator();
  const char thousands = ctx.ui.ThousandsSeparator();
  std::optional<bool> holds;  // none: the comparison cannot be decided
  SkipOnFailure([&] {
    // Both sides are read as stored, not aligned as the operation step reads them; a failing read
    // is skipped and leaves holds empty.
    Value left = ReadOperand(ctx, Operand1(), CellRead::Stored);
    Value right = ReadOperand(ctx, Operand2(), CellRead::Stored);
    if (Compare == 0) {
      holds = CompareNumbers(ValueToSingle(left, separator, thousands),
                             ValueToSingle(right, separator, thousands),
                             CompareNumKey);
    } else if (CompareStrKey == '0' || CompareStrKey == '2' || CompareStrKey == '4') {
      // Every Compare other than 0 is sent as a text comparison.
      holds = CompareTexts(left.ToText(separator), right.ToText(separator), CompareStrKey);
    }
  });
  // holds is empty when a read or conversion failed or the text key is not one of the three
  // handled.
  if (!holds) {
    // Neither jump can be taken: running the line again would never end.
    SkipOnFailure([&] {
      ctx.ui.MessageBox(LoadStringResource(Text::ComparisonUndecidable) + " " + RunningLabel(ctx),
                        MsgIcon::Critical);
    });
    // The step returns after ending the run, without setting the step or calling StepEnd.
    SkipOnFailure([&] { ctx.run().OnEnd(ctx); });
    return;
  }
  // A true comparison runs the line labelled JumpToTrue next; a false one runs the line labelled
  // JumpToFalse.
  ctx.run().step = program.IndexFromLabel(*holds ? JumpToTrue : JumpToFalse);
  StepEnd(ctx);
}

}  // namespace kelvrin
