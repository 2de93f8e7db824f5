#pragma once
// A fresh folder for one test, with XDG_CONFIG_HOME and HOME pointed into it
// (so the settings and the profile are the test's own), removed afterwards.
// Standard C++ only: core tests use it without Qt.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kelvrin::testing {

class PrivateConfig {
 public:
  PrivateConfig() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvrin_XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    Save("XDG_CONFIG_HOME", xdg_);
    Save("HOME", home_);
    setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
    setenv("HOME", path_.c_str(), 1);
  }
  ~PrivateConfig() {
    Restore("XDG_CONFIG_HOME", xdg_);
    Restore("HOME", home_);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  PrivateConfig(const PrivateConfig&) = delete;
  PrivateConfig& operator=(const PrivateConfig&) = delete;

  std::string Path() const { return path_; }
  std::string ProfileFile() const { return path_ + "/config/kelvrin/profile.ini"; }

 private:
  struct Saved {
    bool set = false;
    std::string value;
  };
  static void Save(const char* name, Saved& s) {
    const char* v = std::getenv(name);
    s.set = v != nullptr;
    if (v) s.value = v;
  }
  static void Restore(const char* name, const Saved& s) {
    if (s.set) setenv(name, s.value.c_str(), 1);
    else unsetenv(name);
  }
  std::string path_;
  Saved xdg_, home_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace kelvrin::testing
