// The floating windows (the terminal display, the property dialogs, the
// search window) with the modal windows on the real main window: a modal
// window leaves them as they are and none is raised over it; once it is
// gone, the timer's next tick brings them back on top; the step window of a
// run opens above the search window and can be used; the display and the
// dialogs stay on the screen for the smallest and the largest model. The
// dialog of a line that uses a table comes back after the use warning's OK;
// Tile and Cascade leave the display clear of the program windows; a model
// change fits the display to the new screen at once; a property dialog keeps
// its size across the table editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>

#include "app/qt/application.h"
#include "model/files/settings_file.h"
#include "model/shared_state.h"
#include "qt/floating.h"
#include "simulator/run.h"
#include "ui/settings/qt/frm_editor_tables.h"
#include "support/artefacts.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/program_document.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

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
  Application h({CopyStocktake(files)});
  ui::frmMain& main = *h.main;
  main.Item(QStringLiteral("IDM_EDIT_FIND"))->trigger();
  QWidget* search = Shown("frmSearchInstruction");
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(search->windowFlags() & Qt::WindowStaysOnTopHint);
  Raises raises;
  raises.Watch(search);
  ProgramDocument* doc = main.ActiveProgram();
  ASSERT_NE(doc, nullptr);
  ProgramRun& run = qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget())->Editor().Run();

  std::vector<int32_t> lines;
  auto stepWindow = [&](const char* button) {
    return [&, button](QWidget& modal) {
      if (modal.objectName() != QLatin1String("frmDebug")) return false;
      const int raised = raises.Of(search);
      main.Timer_Timer();
      EXPECT_EQ(raises.Of(search), raised) << "the search window was raised over the step window";
      EXPECT_TRUE(search->isVisible());
      EXPECT_EQ(modal.parentWidget(), &main);
      lines.push_back(run.step);
      QTest::mouseClick(modal.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
      return true;
    };
  };
  ScriptedUser user({stepWindow("cmdOk"), stepWindow("cmdEnd")});
  main.Item(QStringLiteral("IDM_RUN_STEP"))->trigger();
  EXPECT_EQ(user.Done(), 2u);
  EXPECT_EQ(lines, (std::vector<int32_t>{2, 3})) << "Step ran the second line";
  EXPECT_FALSE(run.Run);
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

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Chooses the model at `index` in the active program window's list by the
// keyboard, answering Yes to a question about what it removes.
void ChooseModel(ui::frmMain& main, int index) {
  auto* models = main.ActiveSubWindow()->findChild<QComboBox*>(QStringLiteral("cmbTerminal"));
  ASSERT_NE(models, nullptr);
  ScriptedUser yes(std::vector<ScriptedUser::Answer>(8, ScriptedUser::Click(QMessageBox::Yes)));
  models->setFocus();
  while (models->currentIndex() > index) QTest::keyClick(models, Qt::Key_Up);
  while (models->currentIndex() < index) QTest::keyClick(models, Qt::Key_Down);
  ASSERT_EQ(models->currentIndex(), index);
  QApplication::processEvents();
}

// Runs Tools, Tables; `script` acts on the editor, which must close.
void InTableEditor(ui::frmMain& main, std::function<void(ui::frmEditorTables&)> script) {
  ScriptedUser user({ScriptedUser::On<ui::frmEditorTables>(std::move(script))});
  main.Item(QStringLiteral("IDM_TOOLS_EDITOR_TABLES"))->trigger();
  EXPECT_EQ(user.Done(), 1u);
  QApplication::processEvents();
  QApplication::processEvents();
}

// In the editor: removes the shown table (after adding one and stepping
// back to table 1) or its first field; the use warning is answered OK.
void RemoveUsedTable(ui::frmEditorTables& e, bool field) {
  ScriptedUser warning({ScriptedUser::Click(QMessageBox::Ok)});
  if (field) {
    e.tabG->setCurrentIndex(1);
    Click(e.cmdRemoveField);
  } else {
    Click(e.cmdAddTable);
    Click(e.HScrollTableDown);
    ASSERT_EQ(e.txtTableNumber->text(), QStringLiteral("1"));
    Click(e.cmdRemoveTable);
  }
  EXPECT_EQ(warning.Done(), 1u);
}

// A new program with a line that uses table 1; the use warning's OK, whether
// that line is current already or another one is: the line is current and
// its dialog on the screen.
TEST(FloatingWindows, TheUseWarningsOkShowsTheUsingLinesDialog) {
  const struct {
    const char* name;
    const char* insert;
    const char* dialog;
    bool field;        // Remove Field, else Remove Table
    bool otherLine;    // a beep line after it is current
  } cases[] = {
      {"text, table", "IDM_INSERT_FUNCTION_TEXT", "frmFunctionText", false, false},
      {"text, field", "IDM_INSERT_FUNCTION_TEXT", "frmFunctionText", true, false},
      {"search, table", "IDM_INSERT_FUNCTION_FIND", "frmFunctionFind", false, false},
      {"search, field", "IDM_INSERT_FUNCTION_FIND", "frmFunctionFind", true, false},
      {"text, beep current", "IDM_INSERT_FUNCTION_TEXT", "frmFunctionText", false, true},
  };
  for (const auto& c : cases) {
    Application h({});
    ui::frmMain& main = *h.main;
    main.Item(QLatin1String(c.insert))->trigger();
    if (c.otherLine) main.Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
    ASSERT_NE(Shown(c.otherLine ? "frmFunctionBeep" : c.dialog), nullptr) << c.name;
    InTableEditor(main, [&](ui::frmEditorTables& e) { RemoveUsedTable(e, c.field); });
    ProgramDocument* doc = main.ActiveProgram();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Window().Bookmark(), 1) << c.name;
    EXPECT_EQ(doc->Window().xProgram().Tables.size(), c.field ? 1u : 2u) << c.name;
    EXPECT_EQ(doc->Window().xProgram().Tables[0].Fields.size(), 4u) << c.name;
    EXPECT_NE(Shown(c.dialog), nullptr) << c.name << ": the using line's dialog is not on the screen";
    EXPECT_EQ(Shown("frmFunctionBeep"), nullptr) << c.name;
  }
}

// Three program windows and the display showing a remark: Tile and Cascade
// put every program window left of the display, within the workspace, so
// that no title-bar button lies under it; with the display hidden they take
// the whole workspace.
TEST(FloatingWindows, TileAndCascadeLeaveTheDisplayClearOfTheProgramWindows) {
  Application h({});
  ui::frmMain& main = *h.main;
  main.resize(1200, 800);
  QApplication::processEvents();
  main.IDM_FILE_NEW_Click();
  main.IDM_FILE_NEW_Click();
  main.Item(QStringLiteral("IDM_INSERT_FUNCTION_REMARK"))->trigger();
  main.Timer_Timer();
  QWidget* display = Shown("frmTerminalDisplay");
  ASSERT_NE(display, nullptr);
  QWidget* viewport = main.mdiArea()->viewport();
  const QRect workspace(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
  const QRect shown = display->frameGeometry();
  ASSERT_TRUE(shown.intersects(workspace)) << "the display lies beside the workspace";
  const QList<QMdiSubWindow*> subs = main.mdiArea()->subWindowList();
  ASSERT_EQ(subs.size(), 3);
  auto frame = [&](QMdiSubWindow* sub) { return QRect(viewport->mapToGlobal(sub->pos()), sub->size()); };
  for (const char* item : {"IDM_WINDOW_TILE", "IDM_WINDOW_CASCADE"}) {
    main.Item(QLatin1String(item))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(display->frameGeometry(), shown) << item;
    int right = workspace.left();
    for (QMdiSubWindow* sub : subs) {
      EXPECT_FALSE(frame(sub).intersects(shown)) << item << " " << qPrintable(sub->windowTitle());
      EXPECT_TRUE(workspace.contains(frame(sub))) << item << " " << qPrintable(sub->windowTitle());
      right = std::max(right, frame(sub).right());
    }
    // The free part is used up to the display.
    EXPECT_EQ(right + 1, shown.left()) << item;
  }
  // A beep hides the display: the whole workspace again.
  main.Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
  ASSERT_EQ(Shown("frmTerminalDisplay"), nullptr);
  main.Item(QStringLiteral("IDM_WINDOW_TILE"))->trigger();
  for (QMdiSubWindow* sub : subs) EXPECT_EQ(sub->width(), viewport->width());
  main.Item(QStringLiteral("IDM_WINDOW_CASCADE"))->trigger();
  EXPECT_EQ(frame(subs.back()).right(), workspace.right());
}

// A remark drawn on a large model, then a smaller model chosen: the display
// has at once the size that a remark drawn afresh on the smaller model
// gives it.
TEST(FloatingWindows, AModelChangeFitsTheDisplayToTheNewScreenAtOnce) {
  Application h({}, "Terminal4=Quadrel 1x1\nTerminal5=Quadrel 224x223\n"
                    "[Quadrel 1x1]\nRows=1\nColumns=1\n"
                    "[Quadrel 224x223]\nRows=224\nColumns=223\n");
  ui::frmMain& main = *h.main;
  const struct {
    int from, to;
    bool resized;  // the two screens give the display different sizes
  } cases[] = {{4, 3, true}, {3, 4, true}, {2, 0, false}};
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(ChooseModel(main, c.from));
    main.Item(QStringLiteral("IDM_INSERT_FUNCTION_REMARK"))->trigger();
    QApplication::processEvents();
    QWidget* display = Shown("frmTerminalDisplay");
    ASSERT_NE(display, nullptr) << c.from;
    const QSize before = display->size();
    ASSERT_NO_FATAL_FAILURE(ChooseModel(main, c.to));
    ASSERT_EQ(Shown("frmTerminalDisplay"), display) << c.to;
    const QSize changed = display->size();
    if (c.resized) {
      EXPECT_NE(changed, before) << c.from << " to " << c.to;
    }
    // A fresh drawing on the new model.
    main.Item(QStringLiteral("IDM_INSERT_FUNCTION_REMARK"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(changed, display->size()) << c.from << " to " << c.to;
    ASSERT_TRUE(Shown("frmFunctionRemark"));
  }
}

// The Search dialog's outer size at its first showing and after each way
// the table editor closes: Cancel, OK, and the use warning's OK.
TEST(FloatingWindows, TheSearchDialogKeepsItsSizeAcrossTheTableEditor) {
  Application h({});
  ui::frmMain& main = *h.main;
  main.Item(QStringLiteral("IDM_INSERT_FUNCTION_FIND"))->trigger();
  QApplication::processEvents();
  QWidget* dialog = Shown("frmFunctionFind");
  ASSERT_NE(dialog, nullptr);
  const QSize first = dialog->frameGeometry().size();
  const std::pair<const char*, std::function<void(ui::frmEditorTables&)>> closes[] = {
      {"Cancel", [](ui::frmEditorTables& e) { Click(e.cmdCancel); }},
      {"OK", [](ui::frmEditorTables& e) { Click(e.cmdOk); }},
      {"warning", [](ui::frmEditorTables& e) { RemoveUsedTable(e, true); }},
  };
  for (const auto& [name, close] : closes) {
    InTableEditor(main, close);
    main.Timer_Timer();
    dialog = Shown("frmFunctionFind");
    ASSERT_NE(dialog, nullptr) << name;
    EXPECT_EQ(dialog->frameGeometry().size(), first) << name;
  }
}

}  // namespace
}  // namespace kelvrin::testing
