/*
 * Encodes micro-instructions as text frames appended to a caller's string. Each frame opens with
 * ESC "2" and an operation code, carries its operands as single byte codes or as fixed-width digit
 * and name fields, and closes with "|" ESC. Every encoder writes onto the end of `out`, so a
 * line's frames accumulate in one buffer, and CountMicroFrames walks such a buffer to count them.
 * A byte value outside 0-255, or an operand the kind needs but `op` lacks, throws EncodeError.
 */
#include "model/micro_constants.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace kelvrin {
namespace {

constexpr char kEsc = 27;
// Given an explicit length of 2 so the view holds exactly "|" and ESC.
constexpr std::string_view kFrameEnd("|\x1b", 2);

// Kept out of line: the encoders call Code for every character they write.
[[noreturn]] [[gnu::noinline]] void CodeOutside(int c, const char* what) {
  throw EncodeError(std::string(what) + " outside 0-255: " + std::to_string(c));
}

inline char Code(int c, const char* what) {
  // Maps a value to the byte it stands for in a frame: 48 + 3 gives '3'; a value below 0 or above
  // 255 throws instead of wrapping.
  if (c < 0 || c > 255) CodeOutside(c, what);
  return static_cast<char>(static_cast<unsigned char>(c));
}

template <typename T>
const T& Need(const std::optional<T>& v, const char* what) {
  // Throws naming the operand that the kind requires but the caller left empty.
  if (!v) throw EncodeError(std::string("missing argument: ") + what);
  return *v;
}

// The last n characters of n zeros followed by the text.
void AppendLast(std::string& out, std::string_view text, size_t n) {
  // Right-aligns the text in n characters: "42" with n 12 gives "000000000042", and a 13-character
  // text keeps only its last 12.
  if (text.size() >= n) {
    out += text.substr(text.size() - n);
  } else {
    out.append(n - text.size(), '0');
    out += text;
  }
}

// The same for a number's decimal text (with its sign).
void AppendLastOfNumber(std::string& out, int value, size_t n) {
  char digits[16];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  AppendLast(out, std::string_view(digits, static_cast<size_t>(r.ptr - digits)), n);
}

// The first 8 characters of the name, padded with blanks.
void AppendTableIndex(std::string& out, const std::string& name) {
  // "CUSTOMERS" becomes "CUSTOMER" and "AB" becomes "AB" plus 6 blanks; the index is always 8
  // characters.
  const size_t kept = name.size() < 8 ? name.size() : 8;
  out.append(name, 0, kept);
  out.append(8 - kept, ' ');
}

// A text literal: its length as a character, then the text.
void AppendTextLiteral(std::string& out, std::string_view text) {
  // The length travels as one character, kCharacterValueBase plus the size, so a text longer than
  // kMaxCharacterValue is refused before anything is written.
  if (text.size() > static_cast<size_t>(kMaxCharacterValue))
    throw EncodeError("text longer than " + std::to_string(kMaxCharacterValue) + " characters");
  out += Code(kCharacterValueBase + static_cast<int>(text.size()), "text length");
  out += text;
}

void AppendTableFieldOperand(std::string& out, const std::string& name, int fieldIndex,
                             int recordMode, int recordNumber) {
  // The mode is checked before anything is appended, so a bad mode throws with `out` unchanged.
  // The operand is then 8 + 3 + 1 + 12 = 24 characters, the width that kFieldRoom and
  // TableFieldOperand reserve for.
  const char mode = Code(recordMode, "record mode");
  AppendTableIndex(out, name);
  AppendLastOfNumber(out, fieldIndex, 3);
  out += mode;
  AppendLastOfNumber(out, recordNumber, 12);
}

void AppendFieldOperand(std::string& out, const MicroOperand& op) {
  AppendTableFieldOperand(out, Need(op.TableName, "TableName"), Need(op.FieldIndex, "FieldIndex"),
                          Need(op.RecordMode, "RecordMode"), Need(op.RecordNumber, "RecordNumber"));
}

// Registers are written as digits counting up from '0' (48); 48 + n outside 0-255 throws.
void AppendRegister(std::string& out, int n) { out += Code(48 + n, "register"); }

// Operand of MicroCompareNumber and MicroCalc.
void AppendNumericOperand(std::string& out, int kind, const MicroOperand& op) {
  // Kind '0' is a 12-character number, '1' a 24-character field, '2' one register character and
  // '3' an 8-character table name; any other kind carries no operand.
  switch (kind) {
    case '0': AppendLast(out, Need(op.LiteralNumber, "LiteralNumber"), 12); break;
    case '1': AppendFieldOperand(out, op); break;
    case '2': AppendRegister(out, Need(op.RegisterNumber, "RegisterNumber")); break;
    case '3': AppendTableIndex(out, Need(op.TableName, "TableName")); break;
    default: break;
  }
}

// A frame written in place: Open writes ESC "2" and the operation text at the
// end of `out`, with room for a frame of `room` characters; the operands are
// appended, and Close ends the frame with "|" ESC.
void Open(std::string& out, std::string_view operation, size_t room = 0) {
  if (room) out.reserve(out.size() + room);
  out += kEsc;
  out += '2';
  out += operation;
}

void Close(std::string& out) {
  out += '|';
  out += kEsc;
}

// ESC "2", the operation text, the address field, "|", ESC, written at the
// end of `out`.
void AppendJumpFrame(std::string& out, std::string_view operation, int16_t target) {
  // Operations are one character (">") or two ("8" and the condition).
  char frame[18];
  // The frame is 2 + n + 12 + 2 characters: ">" gives 17 and "8" with a condition gives 18, which
  // the buffer holds. The offset fills the 12 characters after the operation, so "|" lands at n +
  // 14.
  const size_t n = operation.size() < 2 ? operation.size() : 2;
  frame[0] = kEsc;
  frame[1] = '2';
  std::memcpy(frame + 2, operation.data(), n);
  WriteProgramOffset(frame + 2 + n, target);
  frame[n + 14] = '|';
  frame[n + 15] = kEsc;
  out.append(frame, n + 16);
}

// Room reserved for a frame with a longer operand; shorter frames leave the
// text to grow as it will.
constexpr size_t kFrameRoom = 8;
// Frame head and close (8), plus either a 24-character field operand or a 12-character number.
constexpr size_t kFieldRoom = kFrameRoom + 24;
constexpr size_t kNumberRoom = kFrameRoom + 12;

size_t TextRoom(const std::optional<std::string>& text) {
  // The extra 1 is the text literal's length character; no text means no reserve.
  return text ? kFrameRoom + text->size() + 1 : 0;
}

// Room for the operand of MicroCompareNumber and MicroCalc.
size_t NumericRoom(int kind) { return kind == '1' ? kFieldRoom : kind == '0' ? kNumberRoom : 0; }

}  // namespace

std::string RegisterOperand(int n) {
  std::string out;
  AppendRegister(out, n);
  return out;
}

std::string TableIndexOperand(const std::string& name) {
  std::string out;
  AppendTableIndex(out, name);
  return out;
}

std::string TableFieldOperand(const std::string& name, int fieldIndex, int recordMode,
                              int recordNumber) {
  std::string out;
  out.reserve(24);
  AppendTableFieldOperand(out, name, fieldIndex, recordMode, recordNumber);
  return out;
}

std::string TextLiteral(const std::string& text) {
  std::string out;
  AppendTextLiteral(out, text);
  return out;
}

std::string NumberLiteral(const std::string& text) {
  std::string out;
  AppendLast(out, text, 12);
  return out;
}

void WriteProgramOffset(char* field, int16_t target) {
  const int value = target;
  unsigned magnitude = value < 0 ? static_cast<unsigned>(-value) : static_cast<unsigned>(value);
  char* p = field + 12;
  // Digits are written right to left, then a minus sign if negative, then zeros fill to the left:
  // 5 gives "000000000005" and -37 gives "000000000-37".
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) *--p = '-';
  while (p > field) *--p = '0';
}

std::string ProgramOffset(int16_t target) {
  std::string out(12, '0');
  WriteProgramOffset(out.data(), target);
  return out;
}

void MicroLoad(std::string& out, int Kind, const MicroOperand& op) {
  // Kinds '3' (field) and '6' (text) reserve for their longer operand; kind '1' appends a register
  // and '2' a table index; other kinds write just the kind.
  Open(out, "0", Kind == '3' ? kFieldRoom : Kind == '6' ? TextRoom(op.LiteralText) : 0);
  out += Code(Kind, "kind");
  switch (Kind) {
    case '1': AppendRegister(out, Need(op.RegisterNumber, "RegisterNumber")); break;
    case '2': AppendTableIndex(out, Need(op.TableName, "TableName")); break;
    case '3': AppendFieldOperand(out, op); break;
    case '6': AppendTextLiteral(out, Need(op.LiteralText, "LiteralText")); break;
    default: break;
  }
  Close(out);
}

void MicroInput(std::string& out, int InputCode, int Value1, int Value2, int Value3) {
  // Seven fixed characters sit between the frame marks: operation '1', the input code, then each
  // value shifted by kCharacterValueBase into one character.
  const char frame[9] = {kEsc,
                         '2',
                         '1',
                         Code(InputCode, "input code"),
                         Code(Value1 + kCharacterValueBase, "value 1"),
                         Code(Value2 + kCharacterValueBase, "value 2"),
                         Code(Value3 + kCharacterValueBase, "value 3"),
                         '|',
                         kEsc};
  out.append(frame, sizeof frame);
}

void MicroCompareNumber(std::string& out, int Kind, int CompareKey, const MicroOperand& op) {
  // Operation "20" compares numbers; the compare key follows the operand, so the operand's width
  // fixes where the key sits.
  Open(out, "20", NumericRoom(Kind));
  out += Code(Kind, "kind");
  AppendNumericOperand(out, Kind, op);
  out += Code(CompareKey, "compare key");
  Close(out);
}

void MicroCompareString(std::string& out, int Kind, int CompareKey, const MicroOperand& op) {
  Open(out, "21", Kind == '0' ? TextRoom(op.LiteralText) : Kind == '1' ? kFieldRoom : 0);
  out += Code(Kind, "kind");
  switch (Kind) {
    case '0': AppendTextLiteral(out, Need(op.LiteralText, "LiteralText")); break;
    case '1': AppendFieldOperand(out, op); break;
    case '2': AppendRegister(out, Need(op.RegisterNumber, "RegisterNumber")); break;
    default: break;
  }
  out += Code(CompareKey, "compare key");
  Close(out);
}

void MicroLocate(std::string& out, int CursorCol, int CursorRow) {
  const char col = Code(CursorCol + kCharacterValueBase, "column");
  const char row = Code(CursorRow + kCharacterValueBase, "row");
  const char frame[7] = {kEsc, '2', '3', col, row, '|', kEsc};
  out.append(frame, sizeof frame);
}

void MicroOperation(std::string& out, int RegisterNumber) {
  const char frame[7] = {kEsc, '2', '4', '0', Code(48 + RegisterNumber, "register"), '|', kEsc};
  out.append(frame, sizeof frame);
}

void MicroFind(std::string& out, int Kind, int CompareKey, const MicroOperand& op) {
  Open(out, "5", kFieldRoom);
  out += Code(Kind, "kind");
  // Kind '0' writes the full field operand with its record mode and a compare key; every other
  // kind writes record mode '0' in its place and no compare key.
  if (Kind == '0') {
    AppendFieldOperand(out, op);
    out += Code(CompareKey, "compare key");
  } else {
    AppendTableFieldOperand(out, Need(op.TableName, "TableName"), Need(op.FieldIndex, "FieldIndex"),
                            '0', Need(op.RecordNumber, "RecordNumber"));
  }
  Close(out);
}

void MicroJumpIf(std::string& out, int Condition, int16_t Target) {
  const char operation[2] = {'8', Code(Condition, "condition")};
  AppendJumpFrame(out, std::string_view(operation, 2), Target);
}

void MicroCalc(std::string& out, int Kind, int OperatorCode, const MicroOperand& op) {
  Open(out, ":", NumericRoom(Kind) + (OperatorCode == '5' ? kNumberRoom : 0));
  out += Code(Kind, "kind");
  AppendNumericOperand(out, Kind, op);
  // Only checks the range, so the cast below sees a value in 0-255; the character itself is
  // appended after the percent branch.
  Code(OperatorCode, "operator");
  if (OperatorCode == '5') {
    // Percent: multiply, then multiply by 0.01 in a second frame.
    out += '4';
    Close(out);
    Open(out, ":0", kNumberRoom);
    // The literal is "000000000.01"; the kind '0' comes from the operation ":0", and '4' again
    // multiplies.
    AppendLast(out, "0.01", 12);
    out += '4';
    Close(out);
    return;
  }
  out += static_cast<char>(OperatorCode);
  Close(out);
}

void MicroStore(std::string& out, int Kind, const MicroOperand& op) {
  Open(out, ";", Kind == '0' ? kFieldRoom : 0);
  out += Code(Kind, "kind");
  switch (Kind) {
    case '0': AppendFieldOperand(out, op); break;
    case '1': AppendRegister(out, Need(op.RegisterNumber, "RegisterNumber")); break;
    case '2': AppendTableIndex(out, Need(op.TableName, "TableName")); break;
    case '3':
      // Kind '3' writes both positions as shifted characters but the register as decimal text, so
      // register 12 adds "12" rather than one character.
      out += Code(Need(op.FirstPos, "FirstPos") + kCharacterValueBase, "first position");
      out += Code(Need(op.LastPos, "LastPos") + kCharacterValueBase, "last position");
      out += std::to_string(Need(op.RegisterNumber, "RegisterNumber"));
      break;
    default: break;
  }
  Close(out);
}

void MicroJump(std::string& out, int16_t Target) { AppendJumpFrame(out, ">", Target); }

void MicroDisplay(std::string& out, int Kind, int DisplayFlag,
                  std::optional<std::string_view> LiteralText) {
  const char head[5] = {kEsc, '2', 'F', Code(Kind, "kind"), Code(DisplayFlag, "display flag")};
  // Only kind '0' carries text, and its reserve covers the literal; other kinds close right after
  // the flag.
  if (Kind == '0') {
    const std::string_view text = Need(LiteralText, "LiteralText");
    out.reserve(out.size() + kFrameRoom + text.size());
    out.append(head, sizeof head);
    AppendTextLiteral(out, text);
  } else {
    out.append(head, sizeof head);
  }
  Close(out);
}

void MicroBeep(std::string& out, int Intensity, int Note, int Period) {
  const char frame[8] = {kEsc,
                         '2',
                         'G',
                         Code(Intensity, "intensity"),
                         Code(Note, "note"),
                         Code(Period, "period"),
                         '|',
                         kEsc};
  out.append(frame, sizeof frame);
}

int CountMicroFrames(const std::string& text) {
  // A frame opens with ESC "2" and closes with "|" ESC; literals may hold any
  // byte, so walk frame by frame rather than searching for ESC "2".
  int count = 0;
  size_t i = 0;
  // Counting stops at a frame that never closes; otherwise the walk resumes after each "|" ESC, so
  // two adjacent frames count as 2.
  while (i + 1 < text.size()) {
    if (text[i] == kEsc && text[i + 1] == '2') {
      size_t end = text.find(kFrameEnd, i + 2);
      if (end == std::string::npos) break;
      ++count;
      i = end + 2;
    } else {
      ++i;
    }
  }
  return count;
}

}  // namespace kelvrin
