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
class DataFileSnapshot;
class FileCalls;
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

// A data file that changed while the command text was built from it: what
// was read of it is not the file. The message names the file and says so.
class DataFileChanged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
// menu choices on one key, an input's own length that no terminal can be
// given). A line whose text cannot be built counts what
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
// check's status text first. Both hold the whole text, records and all: the
// commands of Compile, Send and the second export stream it instead (below).
std::string OnCommand(Context& ctx, Program& program, int16_t* InvalidInstructionIndex = nullptr);
std::string OnCommandAll(Context& ctx, Program& program);

// ---- The command text as a stream ----
// A data file may hold millions of records; the text is written where it
// leaves the program (to a terminal, into a file, or only counted) a piece at
// a time, and no more than one record of a data file is held at once.

// Takes the command text a piece at a time, in order. Each piece is one or
// more whole commands.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  // False stops the text there.
  virtual bool Put(std::string_view piece) = 0;
};

// What the check leaves for writing the text: the total and the lines'
// micro-instructions, each line's built once by the check itself.
struct CheckedProgram {
  int32_t total = 0;
  std::string lines;
};

// The syntax check of the command text, with its messages. False when it
// refuses the program; `InvalidInstructionIndex` then names the line.
bool CheckForCommandText(Context& ctx, Program& program, CheckedProgram& checked,
                         int16_t* InvalidInstructionIndex = nullptr);

// What the windows see while the records of the data files are read for a
// text.
enum class WhileReading {
  // Nothing: a text no window waits on (one built in memory, or the one Send
  // sends, whose link gives the windows their turn frame by frame).
  Unseen,
  // The windows paint, and the person's input is dropped, after every read
  // of a data file's bytes and every so many records: a slow device (a
  // network folder) keeps nothing from painting, and a close is taken and
  // said while the text is still being built.
  Painted,
  // As Painted, and the status bar follows the reading of each data file.
  Followed,
};

// Writes the command text of a checked program into `sink`: serial set-up,
// the clock (`withClock`), start-up message, each table's definition and the
// records of its data file, read a line at a time as the run reads them,
// program header and the lines' micro-instructions. A data-file line longer
// than kLongestRecord is cut to what the run reads of it (its fields and
// their separators); the rest of it is passed over, never held. `shown` is
// what the windows see of the reading meanwhile. False when the sink stopped
// the text; throws CompileError (no message shown) when a command cannot be
// built or a data file cannot be read, and DataFileChanged when a data file
// is not, or is no longer, what `files` noted of it (each file is noted when
// first opened).
bool WriteCommandText(Context& ctx, Program& program, const CheckedProgram& checked, bool withClock,
                      CommandSink& sink, DataFileSnapshot& files,
                      WhileReading shown = WhileReading::Unseen);
// The same for a text built once: its data files are noted as it opens them.
bool WriteCommandText(Context& ctx, Program& program, const CheckedProgram& checked, bool withClock,
                      CommandSink& sink, WhileReading shown = WhileReading::Unseen);
// The longest data-file line that goes to the terminal as it stands.
inline constexpr size_t kLongestRecord = 64 * 1024;

// The Compile command's work: the check, then every command built and every
// record of every data file read and checked, with the progress in the status
// bar, and nothing kept. False after a critical message when the program is
// refused; `InvalidInstructionIndex` then names the faulty line.
bool CompileCommandText(Context& ctx, Program& program, int16_t* InvalidInstructionIndex = nullptr);
// The same with the data files' bytes read through `calls`.
bool CompileCommandText(Context& ctx, Program& program, int16_t* InvalidInstructionIndex, const FileCalls& calls);
// The same with the text handed to `sink` as it is built, the check's
// result left in `checked` and the data files noted in `files`, for writing
// the text again. A data file that changes is not told here: it throws
// DataFileChanged for the caller to report.
bool CompileCommandText(Context& ctx, Program& program, CheckedProgram& checked, CommandSink& sink,
                        DataFileSnapshot& files, int16_t* InvalidInstructionIndex = nullptr);
// The file set of one command a line: the list file `ExportName` and the
// configuration, table and command files beside it in `ExportPath`, the
// windows painting after each of its writes (the window waits on it).
bool OnExport(Context& ctx, Program& program, const std::string& ExportName, const std::string& ExportPath);
// The same written through `calls`.
bool OnExport(Context& ctx, Program& program, const std::string& ExportName, const std::string& ExportPath,
              const FileCalls& calls);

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
// The header's program name for a window's caption: the first eight
// characters of the file's name without its folder, space-padded; a window
// never saved gives its caption's first eight.
std::string ProgramName(const std::string& caption);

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
// The same for the program's own command text, built as it is written: its
// data files are read only as far as the length word can carry the text,
// their bytes read and the file's written through `calls`, with the windows
// painting meanwhile.
bool WriteExwFile(Context& ctx, Program& program, const std::string& path, const FileCalls& calls);
bool WriteExwFile(Context& ctx, Program& program, const std::string& path);

}  // namespace kelvrin
