#include "model/program.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <future>
#include <system_error>
#include <type_traits>
#include <variant>

#include "model/ansi.h"
#include "model/context.h"
#include "model/heap_commit.h"
#include "model/source_lines.h"
#include "model/texts.h"

namespace kelvrin {

// ---------------------------------------------------------------- Look-ups

namespace {
constexpr int kTextNoTable = Text::NoTableAtPosition;
constexpr int kTextNoField = Text::NoFieldAtPosition;
constexpr int kTextNoRegister = Text::NoRegisterAtPosition;

// `Items` is a vector of tables, fields or registers, const or not.
template <typename Items>
auto& At(Items& items, int16_t position, int text, const std::string& owner) {
  if (position < 1 || static_cast<size_t>(position) > items.size())
    throw ReferenceError(LoadStringResource(text) + " " + owner + std::to_string(position));
  return items[static_cast<size_t>(position) - 1];
}
}  // namespace

Field& Table::FieldAt(int16_t position) { return At(Fields, position, kTextNoField, Name + " "); }
const Field& Table::FieldAt(int16_t position) const {
  return At(Fields, position, kTextNoField, Name + " ");
}
Table& Program::TableAt(int16_t position) { return At(Tables, position, kTextNoTable, ""); }
const Table& Program::TableAt(int16_t position) const {
  return At(Tables, position, kTextNoTable, "");
}
Register& Program::RegisterAt(int16_t position) { return At(Registers, position, kTextNoRegister, ""); }
const Register& Program::RegisterAt(int16_t position) const {
  return At(Registers, position, kTextNoRegister, "");
}

// ---------------------------------------------------------------- Register

void Register::OnSave(SourceWriter& out) const {
  out.WriteSourceLine("BEGIN Register");
  out.WriteSourceLine(KeyLine1("Name", Name));
  out.WriteSourceLine("END");
}

void Register::OnLoad(SourceReader& in) {
  static const std::string kName = KeyPrefix1("Name");
  std::string_view line, value;
  while (in.ReadSourceLine(line) && line != "END")
    if (MatchKey(line, kName, value)) Name = value;
}

// ---------------------------------------------------------------- Field

bool Field::OnCheck(const std::string& value, bool bEan128Table) const {
  if (static_cast<int>(value.size()) > Size) return false;
  for (char ch : value) {
    auto code = static_cast<unsigned char>(ch);
    bool outside = code < CharacterFrom || code > CharacterTo;
    bool fillTests = Fill == '0' || (Fill == ' ' && ch != ' ');
    bool ean = ch == '|' && bEan128Table;
    if (outside && fillTests && !ean) return false;
  }
  return true;
}

void Field::OnSave(SourceWriter& out) const {
  out.WriteSourceLine("   BEGIN Field");
  out.WriteSourceLine(KeyLine2("Name", Name));
  out.WriteSourceLine(KeyLine2("FieldType", std::to_string(FieldType)));
  out.WriteSourceLine(KeyLine2("Size", std::to_string(Size)));
  out.WriteSourceLine(KeyLine2("Alignment", std::to_string(Alignment)));
  out.WriteSourceLine(KeyLine2("Fill", std::to_string(Fill)));
  out.WriteSourceLine(KeyLine2("CharacterFrom", std::to_string(CharacterFrom)));
  out.WriteSourceLine(KeyLine2("CharacterTo", std::to_string(CharacterTo)));
  out.WriteSourceLine("   END");
}

void Field::OnLoad(SourceReader& in) {
  static const std::string kName = KeyPrefix2("Name"), kType = KeyPrefix2("FieldType"),
                           kSize = KeyPrefix2("Size"), kAlign = KeyPrefix2("Alignment"),
                           kFill = KeyPrefix2("Fill"), kFrom = KeyPrefix2("CharacterFrom"),
                           kTo = KeyPrefix2("CharacterTo");
  std::string_view v;
  bool ended = ReadBlock(in, [&](std::string_view l) {
    if (MatchKey(l, kName, v)) Name = v;
    else if (MatchKey(l, kType, v)) FieldType = ParseByte(v);
    else if (MatchKey(l, kSize, v)) Size = ParseInt16(v);
    else if (MatchKey(l, kAlign, v)) Alignment = ParseByte(v);
    else if (MatchKey(l, kFill, v)) Fill = ParseByte(v);
    else if (MatchKey(l, kFrom, v)) CharacterFrom = ParseByte(v);
    else if (MatchKey(l, kTo, v)) CharacterTo = ParseByte(v);
  });
  // Older files saved every field with the normal range; date and time
  // fields take their own range when read.
  if (ended && CharacterFrom == 32 && CharacterTo == 122) {
    if (FieldType == 2) { CharacterFrom = 45; CharacterTo = 57; }
    else if (FieldType == 1) { CharacterFrom = 48; CharacterTo = 58; }
  }
}

// ---------------------------------------------------------------- Table

void Table::OnSave(SourceWriter& out) const {
  out.WriteSourceLine("BEGIN Table");
  out.WriteSourceLine(KeyLine1("Name", Name));
  out.WriteSourceLine(KeyLine1("MaxRecords", std::to_string(MaxRecords)));
  for (const Field& f : Fields) f.OnSave(out);
  out.WriteSourceLine("END");
}

void Table::OnLoad(SourceReader& in) {
  static const std::string kName = KeyPrefix1("Name"), kMax = KeyPrefix1("MaxRecords");
  std::string_view line, v;
  while (in.ReadSourceLine(line) && line != "END") {
    if (MatchKey(line, kName, v)) {
      Name = v;
    } else if (MatchKey(line, kMax, v)) {
      // A terminal holds no negative number of records.
      MaxRecords = static_cast<int32_t>(ParseWhole(v, 0, INT32_MAX));
    } else if (line == "   BEGIN Field") {
      // A field whose block holds a bad number is not kept: half read, it
      // would split the data file's records and be written back on save.
      Field f;
      f.OnLoad(in);
      Fields.push_back(std::move(f));
    }
  }
}

// ---------------------------------------------------------------- Configuration

namespace {
// The 18 option keys in the order the section is written. Bytes hold
// character codes and are written in decimal; ID and Delay are 16-bit; the
// message rows are texts kept with their blanks.
struct OptionKey {
  const char* key;
  std::variant<uint8_t Configuration::*, int16_t Configuration::*, std::string Configuration::*>
      member;
};
const OptionKey kOptionKeys[] = {
    {"BaudRate", &Configuration::BaudRate},       {"DataBits", &Configuration::DataBits},
    {"Parity", &Configuration::Parity},           {"Comunication", &Configuration::Comunication},
    {"Interface", &Configuration::Interface},     {"ID", &Configuration::ID},
    {"Delay", &Configuration::Delay},             {"CheckSum", &Configuration::CheckSum},
    {"SOB", &Configuration::SOB},                 {"EOB", &Configuration::EOB},
    {"EOT", &Configuration::EOT},                 {"MessageRow1", &Configuration::MessageRow1},
    {"MessageRow2", &Configuration::MessageRow2}, {"MessageRow3", &Configuration::MessageRow3},
    {"MessageRow4", &Configuration::MessageRow4}, {"Intensity", &Configuration::Intensity},
    {"Note", &Configuration::Note},               {"Period", &Configuration::Period}};
}  // namespace

void Configuration::OnSave(SourceWriter& out) const {
  out.WriteSourceLine("BEGIN Configuration");
  for (const OptionKey& k : kOptionKeys) {
    std::string value = std::visit(
        [this](auto member) {
          if constexpr (std::is_same_v<decltype(member), std::string Configuration::*>)
            return this->*member;
          else
            return std::to_string(this->*member);
        },
        k.member);
    out.WriteSourceLine(KeyLine1(k.key, value));
  }
  out.WriteSourceLine("END");
}

void Configuration::OnLoad(SourceReader& in) {
  static const std::vector<std::string> kPrefixes = [] {
    std::vector<std::string> out;
    for (const OptionKey& k : kOptionKeys) out.push_back(KeyPrefix1(k.key));
    return out;
  }();
  std::string_view line, v;
  while (in.ReadSourceLine(line) && line != "END") {
    if (line.size() < 30) continue;
    const std::string_view prefix = line.substr(0, 30);
    for (size_t i = 0; i < std::size(kOptionKeys); ++i) {
      if (prefix != kPrefixes[i]) continue;
      v = line.substr(30);
      std::visit(
          [this, &v](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::string Configuration::*>) (this->*member).assign(v);
            else if constexpr (std::is_same_v<M, int16_t Configuration::*>) this->*member = ParseInt16(v);
            else this->*member = ParseByte(v);
          },
          kOptionKeys[i].member);
      break;
    }
  }
}

// ---------------------------------------------------------------- BaseFunction

void BaseFunction::OnSave(SourceWriter& out) const {
  static const std::string kLabelPrefix = KeyPrefix1("Label");
  out.WriteSourceLine("BEGIN Function");
  out.WriteKeyLine(kLabelPrefix, label_);
  if (Fnc) Fnc->OnSave(out);
  out.WriteSourceLine("END");
}

void BaseFunction::OnLoad(SourceReader& in) {
  static const std::string kLabel = KeyPrefix1("Label");
  std::string_view line, v;
  while (in.ReadSourceLine(line) && line != "END") {
    if (MatchKey(line, kLabel, v)) {
      label_.assign(v);
    } else if (int16_t type = TypeFromBlockLine(line)) {
      Fnc = CreateInstruction(type);
      if (Fnc) {
        Fnc->OnLoad(in);
      } else {
        ReadBlock(in, [](std::string_view) {});
      }
    }
  }
}

void BaseFunction::OnLoad(SourceReader& in, int16_t modelRows) {
  try {
    OnLoad(in);
  } catch (...) {
    if (Fnc) Fnc->FitUngivenToModel(modelRows);
    throw;
  }
  if (Fnc) Fnc->FitUngivenToModel(modelRows);
}

// ---------------------------------------------------------------- Program: lines

bool Program::InsertLine(std::unique_ptr<BaseFunction> line, int32_t after) {
  if (!line || LineCount() >= kMaxLines) return false;
  if (after < 0) after = 0;
  if (after > LineCount()) after = LineCount();
  if (!Labels().Insert(*line, after + 1)) return false;
  // A line from elsewhere brings no count of this program.
  line->counted_ = BaseFunction::kNotCounted;
  ++changes_;
  Note(*line, false);
  lines_.insert(lines_.begin() + after, std::move(line));
  Tell();
  return true;
}

std::unique_ptr<BaseFunction> Program::RemoveLine(int32_t position) {
  if (position < 1 || position > LineCount()) return nullptr;
  BaseFunction& line = *lines_[position - 1];
  Labels().Remove(line, position);
  ++changes_;
  Note(line, true);
  auto removed = std::move(lines_[position - 1]);
  lines_.erase(lines_.begin() + (position - 1));
  Tell();
  return removed;
}

bool Program::Relabel(int32_t position, const std::string& label) {
  // A label with a line end could not be saved and read back.
  if (position < 1 || position > LineCount() || HoldsLineEnd(label)) return false;
  return Labels().Relabel(Line(position), label);
}

bool Program::FindFncLabel(const std::string& label, int32_t AutoIndex) const {
  const BaseFunction* line = Labels().Find(label);
  if (!line) return false;
  if (AutoIndex >= 1 && AutoIndex <= LineCount() && lines_[AutoIndex - 1].get() == line) return false;
  return true;
}

void Program::LineChanged(int32_t position) {
  if (position < 1 || position > LineCount()) return;
  LineChanged(Line(position));
}

void Program::LineChanged(const BaseFunction& line) {
  Labels().LineChanged(line);
  ++changes_;
  Note(line, false);
  Tell();
}

void Program::SectionsChanged() const { Tell(); }

void Program::Tell() const {
  if (watcher_) watcher_->ProgramChanged();
}

void Program::Note(const BaseFunction& line, bool gone) {
  if (journal_.size() >= kJournalLength) {
    journal_.clear();
    journalStart_ = changes_ - 1;
  }
  journal_.push_back({&line, gone ? line.counted_ : BaseFunction::kNotCounted, gone});
  // A line in no program keeps no count.
  if (gone) line.counted_ = BaseFunction::kNotCounted;
}

void Program::RenameJumpTargets(const std::string& from, const std::string& to) {
  if (from == to) return;
  for (const BaseFunction* jumper : Labels().LinesJumpingTo(from)) {
    const int32_t position = Labels().PositionOf(*jumper);
    if (position < 1) continue;
    BaseFunction& line = Line(position);
    if (!line.Fnc) continue;
    line.Fnc->RenameJumpTargets(from, to);
    // A jump's address has one width whatever its target: the size stays.
    Labels().LineChanged(line);
  }
}

// ---------------------------------------------------------------- Program: files

namespace {
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(a, b, ec);
}
}  // namespace

std::string Program::SideFilePath(const std::string& programName) {
  size_t slash = programName.find_last_of("/\\");
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = programName.find('.', nameStart);
  if (dot == std::string::npos) return programName + ".RVT";
  return programName.substr(0, dot) + ".RVT";
}

bool Program::OnSave(Context& ctx, const std::string& ProgramName, bool exportFlag) {
  ctx.ui.SetHourglass(true);
  keepsDisplay_ = false;
  const std::string sidePath = SideFilePath(ProgramName);
  SourceFileWriter out, side;
  bool ok = out.Open(ProgramName);
  if (ok) {
    out.WriteSourceLine("VERSION 1.0");
    if (exportFlag) out.WriteSourceLine("EXPORT");
    Conf.OnSave(out);
    for (const Register& r : Registers) r.OnSave(out);
    for (const Table& t : Tables) t.OnSave(out);
    for (const auto& line : lines_) line->OnSave(out);
    // The program and its side file are saved as one: neither replaces its
    // file unless both can. A program file whose own name is that of its
    // side file (x.RVT) keeps the program: the model is not written over it.
    const bool sideIsProgram = side.Open(sidePath) && SameFile(side.Path(), out.Path());
    if (sideIsProgram) {
      ok = out.Commit();
    } else {
      if (side.Error().empty()) {
        TermConf.OnSave(ctx, side);
        keepsDisplay_ = true;
      }
      ok = CommitTogether({&side, &out});
    }
  }
  if (!ok) {
    const bool sideFailed = out.Error().empty();
    const SourceFileWriter& failed = sideFailed ? side : out;
    const bool unchanged = out.TargetUnchanged() && side.TargetUnchanged();
    ctx.ui.SetHourglass(false);
    ctx.ui.MessageBox(
        LoadStringResource(unchanged ? Text::ProgramNotSaved : Text::SaveFailedFileMayBeDamaged) +
            "\n" + SystemTextToMessage(sideFailed ? sidePath : ProgramName) +
            (failed.Error().empty() ? "" : "\n" + SystemTextToMessage(failed.Error())),
        MsgIcon::Critical);
    return false;
  }
  bModified = false;
  ctx.ui.SetHourglass(false);
  return true;
}

namespace {

bool IsVersionLine(std::string_view line) { return line == "VERSION 1.0" || line == "VERSION 2.0"; }

// The shortest line block a file can hold, in bytes.
constexpr size_t kShortestLineBlock = 21;

// Reads the section `line` begins, other than a line block; false when it
// begins none. A value that does not convert ends the section's reader; the
// object keeps what it read and the rest of the section is skipped line by
// line.
bool ReadSection(std::string_view line, SourceReader& in, Program& program) {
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
  } else {
    return false;
  }
  return true;
}

bool IsSectionLine(std::string_view line) {
  return line == "BEGIN Configuration" || line == "BEGIN Register" || line == "BEGIN Table";
}

// A line block, after its "BEGIN Function" line.
std::unique_ptr<BaseFunction> ReadLineBlock(SourceReader& in) {
  auto f = std::make_unique<BaseFunction>();
  try { f->OnLoad(in); } catch (const ConversionError&) {}
  return f;
}

// A part of a file read on its own: the blocks of [from, to).
struct FilePart {
  uint64_t from = 0, to = 0;
  std::vector<std::unique_ptr<BaseFunction>> lines;
  // Read as reading the whole file reads these bytes: every block ended
  // within the part, no section other than line blocks came after the first
  // part, and nothing failed.
  bool apart = false;
};

// Counts the reads that found no line left. The loop over the blocks makes
// one at the end of a part; a block that ran into the end makes another,
// and read together with the next part it would have gone on into it.
class CountingEnds : public SourceReader {
 public:
  explicit CountingEnds(SourceFileReader& in) : in_(in) {}
  bool ReadSourceLine(std::string& line) override { return Count(in_.ReadSourceLine(line)); }
  bool ReadSourceLine(std::string_view& line) override { return Count(in_.ReadSourceLine(line)); }
  int Ends() const { return ends_; }

 private:
  bool Count(bool read) {
    if (!read) ++ends_;
    return read;
  }
  SourceFileReader& in_;
  int ends_ = 0;
};

// The lines of a part and what they hold take about this share of its bytes
// in memory; the label index of the whole, built on the first part's thread,
// about this share of the file's.
constexpr uint64_t kLinesPerByte100 = 45, kIndexPerByte100 = 30;

// Reads one part. `sections` takes the other sections and the version line:
// the first part's only. `extra` more bytes of this thread's heap are
// committed with its own.
void ReadPart(const SourceFile& file, FilePart& part, Program* sections, bool last, uint64_t extra) {
  const uint64_t bytes = part.to - part.from;
  CommitHeapAhead(static_cast<size_t>(bytes * kLinesPerByte100 / 100 + extra));
  SourceFileReader in;
  in.OpenPart(file.Fd(), part.from, part.to);
  CountingEnds counted(in);
  std::string_view line;
  if (sections && (!counted.ReadSourceLine(line) || !IsVersionLine(line))) return;
  part.lines.reserve(static_cast<size_t>(std::min<uint64_t>(Program::kMaxLines, bytes / kShortestLineBlock)));
  while (counted.ReadSourceLine(line)) {
    if (line == "BEGIN Function") {
      part.lines.push_back(ReadLineBlock(counted));
    } else if (IsSectionLine(line)) {
      if (!sections) return;
      ReadSection(line, counted, *sections);
    }
  }
  part.apart = in.Error().empty() && (last || counted.Ends() == 1);
}

// Where, in `bytes`, the first line block begins whose "BEGIN Function"
// line follows a line feed; npos when none does.
size_t LineBlockStart(std::string_view bytes) {
  static constexpr std::string_view kBegin = "\nBEGIN Function";
  for (size_t at = bytes.find(kBegin); at != std::string_view::npos; at = bytes.find(kBegin, at + 1)) {
    const size_t after = at + kBegin.size();
    if (after < bytes.size() && (bytes[after] == '\r' || bytes[after] == '\n')) return at + 1;
  }
  return std::string_view::npos;
}

}  // namespace

void Program::TakeReadLine(std::unique_ptr<BaseFunction> line, SourceRead& read) {
  std::string label = line->label();
  if (LineCount() >= kMaxLines) ++read.beyondLimit;
  else if (!AppendLine(std::move(line))) dropped_.push_back(label);
}

Program::SourceRead Program::ReadSource(const std::string& ProgramName, int parts) {
  // A part smaller than this gains less than its thread costs.
  constexpr uint64_t kLeastPart = 512 * 1024;
  // Parts hold every line they read until all are put in order, lines past
  // the program's limit too, where reading whole lets each of those go at
  // once: a file larger than any program is read whole.
  constexpr uint64_t kMostInParts = 64u << 20;
  // How far past its share a part looks for a line block to begin at.
  constexpr size_t kLookAhead = 64 * 1024;
  SourceFile file;
  if (parts < 2 || LineCount() > 0 || !Registers.empty() || !Tables.empty() || !file.Open(ProgramName))
    return ReadSource(ProgramName);
  const uint64_t size = file.Size();
  if (size > kMostInParts) return ReadSource(ProgramName);
  parts = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(parts), size / kLeastPart));
  // Every part but the first begins at a line block.
  std::vector<FilePart> pieces(1);
  std::string window;
  for (int k = 1; k < parts; ++k) {
    const uint64_t share = size * static_cast<uint64_t>(k) / static_cast<uint64_t>(parts);
    file.ReadAt(share - 1, kLookAhead, window);
    const size_t at = LineBlockStart(window);
    if (at == std::string_view::npos || share - 1 + at <= pieces.back().from) continue;
    pieces.back().to = share - 1 + at;
    pieces.emplace_back().from = share - 1 + at;
  }
  pieces.back().to = size;
  if (pieces.size() < 2) return ReadSource(ProgramName);

  Program sections;
  sections.Conf = Conf;
  {
    std::vector<std::future<void>> others;
    try {
      for (size_t k = 1; k < pieces.size(); ++k)
        others.push_back(std::async(std::launch::async, [&file, &pieces, k] {
          ReadPart(file, pieces[k], nullptr, k + 1 == pieces.size(), 0);
        }));
    } catch (const std::system_error&) {
      // No more threads to be had: the parts left are read here.
    }
    ReadPart(file, pieces[0], &sections, false, size * kIndexPerByte100 / 100);
    for (size_t k = others.size() + 1; k < pieces.size(); ++k)
      ReadPart(file, pieces[k], nullptr, k + 1 == pieces.size(), 0);
    for (auto& other : others) other.get();
  }
  for (const FilePart& part : pieces)
    if (!part.apart) return ReadSource(ProgramName);

  SourceRead read;
  const Configuration before = Conf;
  try {
    dropped_.clear();
    loadedWhole_ = true;
    restoresDisplay_ = false;
    Conf = std::move(sections.Conf);
    Registers = std::move(sections.Registers);
    Tables = std::move(sections.Tables);
    size_t count = 0;
    for (const FilePart& part : pieces) count += part.lines.size();
    const size_t expected = std::min<size_t>(kMaxLines, count);
    lines_.reserve(expected);
    Labels().Reserve(expected);
    Labels().ReadAllAgain();
    for (FilePart& part : pieces)
      for (auto& line : part.lines) TakeReadLine(std::move(line), read);
  } catch (...) {
    // Nothing of a read that failed stays.
    while (LineCount() > 0) RemoveLine(LineCount());
    dropped_.clear();
    Conf = before;
    Registers.clear();
    Tables.clear();
    throw;
  }
  if (!Registers.empty()) Registers.front().Value = kelvrin::Value("00");
  read.read = true;
  read.parts = static_cast<int32_t>(pieces.size());
  return read;
}

bool Program::OnLoad(Context& ctx, const std::string& ProgramName) {
  ctx.ui.SetHourglass(true);
  return FinishLoad(ctx, ProgramName, ReadSource(ProgramName));
}

Program::SourceRead Program::ReadSource(const std::string& ProgramName) {
  SourceRead read;
  dropped_.clear();
  loadedWhole_ = true;
  restoresDisplay_ = false;
  SourceFileReader in;
  std::string first;
  bool opened = in.Open(ProgramName);
  if (!opened || !in.ReadSourceLine(first) || !IsVersionLine(first)) {
    read.error = in.Error();
    return read;
  }
  // A load that fails part-way leaves the program as it was: no section and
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
      p.dropped_.clear();
    }
    ~Restore() { (*this)(); }
  } restore{*this, Conf, std::move(Registers), std::move(Tables), LineCount()};
  Registers.clear();
  Tables.clear();
  // Room for as many lines as the file can hold (the shortest line block
  // takes 21 bytes), so that the lines and their labels are not moved and
  // rehashed as they come.
  const size_t expected = std::min<size_t>(kMaxLines, in.FileSize() / kShortestLineBlock) +
                          static_cast<size_t>(LineCount());
  lines_.reserve(expected);
  Labels().Reserve(expected);
  Labels().ReadAllAgain();
  std::string_view line;
  while (in.ReadSourceLine(line)) {
    if (line == "BEGIN Function") TakeReadLine(ReadLineBlock(in), read);
    else ReadSection(line, in, *this);
  }
  if (!in.Error().empty()) {
    // The file could not be read to its end: what was read is not a program
    // to work on.
    restore();
    read.error = in.Error();
    return read;
  }
  restore.armed = false;
  if (!Registers.empty()) Registers.front().Value = kelvrin::Value("00");
  read.read = true;
  return read;
}

bool Program::FinishLoad(Context& ctx, const std::string& ProgramName, const SourceRead& read) {
  if (!read.read) {
    ctx.ui.SetHourglass(false);
    ctx.ui.MessageBox(LoadStringResource(Text::ProgramFileUnreadable) + "\n" +
                          SystemTextToMessage(ProgramName) +
                          (read.error.empty() ? "" : "\n" + SystemTextToMessage(read.error)),
                      MsgIcon::Critical);
    return false;
  }
  // Side file: only a missing one selects the default model; one that exists
  // but cannot be read leaves the model as it was.
  const std::string sidePath = SideFilePath(ProgramName);
  SourceFileReader side;
  if (side.Open(sidePath)) {
    restoresDisplay_ = TermConf.OnLoad(ctx, side);
  } else {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(sidePath), ec) && !ec)
      ctx.window.SetModelChoice("Quadrel 831");
  }
  // Only now is the window's model known: what the lines' blocks did not give
  // follows it.
  const int16_t rows = ctx.terminal().Rows;
  for (int32_t i = 1; i <= LineCount(); ++i)
    if (Instruction* fnc = Line(i).Fnc.get()) fnc->FitUngivenToModel(rows);
  ctx.ui.SetHourglass(false);
  loadedWhole_ = dropped_.empty() && read.beyondLimit == 0;
  // Saving what was loaded over the file would lose the rest: the boxes say
  // that a save asks for a new name.
  const std::string notWhole = "\n" + LoadStringResource(Text::NotLoadedWholeAsksNewName);
  if (!dropped_.empty()) {
    // Quoted, so that an empty label shows; a long list is cut short.
    constexpr size_t kShown = 20;
    std::string names;
    for (size_t i = 0; i < dropped_.size() && i < kShown; ++i)
      names += (i ? ", \"" : "\"") + dropped_[i] + "\"";
    if (dropped_.size() > kShown) names += ", ...";
    ctx.ui.MessageBox(LoadStringResource(Text::LinesWithRepeatedLabel) + " " + names + notWhole,
                      MsgIcon::Exclamation);
  }
  if (read.beyondLimit > 0)
    ctx.ui.MessageBox(
        LoadStringResource(Text::TooManyLines) + " " + std::to_string(read.beyondLimit) + notWhole,
        MsgIcon::Exclamation);
  return true;
}

void Program::TakeSource(Program&& read) {
  // What the window keeps of its program while a file is read stays.
  std::string path = std::move(MyPath);
  const bool modified = bModified;
  TerminalConfiguration term = std::move(TermConf);
  const bool keeps = keepsDisplay_;
  ProgramWatcher* const watcher = watcher_;
  const uint64_t changes = changes_;
  *this = std::move(read);
  MyPath = std::move(path);
  bModified = modified;
  TermConf = std::move(term);
  keepsDisplay_ = keeps;
  // Every line is new to whoever kept something of the lines before: the
  // journal starts past both programs' changes.
  changes_ = std::max(changes, changes_) + 1;
  journal_.clear();
  journalStart_ = changes_;
  watcher_ = watcher;
  Tell();
}

}  // namespace kelvrin
