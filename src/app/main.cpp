#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

#include "link/link_settings.h"
#include "model/settings_file.h"
#include "model/shared_state.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "qt/work_paths.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The shared flags and settings, owned here for the whole session.
  kelvrin::SharedState state;
  state.AppPath = kelvrin::ui::ToPath(QCoreApplication::applicationDirPath());
  // The shipped settings file is copied to the user's folder on first start;
  // from then on that copy is read and written.
  state.SettingsPath = kelvrin::PrepareSettingsFile(state.AppPath);
  kelvrin::LoadTerminalConfigurations(kelvrin::SettingsFile(state.SettingsPath), state);
  // The transmission mode exists in the user's profile before any transfer.
  kelvrin::link::LoadTransmissionMode();
  QMainWindow window;
  window.setWindowTitle(kelvrin::ui::UiText(1));
  window.setCentralWidget(new QMdiArea(&window));
  // Two panels; the core's status messages go to the second.
  auto* first = new QLabel(&window);
  auto* second = new QLabel(&window);
  window.statusBar()->addWidget(first);
  window.statusBar()->addWidget(second, 1);

  kelvrin::ui::QtUi ui;
  ui.SetParentWindow(&window);
  ui.SetStatusPanel(second);
  ui.UpdateStatusBar("");

  window.resize(1024, 768);
  window.show();
  return app.exec();
}
