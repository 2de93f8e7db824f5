// The program window's questions answered as a user answers them on the
// real windows: Enter on a question whose Yes would destroy something keeps
// it, and the model list asks before a model cuts tables or registers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <filesystem>

#include "model/texts.h"
#include "qt/qt_text.h"
#include "save_as_fixture.h"
#include "support/scripted_user.h"

namespace kelvrin::ui {
namespace {

using testing::NameBox;
using testing::PressReturnLater;
using User = kelvrin::testing::ScriptedUser;
namespace fs = std::filesystem;

const std::string kData = KELVRIN_TEST_DATA "/editor/";

// Types the name into the Save As dialog, which opens in the test's folder,
// and presses Return.
User::Answer TypeName(const std::string& name) {
  return User::On<QFileDialog>([name](QFileDialog& dialog) {
    QLineEdit* box = NameBox(&dialog);
    box->selectAll();
    QTest::keyClicks(box, FromPath(name));
    PressReturnLater(box);
  });
}

class Questions : public testing::SaveAsFolderTest {
 protected:
  void SetUp() override {
    SaveAsFolderTest::SetUp();
    w = app.Open();
    ASSERT_NE(w, nullptr);
  }
  frmProgram* w = nullptr;
};

// Delete on the line another line jumps to, answered by Enter: the line
// stays, and the file saved afterwards holds it.
TEST_F(Questions, EnterOnTheDeleteQuestionKeepsTheLine) {
  ProgramEditor& e = w->Editor();
  ASSERT_TRUE(e.OnLoad(kData + "e2e.app"));
  const int32_t end = e.xProgram().IndexFromLabel("End");
  ASSERT_GT(end, 0);
  QTableView* grid = w->Grid();
  grid->setFocus();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(end - 1, 2)).center());
  ASSERT_EQ(e.Bookmark(), end);
  QStringList asked;
  User enter({User::PressEnter(&asked)});
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(enter.Done(), 1u);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], QStringLiteral("\"Jump1\" ") + UiText(Text::JumpsToLineDeleteAnyway));
  EXPECT_EQ(e.xProgram().LineCount(), 5);
  EXPECT_EQ(grid->model()->rowCount(), 5);

  const fs::path saved = dir / "kept.app";
  User saver({TypeName("kept")});
  EXPECT_FALSE(e.OnSaveAs(false));
  EXPECT_EQ(saver.Done(), 1u);
  EXPECT_EQ(kelvrin::testing::ReadFile(saved.string()), kelvrin::testing::ReadFile(kData + "e2e.app"));
}

// Save As under the name of another program's file, answered by Enter: the
// dialog comes back, the user leaves it, and the other file is as it was.
TEST_F(Questions, EnterOnTheReplaceQuestionKeepsTheOtherFile) {
  const fs::path other = dir / "other.app";
  fs::copy_file(kData + "e2e.app", other);
  const std::string before = kelvrin::testing::ReadFile(other.string());
  w->Editor().OnAddFunction(kBeep);
  QStringList asked;
  bool again = false;
  User user({TypeName("other.app"), User::PressEnter(&asked),
             User::On<QFileDialog>([&](QFileDialog& dialog) {
               again = true;
               dialog.reject();
             })});
  EXPECT_TRUE(w->Editor().OnSaveAs(false));  // cancelled
  EXPECT_EQ(user.Done(), 3u);
  EXPECT_TRUE(again);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], FromPath(other.string()) + QStringLiteral("\r\n") + UiText(Text::FileExistsReplace));
  EXPECT_EQ(kelvrin::testing::ReadFile(other.string()), before);
  EXPECT_FALSE(fs::exists(dir / "other.RVT"));
  EXPECT_EQ(w->Editor().Caption(), UiText(Text::ProgramNamePrefix).toStdString() + "1.app");
}

// An 852 program with 15 tables of 4 fields and 15 registers; the user picks
// the 831 (10 tables, 7 registers) in the model list with the keyboard.
TEST_F(Questions, AModelThatCutsTablesAsksFirst) {
  const QString question = QStringLiteral(
      "Quadrel 831 holds fewer tables or registers than this program. Choosing it removes the last "
      "ones:\r\nTables: 5\r\nFields in these tables: 20\r\nRegisters: 8\r\n\r\nChoose it anyway?");
  struct Case {
    const char* name;
    User::Answer answer;
    const char* model;
    size_t tables, registers;
  };
  for (const Case& c : {Case{"Enter", User::PressEnter(), "Quadrel 852", 15, 15},
                        Case{"Yes", User::Click(QMessageBox::Yes), "Quadrel 831", 10, 7}}) {
    SCOPED_TRACE(c.name);
    frmProgram* p = app.Open();
    ProgramEditor& e = p->Editor();
    QComboBox* list = p->ModelList();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);  // 874 to 852: nothing goes, nothing asked
    ASSERT_EQ(e.ModelChoice(), "Quadrel 852");
    Program& program = e.xProgram();
    ASSERT_EQ(program.Tables.size(), 1u);
    program.Tables.resize(15, program.Tables[0]);
    ASSERT_EQ(program.Registers.size(), 15u);

    QStringList asked;
    User user({[&](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) asked << box->text();
      return c.answer(modal);
    }});
    QTest::keyClick(list, Qt::Key_Up);
    // Not from inside the list's choice: once the list is done with it.
    EXPECT_EQ(user.Done(), 0u);
    QApplication::processEvents();
    EXPECT_EQ(user.Done(), 1u);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], question);
    EXPECT_EQ(e.ModelChoice(), c.model);
    EXPECT_EQ(list->currentText(), QLatin1String(c.model));
    EXPECT_EQ(program.Tables.size(), c.tables);
    EXPECT_EQ(program.Registers.size(), c.registers);
    program.bModified = false;
  }
}

}  // namespace
}  // namespace kelvrin::ui
