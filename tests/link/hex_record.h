#pragma once
// Intel hex records for the link's tests.
#include <cstdio>
#include <string>
#include <vector>

namespace kelvrin::testing {

// An Intel hex record with its checksum.
inline std::string HexRecord(int address, int type, const std::string& data) {
  std::vector<int> bytes{static_cast<int>(data.size()), (address >> 8) & 255, address & 255, type};
  for (unsigned char c : data) bytes.push_back(c);
  int sum = 0;
  for (int b : bytes) sum += b;
  bytes.push_back((256 - sum % 256) % 256);
  std::string out = ":";
  char hex[3];
  for (int b : bytes) {
    std::snprintf(hex, sizeof hex, "%02X", b);
    out += hex;
  }
  return out;
}

}  // namespace kelvrin::testing
