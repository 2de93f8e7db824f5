#pragma once
// The terminal compiler's own commands and the two export formats. The check,
// the size count and the command text themselves are operations of Program
// (model/program.h); what other parts of the system call besides is here.
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvrin {

struct Context;

// A command that cannot be built. The message is complete (it names the line,
// the table or the options); `line` is the 1-based position of the line at
// fault, 0 when the fault is not in a line.
class CompileError : public std::runtime_error {
 public:
  explicit CompileError(const std::string& message, int32_t faultyLine = 0)
      : std::runtime_error(message), line(faultyLine) {}
  int32_t line;
};

// The clock command: ESC "Z", two-digit year, month, day, hour, minute and
// second, ESC.
std::string DateTimeCommand(const std::tm& now);

// The program file header ("R5") for `total` micro-instructions, followed by
// the program field definition. Throws CompileError when the program name or
// the model's table count cannot stand in the command.
std::string ProgramHeaderCommand(Context& ctx, int32_t total);

// Cuts a text of framed commands into one piece per command, each with both
// of its ESC characters (the lines of the export files).
std::vector<std::string> SplitCommands(std::string_view text);

// The bytes of the second export file for a command text: the type word 8 and
// the text's length as 16-bit little-endian words, then the text. The text
// must not be longer than 65535 characters.
std::string ExwRecord(const std::string& text);

// Writes the second export file. An empty text (a program that failed the
// check) writes nothing and leaves an existing file as it was; a text too long
// for the length word, or a file that cannot be written, is refused with a
// critical message. True when the file was written.
bool WriteExwFile(Context& ctx, const std::string& path, const std::string& text);

}  // namespace kelvrin
