#include <QApplication>
#include <QDir>
#include <QScreen>

#include "app/qt/application.h"
#include "model/files/program_read_ahead.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "qt/icons.h"
#include "qt/qt_text.h"
#include "qt/work_paths.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  kelvrin::ui::MainOptions options;
  // From the bytes themselves: a file whose name is not UTF-8 still opens.
  options.commandLineFile =
      kelvrin::ui::CommandLineFile(kelvrin::ui::PathArguments(argc, argv), QDir::currentPath());
  // The program named is read while the windows are built.
  const std::string& first = options.commandLineFile;
  if (!first.empty() && kelvrin::ProgramReadAhead::HasSpareProcessor()) options.readAhead = std::make_unique<kelvrin::ProgramReadAhead>(first);

  app.setWindowIcon(kelvrin::ui::ApplicationIcon());
  // The shared flags and the settings, owned here for the whole session.
  kelvrin::SharedState state;
  kelvrin::Settings settings;
  settings.AppPath = kelvrin::ui::ToPath(QCoreApplication::applicationDirPath());
  // The shipped settings file is copied to the user's folder on first start;
  // from then on that copy is read and written, unless it is too large.
  settings.Locate();

  if (QScreen* screen = QGuiApplication::primaryScreen()) options.screen = screen->availableGeometry();
  return kelvrin::app::RunMainWindow(state, settings, std::move(options));
}
