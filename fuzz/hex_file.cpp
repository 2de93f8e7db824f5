// The hex file reader: any bytes give records or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "link/hex_file.h"

using namespace kelvrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  link::HexFile file = link::ParseHexText(text);
  KELVRIN_FUZZ_CHECK(file.records.empty() || file.error.empty());
  // A whole file ends with its end record.
  KELVRIN_FUZZ_CHECK(!file.ok() || file.records.back().compare(7, 2, "01") == 0);
  // A part that others follow may end without it, and is otherwise checked alike.
  link::HexFile part = link::ParseHexText(text, /*endless=*/true);
  KELVRIN_FUZZ_CHECK(part.records.empty() || part.error.empty());
  KELVRIN_FUZZ_CHECK(!file.ok() || part.records == file.records);
  return 0;
}
