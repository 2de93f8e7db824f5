// A compile case: the program of the case folder is checked, compiled and
// exported. Each expected file that the folder holds is compared:
//   check.txt    the check's message boxes, every line's address, then
//                "total N" or "refused LABEL" ("refused" when no line is named);
//   command.txt  the command text of a compile (empty when it is refused);
//   export/      the export file set for "program.exp" and the second export
//                file "program.exw".
// Each output starts from the program freshly loaded, as a user would open it.
#include <memory>
#include <sstream>
#include <unistd.h>

#include "compiler/compiler.h"
#include "golden.h"
#include "model/program.h"
#include "support/program_files.h"

namespace kelvrin::golden {

namespace {

namespace fs = std::filesystem;
using testing::FakeDisplay;
using testing::FakeWindow;

// A program window holding the case's program, loaded from program.app. The
// caption is the file's name without folder, so it is the same wherever the
// case lies.
struct LoadedCase {
  std::ostringstream boxes;
  TranscriptUi ui{boxes};
  FakeDisplay display;
  FakeWindow window;
  SharedState state;
  Context ctx{window, ui, state, &display};

  explicit LoadedCase(const fs::path& folder) {
    window.models = CaseModels(folder);
    window.chosen = 0;
    window.SetModelChoice("Quadrel 831");
    window.caption = "program.app";
    Program& p = window.program;
    if (testing::LoadProgramFile(ctx, (folder / "program.app").string())) p.MyPath = folder.string();
    // What loading said is not part of any output.
    boxes.str("");
  }
  Program& program() { return window.program; }
};

std::string CheckTranscript(const fs::path& folder) {
  LoadedCase c(folder);
  Program& p = c.program();
  int32_t total = 0;
  int16_t invalid = 0;
  bool passed = SyntaxCheck(c.ctx, p, total, &invalid);
  std::string out = c.boxes.str();
  for (int32_t i = 1; i <= p.LineCount(); ++i)
    out += "offset " + p.Line(i).label() + " " + std::to_string(p.Line(i).OffSet) + "\n";
  if (passed) {
    out += "total " + std::to_string(total) + "\n";
  } else if (invalid >= 1 && invalid <= p.LineCount()) {
    out += "refused " + p.Line(invalid).label() + "\n";
  } else {
    out += "refused\n";
  }
  return out;
}

std::string CommandText(const fs::path& folder) {
  LoadedCase c(folder);
  return OnCommand(c.ctx, c.program());
}

// The export set and the second export file, written into a folder of their
// own; every file written there and every file expected in export/ is one
// output.
std::vector<CaseOutput> ExportFiles(const fs::path& folder) {
  const fs::path target = fs::temp_directory_path() /
                          ("kelvrin_golden_" + std::to_string(::getpid()) + "_" + folder.filename().string());
  fs::remove_all(target);
  fs::create_directories(target);
  {
    LoadedCase c(folder);
    OnExport(c.ctx, c.program(), "program.exp", target.string() + "/");
  }
  {
    LoadedCase c(folder);
    WriteExwFile(c.ctx, c.program(), (target / "program.exw").string());
  }
  std::vector<CaseOutput> outputs;
  for (const auto& entry : fs::directory_iterator(target))
    outputs.push_back({"export/" + entry.path().filename().string(), ReadFileText(entry.path())});
  for (const auto& entry : fs::directory_iterator(folder / "export")) {
    const std::string name = "export/" + entry.path().filename().string();
    if (!fs::exists(target / entry.path().filename())) outputs.push_back({name, "", false});
  }
  fs::remove_all(target);
  return outputs;
}

}  // namespace

bool IsCompileCase(const fs::path& folder) {
  return fs::exists(folder / "check.txt") || fs::exists(folder / "command.txt") ||
         fs::is_directory(folder / "export");
}

std::vector<CaseOutput> CompileCase(const fs::path& folder) {
  std::vector<CaseOutput> outputs;
  if (fs::exists(folder / "check.txt")) outputs.push_back({"check.txt", CheckTranscript(folder)});
  if (fs::exists(folder / "command.txt")) outputs.push_back({"command.txt", CommandText(folder)});
  if (fs::is_directory(folder / "export"))
    for (CaseOutput& o : ExportFiles(folder)) outputs.push_back(std::move(o));
  return outputs;
}

}  // namespace kelvrin::golden
