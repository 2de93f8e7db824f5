/*
 * Runs the real main window against fake program documents so tests can script file dialogs,
 * answer message boxes and watch which windows open. SetUp points the toolkit's per-user
 * configuration and the settings file into a temporary folder and writes three terminals into it.
 * Start then builds the window's options: its new-window callback places each FakeDoc in a
 * QMdiSubWindow and maps the window to the document, and windowOf looks that map up. FakeDoc
 * objects share the fixture's state and answer queue, so a test can queue answers before it acts.
 */
#pragma once
// The real main window with recording program windows: each fake document
// lives in a real QMdiSubWindow and logs the operations it is asked for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>

#include "app/qt/application.h"
#include "model/program.h"
#include "model/files/settings_file.h"
#include "support/fakes.h"
#include "ui/main/qt/fake_doc.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {

// The file dialogs, scripted.
class FakeFileDialogs : public ui::FileDialogService {
 public:
  // Each dialog returns the current next unchanged, so every later dialog gets the same answer
  // until the test changes it.
  QString OpenFile(QWidget*, const QString&, const QString&, const QString& f) override {
    folder = f;
    return next;
  }
  QString SaveFile(QWidget*, const QString&, const QString&, const QString& f,
                   const QString& p) override {
    folder = f;
    proposed = p;
    return next;
  }
  QString next;
  // The folder the last dialog started in, and the name it proposed.
  QString folder;
  QString proposed;
};

struct ShownBox {
  QString text;
  QMessageBox::Icon icon;
};

// Closes every modal message box as it appears and notes it.
class BoxAnswerer {
 public:
  // Polls every 10 ms rather than waiting for a signal, because a modal box runs its own event
  // loop and only a timer still fires while it waits.
  BoxAnswerer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // qobject_cast yields null when no modal widget is active or it is not a message box, so
      // other dialogs are left open.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes.push_back({box->text(), box->icon()});
        box->done(QMessageBox::Ok);
      }
    });
    timer_.start();
  }
  std::vector<ShownBox> boxes;

 private:
  QTimer timer_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Settings the toolkit keeps per user are written under the temporary folder, not the real
    // configuration folder.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    settings.AppPath = dir.path().toStdString();
    settings.FilePath = dir.filePath(QStringLiteral("KELVRIN.INI")).toStdString();
    WriteSettings(
        "[Kelvrin]\nTerminal1=Quadrel 831\nTerminal2=Quadrel 852\nTerminal3=Quadrel 874\n");
  }
  void TearDown() override {
    if (main) {
      // Run flags and modified flags are cleared first, so the close meets neither a running
      // program nor an unsaved one.
      state.bProgramRunning = false;
      state.bTransferRunning = false;
      for (auto& d : docs) d->window.program.bModified = false;
      main->close();
      main.reset();
    }
  }

  void WriteSettings(const char* text) {
    QFile f(QString::fromStdString(settings.FilePath));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QByteArray SettingsBytes() const {
    QFile f(QString::fromStdString(settings.FilePath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Makes the main window and runs its start-up with these arguments.
  int Start(QStringList args = {}, QString launch = {}) {
    ui::MainOptions o;
    // The program name goes first, as on a real command line; with no launch folder given, the
    // temporary folder is used.
    o.commandLineFile = ui::CommandLineFile(QStringList{QStringLiteral("kelvrin")} + args,
                                            launch.isEmpty() ? dir.path() : launch);
    o.screen = QRect(0, 0, 1600, 1000);
    o.newWindow = [this](ui::AppEnvironment& env) {
      auto doc = std::make_unique<FakeDoc>(state, answers);
      // The counter is read and then raised, so if nProgram holds 1 the caption is Program1.app
      // and the counter becomes 2.
      doc->window.caption = "Program" + std::to_string(env.state->nProgram++) + ".app";
      auto* widget = new QWidget;
      widget->setObjectName(QStringLiteral("frmProgram"));
      QMdiSubWindow* sub = env.mdiArea->addSubWindow(widget);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->setWindowTitle(QString::fromStdString(doc->window.caption));
      byWindow[sub] = doc.get();
      docs.push_back(std::move(doc));
      sub->show();
      env.mdiArea->setActiveSubWindow(sub);
      return sub;
    };
    o.windowOf = [this](QMdiSubWindow* sub) -> ProgramDocument* {
      auto it = byWindow.find(sub);
      return it == byWindow.end() ? nullptr : it->second;
    };
    o.showSearchWindow = [this](ui::AppEnvironment&) { ++searchShown; };
    o.unloadSearchWindow = [this] { ++searchUnloaded; };
    auto files = std::make_unique<FakeFileDialogs>();
    // The options take ownership, so the test keeps only this pointer to script answers.
    fileDialogs = files.get();
    o.fileDialogs = std::move(files);
    main = app::MakeMainWindow(state, settings, std::move(o));
    return main->Form_Load();
  }

  int WindowCount() const { return static_cast<int>(main->mdiArea()->subWindowList().size()); }
  // The cast assumes every document came from newWindow above.
  FakeDoc* Active() const { return static_cast<FakeDoc*>(main->ActiveProgram()); }

  QTemporaryDir dir;
  SharedState state;
  // Open flags a test gives the timer's slots: they live as long as the
  // main window, which reads them until it has closed.
  bool remarkOpen = false, numberOpen = false;
  Settings settings;
  std::deque<MsgResult> answers;
  std::vector<std::unique_ptr<FakeDoc>> docs;
  std::map<QMdiSubWindow*, FakeDoc*> byWindow;
  FakeFileDialogs* fileDialogs = nullptr;
  int searchShown = 0, searchUnloaded = 0;
  // Declared last, so it is destroyed before the documents, state, settings and flags it reads.
  std::unique_ptr<ui::frmMain> main;
};

}  // namespace kelvrin::testing
