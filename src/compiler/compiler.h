#pragma once
// The terminal compiler: the syntax check of a program, its size, its command
// text, its commands one by one and the two export formats.
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvrin {

struct Context;
class Configuration;
class LineSizes;
class Program;
class Table;

// A command that cannot be built. The message is complete (it names the line,
// the table or the options); `line` is the 1-based position of the line at
// fault, 0 when the fault is not in a line.
class CompileError : public std::runtime_error {
 public:
  explicit CompileError(const std::string& message, int32_t faultyLine = 0)
      : std::runtime_error(message), line(faultyLine) {}
  int32_t line;
};

// ---- The program as a whole ----

// Gives every line its address (OffSet) and refuses the program, after a
// critical message, at its first line that cannot be sent; `OffSet` receives
// the total. `InvalidInstructionIndex` receives the position of the line
// reached. With `sizes`, a check that reached every line leaves each line's
// count there, so the next size count has nothing to do.
bool SyntaxCheck(Context& ctx, Program& program, int32_t& OffSet, int16_t* InvalidInstructionIndex = nullptr,
                 LineSizes* sizes = nullptr);
// The check at the start of a run: it refuses only what stops the run
// itself (no instruction at all, a missing exception or jump target, two
// menu choices on one key). A line whose text cannot be built counts what
// the size count gives it, and its step does what it can.
bool RunCheck(Context& ctx, Program& program);
// The total in 32 bits: a program can count more than 32767. Every line's
// OffSet is written.
int32_t LenghtProgram(Context& ctx, Program& program);
// The same total, counting again only the lines that came or changed since
// the last count kept in `sizes`, or every line when the model, the tables
// or the registers are not what they were. Unlike LenghtProgram it writes no
// line's OffSet.
int32_t SizeCount(Context& ctx, Program& program, LineSizes& sizes);
// The whole command text, with the clock: empty when the check fails or a
// command cannot be built (after a critical message). OnCommand shows the
// check's status text first.
std::string OnCommand(Context& ctx, Program& program, int16_t* InvalidInstructionIndex = nullptr);
std::string OnCommandAll(Context& ctx, Program& program);
// The file set of one command a line: the list file `ExportName` and the
// configuration, table and command files beside it in `ExportPath`.
bool OnExport(Context& ctx, Program& program, const std::string& ExportName, const std::string& ExportPath);

// ---- One command ----

// The serial set-up and the start-up message of the options.
std::string OnCommand(Context& ctx, const Configuration& conf);
std::string OnMessageCommand(Context& ctx, const Configuration& conf);
// A table's definition, TableNumber its 1-based position.
std::string OnCommand(Context& ctx, const Table& table, int16_t TableNumber);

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
