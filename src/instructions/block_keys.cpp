#include "instructions/block_keys.h"

#include <charconv>
#include <cstring>

#include "model/ansi.h"
#include "model/instruction_types.h"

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

template <class V, class Parse>
void Assign(V& member, std::string_view text, const BlockKeyOptions& options, Parse parse) {
  try {
    member = parse(text);
  } catch (const ConversionError&) {
    if (!options.skipBadValues) throw;
  }
}
}  // namespace

BlockKeyIndex::BlockKeyIndex(std::vector<std::string> names) : names_(std::move(names)) {
  prefixes_.reserve(names_.size());
  holder_.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) {
    allPlain_ = allPlain_ && PlainName(names_[i]);
    prefixes_.push_back(KeyPrefix2(names_[i]));
    size_t first = i;
    for (size_t j = 0; j < i; ++j)
      if (names_[j] == names_[i]) {
        first = j;
        break;
      }
    holder_.push_back(first);
  }
  if (allPlain_) {
    byName_.reserve(names_.size());
    // emplace keeps the first entry of a name listed twice.
    for (size_t i = 0; i < names_.size(); ++i) byName_.emplace(names_[i], i);
  }
}

bool BlockKeyIndex::Find(std::string_view line, size_t expected, size_t& position,
                         std::string_view& value) const {
  if (allPlain_) {
    if (line.size() < kPrefixSize) return false;
    // A plain name's prefix is its name padded to the field: the line names
    // the key exactly when it begins with that prefix.
    if (expected < prefixes_.size() &&
        std::memcmp(line.data(), prefixes_[expected].data(), kPrefixSize) == 0) {
      position = holder_[expected];
    } else {
      if (line[kPrefixSize - 2] != '=' || line[kPrefixSize - 1] != ' ') return false;
      for (size_t i = 0; i < kIndent; ++i)
        if (line[i] != ' ') return false;
      size_t end = kIndent + kNameWidth;
      while (end > kIndent && line[end - 1] == ' ') --end;
      const auto found = byName_.find(line.substr(kIndent, end - kIndent));
      if (found == byName_.end()) return false;
      position = found->second;
    }
    value = line.substr(kPrefixSize);
    return true;
  }
  for (size_t i = 0; i < prefixes_.size(); ++i) {
    if (!MatchKey(line, prefixes_[i], value)) continue;
    position = i;
    return true;
  }
  return false;
}

std::string_view KeyValueText(int16_t value, KeyNumberRoom& room) {
  const auto end = std::to_chars(room, room + sizeof room, value).ptr;
  return std::string_view(room, static_cast<size_t>(end - room));
}
std::string_view KeyValueText(uint8_t value, KeyNumberRoom& room) {
  return KeyValueText(static_cast<int16_t>(value), room);
}
std::string_view KeyValueText(bool value, KeyNumberRoom&) { return value ? "True" : "False"; }
std::string_view KeyValueText(const std::string& value, KeyNumberRoom&) { return value; }

void AssignKeyValue(int16_t& member, std::string_view text, const BlockKeyOptions& options) {
  Assign(member, text, options, [](std::string_view t) { return ParseInt16(t); });
}
void AssignKeyValue(uint8_t& member, std::string_view text, const BlockKeyOptions& options) {
  Assign(member, text, options, [](std::string_view t) { return ParseByte(t); });
}
void AssignKeyValue(bool& member, std::string_view text, const BlockKeyOptions& options) {
  Assign(member, text, options, [&](std::string_view t) {
    return options.lenientTruth ? ParseTruth(t) : ParseBool(t);
  });
}
void AssignKeyValue(std::string& member, std::string_view text, const BlockKeyOptions&) {
  member.assign(text.data(), text.size());
}

const char* BlockLineOf(const Instruction& block) {
  return FindInstructionType(block.FncType)->BlockLine;
}

}  // namespace kelvrin
