#pragma once
// The golden runner: every sub-folder of the folder it is given is one case.
// The kind of a case is told by the file that holds its expected output;
// each kind produces its actual output from the case folder, and the runner
// compares the two exactly.
#include <filesystem>
#include <string>
#include <vector>

namespace kelvrin::golden {

struct CaseKind {
  // Name shown in the report.
  const char* name;
  // The file of the case folder that holds the expected output; a folder
  // holding it is a case of this kind.
  const char* expectedFile;
  // Produces the actual output of the case.
  std::string (*run)(const std::filesystem::path& caseFolder);
};

// A run of the program in the simulator (program.app, keys.txt, run.txt).
std::string RunCase(const std::filesystem::path& caseFolder);

// Every kind the runner knows, in the order they are tried.
const std::vector<CaseKind>& CaseKinds();

// The whole content of a file ("" when it cannot be read).
std::string ReadFileText(const std::filesystem::path& path);

}  // namespace kelvrin::golden
