// The command text of a program: serial set-up, clock, start-up message,
// tables with their data-file records, program header, and the lines'
// micro-instructions.
#include <algorithm>
#include <exception>
#include <optional>

#include "model/ansi.h"
#include "compiler/command_fields.h"
#include "compiler/compiler.h"
#include "model/context.h"
#include "model/program.h"
#include "model/files/text_file_reader.h"
#include "model/files/table_data_file.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"

namespace kelvrin {

namespace compiler {

std::string TextField(std::string_view value, size_t n) {
  std::string out(value.substr(0, n));
  out.resize(n, ' ');
  return out;
}

std::string NumberField(int64_t value, size_t n) {
  std::string digits = std::string(n, '0') + std::to_string(value);
  return digits.substr(digits.size() - n);
}

std::string Command(std::string_view body) {
  std::string out;
  out.reserve(body.size() + 2);
  out += kEsc;
  out += body;
  out += kEsc;
  return out;
}

bool IsPrintable(std::string_view text) {
  for (char ch : text)
    if (static_cast<unsigned char>(ch) < 32) return false;
  return true;
}

namespace {

// The status bar follows a long data file by the share of its bytes read,
// and the windows paint now and then meanwhile.
class RecordProgress {
 public:
  RecordProgress(Context& ctx, const Table& table, uint64_t fileSize, WhileReading shown)
      : ctx_(ctx), table_(table), size_(fileSize), shown_(shown) {}
  // A record of `length` characters was taken, the `records`th of the file,
  // whose reader has taken `bytesRead` bytes of it so far.
  void Record(size_t length, int64_t records, uint64_t bytesRead) {
    if (shown_ == WhileReading::Unseen) return;
    if (shown_ == WhileReading::Followed) {
      // A data file's lines end with CR LF; a file of shorter line ends stops
      // at 99% until it is done.
      read_ += length + 2;
      const int percent =
          size_ > 0 ? static_cast<int>(std::min<uint64_t>(99, read_ * 100 / size_)) : 0;
      if (percent != percent_) {
        percent_ = percent;
        ctx_.ui.UpdateStatusBar(LoadStringResource(Text::ReadingTableData) + table_.Name + ": " +
                                std::to_string(percent) + "%");
      }
    }
    // A pause of no length: the windows repaint, and take no input that
    // could change the program under the compiler. It comes after each read
    // of the file, which may have waited on a slow device, and every so many
    // records of a file read fast.
    if (bytesRead != paintedAt_ || records % kPaintEvery == 0) {
      paintedAt_ = bytesRead;
      ctx_.ui.Sleep(0);
    }
  }

 private:
  static constexpr int64_t kPaintEvery = 16384;
  Context& ctx_;
  const Table& table_;
  uint64_t size_;
  WhileReading shown_;
  uint64_t read_ = 0;
  int percent_ = -1;
  uint64_t paintedAt_ = 0;
};

// What a data file that changed while it was read is told as: its name and
// what became of the text built from it.
DataFileChanged Changed(const DataFileSnapshot& files, const std::string& path) {
  return DataFileChanged(SystemTextToMessage(path) +
                         LoadStringResource(files.use() == DataFileSnapshot::Use::Sent
                                                ? Text::DataFileChangedWhileSent
                                                : Text::DataFileChangedWhileRead));
}

// The record commands of the data file of the table at position t, one a
// line, each handed to the sink as it is read. The file must be the one the
// snapshot noted, and stay so to its end: nothing read of a file that
// changed counts as its records. False when the sink stopped them.
bool WriteTableRecords(Context& ctx, const Program& program, size_t t, CommandSink& sink,
                       DataFileSnapshot& files, WhileReading shown) {
  const Table& table = program.Tables[t];
  std::optional<std::string> path = FindTableDataFile(program.MyPath, table.Name);
  if (!files.Found(t, path)) throw Changed(files, path ? *path : files.NotedPath(t));
  if (!path) return true;
  // What the run reads of a line: each field and the separator after it.
  size_t width = 0;
  for (const Field& f : table.Fields) width += (f.Size > 0 ? static_cast<size_t>(f.Size) : 0) + 1;
  const size_t longest = std::max(width, kLongestRecord);
  TextFileReader in;
  in.ReadThrough(files.Calls());
  if (files.HashWanted(t)) in.HashBytes();
  // One character over the bound shows a line that was longer.
  auto unreadable = [&] {
    return CompileError(LoadStringResource(Text::TableDataUnreadableForTable) + table.Name + "\n" +
                        SystemTextToMessage(*path) + "\n" + SystemTextToMessage(in.Error()));
  };
  if (!OpenTableDataFile(in, *path, longest + 1)) throw unreadable();
  if (!files.Opened(t, in.Opened())) throw Changed(files, *path);
  RecordProgress progress(ctx, table, in.FileSize(), shown);
  // A record that goes to the terminal as it is read is the file's only
  // while the file stands as noted; one that is only read needs the look
  // after each chunk of bytes, and the file's last line (which a file cut
  // short may end in the middle of) the whole file behind it.
  const bool eachRecord = files.use() == DataFileSnapshot::Use::Sent;
  uint64_t lookedAt = 0;
  std::string command;
  std::string_view line;
  int64_t records = 0;
  while (in.ReadSourceLine(line)) {
    const bool same = in.AtEnd() ? files.Whole(t, in.BytesRead(), in.Hash())
                                 : (!eachRecord && in.BytesRead() == lookedAt) || files.Unchanged(t);
    if (!same) throw Changed(files, *path);
    lookedAt = in.BytesRead();
    ++records;
    if (line.size() > longest) line = line.substr(0, width);
    if (!IsPrintable(line))
      throw CompileError(LoadStringResource(Text::TableRecordHoldsControl) + table.Name +
                         LoadStringResource(Text::RecordNumberPrefix) + std::to_string(records));
    command.assign(1, kEsc);
    command += '2';
    command += line;
    command += kEsc;
    if (!sink.Put(command)) return false;
    progress.Record(line.size(), records, in.BytesRead());
  }
  if (!in.Error().empty()) throw unreadable();
  if (!files.Whole(t, in.BytesRead(), in.Hash())) throw Changed(files, *path);
  return true;
}

// Keeps the whole text.
class TextSink : public CommandSink {
 public:
  bool Put(std::string_view piece) override {
    text += piece;
    return true;
  }
  std::string text;
};

}  // namespace

std::string CompileProgram(Context& ctx, Program& program, int16_t* InvalidInstructionIndex,
                           bool withClock) {
  CheckedProgram checked;
  if (!CheckForCommandText(ctx, program, checked, InvalidInstructionIndex)) return {};
  try {
    TextSink sink;
    WriteCommandText(ctx, program, checked, withClock, sink);
    return std::move(sink.text);
  } catch (const CompileError& e) {
    // Nothing partial leaves the compiler: the whole build fails.
    ShowCompileError(ctx, e, InvalidInstructionIndex);
    return {};
  } catch (const DataFileChanged& e) {
    ctx.ui.MessageBox(e.what(), MsgIcon::Critical);
    return {};
  }
}

void ShowCompileError(Context& ctx, const CompileError& e, int16_t* InvalidInstructionIndex) {
  if (e.line > 0 && InvalidInstructionIndex) *InvalidInstructionIndex = static_cast<int16_t>(e.line);
  ctx.ui.MessageBox(e.what(), MsgIcon::Critical);
}

}  // namespace compiler

using compiler::Command;
using compiler::IsPrintable;
using compiler::NumberField;
using compiler::TextField;

// ---------------------------------------------------------------- Configuration

std::string OnCommand(Context&, const Configuration& conf) {
  std::string body = "S";
  body += static_cast<char>(conf.BaudRate);
  body += static_cast<char>(conf.Parity);
  body += static_cast<char>(conf.DataBits);
  body += static_cast<char>(conf.Interface);
  body += NumberField(conf.ID, 2);
  body += static_cast<char>(conf.CheckSum);
  body += std::to_string(conf.Delay);
  body += static_cast<char>(conf.Comunication);
  body += static_cast<char>(conf.SOB);
  body += static_cast<char>(conf.EOT);
  body += static_cast<char>(conf.EOB);
  if (!IsPrintable(body)) throw CompileError(LoadStringResource(Text::OptionsHoldControl));
  return Command(body);
}

std::string OnMessageCommand(Context& ctx, const Configuration& conf) {
  int16_t columns = ctx.terminal().Columns;
  size_t width = columns > 0 ? static_cast<size_t>(columns) : 0;
  std::string rows = TextField(conf.MessageRow1, width) + TextField(conf.MessageRow2, width) +
                     TextField(conf.MessageRow3, width) + TextField(conf.MessageRow4, width);
  std::string body = 'I' + TextField(rows, 64);
  if (!IsPrintable(body)) throw CompileError(LoadStringResource(Text::OptionsHoldControl));
  return Command(body);
}

// ---------------------------------------------------------------- Table

std::string OnCommand(Context&, const Table& table, int16_t TableNumber) {
  // The definition's numbers have fixed widths; a value that does not fit
  // would reach the terminal cut to its last digits and describe another file.
  int64_t recordSize = 0;
  bool fits = table.MaxRecords >= 0 && table.MaxRecords <= 9999999 && table.Fields.size() <= 99 &&
              TableNumber >= 1 && TableNumber <= 208;
  for (const Field& f : table.Fields) {
    recordSize += f.Size;
    fits = fits && f.Size >= 0 && f.Size <= 999;
  }
  int64_t fileSize = recordSize * table.MaxRecords;
  fits = fits && fileSize <= 9999999;
  if (!fits) throw CompileError(LoadStringResource(Text::TableTooLarge) + table.Name);

  std::string body = "R3" + TextField(table.Name, 8) + NumberField(fileSize, 7) +
                     NumberField(table.MaxRecords, 7) + NumberField(static_cast<int64_t>(table.Fields.size()), 2) +
                     static_cast<char>(47 + TableNumber);
  if (!IsPrintable(body))
    throw CompileError(LoadStringResource(Text::TableNameHoldsControl) + table.Name);
  std::string out = Command(body);
  for (size_t k = 0; k < table.Fields.size(); ++k) {
    const Field& f = table.Fields[k];
    std::string field = 'F' + NumberField(static_cast<int64_t>(k), 2) + TextField(f.Name, 10) +
                        NumberField(f.Size, 3);
    field += static_cast<char>(f.Fill);
    field += static_cast<char>(f.CharacterFrom);
    field += static_cast<char>(f.CharacterTo);
    field += static_cast<char>(f.Alignment);
    if (!IsPrintable(field))
      throw CompileError(LoadStringResource(Text::TableNameHoldsControl) + table.Name);
    out += Command(field);
  }
  return out;
}

// ---------------------------------------------------------------- Program commands

std::string DateTimeCommand(const std::tm& now) {
  std::string body = 'Z' + NumberField(now.tm_year % 100, 2) + NumberField(now.tm_mon + 1, 2) +
                     NumberField(now.tm_mday, 2) + NumberField(now.tm_hour, 2) +
                     NumberField(now.tm_min, 2) + NumberField(now.tm_sec, 2);
  return Command(body);
}

std::string ProgramName(const std::string& caption) {
  // A saved window's caption is its file's path: every program under one
  // folder would share the folder's first characters. The name is the file's
  // own, in the terminal's single-byte characters. A window never saved is
  // captioned by its name alone.
  const size_t slash = caption.rfind('/');
  if (slash == std::string::npos) return TextField(caption, 8);
  return TextField(Utf8ToAnsi(std::string_view(caption).substr(slash + 1)), 8);
}

std::string ProgramHeaderCommand(Context& ctx, int32_t total) {
  int tables = ctx.terminal().Tables;
  std::string body = "R5" + ProgramName(ctx.window.Caption()) + NumberField(int64_t{total} * 64, 7) +
                     NumberField(total, 7) + "01";
  if (tables < 0 || tables > 207 || !IsPrintable(body))
    throw CompileError(LoadStringResource(Text::ProgramHeaderInvalid));
  body += static_cast<char>(48 + tables);
  return Command(body) + Command("F00SourceCode064  z1");
}

std::string OnCommand(Context& ctx, Program& program, int16_t* InvalidInstructionIndex) {
  ctx.ui.UpdateStatusBar(LoadStringResource(Text::CheckingProgram));
  return compiler::CompileProgram(ctx, program, InvalidInstructionIndex, true);
}

std::string OnCommandAll(Context& ctx, Program& program) {
  return compiler::CompileProgram(ctx, program, nullptr, true);
}

// ---------------------------------------------------------------- The stream

bool WriteCommandText(Context& ctx, Program& program, const CheckedProgram& checked, bool withClock,
                      CommandSink& sink, DataFileSnapshot& files, WhileReading shown) {
  if (!sink.Put(OnCommand(ctx, program.Conf))) return false;
  if (withClock && !sink.Put(DateTimeCommand(ctx.ui.Now()))) return false;
  if (!sink.Put(OnMessageCommand(ctx, program.Conf))) return false;
  for (size_t t = 0; t < program.Tables.size(); ++t) {
    if (!sink.Put(OnCommand(ctx, program.Tables[t], static_cast<int16_t>(t + 1)))) return false;
    if (!compiler::WriteTableRecords(ctx, program, t, sink, files, shown)) return false;
  }
  if (!sink.Put(ProgramHeaderCommand(ctx, checked.total))) return false;
  return sink.Put(checked.lines);
}

bool WriteCommandText(Context& ctx, Program& program, const CheckedProgram& checked, bool withClock,
                      CommandSink& sink, WhileReading shown) {
  DataFileSnapshot files;
  return WriteCommandText(ctx, program, checked, withClock, sink, files, shown);
}

bool CompileCommandText(Context& ctx, Program& program, CheckedProgram& checked, CommandSink& sink,
                        DataFileSnapshot& files, int16_t* InvalidInstructionIndex) {
  ctx.ui.UpdateStatusBar(LoadStringResource(Text::CheckingProgram));
  if (!CheckForCommandText(ctx, program, checked, InvalidInstructionIndex)) return false;
  try {
    return WriteCommandText(ctx, program, checked, true, sink, files, WhileReading::Followed);
  } catch (const CompileError& e) {
    compiler::ShowCompileError(ctx, e, InvalidInstructionIndex);
    return false;
  }
}

bool CompileCommandText(Context& ctx, Program& program, int16_t* InvalidInstructionIndex) {
  return CompileCommandText(ctx, program, InvalidInstructionIndex, FileCalls::System());
}

bool CompileCommandText(Context& ctx, Program& program, int16_t* InvalidInstructionIndex, const FileCalls& calls) {
  // Every command is built and every record read and checked; none is kept.
  class Nowhere : public CommandSink {
   public:
    bool Put(std::string_view) override { return true; }
  } nowhere;
  CheckedProgram checked;
  DataFileSnapshot files(DataFileSnapshot::Use::Read, calls);
  try {
    return CompileCommandText(ctx, program, checked, nowhere, files, InvalidInstructionIndex);
  } catch (const DataFileChanged& e) {
    ctx.ui.MessageBox(e.what(), MsgIcon::Critical);
    return false;
  }
}

}  // namespace kelvrin
