/*
 * Implements what the capture instructions share: finding the EAN 128 table, mapping exception
 * values to key numbers, and the validated table store of a run. The destination methods pick a
 * table field or a register by Flag and build the store micro-instruction or the listing lines for
 * it. PromptCommand builds a prompted line's command text in a fixed order: EAN 128 clearing,
 * prompt, the caller's input set-up, eight compare-and-jump pairs, the caller's echo, then the
 * store. PromptStep plays the same line in the simulator: it reads the input with DInput, handles
 * end and exception values, clears the EAN 128 fields and then stores the value or splits it into
 * those fields.
 */
#include "instructions/capture/capture_common.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "model/ansi.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/input_box.h"
#include "simulator/step_tail.h"
#include "simulator/table_store.h"
#include "simulator/terminal_display.h"

namespace kelvrin {
namespace {

// Texts of the failures that end a line's command text or listing.
constexpr int kTextNoJumpLine = Text::ExceptionTargetMissing;
constexpr int kTextNoLine = Text::LineNotInProgram;
constexpr int kTextEscInPrompt = Text::PromptHoldsEsc;
// The message for a value that begins with "|".
constexpr int kTextEan128Value = Text::Ean128Value;

// The message is the loaded UI text followed by `what`. PromptCommand throws through this instead
// of returning a partial command text.
[[noreturn]] void Fail(int text, const std::string& what) {
  throw std::runtime_error(LoadStringResource(text) + what);
}

// The number a register value stands for, as the status test reads it: a
// number as it is, a text by its leading number (0 when it has none).
double NumericValue(const Value& v) {
  // strtod stops at the first character that cannot continue a number, so "30 items" reads as 30
  // and "full" reads as 0.
  if (v.IsNumber()) return v.Number();
  const std::string text = v.ToText();
  return std::strtod(text.c_str(), nullptr);
}

bool StatusIsDatabaseFull(const Program& program) {
  // Only the first register is tested, and it must equal 30 exactly, so "30.5" does not count. A
  // program with no registers is never full.
  return !program.Registers.empty() && NumericValue(program.Registers.front().Value) == 30;
}

// Clamping before narrowing keeps out-of-range values at the edge, so 40000 gives 32767 instead of
// wrapping.
int16_t ClampToInt16(int value) {
  return static_cast<int16_t>(
      std::clamp(value, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

// An EAN 128 value ("|" first) spread over the fields of the EAN 128 table at
// record 0; pieces beyond its last field are dropped.
void Ean128Split(RunContext& ctx, int16_t ean, const std::string& value) {
  Program& program = ctx.program();
  // The leading "|" is dropped and a closing "|" is added when it is missing, so every piece ends
  // at a bar: "|A|B" becomes "A|B|". A bare "|" becomes "|", which gives one empty piece.
  std::string rest = value.substr(1);
  if (rest.empty() || rest.back() != '|') rest += '|';
  // The cap keeps the int16_t cast of i below from overflowing. `ean` must be a nonzero position
  // as returned by Ean128TablePosition.
  const size_t fields = std::min<size_t>(program.Tables[ean - 1].Fields.size(), INT16_MAX);
  for (size_t i = 1; i <= fields; ++i) {
    // Because `rest` always ends with "|" while it is not empty, a bar is always found here.
    const size_t bar = rest.find('|');
    const std::string piece = rest.substr(0, bar);
    // A refused piece sets status 31 and skips only its own field. The loop still goes on to the
    // next field.
    if (!program.Tables[ean - 1].Fields[i - 1].OnCheck(piece, ctx.run().bEan128Table))
      SetStatusRegister(ctx, 31);
    else
      SkipOnFailure([&] { SetTableCell(ctx, piece, ean, static_cast<int16_t>(i), 0); });
    // Once the pieces run out the loop stops, and later fields keep their earlier contents. For
    // example, "|A|B" with three fields fills fields 1 and 2 and leaves field 3 alone.
    rest.erase(0, bar + 1);
    if (rest.empty()) break;
  }
}

}  // namespace

// PrintPrompted adds the key number (0..7) to this text, so the eight key names must follow it in
// order.
const int kExceptionKeyNameText = Text::ExceptionKeyF1;

// ---------------------------------------------------------------- shared facts

int16_t Ean128TablePosition(const Program& program) {
  // The cap keeps the returned 1-based position within int16_t. The first matching table wins.
  const size_t count = std::min<size_t>(program.Tables.size(), INT16_MAX);
  for (size_t i = 0; i < count; ++i)
    if (program.Tables[i].Name == kEan128TableName) return static_cast<int16_t>(i + 1);
  return 0;
}

int ExceptionKeyOf(std::string_view value) {
  // Only exactly three characters match: "$.3" gives 2, while "$.9", "$.10" and "$3" give -1.
  if (value.size() == 3 && value[0] == '$' && value[1] == '.' && value[2] >= '1' && value[2] <= '8')
    return value[2] - '1';
  return -1;
}

bool ModelLacksF3F4(std::string_view modelName) {
  return modelName.find("852") != std::string_view::npos ||
         modelName.find("874") != std::string_view::npos;
}

bool FitExceptionKeyToModel(uint8_t& exceptionKey, std::string_view modelName) {
  // Only key numbers 2 and 3 (F3, F4) move, and only on such a model. They become 0 and 1. Every
  // other key is left as it is and the function returns false.
  if ((exceptionKey != 2 && exceptionKey != 3) || !ModelLacksF3F4(modelName)) return false;
  exceptionKey -= 2;
  return true;
}

void ValidatedTableStore(RunContext& ctx, int16_t table, int16_t field, const std::string& value) {
  Program& program = ctx.program();
  // This is a lambda so the same check can run again after the run-end events below.
  auto exists = [&] {
    return table >= 1 && static_cast<size_t>(table) <= program.Tables.size() && field >= 1 &&
           static_cast<size_t>(field) <= program.Tables[table - 1].Fields.size();
  };
  // A missing table or field returns before the check, so the status register is not touched.
  if (!exists()) return;
  // The field check runs before the full-database test, so a refused value sets 31 and returns
  // even when the status is 30.
  if (!program.Tables[table - 1].Fields[field - 1].OnCheck(value, ctx.run().bEan128Table)) {
    SetStatusRegister(ctx, 31);
    return;
  }
  // When the status is 30, the run is stopped first and the value is stored afterwards.
  if (StatusIsDatabaseFull(program)) {
    SkipOnFailure([&] { RPrint(ctx, ctx.terminal(), 1, 3, "DBASE FULL", false); });
    StepStart(ctx);
    SkipOnFailure([&] { ctx.ui.Sleep(2000); });
    // Editing back, Run cleared, step window closed: the end of the run.
    SkipOnFailure([&] { ctx.run().OnEnd(ctx); });
    // The window events above may have changed the program.
    if (!exists()) return;
  }
  // The value goes to the table's Index, its current record, unlike the EAN 128 split, which
  // writes record 0.
  SkipOnFailure([&] { SetTableCell(ctx, value, table, field, program.Tables[table - 1].Index); });
}

// ---------------------------------------------------------------- destination

std::string CaptureInstruction::StoreCommand(Context& ctx) const {
  std::string out;
  AppendStoreCommand(ctx, out);
  return out;
}

void CaptureInstruction::AppendStoreCommand(Context& ctx, std::string& out) const {
  const Program& program = ctx.program();
  // FieldAt is called only for the check it makes; its result is not used. The operand takes the
  // field 0-based (Field - 1), while Table is resolved to its name.
  if (Flag == 1) {
    const kelvrin::Table& table = program.TableAt(Table);
    table.FieldAt(Field);
    MicroStore(out, '0', MicroOperand::TableField(table.Name, Field - 1));
  } else if (Flag == 2) {
    // This call only checks that the register exists; its result is discarded.
    program.RegisterAt(Register);
    MicroStore(out, '1', MicroOperand::Register(Register));
  }
}

void CaptureInstruction::PrintDestination(Context& ctx, int16_t& nLine) const {
  const Program& program = ctx.program();
  if (Flag == 1) {
    const kelvrin::Table& table = program.TableAt(Table);
    const kelvrin::Field& field = table.FieldAt(Field);
    // Each listing line is written through PrintValueLine with 20 as its first number, placing
    // caption and value for the listing.
    PrintValueLine(ctx, nLine, 20, Text::OperandTable, table.Name);
    PrintValueLine(ctx, nLine, 20, CaptionText(Text::Field) + ":", field.Name);
  } else if (Flag == 2) {
    PrintValueLine(ctx, nLine, 20, Text::OperandRegister, program.RegisterAt(Register).Name);
  }
}

void CaptureInstruction::StoreRegister(Context& ctx, const std::string& value) const {
  Program& program = ctx.program();
  // Out-of-range positions, including 0 and negative ones, are ignored.
  if (Register >= 1 && static_cast<size_t>(Register) <= program.Registers.size())
    program.Registers[Register - 1].Value = Value(value);
}

// ---------------------------------------------------------------- prompted input

std::string PromptedInput::LocateAfterPrompt() const {
  // Col and Row are 1-based, hence the subtraction. For example, Col 5 with the label "Qty:" gives
  // column 8 and row Row - 1.
  return MicroLocate(Col - 1 + static_cast<int>(label.size()), Row - 1);
}

std::string PromptedInput::PromptCommand(Context& ctx, int16_t Index, const std::string& inputSetup,
                                         const std::string& echo) const {
  const Program& program = ctx.program();
  // Index must be a line of the program (1..LineCount) because its offset is the target of the
  // non-exception jumps below.
  if (Index < 1 || Index > program.LineCount()) Fail(kTextNoLine, std::to_string(Index));
  // A frame ends at "|" ESC: a prompt holding ESC could not be framed.
  if (label.find('\x1b') != std::string::npos) Fail(kTextEscInPrompt, "");

  std::string out;
  // The reservation is only a size estimate; `out` grows beyond it if needed.
  out.reserve(64 * kExceptionKeyCount + label.size() + inputSetup.size() + echo.size());
  // Each field of the EAN 128 table is loaded with empty text and stored, so the command text
  // clears it before the input, as PromptStep does in the simulator.
  if (int16_t ean = Ean128TablePosition(program)) {
    const size_t fields = program.Tables[ean - 1].Fields.size();
    for (size_t i = 0; i < fields; ++i) {
      MicroLoad(out, '6', MicroOperand::Text(""));
      MicroStore(out, '0', MicroOperand::TableField(kEan128TableName, static_cast<int>(i)));
    }
  }
  // The prompt is shown at its 0-based position, the caller's input set-up follows, and the cursor
  // then moves to just after the prompt before the load.
  MicroLocate(out, Col - 1, Row - 1);
  MicroDisplay(out, '0', '0', label);
  out += inputSetup;
  MicroLocate(out, Col - 1 + static_cast<int>(label.size()), Row - 1);
  MicroLoad(out, '0');

  // Every exception value but the line's own key starts the line again.
  const int16_t own = program.Line(Index).OffSet;
  // By default every pair jumps to the line's own offset, so an exception value that is not this
  // line's key repeats the line.
  int16_t jump = own;
  // A key outside 0..7 behaves as if the exception were off.
  const bool jumps = Exception && ExceptionKey < kExceptionKeyCount;
  if (jumps) {
    // A target of 0 means the label was not found. While counting (ctx.counting), this is
    // tolerated and the jump stays on the own line; otherwise it throws.
    const int32_t target = program.TargetLine(JumpTo);
    if (target != 0)
      jump = program.Line(target).OffSet;
    else if (!ctx.counting)
      Fail(kTextNoJumpLine, LabelInMessage(JumpTo));
  }
  // The comparisons with the exception values are the same in every line.
  static const std::array<std::string, kExceptionKeyCount> compares = [] {
    std::array<std::string, kExceptionKeyCount> frames;
    for (int k = 0; k < kExceptionKeyCount; ++k)
      frames[static_cast<size_t>(k)] =
          MicroCompareString('0', '0', MicroOperand::Text(ExceptionCode(k)));
    return frames;
  }();
  // For example, with Exception on and ExceptionKey 2, the pair for "$.3" jumps to JumpTo's line
  // and the other seven jump back to this line. With Exception off, all eight jump back.
  for (int k = 0; k < kExceptionKeyCount; ++k) {
    out += compares[static_cast<size_t>(k)];
    MicroJumpIf(out, '0', jumps && ExceptionKey == k ? jump : own);
  }
  // The echo and the store come after all eight compare-and-jump pairs.
  out += echo;
  AppendStoreCommand(ctx, out);
  return out;
}

void PromptedInput::PromptStep(RunContext& ctx, int16_t inputKind, int16_t inputSize) {
  Program& program = ctx.program();
  TerminalConfiguration& terminal = ctx.terminal();
  StepStart(ctx);
  SkipOnFailure([&] { RPrint(ctx, terminal, Col, Row, label, false); });
  bool bEnd = false;
  std::string v;
  SkipOnFailure([&] {
    v = DInput(ctx, inputKind, inputSize, label, Exception, ExceptionKey, bEnd);
  });
  // This is reset after every input and set again below only when an EAN 128 table exists.
  ctx.run().bEan128Table = false;

  // When DInput reports the end, the run ends and the step index is not advanced.
  if (bEnd) {
    SkipOnFailure([&] { ctx.run().OnEnd(ctx); });
    return;
  }
  // Any exception value jumps to JumpTo, not only the line's own key. The step goes there, status
  // is set to 1, and nothing is stored.
  if (ExceptionKeyOf(v) >= 0) {
    ctx.run().step = program.IndexFromLabel(JumpTo);
    SetStatusRegister(ctx, 1);
    StepEnd(ctx);
    return;
  }

  // A value starting with "|" first shows an information message, then goes on to be stored.
  const bool ean128Value = !v.empty() && v.front() == '|';
  if (ean128Value)
    SkipOnFailure([&] {
      ctx.ui.MessageBox(LoadStringResource(kTextEan128Value), MsgIcon::Information, MsgButtons::Ok);
    });
  // Every field of the EAN 128 table is emptied at record 0 before this input's value is placed.
  const int16_t ean = Ean128TablePosition(program);
  if (ean) {
    const auto fields =
        static_cast<int16_t>(std::min<size_t>(program.Tables[ean - 1].Fields.size(), INT16_MAX));
    for (int16_t i = 1; i <= fields; ++i) SkipOnFailure([&] { SetTableCell(ctx, "", ean, i, 0); });
    ctx.run().bEan128Table = true;
  }
  SkipOnFailure([&] {
    // The typed value is echoed right after the prompt, using 1-based Col and Row.
    RPrint(ctx, terminal, ClampToInt16(Col + static_cast<int>(label.size())), Row, v, false);
  });

  if (Flag == 1) {
    // The value is split only when it starts with "|" and an EAN 128 table exists. Otherwise the
    // "|" is stripped: with no such table, "|12|34" stores "12|34" into the destination field.
    if (ean128Value && ctx.run().bEan128Table)
      Ean128Split(ctx, ean, v);
    else
      ValidatedTableStore(ctx, Table, Field, ean128Value ? v.substr(1) : v);
  } else if (Flag == 2) {
    // A register receives the text as typed, including any leading "|".
    StoreRegister(ctx, v);
  }
  // The step advances even when the store was refused or skipped.
  ctx.run().step += 1;
  StepEnd(ctx);
}

void PromptedInput::PrintPrompted(Context& ctx, int16_t& nLine,
                                  const std::function<void()>& ownLines) const {
  PrintValueLine(ctx, nLine, 20, CaptionText(Text::Column) + ":", std::to_string(Col));
  PrintValueLine(ctx, nLine, 20, CaptionText(Text::Row) + ":", std::to_string(Row));
  PrintValueLine(ctx, nLine, 20, Text::Prompt, label);
  PrintDestination(ctx, nLine);
  if (ownLines) ownLines();
  if (Exception) {
    // The key name is printed only for keys 0..7, but the jump label is printed whenever the
    // exception is on.
    if (ExceptionKey < kExceptionKeyCount)
      PrintValueLine(ctx, nLine, 20, Text::ExceptionKey,
                     LoadStringResource(kExceptionKeyNameText + ExceptionKey));
    PrintValueLine(ctx, nLine, 20, Text::ExceptionJumpTo, JumpTo);
  }
  // A blank line closes the instruction's listing entry.
  PrintLine(ctx, nLine, "");
}

}  // namespace kelvrin
