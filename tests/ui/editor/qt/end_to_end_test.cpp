// A user at work on two program windows: lines inserted, relabelled, given a
// jump, copied, cut, pasted and dragged, the program saved, closed, opened
// again and run.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor_qt_fixture.h"
#include "instructions/flow/function_go_to.h"
#include "model/temp_folder.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "simulator/qt/input_box_window.h"

namespace kelvrin::ui {
namespace {

using testing::EditorApp;
using testing::ScriptedUser;
using V = std::vector<std::string>;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

V Labels(ProgramEditor& e) {
  V l;
  for (int32_t i = 1; i <= e.xProgram().LineCount(); ++i) l.push_back(e.xProgram().Line(i).label());
  return l;
}

// The jump instruction's dialog as the tests see it: the jump list's choice
// is `target`.
class JumpDialog : public LineDialog {
 public:
  void OnDraw(Context&, BaseFunction& line) override { shown = line.label(); }
  void OnUpdate(Context& ctx, BaseFunction& line) override {
    if (!target.empty()) static_cast<FunctionGoTo&>(*line.Fnc).JumpTo = target;
    ctx.program().LineChanged(line);
    ctx.window.DisplayJump();
  }
  void OnClose(Context&, BaseFunction&) override { shown.clear(); }
  std::string target, shown;
};

class EndToEnd : public kelvrin::testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    auto dialog = std::make_unique<JumpDialog>();
    jump = dialog.get();
    app.dialogs.Register(kGoTo, std::move(dialog));
  }
  // Edits the label cell of the row by keyboard.
  static void Rename(frmProgram* w, int row, const char* text) {
    w->Grid()->setCurrentIndex(w->Grid()->model()->index(row - 1, 2));
    QTest::keyClick(w->Grid(), Qt::Key_F2);
    QLineEdit* edit = w->Delegate()->CurrentEditor();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  // A drop of the dragged line on the row, as the drag loop would deliver it.
  static void Drop(frmProgram* target, const QMimeData& mime, int row) {
    QWidget* viewport = target->Grid()->viewport();
    const QPoint at = target->Grid()->visualRect(target->Grid()->model()->index(row - 1, 2)).center();
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(viewport, &drop);
  }
  static std::unique_ptr<QMimeData> Dragged(frmProgram* source, int row) {
    ProgramEditor& e = source->Editor();
    EXPECT_TRUE(e.StartDrag(row));
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromLatin1(kLineMimeType),
                  QByteArray::number(reinterpret_cast<quintptr>(source)) + "\n" +
                      QByteArray::fromStdString(e.DraggedLabel()));
    return mime;
  }

  EditorApp app;
  JumpDialog* jump = nullptr;
};

TEST_F(EndToEnd, EditSaveReopenAndRun) {
  frmProgram* w = app.Open();
  frmProgram* other = app.Open();
  ASSERT_TRUE(w && other);
  app.area->setActiveSubWindow(EditorApp::Sub(w));
  ProgramEditor& e = w->Editor();

  for (int16_t t : {kRemark, kText, kGoTo, kRemark}) e.OnAddFunction(t);
  Rename(w, 1, "Start");
  Rename(w, 2, "Ask");
  Rename(w, 4, "End");
  EXPECT_EQ(Labels(e), (V{"Start", "Ask", LoadStringResource(Text::TypeJump) + "1", "End"}));

  // Copy End, paste it before itself; cut the copy and paste it before the
  // jump.
  e.SetBookmark(4);
  e.OnCopy();
  e.OnPaste();
  const std::string copy = LoadStringResource(Text::TypeRemark) + "3";
  EXPECT_EQ(Labels(e), (V{"Start", "Ask", LoadStringResource(Text::TypeJump) + "1", copy, "End"}));
  e.OnCut();
  e.SetBookmark(3);
  e.OnPaste();
  EXPECT_EQ(Labels(e), (V{"Start", "Ask", copy, LoadStringResource(Text::TypeJump) + "1", "End"}));

  // Drag the copy onto the jump: it lands after it.
  {
    auto mime = Dragged(w, 3);
    Drop(w, *mime, 4);
    e.EndDrag();
  }
  EXPECT_EQ(Labels(e), (V{"Start", "Ask", LoadStringResource(Text::TypeJump) + "1", copy, "End"}));
  EXPECT_FALSE(app.state.bDraggingFunction);

  // The jump's dialog chooses End.
  e.SetBookmark(3);
  EXPECT_EQ(jump->shown, LoadStringResource(Text::TypeJump) + "1");
  jump->target = "End";
  e.UpdateBookmarkedFunctionAndDisplayJump();
  EXPECT_TRUE(e.xProgram().Line(5).Jump);
  EXPECT_FALSE(w->Grid()->model()->index(4, 0).data(Qt::DecorationRole).isNull());

  // A line dropped on the other window changes neither window.
  other->Editor().OnAddFunction(kBeep);
  {
    auto mime = Dragged(w, 1);
    Drop(other, *mime, 1);
    e.EndDrag();
  }
  EXPECT_EQ(Labels(other->Editor()), V{LoadStringResource(Text::TypeBeep) + "1"});
  EXPECT_EQ(e.xProgram().LineCount(), 5);

  // Save As through the file dialog.
  const std::string path = (dir / "e2e.app").string();
  app.settings.FilePath = (dir / "kelvrin.ini").string();
  ScriptedUser saver({[&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString((dir / "e2e").string()));
    static_cast<QDialog*>(dialog)->accept();
  }});
  EXPECT_FALSE(e.OnSaveAs(false));
  EXPECT_EQ(saver.Done(), 1u);
  EXPECT_EQ(e.Caption(), path);
  EXPECT_EQ(EditorApp::Sub(w)->windowTitle(), QString::fromStdString(path));
  const std::string data = KELVRIN_TEST_DATA "/editor/";
  EXPECT_EQ(Read(path), Read(data + "e2e.app"));
  EXPECT_EQ(Read(dir / "e2e.RVT"), Read(data + "e2e.RVT"));

  // Saved: it closes without a question. Then it is opened again.
  EXPECT_TRUE(EditorApp::Sub(w)->close());
  QApplication::processEvents();
  frmProgram* again = app.Open();
  ASSERT_TRUE(again->Editor().OnLoad(path));
  ProgramEditor& r = again->Editor();
  EXPECT_EQ(Labels(r), (V{"Start", "Ask", LoadStringResource(Text::TypeJump) + "1", copy, "End"}));
  EXPECT_EQ(r.ModelChoice(), "Quadrel 874");
  EXPECT_TRUE(r.xProgram().Line(5).Jump);

  // Run: the input box is answered; the jump skips the copy.
  ScriptedUser typist({[](QWidget* modal) {
    auto* box = qobject_cast<frmDInput*>(modal);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box->txt(), "hello");
    QTest::keyClick(box->txt(), Qt::Key_Return);
  }});
  r.OnRun();
  EXPECT_EQ(typist.Done(), 1u);
  EXPECT_FALSE(app.state.bProgramRunning);
  EXPECT_TRUE(again->Grid()->isEnabled());
  EXPECT_EQ(r.Bookmark(), 5);
  EXPECT_EQ(again->Grid()->currentIndex().row(), 4);

  // A modified window asks; Cancel keeps it and re-arms the other.
  r.xProgram().bModified = true;
  other->Editor().SetFirstTimeQueryUnloadForProgramForm(false);
  ScriptedUser canceller({ScriptedUser::Press(QMessageBox::Cancel)});
  EXPECT_FALSE(EditorApp::Sub(again)->close());
  EXPECT_EQ(canceller.Done(), 1u);
  EXPECT_TRUE(other->Editor().FirstTimeQueryUnloadForProgramForm());
  r.xProgram().bModified = false;
}

}  // namespace
}  // namespace kelvrin::ui
