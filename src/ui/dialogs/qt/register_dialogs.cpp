#include "ui/dialogs/qt/register_dialogs.h"

#include "ui/dialogs/capture/qt/register_capture_dialogs.h"
#include "ui/dialogs/qt/register_display_flow.h"
#include "ui/qt/app_environment.h"

namespace kelvrin::ui {

void RegisterDialogs(AppEnvironment& env) {
  // Each family of dialogs registers itself here.
  RegisterDisplayFlowDialogs(env);
  RegisterCaptureDialogs(env);
}

}  // namespace kelvrin::ui
