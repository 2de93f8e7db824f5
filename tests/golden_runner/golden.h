#pragma once
// The golden runner: every sub-folder of the folder it is given is one case.
// The kind of a case is told by the file that holds its expected output;
// each kind produces its actual output from the case folder, and the runner
// compares the two exactly.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "model/terminal_configuration.h"
#include "support/fakes.h"

namespace kelvrin::golden {

// One output of a case: a file of the case folder (relative path) and what
// the case produced for it. `written` false: the case produced no such file.
struct CaseOutput {
  std::string file;
  std::string content;
  bool written = true;
};

struct CaseKind {
  // Name shown in the report.
  const char* name;
  // Whether the folder is a case of this kind (it holds the kind's expected
  // output). A folder may be a case of several kinds.
  bool (*matches)(const std::filesystem::path& caseFolder);
  // Produces the actual outputs of the case, each compared exactly with the
  // file of the same name in the case folder.
  std::vector<CaseOutput> (*run)(const std::filesystem::path& caseFolder);
};

// A run of the program in the simulator (program.app, keys.txt, run.txt).
std::string RunCase(const std::filesystem::path& caseFolder);

// A compile of the program (program.app; check.txt, command.txt, export/).
bool IsCompileCase(const std::filesystem::path& caseFolder);
std::vector<CaseOutput> CompileCase(const std::filesystem::path& caseFolder);

// Every kind the runner knows, in the order they are tried.
const std::vector<CaseKind>& CaseKinds();

// The terminal models of the case's KELVRIN.INI, or only the default model
// ("Quadrel 831", 4 rows, 16 columns, 10 tables, 7 registers, 32 characters).
std::vector<TerminalConfiguration> CaseModels(const std::filesystem::path& caseFolder);

// Message boxes, beeps and waits are lines of a transcript; the clock is
// fixed at 2001-02-03 04:05:06 and nothing really waits.
class TranscriptUi : public testing::FakeUi {
 public:
  explicit TranscriptUi(std::ostream& out);
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                       const std::string& title, std::optional<MsgResult> defaultButton) override;
  void Beep() override;
  void Sleep(int ms) override;

 private:
  std::ostream& out_;
};

// The whole content of a file ("" when it cannot be read).
std::string ReadFileText(const std::filesystem::path& path);

}  // namespace kelvrin::golden
