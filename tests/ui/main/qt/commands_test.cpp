// Every menu entry and toolbar button runs its own command: each is
// triggered as the user would, and what reached the program window, the
// windows that opened and the addresses sent out are compared with what the
// entry stands for.
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QUrl>
#include <string>
#include <vector>

#include "main_fixture.h"
#include "model/instruction_types.h"
#include "qt/qt_text.h"
#include "ui/main/qt/help_window.h"

namespace kelvrin::testing {
namespace {

// Receives the addresses the desktop would open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void Open(const QUrl& url) { urls.append(url); }
};

class CommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    // A modal window is noted by name and closed as it comes.
    QObject::connect(&closer, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      modals.push_back(w->objectName().isEmpty() ? w->metaObject()->className()
                                                 : w->objectName().toStdString());
      if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
      else
        w->close();
    });
    closer.start(10);
  }
  void TearDown() override {
    closer.stop();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    MainWindowTest::TearDown();
  }

  // What triggering the action did, in short: the program window's calls,
  // the search window, the modal windows, the help window, the addresses,
  // the count of program windows.
  std::string Effect(QAction* action) {
    FakeDoc* doc = Active();
    const size_t logged = doc->log.size();
    const int searches = searchShown;
    const int windows = WindowCount();
    const qsizetype urls = catcher.urls.size();
    const bool helpBefore = main->Help() && main->Help()->isVisible();
    modals.clear();
    doc->window.program.bModified = false;
    action->setEnabled(true);
    action->trigger();
    QApplication::processEvents();
    std::string s;
    for (size_t i = logged; i < doc->log.size(); ++i) s += doc->log[i] + ";";
    if (searchShown != searches) s += "search;";
    for (const std::string& m : modals) s += "modal " + m + ";";
    if (!helpBefore && main->Help() && main->Help()->isVisible()) s += "help;";
    if (catcher.urls.size() != urls) s += "url " + catcher.urls.back().host().toStdString() + ";";
    if (WindowCount() != windows) s += "windows " + std::to_string(WindowCount()) + ";";
    return s;
  }

  UrlCatcher catcher;
  QTimer closer;
  std::vector<std::string> modals;
};

TEST_F(CommandsTest, EveryEntryAndButtonRunsItsOwnCommand) {
  ASSERT_EQ(Start(), 0);
  main->show();
  Active()->AddLines(3);
  Active()->needNewName = false;
  QGuiApplication::clipboard()->setText(QStringLiteral("text"));
  fileDialogs->next = dir.filePath(QStringLiteral("out/prog.exp"));
  const std::string out = dir.filePath(QStringLiteral("out/")).toStdString();
  // Compile is the program window's, under the main window's title.
  const std::string compile = "OnCompile " + ui::ToAnsi(main->windowTitle()) + ";";
  struct Case {
    std::string entry;  // a menu item, or a toolbar button by its key
    std::string effect;
  };
  std::vector<Case> cases = {
      {"IDM_FILE_SAVE", "OnSave Program1.app;"},
      {"IDM_FILE_SAVE_AS", "OnSaveAs;"},
      {"IDM_FILE_PRINT_SETUP", "modal frmPrintSetup;"},
      {"IDM_FILE_PRINT", "OnPrint;"},
      {"IDM_FILE_SEND", "OnSend Program1.app;"},
      {"IDM_FILE_EXPORT_DOSKR", "OnExport prog.exp " + out + ";"},
      {"IDM_FILE_EXPORT_TREVALON", "OnSaveAs export;"},
      {"IDM_EDIT_CUT", "OnCopy;OnDelete;"},
      {"IDM_EDIT_COPY", "OnCopy;"},
      {"IDM_EDIT_PASTE", "OnPaste;"},
      {"IDM_EDIT_DELETE", "OnDelete;"},
      {"IDM_EDIT_SELECT", "OnSelect;"},
      {"IDM_EDIT_FIND", "search;"},
      {"IDM_COMPILE", compile},
      {"IDM_RUN_START", "OnRun;"},
      {"IDM_RUN_END", "OnEnd;"},
      {"IDM_RUN_STEP", "OnRun step;"},
      {"IDM_TOOLS_EDITOR_TABLES", "modal frmEditorTables;"},
      {"IDM_TOOLS_EDITOR_REGISTERS", "modal frmEditorRegisters;"},
      {"IDM_TOOLS_OPTIONS", "modal frmOptions;"},
      {"IDM_UTILITY_INIT", "modal kelvrin::link::SerialPortDialog;"},
      {"IDM_UTILITY_COM", "modal kelvrin::link::ModComDialog;"},
      {"IDM_HELP_OFFICIAL_SITE", "url kelvrin.example.org;"},
      {"IDM_HELP_ABOUT", "modal frmAbout;"},
      {"IDM_HELP_ONLINE", "help;"},
      {"SAVE", "OnSave Program1.app;"},
      {"PRINT", "OnPrint;"},
      {"SEND", "OnSend Program1.app;"},
      {"TABLES", "modal frmEditorTables;"},
      {"REGISTERS", "modal frmEditorRegisters;"},
      {"OPTIONS", "modal frmOptions;"},
      {"COMPILE", compile},
      {"RUN", "OnRun;"},
      {"END", "OnEnd;"},
      {"STEP", "OnRun step;"},
      {"SEARCHINSTRUCTION", "search;"},
  };
  // Each type the user may choose: its Insert entry and its button insert a
  // line of that type.
  for (const int16_t type : kChoosableTypes) {
    const std::string key = FindInstructionType(type)->CommandKey;
    const std::string effect = "OnAddFunction " + std::to_string(type) + " marked;";
    cases.push_back({"IDM_INSERT_FUNCTION_" + key, effect});
    cases.push_back({key, effect});
  }
  // Last: these two make a new program window the active one.
  cases.push_back({"IDM_FILE_NEW", "windows 2;"});
  cases.push_back({"NEW", "windows 3;"});
  for (const Case& c : cases) {
    const QString entry = QString::fromStdString(c.entry);
    QAction* a = main->Item(entry);
    if (!a) a = main->Button(entry);
    ASSERT_NE(a, nullptr) << c.entry;
    // A run in progress, so that End has something to end.
    Active()->window.run.Run = c.entry.find("END") != std::string::npos;
    EXPECT_EQ(Effect(a), c.effect) << c.entry;
  }
  Active()->window.run.Run = false;
  // Open and its button ask for a file; cancelled, nothing happens.
  fileDialogs->next.clear();
  EXPECT_EQ(Effect(main->Item(QStringLiteral("IDM_FILE_OPEN"))), "");
  EXPECT_EQ(Effect(main->Button(QStringLiteral("OPEN"))), "");
}

TEST_F(CommandsTest, WindowMenuArrangesTheProgramWindows) {
  ASSERT_EQ(Start(), 0);
  main->resize(1000, 700);
  main->show();
  main->IDM_FILE_NEW_Click();
  const QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList();
  ASSERT_EQ(subs.size(), 2);
  const int width = main->mdiArea()->viewport()->width();
  main->Item(QStringLiteral("IDM_WINDOW_TILE"))->trigger();
  EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, width, subs[0]->height()));
  EXPECT_EQ(subs[1]->geometry(), QRect(0, subs[0]->height(), width, subs[0]->height()));
  main->Item(QStringLiteral("IDM_WINDOW_CASCADE"))->trigger();
  EXPECT_GT(subs[1]->x(), subs[0]->x());
  EXPECT_GT(subs[1]->y(), subs[0]->y());
  EXPECT_LT(subs[0]->width(), width);
  for (QMdiSubWindow* sub : subs) sub->showMinimized();
  main->Item(QStringLiteral("IDM_WINDOW_ARRANGE"))->trigger();
  const int bottom = main->mdiArea()->viewport()->height();
  EXPECT_EQ(subs[0]->geometry().bottom() + 1, bottom);
  EXPECT_EQ(subs[1]->geometry().bottom() + 1, bottom);
  EXPECT_EQ(subs[1]->x(), subs[0]->x() + subs[0]->width());
}

}  // namespace
}  // namespace kelvrin::testing

#include "commands_test.moc"
