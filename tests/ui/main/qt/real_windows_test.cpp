// The main window with the editor's real program windows, started as the
// user starts it: a sample program on the command line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "app/qt/application.h"
#include "model/shared_state.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "ui/editor/qt/editor_qt_fixture.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/main_rules.h"
#include "ui/main/qt/frm_main.h"
#include "support/artefacts.h"
#include "support/real_main_window.h"

namespace kelvrin::testing {
namespace {

using ui::testing::ScriptedUser;

TEST(RealProgramWindows, StockCountOnTheCommandLineOpensChecksAndCompiles) {
  QTemporaryDir dir;
  SharedState state;
  Settings settings;
  ASSERT_NO_FATAL_FAILURE(PrivateSettings(dir, settings));
  const QString examples = QDir::cleanPath(QStringLiteral(KELVRIN_TEST_DATA "/../../examples"));
  ui::MainOptions o;
  o.commandLineFile =
      ui::CommandLineFile({QStringLiteral("kelvrin"), QStringLiteral("stocktake.app")}, examples);
  o.screen = QRect(0, 0, 1600, 1000);
  const std::unique_ptr<ui::frmMain> window = app::MakeMainWindow(state, settings, std::move(o));
  ui::frmMain& main = *window;
  ASSERT_EQ(main.Form_Load(), 0);
  main.resize(1100, 700);
  main.show();
  QApplication::setActiveWindow(&main);

  // One real program window holding the stock count under its full name.
  const QList<QMdiSubWindow*> subs = main.mdiArea()->subWindowList();
  ASSERT_EQ(subs.size(), 1);
  auto* program = qobject_cast<ui::frmProgram*>(subs[0]->widget());
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(subs[0]->windowTitle(), examples + QStringLiteral("/stocktake.app"));
  ASSERT_NE(main.ActiveProgram(), nullptr);
  EXPECT_GT(main.ActiveProgram()->Window().xProgram().LineCount(), 10);

  // A window with lines, no clipboard text.
  QGuiApplication::clipboard()->clear();
  main.SetMenu();
  EXPECT_EQ(Enabled(main), QStringLiteral("1111111110111111011"));
  for (const char* item : ui::kAlwaysEnabledItems)
    EXPECT_TRUE(main.Item(QLatin1String(item))->isEnabled()) << item;

  QApplication::processEvents();
  main.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("main_window_stocktake.png")));

  // Compile, as from the menu: the good program is reported with text 418.
  std::vector<QString> texts;
  ScriptedUser user({ScriptedUser::Press(QMessageBox::Ok, &texts)});
  main.Item(QStringLiteral("IDM_COMPILE"))->trigger();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], ui::UiText(Text::CompiledWithoutErrors));
  // The check is over: its status text is gone.
  EXPECT_EQ(main.findChild<QLabel*>(QStringLiteral("StatusBarPanel2"))->text(), QString());
  EXPECT_FALSE(main.ActiveProgram()->Window().xProgram().bModified);
}

}  // namespace
}  // namespace kelvrin::testing
