// The clipboard text: lines pasted from it, saved, and reopened come back as
// the same lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/ansi.h"
#include "model/clipboard_text.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/source_lines.h"

using namespace kelvrin;

namespace {

// Saves one line to text, so two lines count as equal exactly when they would be saved alike.
std::string Block(const BaseFunction& line) {
  LineBuffer out;
  line.OnSave(out);
  return out.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Program pasted;
  ClipboardText clip(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (clip.ReadSourceLine(line)) {
    // Only a line reading exactly "BEGIN Function" starts a program line; any other text between
    // blocks is skipped.
    if (line != "BEGIN Function") continue;
    auto f = std::make_unique<BaseFunction>();
    // A conversion error leaves the line partly loaded, and it is still appended, so partly read
    // lines must come back unchanged too.
    try {
      f->OnLoad(clip);
    } catch (const ConversionError&) {
    }
    for (char c : f->label()) KELVRIN_FUZZ_CHECK(c != '\r' && c != '\n');
    pasted.AppendLine(std::move(f));
  }
  // With no block found there is nothing to save.
  if (pasted.LineCount() == 0) return 0;

  const std::string path = fuzz::WorkFile("pasted.app");
  KELVRIN_FUZZ_CHECK(WriteProgramFile(pasted, path, "Quadrel 831").saved);
  Program again;
  KELVRIN_FUZZ_CHECK(ReadProgramFile(path, again).read);
  KELVRIN_FUZZ_CHECK(again.LineCount() == pasted.LineCount());
  // Lines are numbered from 1 to LineCount.
  for (int32_t i = 1; i <= pasted.LineCount(); ++i)
    KELVRIN_FUZZ_CHECK(Block(again.Line(i)) == Block(pasted.Line(i)));
  return 0;
}
