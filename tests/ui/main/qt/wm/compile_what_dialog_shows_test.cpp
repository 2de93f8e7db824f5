// Run ▸ Compile checks the program as the open dialog shows it, on real
// windows under openbox. A program whose input line holds a length that the
// command text cannot carry opens, and the check refuses it; Compile,
// chosen from the Run menu (opened by its key, its entry clicked), refuses
// it too. The person puts the length right in the line's open dialog by the
// keyboard, without leaving the line, and Compile, chosen again, passes: the
// dialog was read back into its line first, as a save, a run and the exports
// read it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <ostream>

#include "model/files/program_file.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/real_main_window.h"
#include "support/window_manager.h"
#include "ui/editor/program_document.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

struct LengthCase {
  const char* name;
  // The input line's block and its dialog.
  const char* block;
  const char* dialog;
  // The length the file holds, which no command text carries, and the one
  // the person types.
  const char* held;
  const char* typed;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

const LengthCase kLengthCases[] = {
    {"TextBelowZero", "InputText", "frmFunctionText", "-3", "20"},
    {"NumberAbove223", "InputNumber", "frmFunctionNumber", "224", "9"},
};

// The program: the input line, then a beep.
QByteArray ProgramText(const LengthCase& c) {
  return QByteArrayLiteral("VERSION 1.0\r\n"
                           "BEGIN Function\r\n"
                           "   Label                    = Ask\r\n"
                           "   BEGIN ") +
         c.block +
         QByteArrayLiteral("\r\n"
                           "      Size                     = ") +
         c.held +
         QByteArrayLiteral("\r\n"
                           "      Flag                     = 2\r\n"
                           "      Register                 = 2\r\n"
                           "   END\r\n"
                           "END\r\n"
                           "BEGIN Function\r\n"
                           "   Label                    = Fin\r\n"
                           "   BEGIN Beep\r\n"
                           "   END\r\n"
                           "END\r\n");
}

// The pointer moved onto `at` of the widget and its first button clicked,
// as a person clicks: the window manager sees the click.
bool ClickOn(const QWidget& widget, QPoint at) {
  const QPoint p = widget.mapToGlobal(at);
  return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                  QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// The main window ready for the pointer, as a person finds it before
// reaching for its menu: no box over it, the window manager has made it the
// active window (it is asked to, as a click on the window asks, when the
// line's dialog has the focus), the floating windows have come to rest, and
// so it stays once all the window manager said of where the windows stand
// has been taken, so that the menu bar's place on the screen is the one the
// pointer goes to.
bool MainWindowReady(ui::frmMain& main) {
  bool asked = false;
  const auto ready = [&] {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    if (!OnScreen(&main) || !main.menuBar()->isVisible() || main.FloatingWindowsSettling()) return false;
    if (QApplication::activeWindow() == &main) return true;
    if (!asked) x11::Activate(main);
    asked = true;
    return false;
  };
  return EventsUntil([&] { return ready() && x11::Settle() && ready(); });
}

// Run ▸ Compile: the menu opened by its key (Alt+R) in the active main
// window, then, once its popup is up and holds the pointer, its entry
// clicked.
bool CompileByMenu(ui::frmMain& main) {
  auto* run = main.findChild<QMenu*>(QStringLiteral("IDM_RUN"));
  QAction* compile = main.Item(QStringLiteral("IDM_COMPILE"));
  if (!run || !compile) return false;
  if (!MainWindowReady(main)) return false;
  if (!Xdotool({QStringLiteral("key"), QStringLiteral("alt+r")})) return false;
  if (!EventsUntil([&] { return QApplication::activePopupWidget() == run && OnScreen(run); })) return false;
  if (!x11::Settle()) return false;
  return ClickOn(*run, run->actionGeometry(compile).center());
}

class CompileWhatTheDialogShows : public ::testing::TestWithParam<LengthCase> {};

TEST_P(CompileWhatTheDialogShows, AfterALengthPutRightByKeys) {
  const LengthCase& c = GetParam();
  RealMainWindow h;
  const QString path = h.dir.filePath(QStringLiteral("ask.app"));
  {
    QFile program(path);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(ProgramText(c));
    QFile side(h.dir.filePath(QStringLiteral("ask.RVT")));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write("Quadrel 831\r\n");
  }
  ASSERT_NO_FATAL_FAILURE(h.Start());
  ui::frmMain& main = *h.main;
  ASSERT_TRUE(EventsUntil([&] { return OnScreen(&main); }));
  ASSERT_TRUE(x11::Settle());
  // File ▸ Open, into the empty window the start-up made.
  h.named->next = path;
  main.Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();

  // The load: the check's box names the length as the file holds it, and
  // the input line's dialog is up.
  const QString held = QStringLiteral("= ") + QLatin1String(c.held);
  ASSERT_TRUE(EventsUntil([&] { return h.boxes.size() == 1 && OnScreen(Shown(c.dialog)); }))
      << qPrintable(h.boxes.join(QLatin1Char('|')));
  EXPECT_TRUE(h.boxes[0].endsWith(held)) << qPrintable(h.boxes[0]);
  QWidget* dialog = Shown(c.dialog);
  auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("pnlProperty"));
  auto* length = dialog->findChild<QLineEdit*>(QStringLiteral("txtLen"));
  ASSERT_TRUE(tabs && length);

  // Compile refuses the line as it stands.
  ASSERT_TRUE(CompileByMenu(main));
  ASSERT_TRUE(EventsUntil([&] { return h.boxes.size() == 2; }));
  EXPECT_TRUE(h.boxes[1].endsWith(held)) << qPrintable(h.boxes[1]);

  // Its Input options, the length box, the keys: the line stays current.
  ASSERT_TRUE(ClickOn(*tabs->tabBar(), tabs->tabBar()->tabRect(1).center()));
  ASSERT_TRUE(EventsUntil([&] { return tabs->currentIndex() == 1 && length->isVisible(); }));
  ASSERT_TRUE(ClickOn(*length, length->rect().center()));
  ASSERT_TRUE(EventsUntil([&] { return length->hasFocus(); }));
  QStringList keys{QStringLiteral("key"), QStringLiteral("ctrl+a")};
  for (const QChar digit : QLatin1String(c.typed)) keys << QString(digit);
  ASSERT_TRUE(Xdotool(keys));
  ASSERT_TRUE(EventsUntil([&] { return length->text() == QLatin1String(c.typed); })) << qPrintable(length->text());

  // Compile passes, with the line as the dialog shows it.
  ASSERT_TRUE(CompileByMenu(main));
  ASSERT_TRUE(EventsUntil([&] { return h.boxes.size() == 3; }));
  EXPECT_EQ(h.boxes[2], ui::UiText(Text::CompiledWithoutErrors));
  ProgramDocument* doc = main.ActiveProgram();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Window().Bookmark(), 1);
  EXPECT_TRUE(OnScreen(dialog));
  EXPECT_EQ(length->text(), QLatin1String(c.typed));
  const QString written = h.dir.filePath(QStringLiteral("written.app"));
  ASSERT_TRUE(WriteProgramFile(doc->Window().xProgram(), written.toStdString(), doc->Window().ModelChoice()).saved);
  const QRegularExpression size(QStringLiteral("\\n +Size +=  *") + QLatin1String(c.typed) + QStringLiteral("\\r"));
  EXPECT_TRUE(QString::fromLatin1(ReadAll(written)).contains(size)) << ReadAll(written).toStdString();
  doc->Window().xProgram().bModified = false;
}

INSTANTIATE_TEST_SUITE_P(Lengths, CompileWhatTheDialogShows, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
