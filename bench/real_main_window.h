#pragma once
// The real main window with one program open, for the benchmarks that time
// what a user does in it. Message boxes are noted and closed as they come (No
// where there is one, else OK); a benchmark that met one, or got no program
// window, fails.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/application.h"
#include "model/files/program_read_ahead.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::bench {

struct RealMainWindow {
  // `readAhead`: the program is read on a thread of its own while the
  // windows are built, as the application does when started with it.
  RealMainWindow(const QTemporaryDir& folder, const std::string& program, bool readAhead = false) {
    settings.AppPath = folder.path().toStdString();
    settings.FilePath = folder.filePath(QStringLiteral("KELVRIN.INI")).toStdString();
    ui::MainOptions o;
    o.commandLineFile =
        ui::CommandLineFile({QStringLiteral("kelvrin"), QString::fromStdString(program)}, folder.path());
    o.screen = QRect(0, 0, 1600, 1000);
    if (readAhead && ProgramReadAhead::HasSpareProcessor())
      o.readAhead = std::make_unique<ProgramReadAhead>(o.commandLineFile);
    QObject::connect(&watcher, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes.push_back(box->text().toStdString());
        QAbstractButton* no = box->button(QMessageBox::No);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        (no ? no : ok ? ok : box->buttons().value(0))->click();
      }
    });
    watcher.start(5);
    main = app::MakeMainWindow(state, settings, std::move(o));
    main->Form_Load();
    main->resize(1200, 800);
    main->show();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    QMdiSubWindow* sub = main->ActiveSubWindow();
    window = sub ? qobject_cast<ui::frmProgram*>(sub->widget()) : nullptr;
  }
  ~RealMainWindow() {
    if (window) window->Editor().xProgram().bModified = false;
    // A property dialog's box that still has the focus when the main window
    // is destroyed reports leaving it to a dialog already gone.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    main->close();
    // The closed program windows go while the main window's services are
    // still there, as when the user closes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    QApplication::processEvents();
  }
  // False, with the benchmark failed, when the window is missing or a box
  // was shown.
  bool Fine(benchmark::State& st) {
    if (!window) {
      st.SkipWithError("no program window");
      return false;
    }
    if (!boxes.empty()) {
      st.SkipWithError(("message box: " + boxes.front()).c_str());
      return false;
    }
    return true;
  }
  ProgramEditor& Editor() { return window->Editor(); }

  SharedState state;
  Settings settings;
  std::unique_ptr<ui::frmMain> main;
  ui::frmProgram* window = nullptr;
  QTimer watcher;
  std::vector<std::string> boxes;
};

// The benchmarks' main: an application (offscreen unless a platform is
// named) whose settings (three terminal models) live in `folder`, a folder of
// its own for the run; `prepare` then writes what the benchmarks open.
inline int RunWindowBenchmarks(int argc, char** argv, QTemporaryDir*& folder,
                               const std::function<void()>& prepare = {}) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  folder = new QTemporaryDir;
  qputenv("XDG_CONFIG_HOME", folder->filePath(QStringLiteral("config")).toUtf8());
  {
    QFile ini(folder->filePath(QStringLiteral("KELVRIN.INI")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Kelvrin]\nTerminal1=Quadrel 831\nTerminal2=Quadrel 852\nTerminal3=Quadrel 874\n");
  }
  if (prepare) prepare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete folder;
  folder = nullptr;
  return 0;
}

}  // namespace kelvrin::bench
