#pragma once
// The key lines of an instruction block, described once per class as a
// static table of (key, member) pairs: SaveBlockKeys writes the block line of
// the instruction's type, the keys in table order and "   END"; LoadBlockKeys
// reads the keys back in any order up to "   END".
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "model/instruction.h"
#include "model/source_lines.h"

namespace kelvrin {

// A key of blocks of class T. Numbers are written in decimal, Booleans as
// "True"/"False", texts as they are (to the end of the line). The line
// begins with the name's level-2 prefix (the 33-character form for names of
// up to 25 characters).
template <class T>
struct BlockKey {
  std::string name;
  std::variant<int16_t T::*, uint8_t T::*, bool T::*, std::string T::*> member;
};

struct BlockKeyOptions {
  // A value that does not convert leaves its member as it was and reading
  // goes on; otherwise it throws ConversionError.
  bool skipBadValues = false;
  // Booleans are read with ParseTruth (numbers too) rather than ParseBool.
  bool lenientTruth = false;
};

// The key names of a table by the line that names them, built once per
// table. Where a name is listed twice the first entry holds.
class BlockKeyIndex {
 public:
  explicit BlockKeyIndex(std::vector<std::string> names);
  BlockKeyIndex(const BlockKeyIndex&) = delete;
  BlockKeyIndex& operator=(const BlockKeyIndex&) = delete;

  // The position of the key the line names, with its value (a view into the
  // line); false when the line names no key. `expected` is the position the
  // line most likely names (a block is written in table order, so the one
  // after the last key found): its prefix is compared in place first.
  bool Find(std::string_view line, size_t expected, size_t& position,
            std::string_view& value) const;

 private:
  std::vector<std::string> names_;
  // Each key's line prefix, and the position that holds for it (the first
  // of a name listed twice).
  std::vector<std::string> prefixes_;
  std::vector<size_t> holder_;
  // Set when every name has the plain 33-character prefix: a line then
  // names a key exactly when its first 33 characters are the key's prefix,
  // that is when its trimmed name field is the key's name. Otherwise a long
  // name's longer prefix can be shared with another key's line, and the
  // prefixes are compared in order.
  bool allPlain_ = true;
  std::unordered_map<std::string_view, size_t> byName_;
};

// Values to and from their text in a key line. A number's text is made in
// `room`, and the view given points there.
using KeyNumberRoom = char[8];
std::string_view KeyValueText(int16_t value, KeyNumberRoom& room);
std::string_view KeyValueText(uint8_t value, KeyNumberRoom& room);
std::string_view KeyValueText(bool value, KeyNumberRoom& room);
std::string_view KeyValueText(const std::string& value, KeyNumberRoom& room);
void AssignKeyValue(int16_t& member, std::string_view text, const BlockKeyOptions& options);
void AssignKeyValue(uint8_t& member, std::string_view text, const BlockKeyOptions& options);
void AssignKeyValue(bool& member, std::string_view text, const BlockKeyOptions& options);
void AssignKeyValue(std::string& member, std::string_view text, const BlockKeyOptions& options);

// The block line of the instruction's type, from the type registry.
const char* BlockLineOf(const Instruction& block);

template <class T>
class BlockKeyTable {
 public:
  BlockKeyTable(std::vector<BlockKey<T>> keys, BlockKeyOptions options = {})
      : keys_(std::move(keys)), options_(options), index_(Names(keys_)) {
    for (const BlockKey<T>& k : keys_) prefixes_.push_back(KeyPrefix2(k.name));
  }
  BlockKeyTable(std::initializer_list<BlockKey<T>> keys, BlockKeyOptions options = {})
      : BlockKeyTable(std::vector<BlockKey<T>>(keys), options) {}

  // The key lines, in table order.
  void Save(SourceWriter& out, const T& block) const {
    KeyNumberRoom room;
    for (size_t i = 0; i < keys_.size(); ++i)
      std::visit(
          [&](auto member) { out.WriteKeyLine(prefixes_[i], KeyValueText(block.*member, room)); },
          keys_[i].member);
  }

  // Reads up to and including "   END".
  void Load(SourceReader& in, T& block) const {
    size_t expected = 0;
    ReadBlock(in, [&](std::string_view line) {
      size_t i;
      std::string_view value;
      if (!index_.Find(line, expected, i, value)) return;
      expected = i + 1;
      std::visit([&](auto member) { AssignKeyValue(block.*member, value, options_); },
                 keys_[i].member);
    });
  }

 private:
  static std::vector<std::string> Names(const std::vector<BlockKey<T>>& keys) {
    std::vector<std::string> names;
    names.reserve(keys.size());
    for (const BlockKey<T>& k : keys) names.push_back(k.name);
    return names;
  }
  std::vector<BlockKey<T>> keys_;
  std::vector<std::string> prefixes_;  // each key's line prefix, for saving
  BlockKeyOptions options_;
  BlockKeyIndex index_;
};

// The key table of class T: each class of block defines it once, in its own
// source file, as a function-local static.
template <class T>
const BlockKeyTable<T>& BlockKeysOf();

template <class T>
void SaveBlockKeys(SourceWriter& out, const T& block) {
  out.WriteSourceLine(BlockLineOf(block));
  BlockKeysOf<T>().Save(out, block);
  out.WriteSourceLine("   END");
}

// Reads up to and including "   END".
template <class T>
void LoadBlockKeys(SourceReader& in, T& block) {
  BlockKeysOf<T>().Load(in, block);
}

}  // namespace kelvrin
