// The two exports: the file set of one command a line (list, configuration,
// table and command files), and the second export file holding the whole
// command text as one record.
#include <vector>

#include "model/ansi.h"
#include "compiler/command_fields.h"
#include "compiler/compiler.h"
#include "model/context.h"
#include "model/program.h"
#include "model/files/safe_save.h"
#include "model/source_lines.h"
#include "model/files/table_data_file.h"
#include "model/texts.h"

namespace kelvrin {

std::vector<std::string> SplitCommands(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // Up to and including the first ESC after the first character: for a
    // framed command that is the whole command; without one, one character.
    size_t esc = text.find(compiler::kEsc, 1);
    size_t take = esc == std::string_view::npos ? 1 : esc + 1;
    lines.emplace_back(text.substr(0, take));
    text.remove_prefix(take);
  }
  return lines;
}

namespace {

struct ExportFile {
  std::string path;
  std::vector<std::string> lines;
};

void Append(std::vector<std::string>& lines, const std::string& text) {
  for (std::string& line : SplitCommands(text)) lines.push_back(std::move(line));
}

// The window waits on an export's writes as on the reads of its data files:
// it paints, and a close is taken and said, while a slow device writes.
void PaintWhileWriting(Context& ctx, SafeFileWriter& out) {
  out.AfterEachWait([&ctx] { ctx.ui.Sleep(0); });
}

// Writes the second export file for `text` as WriteExwFile does, through
// `calls`, the windows painting after each write when `painted`.
bool WriteExw(Context& ctx, const std::string& path, const std::string& text, const FileCalls& calls,
              bool painted) {
  // An empty text is a failed check, which has said why; an earlier export
  // stays as it was.
  if (text.empty()) return false;
  if (text.size() > 0xFFFF) {
    ctx.ui.MessageBox(LoadStringResource(Text::CommandTextTooLong), MsgIcon::Critical);
    return false;
  }
  SafeFileWriter out(calls);
  if (painted) PaintWhileWriting(ctx, out);
  bool ok = out.Open(path);
  if (ok) {
    out.WriteBytes(ExwRecord(text));
    ok = out.Commit();
  }
  if (!ok)
    ctx.ui.MessageBox(LoadStringResource(Text::FileNotWritten) + "\n" + SystemTextToMessage(path) +
                          "\n" + SaveFailureText(out),
                      MsgIcon::Critical);
  return ok;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

}  // namespace

bool OnExport(Context& ctx, Program& program, const std::string& ExportName, const std::string& ExportPath) {
  return OnExport(ctx, program, ExportName, ExportPath, FileCalls::System());
}

bool OnExport(Context& ctx, Program& program, const std::string& ExportName, const std::string& ExportPath,
              const FileCalls& calls) {
  int32_t total = 0;
  if (!SyntaxCheck(ctx, program, total)) return false;
  ctx.ui.SetHourglass(true);
  auto fail = [&](const std::string& message) {
    ctx.ui.SetHourglass(false);
    ctx.ui.MessageBox(message, MsgIcon::Critical);
    return false;
  };

  // Every file is built before the first is written: a command that cannot be
  // built leaves the whole earlier export as it was.
  const std::string base = ExportName.substr(0, ExportName.find('.'));
  std::vector<ExportFile> files;
  try {
    for (const Table& table : program.Tables)
      if (!IsSafeTableFileName(table.Name))
        throw CompileError(LoadStringResource(Text::TableNameNotFileName) + table.Name);

    ExportFile list{JoinPath(ExportPath, ExportName), {base + ".cfg"}};
    for (const Table& table : program.Tables) list.lines.push_back(table.Name + ".inp");
    list.lines.push_back(base + ".cmd");
    files.push_back(std::move(list));

    ExportFile cfg{JoinPath(ExportPath, base + ".cfg"), {}};
    Append(cfg.lines, OnCommand(ctx, program.Conf));
    Append(cfg.lines, OnMessageCommand(ctx, program.Conf));
    files.push_back(std::move(cfg));

    for (size_t t = 0; t < program.Tables.size(); ++t) {
      const Table& table = program.Tables[t];
      ExportFile inp{JoinPath(ExportPath, table.Name + ".inp"), {}};
      Append(inp.lines, OnCommand(ctx, table, static_cast<int16_t>(t + 1)));
      files.push_back(std::move(inp));
    }

    ExportFile cmd{JoinPath(ExportPath, base + ".cmd"), {}};
    Append(cmd.lines, ProgramHeaderCommand(ctx, total));
    for (int32_t i = 1; i <= program.LineCount(); ++i)
      if (program.Line(i).Fnc) Append(cmd.lines, compiler::LineCommandText(ctx, program.Line(i), i));
    files.push_back(std::move(cmd));
  } catch (const CompileError& e) {
    return fail(e.what());
  }

  for (const ExportFile& file : files) {
    SafeFileWriter out(calls);
    PaintWhileWriting(ctx, out);
    bool ok = out.Open(file.path);
    if (ok) {
      for (const std::string& line : file.lines) out.WriteSourceLine(line);
      ok = out.Commit();
    }
    if (!ok)
      return fail(LoadStringResource(Text::ExportStoppedAtFile) + "\n" +
                  SystemTextToMessage(file.path) + "\n" + SaveFailureText(out));
  }
  ctx.ui.SetHourglass(false);
  return true;
}

std::string ExwRecord(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 4);
  out += '\x08';
  out += '\x00';
  out += static_cast<char>(text.size() & 0xFF);
  out += static_cast<char>((text.size() >> 8) & 0xFF);
  out += text;
  return out;
}

bool WriteExwFile(Context& ctx, const std::string& path, const std::string& text) {
  return WriteExw(ctx, path, text, FileCalls::System(), false);
}

bool WriteExwFile(Context& ctx, Program& program, const std::string& path) {
  return WriteExwFile(ctx, program, path, FileCalls::System());
}

bool WriteExwFile(Context& ctx, Program& program, const std::string& path, const FileCalls& calls) {
  CheckedProgram checked;
  if (!CheckForCommandText(ctx, program, checked)) return false;
  // The file's length word holds 65535 at most: the text is kept while it
  // fits, and a data file is read no further than that.
  class UpToLengthWord : public CommandSink {
   public:
    bool Put(std::string_view piece) override {
      if (piece.size() > 0xFFFF - text.size()) return false;
      text += piece;
      return true;
    }
    std::string text;
  } sink;
  DataFileSnapshot files(DataFileSnapshot::Use::Read, calls);
  try {
    // The window waits on the export as it waits on Compile: it paints, and
    // a close is taken and said, while the data files are read (and, below,
    // while the file is written).
    if (!WriteCommandText(ctx, program, checked, true, sink, files, WhileReading::Painted)) {
      ctx.ui.MessageBox(LoadStringResource(Text::CommandTextTooLong), MsgIcon::Critical);
      return false;
    }
  } catch (const CompileError& e) {
    compiler::ShowCompileError(ctx, e);
    return false;
  } catch (const DataFileChanged& e) {
    ctx.ui.MessageBox(e.what(), MsgIcon::Critical);
    return false;
  }
  return WriteExw(ctx, path, sink.text, calls, true);
}

}  // namespace kelvrin
