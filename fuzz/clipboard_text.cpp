// The clipboard text: lines pasted from it, saved, and reopened come back as
// the same lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/ansi.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "support/fakes.h"

using namespace kelvrin;

namespace {

std::string Block(const BaseFunction& line) {
  LineBuffer out;
  line.OnSave(out);
  return out.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testing::Harness h;
  ClipboardText clip(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (clip.ReadSourceLine(line)) {
    if (line != "BEGIN Function") continue;
    auto f = std::make_unique<BaseFunction>();
    try {
      f->OnLoad(clip);
    } catch (const ConversionError&) {
    }
    for (char c : f->label()) KELVRIN_FUZZ_CHECK(c != '\r' && c != '\n');
    h.program().AppendLine(std::move(f));
  }
  if (h.program().LineCount() == 0) return 0;

  const std::string path = fuzz::WorkFile("pasted.app");
  KELVRIN_FUZZ_CHECK(h.program().OnSave(h.ctx, path));
  testing::Harness again;
  KELVRIN_FUZZ_CHECK(again.program().OnLoad(again.ctx, path));
  KELVRIN_FUZZ_CHECK(again.program().LineCount() == h.program().LineCount());
  for (int32_t i = 1; i <= h.program().LineCount(); ++i)
    KELVRIN_FUZZ_CHECK(Block(again.program().Line(i)) == Block(h.program().Line(i)));
  return 0;
}
