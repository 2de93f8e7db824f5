#pragma once
// The source-file block of an instruction as a list of key lines, each tied
// to one member (the class lists them in a Keys() of its own): saving writes them in list order, loading matches each line
// against every key and converts its value for the member's type.
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace kelvrin {

class SourceReader;
class SourceWriter;

struct BlockKey {
  const char* key;
  // A byte as a decimal number, a 16-bit integer, a text as it stands, a
  // Boolean as "True" or "False".
  std::variant<uint8_t*, int16_t*, std::string*, bool*> member;
};

// The block line, one key line per key, "   END".
void SaveBlock(SourceWriter& out, const char* blockLine, std::span<const BlockKey> keys);
// Reads up to and including "   END" (or the end of the input). Lines that
// match no key are skipped; a missing key leaves its member alone. A value
// that does not convert throws ConversionError, members read before it kept.
void LoadBlock(SourceReader& in, std::span<const BlockKey> keys);

}  // namespace kelvrin
