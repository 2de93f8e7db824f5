/*
 * Implements the operation instruction. The listing prints the result, operand 1 with any
 * sub-string positions, the operation and operand 2. OnCommand loads operand 1 and appends a
 * calculation or a join. It then appends a store chosen by the result kind, or, for a sub-string
 * cut with no operation, a positioned store into Register1. OnStep repeats that sequence on
 * values: read operand 1, cut, calculate or join, then store into a field, a register or a clamped
 * record pointer.
 */
#include "instructions/flow/function_operation.h"

#include <algorithm>
#include <cstdint>

#include "instructions/block_keys.h"
#include "instructions/capture/capture_common.h"
#include "instructions/flow/calculation.h"
#include "model/listing.h"
#include "model/micro_constants.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"

namespace kelvrin {

template <>
const BlockKeyTable<FunctionOperation>& BlockKeysOf<FunctionOperation>() {
  static const BlockKeyTable<FunctionOperation> keys{
      {"Flag1", &FunctionOperation::Flag1},
      {"Flag2", &FunctionOperation::Flag2},
      {"Flag3", &FunctionOperation::Flag3},
      {"Label2", &FunctionOperation::Label2},
      {"Label3", &FunctionOperation::Label3},
      {"Table1", &FunctionOperation::Table1},
      {"Table2", &FunctionOperation::Table2},
      {"Table3", &FunctionOperation::Table3},
      {"Field1", &FunctionOperation::Field1},
      {"Field2", &FunctionOperation::Field2},
      {"Field3", &FunctionOperation::Field3},
      {"Register1", &FunctionOperation::Register1},
      {"Register2", &FunctionOperation::Register2},
      {"Register3", &FunctionOperation::Register3},
      {"Index1", &FunctionOperation::Index1},
      {"Index2", &FunctionOperation::Index2},
      {"Index3", &FunctionOperation::Index3},
      {"Operation", &FunctionOperation::Operation},
      {"OperationNumKey", &FunctionOperation::OperationNumKey},
      {"OperationStrKey", &FunctionOperation::OperationStrKey},
      {"SezStr", &FunctionOperation::SezStr},
      {"FirstPosiz", &FunctionOperation::FirstPosiz},
      {"LastPosiz", &FunctionOperation::LastPosiz}};
  return keys;
}

void FunctionOperation::OnSave(SourceWriter& out) const { SaveBlockKeys(out, *this); }

void FunctionOperation::OnLoad(SourceReader& in) { LoadBlockKeys(in, *this); }

void FunctionOperation::OnPrint(Context& ctx, int16_t& nLine) const {
  PrintHeading(ctx, nLine, Text::Result);
  // A result of kind 0 prints nothing under its heading.
  if (Flag1 >= kOperandTableField) PrintOperand(ctx, nLine, Result());
  PrintHeading(ctx, nLine, Text::Operand1);
  PrintOperand(ctx, nLine, Operand1());
  if (SezStr) {
    PrintItem(ctx, nLine, Text::FromPosition, std::to_string(FirstPosiz));
    PrintItem(ctx, nLine, Text::ToPosition, std::to_string(LastPosiz));
  }
  PrintHeading(ctx, nLine, Text::OperationHeading);
  if (Operation == kNumeric) {
    // Keys '1' to '5' select consecutive texts from OperationPlus, so '3' gives OperationPlus + 2;
    // any other key prints no item.
    if (OperationNumKey >= '1' && OperationNumKey <= '5')
      PrintItem(ctx, nLine, Text::KindNumeric,
                LoadStringResource(Text::OperationPlus + (OperationNumKey - '1')));
  } else if (Operation == kString) {
    // The join is listed with the same OperationPlus text as the numeric plus.
    if (OperationStrKey == '1')
      PrintItem(ctx, nLine, Text::KindText, LoadStringResource(Text::OperationPlus));
  } else if (Operation == kNone) {
    PrintItem(ctx, nLine, Text::NoOperation, "");
  }
  // Operand 2 is listed for every Operation other than kNone, unknown values included.
  if (Operation != kNone) {
    PrintHeading(ctx, nLine, Text::Operand2);
    PrintOperand(ctx, nLine, Operand2());
  }
  PrintLine(ctx, nLine, "");
}

std::string FunctionOperation::OnCommand(Context& ctx, int16_t) const {
  Program& program = ctx.program();
  std::string text = LoadOperand(ctx, Operand1());
  if (Operation == kNumeric) {
    if (auto op = NumericOperand(ctx, Operand2()))
      MicroCalc(text, op->first, OperationNumKey, op->second);
  } else if (Operation == kString) {
    // RegisterAt is called only for its check: an unknown Register3 throws before anything is
    // appended.
    program.RegisterAt(Register3);
    // The join names only Register3, so operand 2's kind and OperationStrKey play no part in the
    // command text.
    MicroOperation(text, Register3);
  }
  // The positioned store applies only when there is no operation; with SezStr and an operation the
  // positions are ignored and Flag1 chooses the store.
  if (Operation == kNone && SezStr) {
    // Positions travel 0-based as one character each; refuse what the
    // terminal could not read as a position.
    constexpr int kLastPosition = kMaxCharacterValue + 1;
    if (FirstPosiz < 1 || FirstPosiz > kLastPosition || LastPosiz < 1 || LastPosiz > kLastPosition)
      throw FlowError(LoadStringResource(Text::SubStringPositionsInvalid) + " " +
                      std::to_string(FirstPosiz) + " " + std::to_string(LastPosiz));
    program.RegisterAt(Register1);
    MicroOperand op = MicroOperand::Register(Register1);
    // The 1-based positions go out 0-based: FirstPosiz 3 and LastPosiz 5 become 2 and 4.
    op.FirstPos = FirstPosiz - 1;
    op.LastPos = LastPosiz - 1;
    MicroStore(text, '3', op);
  } else if (Flag1 == kOperandTableField) {
    MicroStore(text, '0', FieldAddress(ctx, Table1, Field1));
  } else if (Flag1 == kOperandRegister) {
    program.RegisterAt(Register1);
    MicroStore(text, '1', MicroOperand::Register(Register1));
  } else if (Flag1 == kOperandRecordPointer) {
    MicroStore(text, '2', MicroOperand::TableIndex(program.TableAt(Index1).Name));
  }
  return text;
}

void FunctionOperation::OnStep(RunContext& ctx) {
  StepStart(ctx);
  Program& program = ctx.program();
  const char separator = ctx.ui.DecimalSeparator();
  const char thousands = ctx.ui.ThousandsSeparator();

  // The step does what the terminal does with the line's command text.
  // Operand 1; a read that fails leaves it empty.
  Value v = Value::Empty();
  SkipOnFailure([&] { v = ReadOperand(ctx, Operand1(), CellRead::Aligned); });
  // A sub-string is cut without an operation only, and goes into the
  // result's register whatever the result names.
  const bool cut = SezStr && Operation == kNone;
  if (cut) {
    // When SubString gives nothing, v keeps the value as read.
    if (auto part = SubString(v.ToText(separator), FirstPosiz, LastPosiz)) v = Value(*part);
  }

  // Kinds 0 to 3 are the ones NumericOperand encodes; any other Flag3 skips the calculation, as
  // the command does.
  if (Operation == kNumeric && Flag3 <= kOperandRecordPointer) {
    // An operand 2 of no known kind sends no calculation.
    Value w = Value::Empty();
    SkipOnFailure([&] { w = ReadOperand(ctx, Operand2(), CellRead::Aligned); });
    std::optional<float> b = AsSingle(w, separator, thousands);
    // For division ('3'), an unreadable or zero operand 2 sets status 10 and leaves v as operand
    // 1.
    if (OperationNumKey == '3' && (!b || *b == 0)) {
      SkipOnFailure([&] { SetStatusRegister(ctx, 10); });  // division by zero; v unchanged
    } else if (std::optional<float> a = AsSingle(v, separator, thousands); a && b) {
      if (auto r = Calculate(*a, *b, OperationNumKey)) v = Value::Single(*r);
    }
    // The cut to two decimals runs on every numeric path, the division-by-zero case included.
    v = CutToTwoDecimals(v);
  } else if (Operation == kString) {
    // The join's second operand is its register, whatever kind the line
    // names, and whatever its key: the command joins no other way.
    OperandRef joined = Operand2();
    // Forcing the register kind matches OnCommand, which joins only Register3.
    joined.Kind = kOperandRegister;
    Value w = Value::Empty();
    SkipOnFailure([&] { w = ReadOperand(ctx, joined, CellRead::Aligned); });
    v = Value(v.ToText(separator) + w.ToText(separator));
  }

  // A cut forces the register store, matching the positioned store into Register1 in the command
  // text.
  switch (cut ? static_cast<uint8_t>(kOperandRegister) : Flag1) {
    case kOperandTableField:
      ValidatedTableStore(ctx, Table1, Field1, v.ToText(separator));
      break;
    case kOperandRegister:
      SkipOnFailure([&] { program.RegisterAt(Register1).Value = v; });
      break;
    case kOperandRecordPointer:
      SkipOnFailure([&] {
        Table& table = program.TableAt(Index1);
        // A value that does not convert to int16 leaves the pointer unchanged, but the range
        // checks below still run; for example "-3" becomes 0 and sets status 30.
        if (auto pointer = AsInt16(v, separator, thousands)) table.Index = *pointer;
        if (table.Index < 0) {
          SkipOnFailure([&] { SetStatusRegister(ctx, 30); });
          table.Index = 0;
        } else if (table.Index >= table.MaxRecords) {
          SkipOnFailure([&] { SetStatusRegister(ctx, 30); });
          table.Index = static_cast<int32_t>(
              std::max<int64_t>(static_cast<int64_t>(table.MaxRecords) - 1, INT32_MIN));
        }
      });
      break;
    default:
      break;
  }
  // The step always goes on to the next line; this instruction has no jump.
  ++ctx.run().step;
  StepEnd(ctx);
}

}  // namespace kelvrin
