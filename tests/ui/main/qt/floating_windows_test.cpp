// The floating windows (the terminal display, the property dialogs, the
// search window) with the modal windows on the real main window: a modal
// window leaves them as they are and none is raised over it; once it is
// gone, the timer's next tick brings them back on top; the step window of a
// run opens above the search window and can be used; the display and the
// dialogs stay on the screen for the smallest and the largest model.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "app/qt/application.h"
#include "model/settings_file.h"
#include "model/shared_state.h"
#include "qt/floating.h"
#include "simulator/run.h"
#include "support/artefacts.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

const QString kExamples = QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples"));

QWidget* Shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

// Counts how often each watched window is raised.
class Raises : public QObject {
 public:
  void Watch(QWidget* w) { w->installEventFilter(this); }
  int Of(QObject* w) const { return count_.count(w) ? count_.at(w) : 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ZOrderChange) ++count_[watched];
    return false;
  }

 private:
  std::map<QObject*, int> count_;
};

// The application's real main window on this screen, the terminal models of
// the settings file and those given after them.
struct Application {
  explicit Application(QStringList arguments, const QByteArray& models = {}) {
    PrivateSettings(dir, settings);
    if (!models.isEmpty()) {
      QFile ini(QString::fromStdString(settings.FilePath));
      EXPECT_TRUE(ini.open(QIODevice::Append));
      ini.write(models);
    }
    ui::MainOptions o;
    o.commandLineFile =
        ui::CommandLineFile(QStringList{QStringLiteral("kelvrin")} + arguments, dir.path());
    o.screen = QGuiApplication::primaryScreen()->availableGeometry();
    main = app::MakeMainWindow(state, settings, std::move(o));
    EXPECT_EQ(main->Form_Load(), 0);
    main->show();
    QApplication::setActiveWindow(main.get());
    QApplication::processEvents();
  }
  ~Application() {
    if (ProgramDocument* doc = main->ActiveProgram()) doc->Window().xProgram().bModified = false;
  }
  QString Copy(const char* name) {
    QFile::copy(kExamples + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
    return dir.filePath(QLatin1String(name));
  }

  QTemporaryDir dir;
  SharedState state;
  Settings settings;
  std::unique_ptr<ui::frmMain> main;
};

// Every modal window the same way: while it is up, ticks of the timer
// neither raise, move nor hide the display and the dialog; after it, cancelled
// or not, the next tick raises them again.
TEST(FloatingWindows, EveryModalWindowLeavesThemBeneathItAndTheyComeBackAfter) {
  QTemporaryDir files;
  QFile::copy(kExamples + QStringLiteral("/stocktake.app"), files.filePath(QStringLiteral("stocktake.app")));
  QFile::copy(kExamples + QStringLiteral("/stocktake.RVT"), files.filePath(QStringLiteral("stocktake.RVT")));
  Application h({files.filePath(QStringLiteral("stocktake.app"))});
  ui::frmMain& main = *h.main;
  QWidget* display = Shown("frmTerminalDisplay");
  QWidget* dialog = Shown("frmFunctionRemark");
  ASSERT_NE(display, nullptr);
  ASSERT_NE(dialog, nullptr);
  Raises raises;
  raises.Watch(display);
  raises.Watch(dialog);

  const struct {
    const char* item;
    ScriptedUser::Answer close;
  } cases[] = {
      {"IDM_UTILITY_COM", ScriptedUser::Reject()},
      {"IDM_FILE_PRINT_SETUP", ScriptedUser::Reject()},
      {"IDM_FILE_PRINT", ScriptedUser::Reject()},
      {"IDM_COMPILE", ScriptedUser::Click(QMessageBox::Ok)},
      {"IDM_TOOLS_EDITOR_REGISTERS", ScriptedUser::Reject()},
      {"IDM_HELP_ABOUT", ScriptedUser::Accept()},
  };
  for (const auto& c : cases) {
    const QRect displayAt = display->frameGeometry(), dialogAt = dialog->frameGeometry();
    const int before = raises.Of(display) + raises.Of(dialog);
    bool seen = false;
    ScriptedUser user({[&](QWidget& modal) {
      seen = true;
      main.Timer_Timer();
      main.Timer_Timer();
      EXPECT_EQ(raises.Of(display) + raises.Of(dialog), before) << c.item << ": raised over it";
      EXPECT_TRUE(display->isVisible() && dialog->isVisible()) << c.item << ": hidden";
      EXPECT_EQ(display->frameGeometry(), displayAt) << c.item;
      EXPECT_EQ(dialog->frameGeometry(), dialogAt) << c.item;
      return c.close(modal);
    }});
    main.Item(QLatin1String(c.item))->trigger();
    EXPECT_TRUE(seen) << c.item;
    EXPECT_EQ(user.Done(), 1u) << c.item;
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << c.item;
    main.Timer_Timer();
    EXPECT_TRUE(display->isVisible() && dialog->isVisible()) << c.item;
    EXPECT_GT(raises.Of(display), 0) << c.item;
    EXPECT_GT(raises.Of(dialog) + raises.Of(display), before + 1) << c.item << ": not back on top";
  }
}

// The step window of a run opens above the search window, which is no
// longer above every window, and is used as ever: Step runs the next line,
// End ends the run. The search window comes back on top afterwards.
TEST(FloatingWindows, TheStepWindowOpensAboveTheSearchWindowAndIsUsable) {
  QTemporaryDir files;
  for (const char* name : {"stocktake.app", "stocktake.RVT", "ARTICLES.dat"})
    QFile::copy(kExamples + QLatin1Char('/') + QLatin1String(name), files.filePath(QLatin1String(name)));
  Application h({files.filePath(QStringLiteral("stocktake.app"))});
  ui::frmMain& main = *h.main;
  main.Item(QStringLiteral("IDM_EDIT_FIND"))->trigger();
  QWidget* search = Shown("frmSearchInstruction");
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(search->windowFlags() & Qt::WindowStaysOnTopHint);
  Raises raises;
  raises.Watch(search);
  ProgramDocument* doc = main.ActiveProgram();
  ASSERT_NE(doc, nullptr);

  std::vector<int32_t> lines;
  auto stepWindow = [&](const char* button) {
    return [&, button](QWidget& modal) {
      if (modal.objectName() != QLatin1String("frmDebug")) return false;
      const int raised = raises.Of(search);
      main.Timer_Timer();
      EXPECT_EQ(raises.Of(search), raised) << "the search window was raised over the step window";
      EXPECT_TRUE(search->isVisible());
      EXPECT_EQ(modal.parentWidget(), &main);
      lines.push_back(doc->Window().xRun().step);
      QTest::mouseClick(modal.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
      return true;
    };
  };
  ScriptedUser user({stepWindow("cmdOk"), stepWindow("cmdEnd")});
  main.Item(QStringLiteral("IDM_RUN_STEP"))->trigger();
  EXPECT_EQ(user.Done(), 2u);
  EXPECT_EQ(lines, (std::vector<int32_t>{2, 3})) << "Step ran the second line";
  EXPECT_FALSE(doc->Window().xRun().Run);
  EXPECT_FALSE(h.state.bProgramRunning);
  const int raised = raises.Of(search);
  main.Timer_Timer();
  EXPECT_GT(raises.Of(search), raised);
  // Usable again: its Close closes it.
  QTest::mouseClick(search->findChild<QPushButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Shown("frmSearchInstruction"), nullptr);
}

// A user picks the smallest and then the largest model of the settings file
// and inserts a remark: the display and the dialog lie inside the screen,
// apart, and below the main window's title bar.
TEST(FloatingWindows, TheDisplayAndTheDialogStayOnTheScreenForEveryModel) {
  Application h({}, "Terminal4=Quadrel 1x1\nTerminal5=Quadrel 224x223\n"
                    "[Quadrel 1x1]\nRows=1\nColumns=1\n"
                    "[Quadrel 224x223]\nRows=224\nColumns=223\n");
  ui::frmMain& main = *h.main;
  ASSERT_EQ(h.settings.Terminals.size(), 5u);
  auto* models = main.ActiveSubWindow()->findChild<QComboBox*>(QStringLiteral("cmbTerminal"));
  ASSERT_NE(models, nullptr);
  const QRect screen = main.screen()->availableGeometry();
  for (int model : {3, 4}) {
    QTest::keyClick(models, Qt::Key_Home);
    for (int i = 0; i < model; ++i) QTest::keyClick(models, Qt::Key_Down);
    ASSERT_EQ(models->currentIndex(), model);
    main.Item(QStringLiteral("IDM_INSERT_FUNCTION_REMARK"))->trigger();
    main.Timer_Timer();
    QWidget* display = Shown("frmTerminalDisplay");
    QWidget* dialog = Shown("frmFunctionRemark");
    ASSERT_NE(display, nullptr) << model;
    ASSERT_NE(dialog, nullptr) << model;
    const QRect titleBar = ui::TitleBarOf(main.frameGeometry(), main.geometry());
    for (QWidget* w : {display, dialog}) {
      EXPECT_TRUE(screen.contains(w->frameGeometry())) << model << qPrintable(w->objectName());
      EXPECT_FALSE(w->frameGeometry().intersects(titleBar)) << model << qPrintable(w->objectName());
    }
    EXPECT_FALSE(ui::WindowsOverlap(display->frameGeometry(), dialog->frameGeometry())) << model;
  }
  QApplication::processEvents();
  main.grab().save(QString::fromStdString(ArtefactPath("main_window_largest_model.png")));
}

}  // namespace
}  // namespace kelvrin::testing
