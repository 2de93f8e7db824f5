// Paths a user takes through the real main window's menus, toolbars and
// keys, on the application's real program windows: exit and closing with the
// terminal display up, the clipboard between windows, the settings editors,
// the terminal link, two windows with a dialog edit pending, the window's
// size and state, and the session's end.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/qt/application.h"
#include "instructions/display/function_remark.h"
#include "link/hex_record.h"
#include "link/link_settings.h"
#include "link/qt/link_windows.h"
#include "link/qt/qt_serial_line.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "qt/icons.h"
#include "qt/qt_text.h"
#include "simulator/qt/input_box_window.h"
#include "support/real_main_window.h"
#include "support/simulated_terminal.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/main_rules.h"
#include "ui/main/qt/frm_main.h"
#include "ui/settings/qt/frm_editor_registers.h"
#include "ui/settings/qt/frm_editor_tables.h"
#include "ui/settings/qt/frm_options.h"
#include "support/posted_events.h"

namespace kelvrin::testing {
namespace {

ui::frmProgram* ActiveForm(ui::frmMain& main) {
  QMdiSubWindow* sub = main.ActiveSubWindow();
  return sub ? qobject_cast<ui::frmProgram*>(sub->widget()) : nullptr;
}

// The text of the remark dialog's first item, as the user types it.
void TypeRemark(const QString& text) {
  QWidget* remark = Shown("frmFunctionRemark");
  ASSERT_NE(remark, nullptr);
  auto* box = remark->findChild<QLineEdit*>(QStringLiteral("txtLabel(0)"));
  ASSERT_NE(box, nullptr);
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  QTest::keyClicks(box, text);
}

// Picks a program window from the Window menu, as the user does.
void ChooseWindow(ui::frmMain& main, int entry) {
  QMenu* menu = main.findChild<QMenu*>(QStringLiteral("IDM_WINDOW"));
  emit menu->aboutToShow();
  QList<QAction*> entries;
  for (QAction* a : menu->actions())
    if (a->property("windowEntry").toBool() && !a->isSeparator()) entries.append(a);
  ASSERT_GT(entries.size(), entry);
  entries[entry]->trigger();
  QApplication::processEvents();
}

// Answers the modal window of class W with `answer` whenever one is up.
template <typename W>
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(W&)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
        if (w == last_) return;
        last_ = w;
        ++count;
        answer_(*w);
      }
    });
    timer_.start(5);
  }
  int count = 0;

 private:
  std::function<void(W&)> answer_;
  QPointer<W> last_;
  QTimer timer_;
};

// A control whose every port leads to the simulated terminal.
std::unique_ptr<link::Quadrel> ControlOn(SimulatedTerminal& terminal) {
  auto control = std::make_unique<link::Quadrel>(
      std::make_unique<link::QtSerialLine>(), [&terminal](int16_t) { return terminal.Device(); },
      [] { return 0; });
  control->ReplyTimeoutMs = 150;
  control->RecordRetryPauseMs = 5;
  return control;
}

bool Contains(const std::vector<std::string>& messages, const std::string& text) {
  for (const std::string& m : messages)
    if (m.find(text) != std::string::npos) return true;
  return false;
}

TEST(Application, ExitWithTheDisplayShownEndsTheEventLoop) {
  QTemporaryDir dir;
  SharedState state;
  Settings settings;
  ASSERT_NO_FATAL_FAILURE(PrivateSettings(dir, settings));
  ui::MainOptions o;
  o.commandLineFile = ui::CommandLineFile({QStringLiteral("kelvrin"), CopyStocktake(dir)}, dir.path());
  o.screen = QRect(0, 0, 1600, 1000);

  // Once the application runs: the display and the first line's dialog are
  // up; File > Exit.
  bool displayShown = false, dialogShown = false;
  QStringList left;
  QTimer::singleShot(0, [&] {
    displayShown = Shown("frmTerminalDisplay") != nullptr;
    dialogShown = Shown("frmFunctionRemark") != nullptr;
    auto* main = qobject_cast<ui::frmMain*>(Shown("frmMain"));
    ASSERT_NE(main, nullptr);
    main->Item(QStringLiteral("IDM_FILE_EXIT"))->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) left << w->objectName();
  });
  // Should the loop not end, the test fails instead of hanging.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(30000);
  EXPECT_EQ(app::RunMainWindow(state, settings, std::move(o)), 0);
  watchdog.stop();
  EXPECT_TRUE(displayShown);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(QLatin1Char(' ')));
  EXPECT_FALSE(state.bTerminalDisplayOpen);
}

TEST(RealMainWindowPaths, FirstLinesWindowsBelongToTheMainWindowAndShowItsIcon) {
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}));
  ui::frmMain& main = *h.main;
  // Loaded from the command line before the main window showed, the
  // display and the dialog still stay in front of it.
  for (const char* name : {"frmTerminalDisplay", "frmFunctionRemark"}) {
    QWidget* w = Shown(name);
    ASSERT_NE(w, nullptr) << name;
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle()) << name;
  }
  // The program window carries the application's icon.
  const QImage icon = ui::ApplicationIcon().pixmap(16, 16).toImage();
  EXPECT_EQ(main.ActiveSubWindow()->windowIcon().pixmap(16, 16).toImage(), icon);
  EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage(), icon);
}

TEST(RealMainWindowPaths, ClosingTheDisplaysWindowLeavesNoCommandEnabled) {
  QGuiApplication::clipboard()->setText(QStringLiteral("text"));
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}));
  ui::frmMain& main = *h.main;
  ASSERT_NE(Shown("frmTerminalDisplay"), nullptr);
  // The window's close box, no menu opened afterwards.
  main.ActiveSubWindow()->close();
  RunPostedEvents();
  EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(Shown("frmTerminalDisplay"), nullptr);
  EXPECT_EQ(Shown("frmFunctionRemark"), nullptr);
  EXPECT_FALSE(h.state.bTerminalDisplayOpen);
  EXPECT_EQ(Enabled(main), QString(19, QLatin1Char('0')));
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

TEST(RealMainWindowPaths, TheMainWindowGoesAtOnceWhileItsProgramWindowsStillClose) {
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}));
  h.main->Button(QStringLiteral("NEW"))->trigger();
  RunPostedEvents();
  ASSERT_EQ(h.main->mdiArea()->subWindowList().size(), 2);
  // Closed, the program windows are only on their way out when the event
  // loop returns and the application lets its main window go.
  ASSERT_TRUE(h.main->close());
  h.watcher.stop();
  h.main.reset();
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

TEST(RealMainWindowPaths, CopyAndPasteByShortcutsWithinAndBetweenWindows) {
  QGuiApplication::clipboard()->clear();
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}));
  ui::frmMain& main = *h.main;
  ui::frmProgram* first = ActiveForm(main);
  ASSERT_NE(first, nullptr);
  Program& program = first->Editor().xProgram();
  const int32_t lines = program.LineCount();
  EXPECT_FALSE(main.Item(QStringLiteral("IDM_EDIT_PASTE"))->isEnabled());

  // Ctrl+C on the second line, Ctrl+V: no menu was opened in between.
  QTableView* grid = first->Grid();
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(1, 2));
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(main.Item(QStringLiteral("IDM_EDIT_PASTE"))->isEnabled());
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(program.LineCount(), lines + 1);
  EXPECT_EQ(program.Line(2).label(), LoadStringResource(Text::TypeClear) + "1");
  EXPECT_EQ(program.Line(3).label(), "Home");
  ClipboardText copied;
  program.Line(3).OnSave(copied);

  // A new window, empty: the same line pastes into it under its own label.
  main.Button(QStringLiteral("NEW"))->trigger();
  ui::frmProgram* second = ActiveForm(main);
  ASSERT_NE(second, first);
  QApplication::processEvents();
  EXPECT_TRUE(main.Item(QStringLiteral("IDM_EDIT_PASTE"))->isEnabled());
  EXPECT_FALSE(main.Item(QStringLiteral("IDM_EDIT_COPY"))->isEnabled());
  // The enabling follows the window made active.
  ChooseWindow(main, 0);
  EXPECT_TRUE(main.Item(QStringLiteral("IDM_EDIT_COPY"))->isEnabled());
  ChooseWindow(main, 1);
  ASSERT_EQ(ActiveForm(main), second);
  EXPECT_FALSE(main.Item(QStringLiteral("IDM_EDIT_COPY"))->isEnabled());
  second->Grid()->setFocus();
  QTest::keyClick(second->Grid(), Qt::Key_V, Qt::ControlModifier);
  Program& other = second->Editor().xProgram();
  ASSERT_EQ(other.LineCount(), 1);
  ClipboardText pasted;
  other.Line(1).OnSave(pasted);
  EXPECT_EQ(pasted.Text(), copied.Text());
  // Its lines came: Copy follows at once.
  QApplication::processEvents();
  EXPECT_TRUE(main.Item(QStringLiteral("IDM_EDIT_COPY"))->isEnabled());
  // Text that is no line pastes nothing.
  QGuiApplication::clipboard()->setText(QStringLiteral("Home"));
  QTest::keyClick(second->Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(other.LineCount(), 1);
  for (ui::frmProgram* w : {first, second}) w->Editor().xProgram().bModified = false;
}

TEST(RealMainWindowPaths, RunStartAndEndFollowARunWithNoMenuOpened) {
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}));
  ui::frmMain& main = *h.main;
  auto item = [&](const char* name) { return main.Item(QLatin1String(name))->isEnabled(); };
  ASSERT_TRUE(item("IDM_RUN_START"));
  ASSERT_FALSE(item("IDM_RUN_END"));
  // The menu line waits for a key: the run is under way.
  bool startDuring = true, stepDuring = true, endDuring = false;
  ModalAnswer<ui::frmDInput> user([&](ui::frmDInput& box) {
    startDuring = item("IDM_RUN_START");
    stepDuring = item("IDM_RUN_STEP");
    endDuring = item("IDM_RUN_END");
    box.cmdEnd()->click();
  });
  main.Button(QStringLiteral("RUN"))->trigger();
  EXPECT_EQ(user.count, 1);
  EXPECT_FALSE(startDuring);
  EXPECT_FALSE(stepDuring);
  EXPECT_TRUE(endDuring);
  QApplication::processEvents();
  EXPECT_TRUE(item("IDM_RUN_START"));
  EXPECT_FALSE(item("IDM_RUN_END"));
}

TEST(RealMainWindowPaths, ToolsAndUtilityCommandsFromTheMenus) {
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}));
  ui::frmMain& main = *h.main;
  Program& program = ActiveForm(main)->Editor().xProgram();

  {  // Tools > Registers: the second register renamed.
    ModalAnswer<ui::frmEditorRegisters> user([](ui::frmEditorRegisters& e) {
      QTreeWidget* list = e.lstRegister;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->topLevelItem(1)).center());
      e.txtName->selectAll();
      QTest::keyClicks(e.txtName, "Counted");
      e.cmdOk->click();
    });
    main.Item(QStringLiteral("IDM_TOOLS_EDITOR_REGISTERS"))->trigger();
    EXPECT_EQ(user.count, 1);
  }
  EXPECT_EQ(program.Registers[1].Name, "Counted");

  {  // Tools > Options: the first row of the start-up message.
    ModalAnswer<ui::frmOptions> user([](ui::frmOptions& e) {
      e.TabG->setCurrentIndex(2);
      e.txtMessageRow[0]->setFocus(Qt::MouseFocusReason);
      e.txtMessageRow[0]->selectAll();
      QTest::keyClicks(e.txtMessageRow[0], "Hello");
      e.cmdOk->click();
    });
    main.Item(QStringLiteral("IDM_TOOLS_OPTIONS"))->trigger();
    EXPECT_EQ(user.count, 1);
  }
  EXPECT_EQ(program.Conf.MessageRow1, "Hello");

  {  // Tools > Tables, cancelled: nothing changes, the line's dialog is back.
    const std::string before = program.Tables[0].Name;
    ModalAnswer<ui::frmEditorTables> user([](ui::frmEditorTables& e) {
      e.txtTableName->selectAll();
      QTest::keyClicks(e.txtTableName, "GONE");
      e.cmdCancel->click();
    });
    main.Item(QStringLiteral("IDM_TOOLS_EDITOR_TABLES"))->trigger();
    EXPECT_EQ(user.count, 1);
    EXPECT_EQ(program.Tables[0].Name, before);
    EXPECT_NE(Shown("frmFunctionRemark"), nullptr);
  }
  EXPECT_FALSE(h.state.bModalEditorOpen);

  {  // Utility > Transmission mode: the read delay chosen.
    ModalAnswer<link::ModComDialog> user([](link::ModComDialog& d) {
      d.cmbSleep->setCurrentIndex(0);
      d.cmdOk->click();
    });
    main.Item(QStringLiteral("IDM_UTILITY_COM"))->trigger();
    EXPECT_EQ(user.count, 1);
  }
  EXPECT_EQ(link::ReadDelayFromProfile(), 50);

  // Utility > Initialise: port, interpreter file, every record to the
  // terminal, the outcome in a box.
  SimulatedTerminal terminal;
  terminal.Start([](int, const std::string&) { return SimulatedTerminal::Answer::Ack(); });
  // Only the second window's watcher may answer (and note) the boxes to come.
  h.watcher.stop();
  RealMainWindow linked;
  QTemporaryDir more;
  ASSERT_NO_FATAL_FAILURE(linked.Start({CopyStocktake(more)}, ControlOn(terminal)));
  const std::vector<std::string> records = {HexRecord(0, 0, "\x01\x02\x03\x04"), HexRecord(0, 1, "")};
  const QString hex = more.filePath(QStringLiteral("term.hex"));
  {
    QFile f(hex);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const std::string& r : records) f.write(QByteArray::fromStdString(r + "\r\n"));
  }
  linked.named->next = hex;
  {
    ModalAnswer<link::SerialPortDialog> port([](link::SerialPortDialog& d) {
      d.cmbCommPort->setCurrentIndex(0);
      d.cmdOk->click();
    });
    linked.main->Item(QStringLiteral("IDM_UTILITY_INIT"))->trigger();
    EXPECT_EQ(port.count, 1);
  }
  terminal.Stop();
  EXPECT_EQ(terminal.Received(), (std::vector<std::string>{records[0] + "\r\n", records[1] + "\r\n"}));
  EXPECT_EQ(linked.boxes, QStringList{ui::UiText(Text::TerminalInitialised)});
  program.bModified = false;
}

TEST(RealMainWindowPaths, SendAndExportsCommitTheOpenDialogFirst) {
  SimulatedTerminal terminal;
  terminal.Start([](int, const std::string&) { return SimulatedTerminal::Answer::Ack(); });
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}, ControlOn(terminal)));
  ui::frmMain& main = *h.main;
  Program& program = ActiveForm(main)->Editor().xProgram();
  auto remarkText = [&] { return static_cast<FunctionRemark&>(*program.Line(1).Fnc).Label1; };

  // Each command right after typing, the grid's row never changed.
  ASSERT_NO_FATAL_FAILURE(TypeRemark(QStringLiteral("SENT TEXT")));
  {
    ModalAnswer<link::SerialPortDialog> port([](link::SerialPortDialog& d) {
      d.cmbCommPort->setCurrentIndex(0);
      d.cmdOk->click();
    });
    main.Item(QStringLiteral("IDM_FILE_SEND"))->trigger();
    EXPECT_EQ(port.count, 1);
  }
  terminal.Stop();
  EXPECT_EQ(remarkText(), "SENT TEXT");
  EXPECT_TRUE(Contains(terminal.Received(), "SENT TEXT"));

  ASSERT_NO_FATAL_FAILURE(TypeRemark(QStringLiteral("LISTED TEXT")));
  h.named->next = files.filePath(QStringLiteral("out.exp"));
  main.Item(QStringLiteral("IDM_FILE_EXPORT_DOSKR"))->trigger();
  EXPECT_TRUE(ReadAll(files.filePath(QStringLiteral("out.cmd"))).contains("LISTED TEXT"));

  ASSERT_NO_FATAL_FAILURE(TypeRemark(QStringLiteral("STRING TEXT")));
  h.named->next = files.filePath(QStringLiteral("out.exw"));
  main.Item(QStringLiteral("IDM_FILE_EXPORT_TREVALON"))->trigger();
  EXPECT_TRUE(ReadAll(files.filePath(QStringLiteral("out.exw"))).contains("STRING TEXT"));
  EXPECT_EQ(remarkText(), "STRING TEXT");
  program.bModified = false;
}

TEST(RealMainWindowPaths, SwitchingWindowsWithADialogEditPending) {
  RealMainWindow h;
  QTemporaryDir files;
  const QString path = CopyStocktake(files);
  const QByteArray original = ReadAll(path);
  ASSERT_NO_FATAL_FAILURE(h.Start({path}));
  ui::frmMain& main = *h.main;
  ui::frmProgram* first = ActiveForm(main);
  // A second window with a remark of its own: the one dialog serves both.
  main.Button(QStringLiteral("NEW"))->trigger();
  main.Button(QStringLiteral("REMARK"))->trigger();
  ui::frmProgram* second = ActiveForm(main);
  ASSERT_NE(second, first);

  ChooseWindow(main, 0);
  ASSERT_EQ(ActiveForm(main), first);
  ASSERT_NO_FATAL_FAILURE(TypeRemark(QStringLiteral("Pending")));
  ChooseWindow(main, 1);
  ASSERT_EQ(ActiveForm(main), second);
  EXPECT_EQ(Shown("frmFunctionRemark")->findChild<QLineEdit*>(QStringLiteral("txtLabel(0)"))->text(),
            QString());
  ChooseWindow(main, 0);
  main.Item(QStringLiteral("IDM_FILE_SAVE"))->trigger();

  QByteArray expected = original;
  expected.replace("Label1                   = Stock count: scan an article, type the quantity counted",
                   "Label1                   = Pending");
  EXPECT_EQ(ReadAll(path), expected);
  EXPECT_EQ(static_cast<FunctionRemark&>(*second->Editor().xProgram().Line(1).Fnc).Label1, "");
  second->Editor().xProgram().bModified = false;
}

TEST(RealMainWindowPaths, MaximiseAndBorderResizeBringTheFloatingWindowsBack) {
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}));
  ui::frmMain& main = *h.main;
  auto up = [] { return Shown("frmTerminalDisplay") && Shown("frmFunctionRemark"); };
  ASSERT_TRUE(up());
  main.setWindowState(Qt::WindowMinimized);
  EXPECT_EQ(Shown("frmTerminalDisplay"), nullptr);
  EXPECT_EQ(Shown("frmFunctionRemark"), nullptr);
  main.setWindowState(Qt::WindowMaximized);
  QApplication::processEvents();
  EXPECT_TRUE(up());
  main.setWindowState(Qt::WindowMinimized);
  main.setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(up());
  // A resize by the border, with the display hidden meanwhile: shown again.
  Shown("frmTerminalDisplay")->hide();
  main.resize(main.width() - 120, main.height() - 80);
  QApplication::processEvents();
  EXPECT_TRUE(up());
  EXPECT_FALSE(ActiveForm(main)->Editor().xProgram().bModified);
}

TEST(RealMainWindowPaths, SessionShutDownClosesEverythingOrNothing) {
  RealMainWindow h;
  QTemporaryDir files;
  ASSERT_NO_FATAL_FAILURE(h.Start({CopyStocktake(files)}));
  ui::frmMain& main = *h.main;
  ASSERT_NO_FATAL_FAILURE(TypeRemark(QStringLiteral("Changed")));
  ActiveForm(main)->Editor().xProgram().bModified = true;
  // Without leave to ask, a changed program keeps the session up.
  EXPECT_FALSE(main.SessionShutDown(false));
  EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
  EXPECT_TRUE(h.boxes.isEmpty());
  // With it, the save question is asked and answered No: all goes.
  h.answer = QMessageBox::No;
  EXPECT_TRUE(main.SessionShutDown(true));
  RunPostedEvents();
  EXPECT_EQ(h.boxes.size(), 1);
  EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
  EXPECT_FALSE(main.isVisible());
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << qPrintable(w->objectName());
  EXPECT_FALSE(h.state.bTerminalDisplayOpen);
}

TEST(MainWindowFrame, TheFrameStaysOnTheScreen) {
  const QRect screen(0, 24, 1600, 976);
  struct Case {
    QRect target, expected;
  };
  for (const Case& c : {Case{QRect(0, 24, 1600, 927), QRect(0, 24, 1600, 927)},
                        Case{QRect(0, 0, 1600, 950), QRect(0, 24, 1600, 950)},
                        Case{QRect(0, 0, 1700, 1100), QRect(0, 24, 1600, 976)},
                        Case{QRect(200, 500, 1600, 900), QRect(0, 100, 1600, 900)}}) {
    EXPECT_EQ(ui::FramePlace(c.target, screen), c.expected) << c.target.y();
  }
  EXPECT_EQ(ui::FramePlace(QRect(-5, -5, 10, 10), QRect()), QRect(-5, -5, 10, 10));
}

}  // namespace
}  // namespace kelvrin::testing
