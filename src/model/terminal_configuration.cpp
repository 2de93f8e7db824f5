#include "model/terminal_configuration.h"

#include "model/context.h"
#include "model/source_lines.h"

namespace kelvrin {

void TerminalConfiguration::OnSave(Context& ctx, SourceWriter& out) {
  out.WriteSourceLine(ctx.window.ModelChoice());
}

bool TerminalConfiguration::OnLoad(Context& ctx, SourceReader& in) {
  std::string s;
  if (in.ReadSourceLine(s)) {
    if (s.find("Quadrel") == std::string::npos) return false;
    // A name the window does not list leaves the choice and the display.
    if (!ctx.window.SetModelChoice(s)) return false;
  }
  return true;
}

}  // namespace kelvrin
