#pragma once
// Where tests leave what a person may want to look at afterwards
// (screenshots, files a test wrote): one folder in the build tree, whatever
// folder the test was started from. Never asserted on.
#include <filesystem>
#include <string>
#include <string_view>

namespace kelvrin::testing {

inline std::string ArtefactPath(std::string_view name) {
  const std::filesystem::path folder(KELVRIN_TEST_ARTEFACTS);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return (folder / std::string(name)).string();
}

}  // namespace kelvrin::testing
