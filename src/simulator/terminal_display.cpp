#include "simulator/terminal_display.h"

#include "model/context.h"
#include "model/terminal_configuration.h"

namespace kelvrin {

std::string DisplayText(Context& ctx) {
  if (!ctx.display) return "";
  if (!ctx.display->IsLoaded()) ctx.display->Load();
  return ctx.display->Text();
}

void SetDisplayText(Context& ctx, std::string text) {
  if (!ctx.display) return;
  if (text.size() > 16 && text[16] != ' ') text.insert(16, 1, ' ');
  if (!ctx.display->IsLoaded()) ctx.display->Load();
  ctx.display->SetText(text);
}

void ShowDisplay(Context& ctx) {
  if (ctx.display) ctx.display->ShowOnTop();
}

void TerminalConfiguration::SaveDisplay(Context& ctx) { szDisplayText = kelvrin::DisplayText(ctx); }

void TerminalConfiguration::RestoreDisplay(Context& ctx) {
  SetDisplayText(ctx, szDisplayText);
  ShowDisplay(ctx);
}

}  // namespace kelvrin
