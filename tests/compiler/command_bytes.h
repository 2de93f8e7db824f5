#pragma once
// Helpers of the compiler's tests: framed commands, files of bytes, and the
// table the command-text tests share.
#include <filesystem>
#include <fstream>
#include <string>

#include "model/program.h"
#include "model/temp_folder.h"

namespace kelvrin::testing {

// ESC, the body, ESC.
inline std::string E(const std::string& body) { return "\x1b" + body + "\x1b"; }

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// ITEMS: a code of 13 characters and a quantity of 5 digits, 100 records.
inline Table ItemsTable() {
  Table t;
  t.Name = "ITEMS";
  t.MaxRecords = 100;
  Field code;
  code.Name = "Code"; code.Size = 13; code.Fill = ' '; code.CharacterFrom = 32; code.CharacterTo = 122;
  code.Alignment = '1';
  Field qty;
  qty.Name = "Quantity10"; qty.Size = 5; qty.Fill = '0'; qty.CharacterFrom = 48; qty.CharacterTo = 57;
  qty.Alignment = '0';
  t.Fields = {code, qty};
  return t;
}

}  // namespace kelvrin::testing
