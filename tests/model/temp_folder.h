/*
 * Gives each test a scratch folder under the system temp directory whose name joins the process
 * id, suite name and test name, so two processes or two tests never share one; SetUp empties and
 * recreates it and TearDown deletes it.
 */
#pragma once
// A fresh folder per test, removed afterwards, and reading a file's bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kelvrin::testing {

// Binary mode keeps line ends byte for byte; a file that cannot be opened yields an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("kelvrin_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left under the same name before creating it, so every test starts from an
    // empty folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

}  // namespace kelvrin::testing
