#pragma once
// The key lines of an instruction block, described once per class as a list
// of (key, member) pairs: writing them in order, and reading them back in any
// order up to "   END".
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kelvrin {

class SourceReader;
class SourceWriter;

struct BlockKey {
  // Numbers are written in decimal, Booleans as "True"/"False", texts as
  // they are (to the end of the line).
  using Member = std::variant<int16_t*, uint8_t*, bool*, std::string*>;
  // The key's name; its line begins with the name's level-2 prefix (the
  // 33-character form for names of up to 25 characters). Only the name is
  // kept: the lists are built for every save and load, and short names need
  // no allocation.
  std::string name;
  Member member;
};

BlockKey Key(std::string name, BlockKey::Member member);
// "Name" followed by the digit n, e.g. Numbered("Col", 2) is "Col2".
std::string Numbered(const char* name, int n);

void SaveBlockKeys(SourceWriter& out, const std::vector<BlockKey>& keys);
// Reads up to and including "   END". A value that does not convert throws
// ConversionError (the member keeps its value) unless skipBadValues is set,
// in which case the line is skipped and reading goes on. lenientTruth reads
// Booleans with ParseTruth (numbers too) rather than ParseBool.
void LoadBlockKeys(SourceReader& in, const std::vector<BlockKey>& keys, bool skipBadValues = false,
                   bool lenientTruth = false);

}  // namespace kelvrin
