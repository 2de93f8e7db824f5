// A user edits the settings of a program file through the three editors,
// opened modally from their entry points, and saves it: the file equals the
// one written by hand from the editors' rules. Opening every editor, typing
// into its boxes and cancelling leaves the file's bytes as they were.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "compiler/compiler.h"
#include "model/texts.h"
#include "ui/settings/qt/frm_editor_registers.h"
#include "ui/settings/qt/frm_editor_tables.h"
#include "ui/settings/qt/frm_options.h"
#include "ui/settings/qt/settings_editors.h"
#include "ui/settings/settings_fixture.h"
#include "support/program_files.h"

namespace kelvrin::settingstest {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so the comparisons catch any difference down to line endings.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds the input uses.app and the hand-written expected.app that the saved file is compared
// against.
const fs::path kData = fs::path(KELVRIN_TEST_DATA) / "settings";

// Runs the script on the modal editor once it is shown.
template <typename Window>
void WhenShown(std::function<void(Window&)> script) {
  // A zero-delay timer fires only when an event loop runs, which here is the modal editor's own
  // loop. So the script must be queued before the Show call, which does not return until the
  // script closes the editor.
  QTimer::singleShot(0, [script] {
    auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    script(*w);
  });
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

void TypeInto(QLineEdit* box, const char* text) {
  // Pending events run before selectAll so the focus change has finished. The typed text then
  // replaces the whole box.
  box->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  box->selectAll();
  QTest::keyClicks(box, text);
}

class EndToEnd : public SettingsTest {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs apart, and any leftover folder from an earlier run is
    // removed first.
    dir = fs::temp_directory_path() / ("kelvrin_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(kData / "uses.app", dir / "uses.app");
    // The copy is loaded, so saving never touches the data file itself.
    ASSERT_TRUE(testing::LoadProgramFile(ctx, (dir / "uses.app").string()));
    ASSERT_TRUE(ui.messages.empty());
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(EndToEnd, EditingTheSettingsGivesTheExpectedFile) {
  WhenShown<ui::frmEditorTables>([this](ui::frmEditorTables& e) {
    // One Cancel answer for each of the two warnings the script triggers.
    ui.answers = {MsgResult::Cancel, MsgResult::Cancel};
    Click(e.cmdRemoveTable);  // Stock is used: warning, Cancel
    e.tabG->setCurrentIndex(1);
    Click(e.cmdRemoveField);  // text 409, Cancel
    Click(e.HScrollTableUp);
    EXPECT_EQ(e.txtTableName->text(), QStringLiteral("Old"));
    Click(e.cmdRemoveTable);  // held only by members not in use
    Click(e.HScrollTableUp);
    EXPECT_EQ(e.txtTableName->text(), QStringLiteral("Spare"));
    Click(e.HScrollFieldUp);
    EXPECT_EQ(e.txtFieldName->text(), QStringLiteral("Y"));
    Click(e.cmdRemoveField);  // no line uses Spare
    Click(e.cmdAddTable);
    TypeInto(e.txtFieldName, "Total");
    TypeInto(e.txtFieldLen, "12");
    QTest::keyClick(e.txtFieldLen, Qt::Key_Return);
  });
  // Returns only once the script has closed the editor. Exactly the two warnings answered above
  // must have been shown.
  EXPECT_FALSE(ui::ShowTableEditor(ctx, nullptr));
  ASSERT_EQ(ui.messages.size(), 2u);
  // find, not equality: each message contains the resource text rather than being equal to it.
  EXPECT_NE(ui.messages[0].text.find(LoadStringResource(Text::TableInUseCannotRemove)), std::string::npos);
  EXPECT_NE(ui.messages[1].text.find(LoadStringResource(Text::TableInUseFieldsCannotRemove)), std::string::npos);

  WhenShown<ui::frmEditorRegisters>([](ui::frmEditorRegisters& e) {
    QTreeWidget* list = e.lstRegister;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(1)).center());
    QApplication::processEvents();
    e.txtName->selectAll();
    QTest::keyClicks(e.txtName, "Count");
    Click(e.cmdOk);
  });
  ui::ShowRegisterEditor(ctx, nullptr);

  WhenShown<ui::frmOptions>([](ui::frmOptions& e) {
    e.TabG->setCurrentIndex(0);
    // setCurrentIndex emits no activated signal, so the user's choice is signalled by hand.
    e.cmbInterface->setCurrentIndex(2);
    emit e.cmbInterface->activated(2);
    e.TabG->setCurrentIndex(2);
    TypeInto(e.txtMessageRow[0], "Hello");
    Click(e.cmdOk);
  });
  ui::ShowOptionsEditor(ctx, nullptr);
  // Closing the options editor hides the display it showed and clears the modal flag.
  EXPECT_FALSE(display.visible);
  EXPECT_FALSE(state.bModalEditorOpen);

  const fs::path saved = dir / "saved.app";
  ASSERT_TRUE(testing::SaveProgramFile(ctx, saved.string()));
  EXPECT_EQ(Bytes(saved), Bytes(kData / "expected.app"));

  // Reopened, it passes the check and compiles.
  FakeWindow again;
  // A fresh window that shares ui and state, so messages from the check land in ui.messages, which
  // is cleared first.
  Context c2{again, ui, state};
  ASSERT_TRUE(testing::LoadProgramFile(c2, saved.string()));
  int32_t total = 0;
  ui.messages.clear();
  EXPECT_TRUE(SyntaxCheck(c2, again.program, total));
  // Any message raised during the check counts as a failure and shows its text.
  for (const auto& m : ui.messages) ADD_FAILURE() << m.text;
  EXPECT_FALSE(OnCommand(c2, again.program).empty());
}

TEST_F(EndToEnd, TypingAndCancellingKeepsTheBytes) {
  WhenShown<ui::frmEditorTables>([](ui::frmEditorTables& e) {
    TypeInto(e.txtTableName, "Other");
    TypeInto(e.txtTableMax, "99");
    e.tabG->setCurrentIndex(1);
    TypeInto(e.txtFieldName, "Renamed");
    TypeInto(e.txtFieldLen, "3");
    TypeInto(e.txtFieldFrom, "a");
    TypeInto(e.txtFieldTo, "b");
    Click(e.cmdCancel);
  });
  ui::ShowTableEditor(ctx, nullptr);
  WhenShown<ui::frmEditorRegisters>([](ui::frmEditorRegisters& e) {
    QTreeWidget* list = e.lstRegister;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
    QApplication::processEvents();
    QTest::keyClicks(e.txtName, "xyz");
    // Esc goes to the dialog itself rather than the name box, and rejects it.
    QTest::keyClick(&e, Qt::Key_Escape);
  });
  ui::ShowRegisterEditor(ctx, nullptr);
  WhenShown<ui::frmOptions>([](ui::frmOptions& e) {
    e.TabG->setCurrentIndex(1);
    TypeInto(e.txtID, "42");
    TypeInto(e.txtDelay, "5");
    e.TabG->setCurrentIndex(2);
    for (QLineEdit* row : e.txtMessageRow) TypeInto(row, "typed");
    Click(e.cmdCancel);
  });
  ui::ShowOptionsEditor(ctx, nullptr);
  // No cancelled edit raises a warning, and the saved file equals the unedited input byte for
  // byte.
  EXPECT_TRUE(ui.messages.empty());
  const fs::path saved = dir / "saved.app";
  ASSERT_TRUE(testing::SaveProgramFile(ctx, saved.string()));
  EXPECT_EQ(Bytes(saved), Bytes(kData / "uses.app"));
}

}  // namespace
}  // namespace kelvrin::settingstest
