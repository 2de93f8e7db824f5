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

// The text of an interpreter file: `records` records of four data bytes and
// the end record, a line each.
inline std::string InterpreterFileText(int records) {
  std::string text;
  for (int i = 0; i < records; ++i) text += HexRecord(i * 4, 0, "\x01\x02\x03\x04") + "\r\n";
  return text + HexRecord(0, 1, "") + "\r\n";
}

}  // namespace kelvrin::testing
