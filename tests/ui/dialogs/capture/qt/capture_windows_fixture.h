#pragma once
// The capture dialogs' real windows, registered as the application registers
// them, over a fake program window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLatin1String>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "../capture_dialogs_fixture.h"
#include "ui/dialogs/capture/qt/register_capture_dialogs.h"
#include "ui/qt/app_environment.h"
#include "ui/qt/floating_slots.h"

namespace kelvrin::capture_test {

struct CaptureWindows : DialogContext {
  // loadTableEditor: the EAN 128 path's table editor, as the application
  // hands it in; none when not given.
  explicit CaptureWindows(
      std::function<std::unique_ptr<TablesEditorWindow>(Context&)> loadTableEditor = nullptr) {
    env.state = &state;
    env.dialogs = &dialogs;
    env.host = &host;
    env.floating = &floating;
    env.loadTableEditor = std::move(loadTableEditor);
    ui::RegisterCaptureDialogs(env);
  }
  ~CaptureWindows() {
    dialogs.UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  CaptureWindows(const CaptureWindows&) = delete;
  CaptureWindows& operator=(const CaptureWindows&) = delete;

  ui::FloatingSlots floating;
  ui::AppEnvironment env;
};

// The named control of a window; a missing one fails the test.
template <typename W>
W* Find(QWidget* w, const char* name) {
  W* found = w->findChild<W*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

}  // namespace kelvrin::capture_test
