#include "instructions/block_keys.h"

#include <array>
#include <cstring>
#include <string_view>

#include "model/ansi.h"
#include "model/source_lines.h"

namespace kelvrin {

BlockKey Key(std::string name, BlockKey::Member member) {
  return BlockKey{std::move(name), member};
}

std::string Numbered(const char* name, int n) { return name + std::to_string(n); }

namespace {
struct AppendText {
  std::string& out;
  void operator()(int16_t* v) const { out.append(std::to_string(*v)); }
  void operator()(uint8_t* v) const { out.append(std::to_string(*v)); }
  void operator()(bool* v) const { out.append(BoolToText(*v)); }
  void operator()(std::string* v) const { out.append(*v); }
};
struct FromText {
  const std::string& text;
  bool lenientTruth;
  void operator()(int16_t* v) const { *v = ParseInt16(text); }
  void operator()(uint8_t* v) const { *v = ParseByte(text); }
  void operator()(bool* v) const { *v = lenientTruth ? ParseTruth(text) : ParseBool(text); }
  void operator()(std::string* v) const { *v = text; }
};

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

size_t HashName(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return static_cast<size_t>(h);
}

// The keys by name, built once per block: an open-addressing table of
// indices into the list. Where a name is listed twice the first entry holds,
// as it would when the list is searched in order.
class KeyIndex {
 public:
  explicit KeyIndex(const std::vector<BlockKey>& keys) : keys_(keys) {
    size_t size = 16;
    while (size < 2 * keys.size()) size <<= 1;
    if (size <= local_.size()) {
      slots_ = local_.data();
    } else {
      heap_.resize(size);
      slots_ = heap_.data();
    }
    mask_ = size - 1;
    std::fill_n(slots_, size, 0u);
    for (size_t i = 0; i < keys.size(); ++i) {
      uint32_t& slot = Probe(keys[i].name);
      if (slot == 0) slot = static_cast<uint32_t>(i + 1);
    }
  }
  // The first listed key of that name, or null.
  const BlockKey* Find(std::string_view name) const {
    uint32_t slot = Probe(name);
    return slot ? &keys_[slot - 1] : nullptr;
  }

 private:
  // The slot holding the name, or the empty slot where it would go.
  uint32_t& Probe(std::string_view name) const {
    for (size_t i = HashName(name) & mask_;; i = (i + 1) & mask_) {
      uint32_t& slot = slots_[i];
      if (slot == 0 || keys_[slot - 1].name == name) return slot;
    }
  }
  const std::vector<BlockKey>& keys_;
  std::array<uint32_t, 256> local_;
  std::vector<uint32_t> heap_;
  uint32_t* slots_ = nullptr;
  size_t mask_ = 0;
};

void Assign(const BlockKey& k, const std::string& value, bool skipBadValues, bool lenientTruth) {
  try {
    std::visit(FromText{value, lenientTruth}, k.member);
  } catch (const ConversionError&) {
    if (!skipBadValues) throw;
  }
}
}  // namespace

void SaveBlockKeys(SourceWriter& out, const std::vector<BlockKey>& keys) {
  std::string line;
  for (const BlockKey& k : keys) {
    line.clear();
    AppendKeyPrefix2(line, k.name);
    std::visit(AppendText{line}, k.member);
    out.WriteSourceLine(line);
  }
}

void LoadBlockKeys(SourceReader& in, const std::vector<BlockKey>& keys, bool skipBadValues,
                   bool lenientTruth) {
  std::string value;
  bool allPlain = true;
  for (const BlockKey& k : keys) allPlain = allPlain && PlainName(k.name);
  if (!allPlain) {
    // A long name has a longer prefix, which a line can share with another
    // key's: compare every prefix in order, as the rule reads.
    std::vector<std::string> prefixes;
    prefixes.reserve(keys.size());
    for (const BlockKey& k : keys) prefixes.push_back(KeyPrefix2(k.name));
    ReadBlock(in, [&](const std::string& line) {
      for (size_t i = 0; i < keys.size(); ++i) {
        if (!MatchKey(line, prefixes[i], value)) continue;
        Assign(keys[i], value, skipBadValues, lenientTruth);
        return;
      }
    });
    return;
  }
  // Every prefix has the plain form: a line begins with one exactly when its
  // trimmed name field is that key's name.
  const KeyIndex index(keys);
  ReadBlock(in, [&](const std::string& line) {
    std::string_view name;
    if (!NameField(line, name)) return;
    const BlockKey* k = index.Find(name);
    if (!k) return;
    value.assign(line, kPrefixSize, std::string::npos);
    Assign(*k, value, skipBadValues, lenientTruth);
  });
}

}  // namespace kelvrin
