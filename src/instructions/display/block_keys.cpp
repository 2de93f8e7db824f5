/*
 * Saves and loads an instruction's block as one source line per key. Each BlockKey pairs a line
 * prefix with a pointer to a member of one of four types, and the ToText and FromText visitors
 * turn that member into text and back.
 */
#include "instructions/display/block_keys.h"

#include "model/ansi.h"
#include "model/source_lines.h"

namespace kelvrin {

BlockKey Key(const std::string& name, BlockKey::Member member) {
  return BlockKey{KeyPrefix2(name), member};
}

// Numbered("Col", 3) gives "Col3".
std::string Numbered(const char* name, int n) { return name + std::to_string(n); }

namespace {
struct ToText {
  std::string operator()(int16_t* v) const { return std::to_string(*v); }
  std::string operator()(uint8_t* v) const { return std::to_string(*v); }
  std::string operator()(bool* v) const { return BoolToText(*v); }
  std::string operator()(std::string* v) const { return *v; }
};
struct FromText {
  const std::string& text;
  bool lenientTruth;
  void operator()(int16_t* v) const { *v = ParseInt16(text); }
  void operator()(uint8_t* v) const { *v = ParseByte(text); }
  void operator()(bool* v) const { *v = lenientTruth ? ParseTruth(text) : ParseBool(text); }
  void operator()(std::string* v) const { *v = text; }
};
}  // namespace

void SaveBlockKeys(SourceWriter& out, const std::vector<BlockKey>& keys) {
  for (const BlockKey& k : keys) out.WriteSourceLine(k.prefix + std::visit(ToText{}, k.member));
}

void LoadBlockKeys(SourceReader& in, const std::vector<BlockKey>& keys, bool skipBadValues,
                   bool lenientTruth) {
  std::string value;
  // Each line of the block goes to the first key whose prefix matches. A line that matches no key
  // is ignored, and a key given twice keeps the value from the later line.
  ReadBlock(in, [&](const std::string& line) {
    for (const BlockKey& k : keys) {
      if (!MatchKey(line, k.prefix, value)) continue;
      try {
        std::visit(FromText{value, lenientTruth}, k.member);
      } catch (const ConversionError&) {
        // With skipBadValues, a value that fails to convert leaves its member as it was, and
        // reading goes on.
        if (!skipBadValues) throw;
      }
      return;
    }
  });
}

}  // namespace kelvrin
