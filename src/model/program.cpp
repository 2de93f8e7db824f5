/*
 * Looks up tables, fields and registers by 1-based position, and writes and reads the blocks of
 * registers, fields, tables, options and lines as key lines through SourceWriter and SourceReader.
 * Program's line operations keep four things in step: the line vector, the label index, the change
 * counter with its journal, and the watcher. Each change to a line first goes through the label
 * index, then raises changes_ and notes a journal entry. The watcher is told only once the line
 * vector holds the result.
 */
#include "model/program.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <variant>

#include "model/ansi.h"
#include "model/instruction_types.h"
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
  // A position below 1 or past the end throws. The message is the numbered text, the owner and the
  // position: for a missing field 7 of table "Stock" it reads the text, then " Stock 7".
  if (position < 1 || static_cast<size_t>(position) > items.size())
    throw ReferenceError(LoadStringResource(text) + " " + owner + std::to_string(position));
  return items[static_cast<size_t>(position) - 1];
}
}  // namespace

// The owner of a field is its table's name plus a blank, so the message names both the table and
// the position.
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
  // A value longer than Size fails. A character fails only when it lies outside
  // CharacterFrom..CharacterTo, the fill tests it and it is not an EAN "|". With Fill '0' every
  // character is tested; with Fill ' ' blanks pass; with any other Fill no character fails. For
  // example, with Fill ' ' and the range 48..57, "1 2" passes and "1a" fails.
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
    // Date fields take the codes '-' to '9' (45..57) and time fields take '0' to ':' (48..58).
    // Only the exact old pair 32..122 is replaced, so a range the file chose stays.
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
  // Lines that match no key are skipped. Field blocks are appended in the order they come, which
  // sets each field's 1-based position.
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
// The option keys are saved in this order, and OnLoad builds its prefixes at the same indexes, so
// a key's entry here and its prefix there always match.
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
    // Texts are written exactly as they are. Numbers go through to_string, so a byte holding '5'
    // is written as "53".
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
    // Keys are matched on the line's first 30 characters against each KeyPrefix1. A shorter line
    // cannot hold a key, and the value is everything after column 30, blanks included.
    if (line.size() < 30) continue;
    const std::string_view prefix = line.substr(0, 30);
    for (size_t i = 0; i < std::size(kOptionKeys); ++i) {
      if (prefix != kPrefixes[i]) continue;
      v = line.substr(30);
      std::visit(
          [this, &v](auto member) {
            using M = decltype(member);
            // assign keeps the message rows' leading and trailing blanks, which the rows rely on
            // for their layout.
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

// The instruction is fitted to the model even when reading throws, so what was read stays fitted
// before the error leaves.
void BaseFunction::OnLoad(SourceReader& in, const TerminalConfiguration& model) {
  try {
    OnLoad(in);
  } catch (...) {
    if (Fnc) Fnc->FitUngivenToModel(model);
    throw;
  }
  if (Fnc) Fnc->FitUngivenToModel(model);
}

// ---------------------------------------------------------------- Program: lines

bool Program::InsertLine(std::unique_ptr<BaseFunction> line, int32_t after) {
  // The position is clamped to 0..LineCount, so after = 9 in a 3-line program puts the line at
  // position 4. The label is checked before anything changes, so a refused line leaves the program
  // as it was.
  if (!line || LineCount() >= kMaxLines) return false;
  if (after < 0) after = 0;
  if (after > LineCount()) after = LineCount();
  if (!Labels().Insert(*line, after + 1)) return false;
  // A line from elsewhere brings no count of this program.
  line->counted_ = BaseFunction::kNotCounted;
  // changes_ rises before Note so that a journal restarted inside Note starts at changes_ - 1. Its
  // first entry is then exactly this change.
  ++changes_;
  Note(*line, false);
  lines_.insert(lines_.begin() + after, std::move(line));
  Tell();
  return true;
}

// The label index gets the lines' new capacity. ReadAllAgain makes the jumps be read all together
// when next asked, instead of line by line.
void Program::ReserveLines(size_t more) {
  lines_.reserve(lines_.size() + more);
  Labels().Reserve(lines_.capacity());
  Labels().ReadAllAgain();
}

std::unique_ptr<BaseFunction> Program::RemoveLine(int32_t position) {
  if (position < 1 || position > LineCount()) return nullptr;
  // The label is taken out while the line still sits at its position. Note then records its kept
  // count as a gone entry and resets that count.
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

size_t Program::RelabelAll(const std::vector<std::pair<BaseFunction*, std::string>>& labels) {
  std::vector<std::pair<BaseFunction*, std::string>> kept;
  kept.reserve(labels.size());
  // Pairs with a null line or a label holding a line end are left out before the index sees them,
  // so they are not counted in the result.
  for (const auto& [line, label] : labels)
    if (line && !HoldsLineEnd(label)) kept.emplace_back(line, label);
  return Labels().RelabelAll(kept);
}

bool Program::FindFncLabel(const std::string& label, int32_t AutoIndex) const {
  const BaseFunction* line = Labels().Find(label);
  if (!line) return false;
  // The line at AutoIndex carrying the label itself does not count as taken. AutoIndex 0, or any
  // position out of range, lets every carrier count.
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
  // The journal holds at most kJournalLength entries. When full it is emptied and restarted, and a
  // reader behind the new start works everything out again.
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
  // Only lines whose jumps name `from` are visited. A line the index cannot place (position below
  // 1) or a line without an instruction is skipped.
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

void Program::TakeSource(Program&& read) {
  // The path, modified flag, watcher and change counter are kept aside, because the
  // move-assignment below overwrites them with the read program's values.
  std::string path = std::move(MyPath);
  const bool modified = bModified;
  ProgramWatcher* const watcher = watcher_;
  const uint64_t changes = changes_;
  *this = std::move(read);
  MyPath = std::move(path);
  bModified = modified;
  // Every line is new to whoever kept something of the lines before: the
  // journal starts past both programs' changes.
  changes_ = std::max(changes, changes_) + 1;
  journal_.clear();
  journalStart_ = changes_;
  watcher_ = watcher;
  Tell();
}

}  // namespace kelvrin
