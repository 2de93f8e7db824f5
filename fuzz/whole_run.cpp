// A whole run: the program is the input up to its first NUL byte, and each
// line after it is the keys of one input box. A step limit ends runs that
// would go on for ever.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "fuzz_support.h"
#include "model/program.h"
#include "support/fakes.h"
#include "support/program_files.h"

using namespace kelvrin;

namespace {

constexpr int kStepLimit = 2000;

class LimitedWindows : public testing::FakeSimulatorWindows {
 public:
  void StepStarting(RunContext& ctx, int32_t) override {
    if (++steps == kStepLimit) ctx.run().OnEnd(ctx);
  }
  int steps = 0;
};

struct RunHarness {
  testing::FakeUi ui;
  testing::FakeDisplay display;
  testing::FakeWindow window;
  SharedState state;
  LimitedWindows sim;
  RunContext ctx{{window, ui, state, &display}, window.run, &sim};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string source = fuzz::WorkFile("run.app");
  fuzz::WriteFile(source, input.substr(0, split));

  RunHarness h;
  h.window.caption = "RUN";
  if (split != std::string::npos) {
    size_t pos = split + 1;
    while (pos <= input.size() && h.sim.inputs.size() < 64) {
      size_t end = input.find('\n', pos);
      if (end == std::string::npos) end = input.size();
      h.sim.inputs.push_back(input.substr(pos, end - pos));
      pos = end + 1;
    }
  }
  if (!testing::LoadProgramFile(h.ctx, source)) return 0;
  // Data files are looked for beside the program: none are there.
  h.window.program.MyPath = fuzz::WorkFolder() + "/none";
  h.window.run.OnRun(h.ctx, RunCheck);
  KELVRIN_FUZZ_CHECK(h.sim.steps <= kStepLimit);
  return 0;
}
