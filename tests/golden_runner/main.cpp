// kelvrin_golden FOLDER [--update]: runs every case folder below FOLDER and
// compares its output with the expected file. --update writes the actual
// output into the expected files instead (review the diff before keeping it).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "golden.h"

namespace kelvrin::golden {

const std::vector<CaseKind>& CaseKinds() {
  static const std::vector<CaseKind> kinds = {
      {"run", "run.txt", &RunCase},
  };
  return kinds;
}

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace kelvrin::golden

namespace {

namespace fs = std::filesystem;
using kelvrin::golden::CaseKind;

// The first line where two texts differ, for the report.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    bool he = static_cast<bool>(std::getline(e, le));
    bool ha = static_cast<bool>(std::getline(a, la));
    if (!he && !ha) return "texts differ in their line ends";
    if (!he || !ha || le != la) {
      return "line " + std::to_string(line) + ": expected \"" + (he ? le : "<none>") +
             "\", got \"" + (ha ? la : "<none>") + "\"";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: kelvrin_golden FOLDER [--update]\n";
    return 2;
  }
  const fs::path root = fs::absolute(argv[1]);
  const bool update = argc > 2 && std::string(argv[2]) == "--update";
  std::vector<fs::path> cases;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root, ec))
    if (entry.is_directory()) cases.push_back(entry.path());
  if (ec) {
    std::cerr << "cannot read " << root << ": " << ec.message() << "\n";
    return 2;
  }
  std::sort(cases.begin(), cases.end());

  int failed = 0;
  for (const fs::path& folder : cases) {
    const std::string name = folder.filename().string();
    const CaseKind* kind = nullptr;
    for (const CaseKind& k : kelvrin::golden::CaseKinds())
      if (fs::exists(folder / k.expectedFile)) {
        kind = &k;
        break;
      }
    if (!kind) {
      std::cout << "FAIL " << name << ": no expected output file of any kind\n";
      ++failed;
      continue;
    }
    std::string actual;
    try {
      actual = kind->run(folder);
    } catch (const std::exception& e) {
      std::cout << "FAIL " << name << " (" << kind->name << "): " << e.what() << "\n";
      ++failed;
      continue;
    }
    const fs::path expectedPath = folder / kind->expectedFile;
    if (update) {
      std::ofstream(expectedPath, std::ios::binary) << actual;
      std::cout << "wrote " << name << "/" << kind->expectedFile << "\n";
      continue;
    }
    const std::string expected = kelvrin::golden::ReadFileText(expectedPath);
    if (expected == actual) {
      std::cout << "ok   " << name << " (" << kind->name << ")\n";
    } else {
      std::cout << "FAIL " << name << " (" << kind->name << "): " << FirstDifference(expected, actual)
                << "\n";
      ++failed;
    }
  }
  std::cout << cases.size() - failed << " of " << cases.size() << " cases passed\n";
  return failed ? 1 : 0;
}
