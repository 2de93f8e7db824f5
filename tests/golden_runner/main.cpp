// kelvrin_golden FOLDER [--update]: runs every case folder below FOLDER and
// compares its output with the expected file. --update writes the actual
// output into the expected files instead (review the diff before keeping it).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "golden.h"
#include "model/instruction_types.h"

namespace kelvrin::golden {

// Kinds are tried in this order for each folder and a folder may match both, so a case with
// run.txt and check.txt is run and compiled; the static vector is built once.
const std::vector<CaseKind>& CaseKinds() {
  static const std::vector<CaseKind> kinds = {
      {"run", [](const std::filesystem::path& f) { return std::filesystem::exists(f / "run.txt"); },
       [](const std::filesystem::path& f) { return std::vector<CaseOutput>{{"run.txt", RunCase(f)}}; }},
      {"compile", &IsCompileCase, &CompileCase},
  };
  return kinds;
}

std::string ReadFileText(const std::filesystem::path& path) {
  // Read in binary so carriage returns are kept and the golden comparison is exact to the byte.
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
    // Both texts ran out with no differing line, as when only one ends in a newline: "a\n" and "a"
    // both read as the line "a".
    if (!he && !ha) return "texts differ in their line ends";
    if (!he || !ha || le != la) {
      return "line " + std::to_string(line) + ": expected \"" + (he ? le : "<none>") +
             "\", got \"" + (ha ? la : "<none>") + "\"";
    }
  }
}

// Every instruction type of the registry has golden cases of its own: one
// whose command text is compared (command.txt) and one that is run
// (run.txt), each holding the type's block in its program. Returns the
// count of those missing, each reported by the type's class.
int MissingTypeCases(const std::vector<fs::path>& cases) {
  int missing = 0;
  for (const kelvrin::InstructionType& type : kelvrin::InstructionTypes()) {
    bool compiled = false, run = false;
    for (const fs::path& folder : cases) {
      // A folder without a readable program.app reads as empty and holds no line.
      std::istringstream program(kelvrin::golden::ReadFileText(folder / "program.app"));
      bool holds = false;
      for (std::string line; !holds && std::getline(program, line);) {
        // Dropped so a program saved with CRLF line ends still matches the block line exactly.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        holds = line == type.BlockLine;
      }
      if (!holds) continue;
      // The two kinds of case may be found in different folders that hold the line.
      compiled = compiled || fs::exists(folder / "command.txt");
      run = run || fs::exists(folder / "run.txt");
    }
    // Each missing side is reported and counted on its own, so one type can add 2.
    for (const auto& [has, what] : {std::pair{compiled, "command text (command.txt)"}, std::pair{run, "run (run.txt)"}}) {
      if (has) continue;
      std::cout << "FAIL " << type.ClassName << ": no golden case of its " << what << " holds the line \""
                << type.BlockLine << "\"\n";
      ++missing;
    }
  }
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: kelvrin_golden FOLDER [--update]\n";
    return 2;
  }
  const fs::path root = fs::absolute(argv[1]);
  // --update counts only as the exact second argument; anything else there means compare.
  const bool update = argc > 2 && std::string(argv[2]) == "--update";
  std::vector<fs::path> cases;
  std::error_code ec;
  // The error_code form reports an unreadable folder instead of throwing; only direct sub-folders
  // become cases.
  for (const auto& entry : fs::directory_iterator(root, ec))
    if (entry.is_directory()) cases.push_back(entry.path());
  if (ec) {
    std::cerr << "cannot read " << root << ": " << ec.message() << "\n";
    return 2;
  }
  // Sorted so the report order does not depend on directory order.
  std::sort(cases.begin(), cases.end());

  int failed = 0;
  for (const fs::path& folder : cases) {
    const std::string name = folder.filename().string();
    bool any = false, ok = true;
    for (const CaseKind& kind : kelvrin::golden::CaseKinds()) {
      if (!kind.matches(folder)) continue;
      any = true;
      bool kindOk = true;
      std::vector<kelvrin::golden::CaseOutput> outputs;
      // A kind that throws fails the case, but the other kinds of the same folder still run.
      try {
        outputs = kind.run(folder);
      } catch (const std::exception& e) {
        std::cout << "FAIL " << name << " (" << kind.name << "): " << e.what() << "\n";
        ok = false;
        continue;
      }
      for (const auto& output : outputs) {
        const fs::path expectedPath = folder / output.file;
        // Update mode writes produced files and deletes expected files the kind did not produce;
        // it compares nothing, so it prints no ok or FAIL for outputs.
        if (update) {
          if (output.written) {
            std::ofstream(expectedPath, std::ios::binary) << output.content;
            std::cout << "wrote " << name << "/" << output.file << "\n";
          } else {
            fs::remove(expectedPath);
            std::cout << "removed " << name << "/" << output.file << "\n";
          }
          continue;
        }
        std::string problem;
        if (!output.written) {
          problem = "not written";
        } else if (!fs::exists(expectedPath)) {
          problem = "written but not expected";
        } else {
          const std::string expected = kelvrin::golden::ReadFileText(expectedPath);
          if (expected != output.content) problem = FirstDifference(expected, output.content);
        }
        if (!problem.empty()) {
          std::cout << "FAIL " << name << " (" << kind.name << ") " << output.file << ": " << problem
                    << "\n";
          kindOk = ok = false;
        }
      }
      if (kindOk && !update) std::cout << "ok   " << name << " (" << kind.name << ")\n";
    }
    // A folder matching no kind is a failed case, not a skipped one.
    if (!any) {
      std::cout << "FAIL " << name << ": no expected output file of any kind\n";
      ok = false;
    }
    if (!ok) ++failed;
  }
  std::cout << cases.size() - failed << " of " << cases.size() << " cases passed\n";
  // Coverage is skipped when updating; a missing case makes the exit status 1 but does not change
  // the passed count.
  const int uncovered = update ? 0 : MissingTypeCases(cases);
  return failed || uncovered ? 1 : 0;
}
