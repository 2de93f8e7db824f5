#include "instructions/block_keys.h"

#include "model/ansi.h"

namespace kelvrin {

namespace {
// Level-2 key lines: six blanks, the name padded with blanks to 25, "= ".
constexpr size_t kIndent = 6;
constexpr size_t kNameWidth = 25;
constexpr size_t kPrefixSize = kIndent + kNameWidth + 2;

// A name whose prefix is the plain 33-character form and which the name
// field of a line, trimmed of its trailing blanks, can name alone.
bool PlainName(std::string_view name) {
  return name.size() <= kNameWidth && (name.empty() || name.back() != ' ');
}

// The trimmed name field of a line of the plain 33-character form; false
// when the line has another form (it then matches no plain name).
bool NameField(const std::string& line, std::string_view& name) {
  if (line.size() < kPrefixSize || line[kPrefixSize - 2] != '=' || line[kPrefixSize - 1] != ' ')
    return false;
  for (size_t i = 0; i < kIndent; ++i)
    if (line[i] != ' ') return false;
  size_t end = kIndent + kNameWidth;
  while (end > kIndent && line[end - 1] == ' ') --end;
  name = std::string_view(line).substr(kIndent, end - kIndent);
  return true;
}

template <class V, class Parse>
void Assign(V& member, const std::string& text, const BlockKeyOptions& options, Parse parse) {
  try {
    member = parse(text);
  } catch (const ConversionError&) {
    if (!options.skipBadValues) throw;
  }
}
}  // namespace

BlockKeyIndex::BlockKeyIndex(std::vector<std::string> names) : names_(std::move(names)) {
  for (const std::string& name : names_) allPlain_ = allPlain_ && PlainName(name);
  if (allPlain_) {
    byName_.reserve(names_.size());
    // emplace keeps the first entry of a name listed twice.
    for (size_t i = 0; i < names_.size(); ++i) byName_.emplace(names_[i], i);
  } else {
    prefixes_.reserve(names_.size());
    for (const std::string& name : names_) prefixes_.push_back(KeyPrefix2(name));
  }
}

bool BlockKeyIndex::Find(const std::string& line, size_t& position, std::string& value) const {
  if (allPlain_) {
    std::string_view name;
    if (!NameField(line, name)) return false;
    const auto found = byName_.find(name);
    if (found == byName_.end()) return false;
    position = found->second;
    value.assign(line, kPrefixSize, std::string::npos);
    return true;
  }
  for (size_t i = 0; i < prefixes_.size(); ++i) {
    if (!MatchKey(line, prefixes_[i], value)) continue;
    position = i;
    return true;
  }
  return false;
}

void AppendKeyValue(std::string& line, int16_t value) { line.append(std::to_string(value)); }
void AppendKeyValue(std::string& line, uint8_t value) { line.append(std::to_string(value)); }
void AppendKeyValue(std::string& line, bool value) { line.append(BoolToText(value)); }
void AppendKeyValue(std::string& line, const std::string& value) { line.append(value); }

void AssignKeyValue(int16_t& member, const std::string& text, const BlockKeyOptions& options) {
  Assign(member, text, options, [](const std::string& t) { return ParseInt16(t); });
}
void AssignKeyValue(uint8_t& member, const std::string& text, const BlockKeyOptions& options) {
  Assign(member, text, options, [](const std::string& t) { return ParseByte(t); });
}
void AssignKeyValue(bool& member, const std::string& text, const BlockKeyOptions& options) {
  Assign(member, text, options, [&](const std::string& t) {
    return options.lenientTruth ? ParseTruth(t) : ParseBool(t);
  });
}
void AssignKeyValue(std::string& member, const std::string& text, const BlockKeyOptions&) {
  member = text;
}

const char* BlockLineOf(const Instruction& block) {
  return FindInstructionType(block.FncType)->BlockLine;
}

}  // namespace kelvrin
