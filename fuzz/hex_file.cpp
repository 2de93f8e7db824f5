// The hex file reader: any bytes give records or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "link/hex_file.h"

using namespace kelvrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  link::HexFile file = link::ParseHexText(std::string(reinterpret_cast<const char*>(data), size));
  KELVRIN_FUZZ_CHECK(file.records.empty() || file.error.empty());
  return 0;
}
