/*
 * Writes and reads an instruction's source block from a list of BlockKey entries, each pairing a
 * key text with a pointer to one member. Both directions pick the conversion from the pointer's
 * type through std::visit, so one list serves both saving and loading.
 */
#include "instructions/flow/source_block.h"

#include <type_traits>
#include <vector>

#include "model/ansi.h"
#include "model/source_lines.h"

namespace kelvrin {

void SaveBlock(SourceWriter& out, const char* blockLine, std::span<const BlockKey> keys) {
  out.WriteSourceLine(blockLine);
  for (const BlockKey& k : keys) {
    // Texts are written as they stand and Booleans through BoolToText, while both integer kinds go
    // through std::to_string, so a uint8_t member holding 7 gives "7" rather than a raw byte.
    std::string value = std::visit(
        [](auto* m) -> std::string {
          using T = std::remove_pointer_t<decltype(m)>;
          if constexpr (std::is_same_v<T, std::string>) return *m;
          else if constexpr (std::is_same_v<T, bool>) return BoolToText(*m);
          else return std::to_string(*m);
        },
        k.member);
    out.WriteSourceLine(KeyLine2(k.key, value));
  }
  out.WriteSourceLine("   END");
}

void LoadBlock(SourceReader& in, std::span<const BlockKey> keys) {
  std::vector<std::string> prefixes;
  prefixes.reserve(keys.size());
  // The prefixes are built once, before any line is read. prefixes[i] lines up with keys[i]
  // because both are walked in the same order.
  for (const BlockKey& k : keys) prefixes.push_back(KeyPrefix2(k.key));
  std::string value;
  ReadBlock(in, [&](const std::string& line) {
    size_t i = 0;
    for (const BlockKey& k : keys) {
      if (MatchKey(line, prefixes[i++], value)) {
        std::visit(
            [&](auto* m) {
              using T = std::remove_pointer_t<decltype(m)>;
              if constexpr (std::is_same_v<T, std::string>) *m = value;
              else if constexpr (std::is_same_v<T, bool>) *m = ParseBool(value);
              else if constexpr (std::is_same_v<T, uint8_t>) *m = ParseByte(value);
              else *m = ParseInt16(value);
            },
            k.member);
        // The first key that matches takes the line, and the keys after it are not tried.
        return;
      }
    }
  });
}

}  // namespace kelvrin
