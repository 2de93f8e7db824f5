#pragma once
// The operand model of the flow instructions: a kind byte and the members it
// selects (a constant, a table field at the table's current record, a
// register, or a table's record pointer), and what every flow instruction
// does with one: list it, load it for the terminal, encode it as the second
// operand of a comparison or a calculation, and read its value during a run.
// Also the pieces of the step frame the five flow steps share.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "model/micro_constants.h"
#include "model/program.h"
#include "model/value.h"
#include "simulator/step_tail.h"

namespace kelvrin {

struct Context;
struct RunContext;
class Program;
class Table;
class Field;
class Register;

// Kind bytes of an operand.
enum OperandKind : uint8_t {
  kOperandConstant = 0,
  kOperandTableField = 1,
  kOperandRegister = 2,
  kOperandRecordPointer = 3,
};

// One operand: the kind byte and the alternatives it chooses from. Positions
// are 1-based (tables and registers in the program, fields in the table).
struct OperandRef {
  uint8_t Kind = kOperandConstant;
  std::string_view Constant;
  int16_t Table = 1;
  int16_t Field = 1;
  int16_t Register = 1;
  int16_t Index = 1;  // the table whose record pointer is meant
};

// A position that names nothing in the program (the program's checked
// look-ups throw it), a label no line bears, or positions that cannot be
// sent. The message is a UI text followed by the position or label.
using FlowError = ReferenceError;
// Offset of the line that bears the label (compared without case).
// While the size count builds the texts (Context::counting) a label that
// names no line gives 0.
int16_t LineOffset(Context& ctx, const std::string& label);

// ---- Listing ----
// 10 blanks and text n without "&".
void PrintHeading(Context& ctx, int16_t& nLine, int textNumber);
// 20 blanks, the caption of text n padded or cut to 30, the value.
void PrintItem(Context& ctx, int16_t& nLine, int captionText, const std::string& value);
// The operand's lines: kind 0 the constant, 1 the table and the field, 2 the
// register, 3 the table of the record pointer. Kinds above maxKind print
// nothing.
void PrintOperand(Context& ctx, int16_t& nLine, const OperandRef& op, int maxKind = 3);

// ---- Command text ----
// The load micro-instruction of an operand; the empty text for a kind above
// maxKind.
std::string LoadOperand(Context& ctx, const OperandRef& op, int maxKind = 3);
// The type letter and the operand of the second operand of a numeric
// comparison or a calculation (kinds 0 to 3); none for another kind.
std::optional<std::pair<int, MicroOperand>> NumericOperand(Context& ctx, const OperandRef& op);
// The same for a text comparison (kinds 0 to 2).
std::optional<std::pair<int, MicroOperand>> TextOperand(Context& ctx, const OperandRef& op);
// Field address of a table field at the table's current record.
MicroOperand FieldAddress(Context& ctx, int16_t table, int16_t field);

// ---- Run ----
enum class CellRead { Stored, Aligned };
// The operand's value now: the constant as text, the table cell (as stored or
// aligned) at the table's record pointer, the register's value, or the record
// pointer as a whole number. A kind outside 0 to 3 reads an empty value. A
// position that names nothing throws.
Value ReadOperand(RunContext& ctx, const OperandRef& op, CellRead mode);

// The label of the line at the program's step (the line running now).
std::string RunningLabel(RunContext& ctx);

}  // namespace kelvrin
