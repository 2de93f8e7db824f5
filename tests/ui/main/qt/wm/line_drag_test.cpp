// A line dragged by its label with the mouse, as a person drags it, on real
// windows under openbox: the stock count's "Look" line dropped on a line of
// its own window moves there, dropped on the line of another program window
// moves nothing in either program; either way the active window's current
// line shows its dialog once the drop is done.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/files/program_file.h"
#include "support/real_main_window.h"
#include "support/stocktake_windows.h"
#include "support/window_manager.h"
#include "ui/editor/program_editor.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/editor/qt/program_grid.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::testing {
namespace {

// The labels of a program's lines, in order.
std::vector<std::string> Labels(const Program& program) {
  std::vector<std::string> labels;
  for (int32_t i = 1; i <= program.LineCount(); ++i) labels.push_back(program.Line(i).label());
  return labels;
}

// The program window the main window works on.
ui::frmProgram* ActiveWindow(ui::frmMain& main) {
  for (ui::frmProgram* window : main.findChildren<ui::frmProgram*>())
    if (main.ActiveProgram() == &window->Editor()) return window;
  return nullptr;
}

// Where a person points at the label cell of a window's line (1-based), a
// little inside its left edge, on the screen.
QPoint LabelCell(ui::frmProgram& window, int line) {
  ui::ProgramGrid& grid = *window.Grid();
  const QRect cell = grid.visualRect(grid.model()->index(line - 1, 2));
  return grid.viewport()->mapToGlobal(QPoint(cell.left() + 12, cell.center().y()));
}

// Calls `moved` for each mouse move a widget takes.
class MoveWatch : public QObject {
 public:
  MoveWatch(QWidget& widget, std::function<void()> moved) : widget_(widget), moved_(std::move(moved)) {
    widget.installEventFilter(this);
  }
  ~MoveWatch() override { widget_.removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::MouseMove) moved_();
    return false;
  }

 private:
  QWidget& widget_;
  std::function<void()> moved_;
};

// A drag with the mouse through the X server (xdotool), each step sent once
// the one before has been sent: the button pressed at `from` on `pressedOn`,
// the mouse moved along the row a few pixels at a time, each move once
// `pressedOn` has taken the one before, until `begun` says the drag has
// begun; then over `via` to `to`, where the button is let go. The steps
// after the drag has begun are sent from the toolkit's own loop of the drag.
// False when a step failed or the drag did not begin within the row.
bool DragWithTheMouse(QWidget& pressedOn, QPoint from, QPoint via, QPoint to, const std::function<bool()>& begun) {
  enum class Stage { Nudging, Via, To, Releasing, Done };
  Stage stage = Stage::Nudging;
  bool ok = true;
  int nudges = 0;
  // A nudge is sent once the one before has been sent and taken.
  bool sending = false, taken = true;
  // What is still to come for a step is dropped with it once the drag is
  // over, however it ended.
  QObject context;
  std::unique_ptr<QProcess> tool;
  std::function<void()> next;
  const auto later = [&] { QMetaObject::invokeMethod(&context, [&] { next(); }, Qt::QueuedConnection); };
  MoveWatch watch(pressedOn, [&] {
    taken = true;
    later();
  });
  const auto xdotool = [&](QStringList words) {
    sending = true;
    tool = std::make_unique<QProcess>();
    QObject::connect(tool.get(), &QProcess::finished, tool.get(), [&](int code, QProcess::ExitStatus status) {
      ok = ok && status == QProcess::NormalExit && code == 0;
      sending = false;
      // The next step from the event loop, once this process is done with.
      later();
    });
    tool->start(QStringLiteral("xdotool"), words);
  };
  const auto move = [&](QPoint p) {
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
  };
  next = [&] {
    if (!ok) stage = Stage::Done;
    if (sending || stage == Stage::Done) return;
    switch (stage) {
      case Stage::Nudging:
        if (!begun()) {
          if (!taken) return;
          if (++nudges > 30) {
            ok = false;
            stage = Stage::Done;
            return;
          }
          taken = false;
          move(from + QPoint(3 * nudges, 0));
          return;
        }
        stage = Stage::Via;
        move(via);
        return;
      case Stage::Via:
        stage = Stage::To;
        move(to);
        return;
      case Stage::To:
        stage = Stage::Releasing;
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        return;
      case Stage::Releasing:
        stage = Stage::Done;
        return;
      case Stage::Done:
        return;
    }
  };
  xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
           QStringLiteral("mousedown"), QStringLiteral("1")});
  const bool done = EventsUntil([&] { return stage == Stage::Done; }) && ok;
  // A drag that did not go through lets the button go all the same.
  if (!done) Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
  return done;
}

struct DragCase {
  const char* name;
  // Dropped on the new program's Beep line, else on the stock count's "Again".
  bool ontoAnotherWindow;
  // The stock count's labels after the drop, from its "Code" line on.
  std::vector<std::string> stockFromCode;
  // The stock count's line that is then current.
  int current;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

const DragCase kDragCases[] = {
    {"WithinItsWindow", false, {"Code", "Unknown", "Again", "Look", "Qty"}, 8},
    {"OntoAnotherWindow", true, {"Code", "Look", "Unknown", "Again", "Qty"}, 6},
};

class LineDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(LineDrag, TheActiveWindowsCurrentLineShowsItsDialog) {
  const DragCase& c = GetParam();
  RealMainWindow app;
  ASSERT_NO_FATAL_FAILURE(StartStocktake(app));
  ui::frmMain& main = *app.main;
  ui::frmProgram* stock = ActiveWindow(main);
  ASSERT_NE(stock, nullptr);

  // A new program with one Beep line, the two windows side by side.
  main.Item(QStringLiteral("IDM_FILE_NEW"))->trigger();
  main.Item(QStringLiteral("IDM_INSERT_FUNCTION_BEEP"))->trigger();
  ui::frmProgram* other = ActiveWindow(main);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other, stock);
  main.findChild<QMdiArea*>(QStringLiteral("mdiArea"))->tileSubWindows();
  ASSERT_TRUE(EventsUntil([&] { return OnScreen(Shown("frmFunctionBeep")) && !main.FloatingWindowsSettling(); }));
  ASSERT_TRUE(x11::Settle());
  const Program& stockProgram = stock->Editor().xProgram();
  const Program& otherProgram = other->Editor().xProgram();
  const std::vector<std::string> before = Labels(stockProgram);
  ASSERT_EQ(std::vector<std::string>(before.begin() + 4, before.begin() + 9),
            (std::vector<std::string>{"Code", "Look", "Unknown", "Again", "Qty"}));
  ASSERT_EQ(Labels(otherProgram), std::vector<std::string>{"Beep1"});
  QTemporaryDir saved;
  const QString stockBefore = saved.filePath(QStringLiteral("before.app"));
  ASSERT_TRUE(WriteProgramFile(stockProgram, stockBefore.toStdString(), stock->Editor().ModelChoice()).saved);

  // The person drags "Look" (line 6) by its label: along its row out of the
  // grid, then onto the target line.
  const QPoint from = LabelCell(*stock, 6);
  const QPoint via = c.ontoAnotherWindow ? QPoint(LabelCell(*other, 1).x(), from.y()) : LabelCell(*stock, 7);
  const QPoint to = c.ontoAnotherWindow ? LabelCell(*other, 1) : LabelCell(*stock, 8);
  ASSERT_TRUE(DragWithTheMouse(*stock->Grid()->viewport(), from, via, to,
                               [&app] { return app.state.bDraggingFunction; }));
  ASSERT_TRUE(EventsUntil([&app] { return !app.state.bDraggingFunction; }));
  ASSERT_TRUE(x11::Settle());

  // The stock count as the case has it; the new program as it was.
  const std::vector<std::string> after = Labels(stockProgram);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 4),
            std::vector<std::string>(before.begin(), before.begin() + 4));
  EXPECT_EQ(std::vector<std::string>(after.begin() + 4, after.begin() + 9), c.stockFromCode);
  EXPECT_EQ(std::vector<std::string>(after.begin() + 9, after.end()),
            std::vector<std::string>(before.begin() + 9, before.end()));
  EXPECT_EQ(Labels(otherProgram), std::vector<std::string>{"Beep1"});
  if (c.ontoAnotherWindow) {
    const QString stockAfter = saved.filePath(QStringLiteral("after.app"));
    ASSERT_TRUE(WriteProgramFile(stockProgram, stockAfter.toStdString(), stock->Editor().ModelChoice()).saved);
    EXPECT_EQ(ReadAll(stockAfter), ReadAll(stockBefore));
  }

  // The stock count's window is still the active one, "Look" its current
  // line, and that line's dialog is on the screen, not the Beep line's.
  EXPECT_EQ(main.ActiveProgram(), &stock->Editor());
  EXPECT_EQ(stock->Editor().Bookmark(), c.current);
  EXPECT_EQ(stockProgram.Line(c.current).label(), "Look");
  EXPECT_TRUE(EventsUntil([] { return OnScreen(Shown("frmFunctionFind")); }));
  EXPECT_EQ(Shown("frmFunctionBeep"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Drops, LineDrag, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvrin::testing
