#pragma once
// Field forms and frame checks shared by the compiler's files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvrin {

class Program;
class BaseFunction;
class CompileError;
class Table;
struct Context;

namespace compiler {

constexpr char kEsc = 27;
// The largest line address a 16-bit OffSet holds.
constexpr int32_t kMaxAddress = 32767;

// text N: left-aligned, padded with blanks and cut to N characters.
std::string TextField(std::string_view value, size_t n);
// number N: decimal digits zero-filled on the left, the last N kept.
std::string NumberField(int64_t value, size_t n);
// ESC, the body, ESC.
std::string Command(std::string_view body);
// True when no character of the text is a control character (below 32): such
// a character, ESC above all, would split a command frame.
bool IsPrintable(std::string_view text);

// The micro-instructions of the line at `index`, checked: a text that is not
// a run of whole micro-instruction frames, or that holds a control character
// inside a frame, is refused. Throws CompileError naming the line. `frames`
// receives the count of frames; `negativeAddresses` the positions in the text
// of the address fields of jumps whose address is negative.
std::string LineCommandText(Context& ctx, BaseFunction& line, int32_t index, int32_t* frames = nullptr,
                            std::vector<size_t>* negativeAddresses = nullptr);
// The same text and checks, the text written at the end of `out` (nothing
// is left of it there on a throw); the positions are positions in `out`.
void AppendLineCommandText(Context& ctx, BaseFunction& line, int32_t index, std::string& out,
                           int32_t* frames = nullptr, std::vector<size_t>* negativeAddresses = nullptr);

// Per-type rules of the check for one line (the terminal-model rule, the
// jump-target and menu-key checks, the lengths and beep codes the command
// text cannot carry). On failure the message is set and `partial` holds the
// micro-instructions of the line that precede the failing check. The model
// rule shows its own message and goes on. `forRun`: the check of a run,
// which refuses only what the run itself uses (an input's own length, not
// a barcode's lengths or a beep's codes).
struct LineRuling {
  bool ok = true;
  int32_t partial = 0;
  std::string message;
};
LineRuling ApplyLineRules(Context& ctx, Program& program, BaseFunction& line, bool forRun = false);

// The micro-instructions the line's type and members say it compiles to
// (a remark 8 and one per item that shows a field or a register, a clear two
// per display row, ...), without building its text. The count of a line
// whose text cannot be built (it names a table or a register the program no
// longer has), so that such a line still takes its room in the size and the
// run goes on past it.
int32_t CountFromSizes(Context& ctx, const Program& program, const BaseFunction& line);

// The critical message of a command that cannot be built; a line at fault
// becomes the faulty line.
void ShowCompileError(Context& ctx, const CompileError& e, int16_t* InvalidInstructionIndex = nullptr);

// Checks the program and builds its command text. Empty text when the check
// fails or, after a critical message, when any command cannot be built.
// `withClock` puts the clock command after the serial set-up.
std::string CompileProgram(Context& ctx, Program& program, int16_t* InvalidInstructionIndex,
                           bool withClock);

}  // namespace compiler
}  // namespace kelvrin
