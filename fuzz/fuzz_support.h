#pragma once
// What the harnesses share: a private folder for the files they write, and
// whole-file reads and writes. A harness aborts on a broken property, which
// libFuzzer reports as a finding with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace kelvrin::fuzz {

// A folder of this process's own, made on first use; in memory where the
// machine has such a file system, since every save syncs its file.
inline const std::string& WorkFolder() {
  static const std::string folder = [] {
    std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/kelvrin_fuzz_XXXXXX"
                                                          : "/tmp/kelvrin_fuzz_XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    static const std::string removed = pattern;
    std::atexit([] { std::filesystem::remove_all(removed); });
    return pattern;
  }();
  return folder;
}

inline std::string WorkFile(const char* name) { return WorkFolder() + "/" + name; }

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

#define KELVRIN_FUZZ_CHECK(cond)                                              \
  do {                                                                        \
    if (!(cond)) {                                                            \
      std::fprintf(stderr, "property broken: %s (%s:%d)\n", #cond, __FILE__, \
                   __LINE__);                                                 \
      std::abort();                                                           \
    }                                                                         \
  } while (0)

}  // namespace kelvrin::fuzz
