#pragma once
// Encoders of the terminal's micro-instructions. Each gives one frame: ESC
// "2", the operation character(s), operands, "|", ESC. They are the only
// place that knows the frame layout.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvrin {

// A number sent as one character travels as the character of its value + 32.
inline constexpr int kCharacterValueBase = 32;
// The largest value one character carries: a length, a 0-based position, a count.
inline constexpr int kMaxCharacterValue = 255 - kCharacterValueBase;

// A micro-instruction that cannot be encoded: a character code outside 0-255,
// a text too long for its length character, or a missing argument.
class EncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The optional operand arguments; each kind reads only the ones it names.
struct MicroOperand {
  std::optional<int> RegisterNumber;
  std::optional<std::string> TableName;
  std::optional<int> FieldIndex;  // 1-based field number less one
  std::optional<int> RecordMode;  // 49 "1"; 48 "0"
  std::optional<int> RecordNumber;
  std::optional<std::string> LiteralText;
  // A number literal in its text form (the caller's text, unchanged).
  std::optional<std::string> LiteralNumber;
  std::optional<int> FirstPos, LastPos;  // MicroStore kind "3"

  static MicroOperand Register(int n) { MicroOperand o; o.RegisterNumber = n; return o; }
  static MicroOperand TableIndex(std::string name) { MicroOperand o; o.TableName = std::move(name); return o; }
  // A field of the table's current record: record mode "1", record 0.
  static MicroOperand TableField(std::string name, int fieldIndex, int recordMode = '1',
                                 int recordNumber = 0) {
    MicroOperand o;
    o.TableName = std::move(name); o.FieldIndex = fieldIndex; o.RecordMode = recordMode;
    o.RecordNumber = recordNumber;
    return o;
  }
  static MicroOperand Text(std::string t) { MicroOperand o; o.LiteralText = std::move(t); return o; }
  static MicroOperand Number(std::string v) { MicroOperand o; o.LiteralNumber = std::move(v); return o; }
  static MicroOperand Number(long v) { return Number(std::to_string(v)); }
};

// Operand forms, exposed for the compiler's other commands.
std::string RegisterOperand(int n);
std::string TableIndexOperand(const std::string& name);
std::string TableFieldOperand(const std::string& name, int fieldIndex, int recordMode, int recordNumber);
std::string TextLiteral(const std::string& text);
std::string NumberLiteral(const std::string& text);
std::string ProgramOffset(int16_t target);
// The same 12 characters (the number's decimal text with its sign,
// right-aligned in zeros) written over `field`.
void WriteProgramOffset(char* field, int16_t target);

// The thirteen encoders. Each writes its frame at the end of `out`, so that a
// command text is built frame after frame in one string. On an EncodeError
// `out` may hold part of a frame; the command text's builder then drops the
// line's whole text.
void MicroLoad(std::string& out, int Kind, const MicroOperand& op = {});
void MicroInput(std::string& out, int InputCode, int Value1, int Value2, int Value3);
void MicroCompareNumber(std::string& out, int Kind, int CompareKey, const MicroOperand& op = {});
void MicroCompareString(std::string& out, int Kind, int CompareKey, const MicroOperand& op = {});
void MicroLocate(std::string& out, int CursorCol, int CursorRow);
void MicroOperation(std::string& out, int RegisterNumber);
void MicroFind(std::string& out, int Kind, int CompareKey, const MicroOperand& op);
void MicroJumpIf(std::string& out, int Condition, int16_t Target);
void MicroCalc(std::string& out, int Kind, int OperatorCode, const MicroOperand& op = {});
void MicroStore(std::string& out, int Kind, const MicroOperand& op = {});
void MicroJump(std::string& out, int16_t Target);
void MicroDisplay(std::string& out, int Kind, int DisplayFlag,
                  std::optional<std::string_view> LiteralText = {});
void MicroBeep(std::string& out, int Intensity, int Note, int Period);

// Called without `out`, an encoder gives its frame as a text of its own.
inline std::string MicroLoad(int Kind, const MicroOperand& op = {}) {
  std::string f;
  MicroLoad(f, Kind, op);
  return f;
}
inline std::string MicroInput(int InputCode, int Value1, int Value2, int Value3) {
  std::string f;
  MicroInput(f, InputCode, Value1, Value2, Value3);
  return f;
}
inline std::string MicroCompareNumber(int Kind, int CompareKey, const MicroOperand& op = {}) {
  std::string f;
  MicroCompareNumber(f, Kind, CompareKey, op);
  return f;
}
inline std::string MicroCompareString(int Kind, int CompareKey, const MicroOperand& op = {}) {
  std::string f;
  MicroCompareString(f, Kind, CompareKey, op);
  return f;
}
inline std::string MicroLocate(int CursorCol, int CursorRow) {
  std::string f;
  MicroLocate(f, CursorCol, CursorRow);
  return f;
}
inline std::string MicroOperation(int RegisterNumber) {
  std::string f;
  MicroOperation(f, RegisterNumber);
  return f;
}
inline std::string MicroFind(int Kind, int CompareKey, const MicroOperand& op) {
  std::string f;
  MicroFind(f, Kind, CompareKey, op);
  return f;
}
inline std::string MicroJumpIf(int Condition, int16_t Target) {
  std::string f;
  MicroJumpIf(f, Condition, Target);
  return f;
}
inline std::string MicroCalc(int Kind, int OperatorCode, const MicroOperand& op = {}) {
  std::string f;
  MicroCalc(f, Kind, OperatorCode, op);
  return f;
}
inline std::string MicroStore(int Kind, const MicroOperand& op = {}) {
  std::string f;
  MicroStore(f, Kind, op);
  return f;
}
inline std::string MicroJump(int16_t Target) {
  std::string f;
  MicroJump(f, Target);
  return f;
}
inline std::string MicroDisplay(int Kind, int DisplayFlag,
                                std::optional<std::string_view> LiteralText = {}) {
  std::string f;
  MicroDisplay(f, Kind, DisplayFlag, LiteralText);
  return f;
}
inline std::string MicroBeep(int Intensity, int Note, int Period) {
  std::string f;
  MicroBeep(f, Intensity, Note, Period);
  return f;
}

// Number of micro-instruction frames in a command text (each opens with
// ESC "2"). Counts are taken from the text, so they always agree with it.
int CountMicroFrames(const std::string& text);

}  // namespace kelvrin
