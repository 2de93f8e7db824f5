/*
 * Gives the flow instructions their shared operand handling. It resolves labels to line offsets,
 * prints operands in listings and encodes them as loads or as second operands of comparisons and
 * calculations. It also reads operand values during a run. Each switch covers the same four kinds.
 * Positions go through the program's checked look-ups before anything is encoded or read, so a
 * position that names nothing throws FlowError first.
 */
#include "instructions/flow/operand.h"

#include "model/listing.h"
#include "model/program.h"
#include "model/routines.h"
#include "model/texts.h"
#include "simulator/run.h"
#include "simulator/run_context.h"
#include "simulator/step_tail.h"
#include "simulator/table_store.h"

namespace kelvrin {

namespace {
[[noreturn]] void Fail(int text, const std::string& what) {
  // The message is the UI text, one blank, then the detail, such as the quoted label.
  throw FlowError(LoadStringResource(text) + " " + what);
}
}  // namespace

int16_t LineOffset(Context& ctx, const std::string& label) {
  const Program& program = ctx.program();
  // An empty label is not looked up and counts as naming no line; a TargetLine of 0 also means no
  // line.
  int32_t position = label.empty() ? 0 : program.TargetLine(label);
  // While sizes are counted, a missing target gives offset 0 instead of throwing, so the count
  // goes on.
  if (position == 0 && ctx.counting) return 0;
  if (position == 0) Fail(Text::NoLineWithLabel, QuotedLabelInMessage(label));
  return program.Line(position).OffSet;
}

// ---------------------------------------------------------------- Listing

void PrintHeading(Context& ctx, int16_t& nLine, int textNumber) {
  PrintLine(ctx, nLine, std::string(10, ' ') + CaptionText(textNumber));
}

void PrintItem(Context& ctx, int16_t& nLine, int captionText, const std::string& value) {
  PrintValueLine(ctx, nLine, 20, captionText, value);
}

void PrintOperand(Context& ctx, int16_t& nLine, const OperandRef& op, int maxKind) {
  // With the default maxKind of 3, this skips every unknown kind.
  if (op.Kind > maxKind) return;
  Program& program = ctx.program();
  switch (op.Kind) {
    case kOperandConstant:
      PrintItem(ctx, nLine, Text::OperandConstant, std::string(op.Constant));
      break;
    case kOperandTableField: {
      const Table& table = program.TableAt(op.Table);
      const Field& field = table.FieldAt(op.Field);
      PrintItem(ctx, nLine, Text::OperandTable, table.Name);
      // The field line gets its caption from the Field text plus a colon rather than through
      // PrintItem.
      PrintValueLine(ctx, nLine, 20, CaptionText(Text::Field) + ":", field.Name);
      break;
    }
    case kOperandRegister:
      PrintItem(ctx, nLine, Text::OperandRegister, program.RegisterAt(op.Register).Name);
      break;
    case kOperandRecordPointer:
      PrintItem(ctx, nLine, Text::OperandRecordPointer, program.TableAt(op.Index).Name);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- Command text

MicroOperand FieldAddress(Context& ctx, int16_t table, int16_t field) {
  const Table& t = ctx.program().TableAt(table);
  // FieldAt is called only for its check; the address carries the field 0-based, so field 1 is
  // sent as 0.
  t.FieldAt(field);
  return MicroOperand::TableField(t.Name, field - 1);
}

namespace {
MicroOperand RegisterOperandOf(Context& ctx, int16_t position) {
  // The register is checked the same way, then encoded by its 1-based position.
  ctx.program().RegisterAt(position);
  return MicroOperand::Register(position);
}
}  // namespace

std::string LoadOperand(Context& ctx, const OperandRef& op, int maxKind) {
  if (op.Kind > maxKind) return "";
  switch (op.Kind) {
    // Load codes are '6' for a constant text, '3' for a field, '1' for a register and '2' for a
    // record pointer.
    case kOperandConstant: return MicroLoad('6', MicroOperand::Text(std::string(op.Constant)));
    case kOperandTableField: return MicroLoad('3', FieldAddress(ctx, op.Table, op.Field));
    case kOperandRegister: return MicroLoad('1', RegisterOperandOf(ctx, op.Register));
    case kOperandRecordPointer:
      return MicroLoad('2', MicroOperand::TableIndex(ctx.program().TableAt(op.Index).Name));
    default: return "";
  }
}

std::optional<std::pair<int, MicroOperand>> NumericOperand(Context& ctx, const OperandRef& op) {
  switch (op.Kind) {
    case kOperandConstant:
      // Type letters run '0' to '3' in kind order; a numeric constant is encoded as a Number, not
      // as a Text.
      return std::make_pair('0', MicroOperand::Number(std::string(op.Constant)));
    case kOperandTableField: return std::make_pair('1', FieldAddress(ctx, op.Table, op.Field));
    case kOperandRegister: return std::make_pair('2', RegisterOperandOf(ctx, op.Register));
    case kOperandRecordPointer:
      return std::make_pair('3', MicroOperand::TableIndex(ctx.program().TableAt(op.Index).Name));
    default: return std::nullopt;
  }
}

std::optional<std::pair<int, MicroOperand>> TextOperand(Context& ctx, const OperandRef& op) {
  switch (op.Kind) {
    case kOperandConstant: return std::make_pair('0', MicroOperand::Text(std::string(op.Constant)));
    case kOperandTableField: return std::make_pair('1', FieldAddress(ctx, op.Table, op.Field));
    case kOperandRegister: return std::make_pair('2', RegisterOperandOf(ctx, op.Register));
    // A record pointer has no text encoding, so kind 3 gives nothing and the if-then command
    // writes no comparison.
    default: return std::nullopt;
  }
}

// ---------------------------------------------------------------- Run

Value ReadOperand(RunContext& ctx, const OperandRef& op, CellRead mode) {
  Program& program = ctx.program();
  switch (op.Kind) {
    case kOperandConstant: return Value(std::string(op.Constant));
    case kOperandTableField: {
      const Table& table = program.TableAt(op.Table);
      table.FieldAt(op.Field);
      // The record pointer is taken as a 16-bit whole number.
      if (table.Index < INT16_MIN || table.Index > INT16_MAX)
        throw FlowError("record pointer " + std::to_string(table.Index));
      return Value(mode == CellRead::Stored ? GetTableCell(ctx, op.Table, op.Field, table.Index)
                                            : GetTableCellAligned(ctx, op.Table, op.Field, table.Index));
    }
    case kOperandRegister: return program.RegisterAt(op.Register).Value;
    case kOperandRecordPointer: return Value::Whole(program.TableAt(op.Index).Index);
    default: return Value::Empty();
  }
}


std::string RunningLabel(RunContext& ctx) {
  Program& program = ctx.program();
  // A step outside 1 to LineCount gives the empty label instead of a failed line look-up.
  if (ctx.run().step < 1 || ctx.run().step > program.LineCount()) return "";
  return program.Line(ctx.run().step).label();
}

}  // namespace kelvrin
