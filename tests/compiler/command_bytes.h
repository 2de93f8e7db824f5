#pragma once
// Helpers of the compiler's tests: framed commands and files of bytes.
#include <filesystem>
#include <fstream>
#include <string>

#include "model/temp_folder.h"

namespace kelvrin::testing {

// ESC, the body, ESC.
inline std::string E(const std::string& body) { return "\x1b" + body + "\x1b"; }

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

}  // namespace kelvrin::testing
