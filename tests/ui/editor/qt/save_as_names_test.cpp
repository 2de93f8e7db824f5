// The names a user gives in the Save As dialog: one pasted with a line end
// is refused while the dialog stays open; one that is not UTF-8 is kept
// byte for byte.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileDialog>
#include <filesystem>
#include <fstream>

#include "model/texts.h"
#include "qt/qt_text.h"
#include "save_as_fixture.h"
#include "support/scripted_user.h"

namespace kelvrin::ui {
namespace {

using testing::EditorApp;
using testing::NameBox;
using testing::PressReturnLater;
using User = kelvrin::testing::ScriptedUser;
namespace fs = std::filesystem;

class SaveAsNames : public testing::SaveAsFolderTest {};

TEST_F(SaveAsNames, NamePastedWithALineEndIsRefusedAndTheDialogStays) {
  frmProgram* w = app.Open();
  w->Editor().OnAddFunction(kBeep);
  std::vector<QString> refusals;
  bool pasted = false;
  User user({
      User::On<QFileDialog>([&](QFileDialog& dialog) {
        QLineEdit* box = NameBox(&dialog);
        QGuiApplication::clipboard()->setText(QStringLiteral("two\r\nlines.app"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        pasted = box->text().contains(QLatin1Char('\n'));
        PressReturnLater(box);
      }),
      User::On<QMessageBox>([&](QMessageBox& refusal) {
        refusals.push_back(refusal.text());
        refusal.button(QMessageBox::Ok)->click();
      }),
      User::On<QFileDialog>([&](QFileDialog& dialog) {
        QLineEdit* box = NameBox(&dialog);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("one"));
        PressReturnLater(box);
      }),
  });
  EXPECT_FALSE(w->Editor().OnSaveAs(false));
  EXPECT_EQ(user.Done(), 3u);
  EXPECT_TRUE(pasted);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0], UiText(Text::FileNameHoldsControl));
  EXPECT_EQ(w->Editor().Caption(), (dir / "one.app").string());
  EXPECT_TRUE(fs::exists(dir / "one.app"));
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos) << name;
  }
}

// The proposed name of a program whose file name is not UTF-8 goes through
// the dialog unchanged: Save As with Enter replaces that very file.
TEST_F(SaveAsNames, NameThatIsNotUtf8IsProposedAndKept) {
  const std::string raw = (dir / "prog\xFF\xFE.app").string();
  {
    std::ofstream out(raw, std::ios::binary);
    out << kelvrin::testing::ReadFile(KELVRIN_TEST_DATA "/editor/e2e.app");
  }
  frmProgram* w = app.Open();
  ASSERT_TRUE(w->Editor().OnLoad(raw));
  EXPECT_EQ(EditorApp::Sub(w)->windowTitle(),
            QString::fromStdString(dir.string()) + QStringLiteral("/prog\u00FF\u00FE.app"));
  w->Editor().OnAddFunction(kBeep);
  std::vector<QString> questions;
  User user({
      User::On<QFileDialog>([&](QFileDialog& dialog) { PressReturnLater(NameBox(&dialog)); }),
      User::On<QMessageBox>([&](QMessageBox& question) {  // replace it
        questions.push_back(question.text());
        question.button(QMessageBox::Yes)->click();
      }),
  });
  EXPECT_FALSE(w->Editor().OnSaveAs(false));
  EXPECT_EQ(user.Done(), 2u);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].startsWith(ShownPath(raw))) << questions[0].toStdString();
  EXPECT_EQ(w->Editor().Caption(), raw);
  EXPECT_NE(kelvrin::testing::ReadFile(raw).find("BEGIN Beep"), std::string::npos);
}

}  // namespace
}  // namespace kelvrin::ui
