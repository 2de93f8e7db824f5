// The Send entry point with the program's own compiler. Kept apart so that
// the rest of the link builds and is tested against known command texts.
#include "compiler/compiler.h"
#include "link/transfer.h"
#include "model/program.h"

namespace kelvrin::link {

LinkOutcome SendProgram(Context& ctx, TerminalLink& link, const std::string& FileName) {
  return SendCompiledProgram(ctx, link, FileName, [&ctx] {
    int16_t invalid = 0;
    return OnCommand(ctx, ctx.program(), &invalid);
  });
}

}  // namespace kelvrin::link
