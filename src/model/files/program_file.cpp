#include "model/files/program_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/ansi.h"
#include "model/context.h"
#include "model/files/linux_calls.h"
#include "model/program.h"
#include "model/files/text_file_reader.h"
#include "model/source_lines.h"
#include "model/routines.h"
#include "model/terminal_configuration.h"
#include "model/texts.h"

namespace kelvrin {

namespace {

// The model a program without a side file gets.
constexpr const char* kDefaultModel = "Quadrel 831";

bool IsVersionLine(std::string_view line) { return line == "VERSION 1.0" || line == "VERSION 2.0"; }

// The shortest line block a file can hold, in bytes.
constexpr size_t kShortestLineBlock = 21;

// How many lines a file of `size` bytes holds, from how many line blocks
// begin in its first bytes, `first` (a small file's every byte): the lines
// that follow are taken to be as long as those. Where the sections before
// the lines fill those bytes, as many as the file could hold.
size_t ExpectedLines(std::string_view first, size_t size) {
  static constexpr std::string_view kBegin = "BEGIN Function";
  const size_t start = first.find(kBegin);
  if (start == std::string_view::npos) return std::min<size_t>(Program::kMaxLines, size / kShortestLineBlock);
  size_t blocks = 0;
  for (size_t at = start; at != std::string_view::npos; at = first.find(kBegin, at + kBegin.size())) ++blocks;
  const size_t sampled = first.size() - start;
  const size_t rest = std::max(size, first.size()) - start;
  return std::min<size_t>(Program::kMaxLines, (blocks * rest + sampled - 1) / sampled);
}

// What a line of a program read from a file takes on the heap at most, with
// its instruction, its label and its share of the label index; the heap
// committed ahead of a read is this for each line the file's first bytes
// let expect. A line takes what its type takes, however many of its keys
// the file writes (a block with every key and one with its label alone read
// into the same line), so the file's bytes per line say nothing of it; and a
// commit that falls short costs a fault per page, one that overshoots only
// the pages handed back when the read ends.
constexpr size_t kHeapPerLine = 400;

// Reads the section `line` begins, if any. A value that does not convert
// ends the section's reader; the object keeps what it read and the rest of
// the section is skipped line by line.
void ReadSection(std::string_view line, SourceReader& in, Program& program) {
  if (line == "BEGIN Configuration") {
    try { program.Conf.OnLoad(in); } catch (const ConversionError&) {}
  } else if (line == "BEGIN Register") {
    Register r;
    try { r.OnLoad(in); } catch (const ConversionError&) {}
    program.Registers.push_back(std::move(r));
  } else if (line == "BEGIN Table") {
    Table t;
    try { t.OnLoad(in); } catch (const ConversionError&) {}
    program.Tables.push_back(std::move(t));
  }
}

// A line block, after its "BEGIN Function" line: appended, or counted as
// beyond the limit, or dropped for its label.
void ReadLineBlock(SourceReader& in, Program& program, ProgramFileRead& read, Program::TrimsAsRead* trims) {
  auto line = std::make_unique<BaseFunction>();
  try { line->OnLoad(in); } catch (const ConversionError&) {}
  if (program.LineCount() >= Program::kMaxLines) {
    ++read.beyondLimit;
  } else if (std::string label = line->label();
             !(trims ? program.AppendLineTrimmed(std::move(line), *trims) : program.AppendLine(std::move(line)))) {
    read.dropped.push_back(std::move(label));
  }
}

// Reads the side file's line; `hash` gets the hash of its bytes when they
// were all read with it (a side file of one line is read whole at once).
SideFileRead ReadSideFile(const std::string& path, std::optional<uint64_t>& hash) {
  SideFileRead side;
  TextFileReader in;
  in.HashBytes();
  if (!in.Open(path)) {
    // Only a side file that is not there selects the default model.
    std::error_code ec;
    const bool missing = !std::filesystem::exists(std::filesystem::path(path), ec) && !ec;
    side.state = missing ? SideFileRead::State::Missing : SideFileRead::State::Unreadable;
    return side;
  }
  if (!in.ReadSourceLine(side.model)) {
    side.state = SideFileRead::State::Empty;
  } else {
    side.state = side.model.find("Quadrel") == std::string::npos ? SideFileRead::State::Other
                                                                 : SideFileRead::State::Named;
  }
  // A file larger than it said when opened has changed since: its stamp
  // tells that.
  if (in.BytesRead() == in.FileSize()) hash = in.Hash();
  return side;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(a, b, ec);
}

}  // namespace

std::string SideFilePath(const std::string& programPath) {
  size_t slash = programPath.find_last_of("/\\");
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = programPath.find('.', nameStart);
  if (dot == std::string::npos) return programPath + ".RVT";
  return programPath.substr(0, dot) + ".RVT";
}

ProgramFileRead ReadProgramFile(const std::string& path, Program& program, Program::TrimsAsRead* trims) {
  ProgramFileRead read;
  read.file.identity = IdentifyFile(path);
  TextFileReader in;
  in.HashBytes();
  std::string_view first;
  if (!in.Open(path) || !in.ReadSourceLine(first) || !IsVersionLine(first)) {
    read.error = in.Error();
    return read;
  }
  // A read that fails part-way leaves the program as it was: no section and
  // no line of a file refused half-read stays behind. Undone when the file
  // is refused, and on the way out of a reader that throws.
  struct Restore {
    Program& p;
    Configuration conf;
    std::vector<Register> registers;
    std::vector<Table> tables;
    int32_t lines;
    bool armed = true;
    void operator()() {
      if (!armed) return;
      armed = false;
      p.Conf = std::move(conf);
      p.Registers = std::move(registers);
      p.Tables = std::move(tables);
      while (p.LineCount() > lines) p.RemoveLine(p.LineCount());
    }
    ~Restore() { (*this)(); }
  } restore{program, program.Conf, std::move(program.Registers), std::move(program.Tables),
            program.LineCount()};
  program.Registers.clear();
  program.Tables.clear();
  // Room for the lines the file holds, on pages committed in one go and in
  // lists that are not moved and rehashed as the lines come.
  const size_t lines = ExpectedLines(in.Buffered(), in.FileSize());
  // What the read leaves of the commit goes back to the system when it
  // ends, however it ends: a compact program does not keep it resident.
  struct Released {
    size_t bytes;
    ~Released() { ReleaseHeapAhead(bytes); }
  } committed{CommitHeapAhead(lines * kHeapPerLine)};
  program.ReserveLines(std::min<size_t>(Program::kMaxLines, lines + lines / 16));
  std::string_view line;
  while (in.ReadSourceLine(line)) {
    if (line == "BEGIN Function") ReadLineBlock(in, program, read, trims);
    else ReadSection(line, in, program);
  }
  if (!in.Error().empty()) {
    // The file could not be read to its end: what was read is not a program
    // to work on.
    restore();
    read.dropped.clear();
    read.beyondLimit = 0;
    read.error = in.Error();
    return read;
  }
  restore.armed = false;
  if (!program.Registers.empty()) program.Registers.front().Value = kelvrin::Value("00");
  read.read = true;
  read.file.hash = in.Hash();
  read.sideFile.identity = IdentifyFile(SideFilePath(path));
  read.side = ReadSideFile(SideFilePath(path), read.sideFile.hash);
  return read;
}

bool TakeSideFile(ProgramWindow& window, Program& program, const SideFileRead& side) {
  bool restores = false;
  switch (side.state) {
    case SideFileRead::State::Missing:
      window.SetModelChoice(kDefaultModel);
      break;
    case SideFileRead::State::Empty:
      restores = true;
      break;
    case SideFileRead::State::Named:
      // A name the window does not list leaves the choice and the display.
      restores = window.SetModelChoice(side.model);
      break;
    case SideFileRead::State::Unreadable:
    case SideFileRead::State::Other:
      break;
  }
  // Only now is the window's model known: what the lines' blocks did not give
  // follows it.
  const TerminalConfiguration& model = window.xTerminalConfiguration();
  for (int32_t i = 1; i <= program.LineCount(); ++i)
    if (Instruction* fnc = program.Line(i).Fnc.get()) fnc->FitUngivenToModel(model);
  return restores;
}

std::vector<FileMessage> ReadMessages(const std::string& path, const ProgramFileRead& read) {
  std::vector<FileMessage> messages;
  if (!read.read) {
    std::string text = LoadStringResource(Text::ProgramFileUnreadable);
    text += '\n';
    text += SystemTextToMessage(path);
    if (!read.error.empty()) {
      text += '\n';
      text += SystemTextToMessage(read.error);
    }
    messages.push_back({std::move(text), MsgIcon::Critical});
    return messages;
  }
  // Saving what was loaded over the file would lose the rest: the messages
  // say that a save asks for a new name.
  std::string notWhole(1, '\n');
  notWhole += LoadStringResource(Text::NotLoadedWholeAsksNewName);
  if (!read.dropped.empty()) {
    // Quoted, so that an empty label shows; a long list is cut short.
    constexpr size_t kShown = 20;
    std::string names;
    for (size_t i = 0; i < read.dropped.size() && i < kShown; ++i)
      names += (i ? ", " : "") + QuotedLabelInMessage(read.dropped[i]);
    if (read.dropped.size() > kShown) names += ", ...";
    messages.push_back(
        {LoadStringResource(Text::LinesWithRepeatedLabel) + " " + names + notWhole, MsgIcon::Exclamation});
  }
  if (read.beyondLimit > 0)
    messages.push_back({LoadStringResource(Text::TooManyLines) + " " +
                            std::to_string(read.beyondLimit) + notWhole,
                        MsgIcon::Exclamation});
  return messages;
}

ProgramFileWrite WriteProgramFile(const Program& program, const std::string& path,
                                  const std::string& model, bool exportFlag, const FileCalls& calls,
                                  Links programLinks, Links sideLinks) {
  ProgramFileWrite result;
  result.programPath = path;
  result.sidePath = SideFilePath(path);
  SafeFileWriter out(calls), side(calls);
  bool ok = out.Open(path, programLinks);
  if (ok) {
    out.WriteSourceLine("VERSION 1.0");
    if (exportFlag) out.WriteSourceLine("EXPORT");
    program.Conf.OnSave(out);
    for (const Register& r : program.Registers) r.OnSave(out);
    for (const Table& t : program.Tables) t.OnSave(out);
    for (int32_t i = 1; i <= program.LineCount(); ++i) program.Line(i).OnSave(out);
    // A program file whose own name is that of its side file (x.RVT) keeps
    // the program: the model is not written over it.
    if (side.Open(result.sidePath, sideLinks) && SameFile(side.Path(), out.Path())) {
      ok = out.Commit();
      if (ok) result.sideHash = out.Hash();
    } else {
      if (side.Error().empty()) {
        side.WriteSourceLine(model);
        result.sideWritten = true;
      }
      ok = CommitTogether({&side, &out});
      result.side = side.Target();
      result.sideAside = side.AsidePath();
      if (result.side == TargetState::Replaced) result.sideHash = side.Hash();
    }
  }
  if (out.Target() == TargetState::Replaced) result.programHash = out.Hash();
  result.program = out.Target();
  result.programAside = out.AsidePath();
  result.saved = ok;
  if (!ok) {
    const bool sideFailed = out.Error().empty();
    result.failedPath = sideFailed ? result.sidePath : path;
    result.error = (sideFailed ? side : out).Error();
  }
  return result;
}

std::string SaveFailureMessage(const ProgramFileWrite& write) {
  std::string why;
  if (!write.error.empty()) {
    why += '\n';
    why += SystemTextToMessage(write.error);
  }
  if (write.program == TargetState::Unchanged && write.side == TargetState::Unchanged)
    return LoadStringResource(Text::ProgramNotSaved) + "\n" + SystemTextToMessage(write.failedPath) + why;
  if (write.program == TargetState::MayBeDamaged && write.side == TargetState::Unchanged)
    return LoadStringResource(Text::SaveFailedFileMayBeDamaged) + "\n" +
           SystemTextToMessage(write.programPath) + why;
  // The two files disagree, or one is not whole: what each holds, file by
  // file.
  auto holds = [](const std::string& path, TargetState state, const std::string& aside) {
    std::string text = SystemTextToMessage(path) + "\n";
    switch (state) {
      case TargetState::Unchanged: return text + LoadStringResource(Text::FileOnDiskUnchanged);
      case TargetState::Replaced: return text + LoadStringResource(Text::FileOnDiskHoldsNewBytes);
      case TargetState::MayBeDamaged: return text + LoadStringResource(Text::FileOnDiskMayBeDamaged);
      case TargetState::MovedAside:
        return text + LoadStringResource(Text::FileOnDiskMovedAside) + " " + SystemTextToMessage(aside);
    }
    return text;
  };
  return LoadStringResource(Text::SaveFailedFilesDisagree) + "\n" +
         holds(write.programPath, write.program, write.programAside) + "\n" +
         holds(write.sidePath, write.side, write.sideAside) + why;
}

}  // namespace kelvrin
