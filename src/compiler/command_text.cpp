// The command text of a program: serial set-up, clock, start-up message,
// tables with their data-file records, program header, and the lines'
// micro-instructions.
#include <exception>

#include "model/ansi.h"
#include "compiler/command_fields.h"
#include "compiler/compiler.h"
#include "model/context.h"
#include "model/program.h"
#include "model/table_data_file.h"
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

std::string TableRecords(const Program& program, const Table& table) {
  std::optional<std::string> path = FindTableDataFile(program.MyPath, table.Name);
  if (!path) return {};
  std::vector<std::string> records;
  std::string error;
  if (!ReadTableDataFile(*path, records, error))
    throw CompileError(LoadStringResource(Text::TableDataUnreadableForTable) + table.Name + "\n" +
                       SystemTextToMessage(*path) + "\n" + SystemTextToMessage(error));
  std::string out;
  for (size_t r = 0; r < records.size(); ++r) {
    if (!IsPrintable(records[r]))
      throw CompileError(LoadStringResource(Text::TableRecordHoldsControl) + table.Name +
                         LoadStringResource(Text::RecordNumberPrefix) + std::to_string(r + 1));
    out += Command("2" + records[r]);
  }
  return out;
}

namespace {

std::string BuildCommandText(Context& ctx, Program& program, int32_t total, bool withClock,
                             CheckedTexts& kept) {
  std::string text = OnCommand(ctx, program.Conf);
  if (withClock) text += DateTimeCommand(ctx.ui.Now());
  text += OnMessageCommand(ctx, program.Conf);
  for (size_t t = 0; t < program.Tables.size(); ++t) {
    const Table& table = program.Tables[t];
    text += OnCommand(ctx, table, static_cast<int16_t>(t + 1));
    text += TableRecords(program, table);
  }
  text += ProgramHeaderCommand(ctx, total);
  kept.lines.insert(0, text);
  return std::move(kept.lines);
}

}  // namespace

std::string CompileProgram(Context& ctx, Program& program, int16_t* InvalidInstructionIndex,
                           bool withClock) {
  int32_t total = 0;
  CheckedTexts kept;
  if (!CheckKeepingTexts(ctx, program, total, InvalidInstructionIndex, kept)) return {};
  try {
    return BuildCommandText(ctx, program, total, withClock, kept);
  } catch (const CompileError& e) {
    // Nothing partial leaves the compiler: the whole build fails, and a line
    // at fault becomes the faulty line.
    if (e.line > 0 && InvalidInstructionIndex) *InvalidInstructionIndex = static_cast<int16_t>(e.line);
    ctx.ui.MessageBox(e.what(), MsgIcon::Critical);
    return {};
  }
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

std::string ProgramHeaderCommand(Context& ctx, int32_t total) {
  int tables = ctx.terminal().Tables;
  std::string body = "R5" + TextField(ctx.window.Caption(), 8) + NumberField(int64_t{total} * 64, 7) +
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

}  // namespace kelvrin
