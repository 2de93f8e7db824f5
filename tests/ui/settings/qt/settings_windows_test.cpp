// The three settings editors as a user drives them: typing, Tab and
// Backtab, the spin arrows, Enter with a typed number, Esc, the message
// preview, the EAN 128 path and the entry points. Message boxes answer
// through the fake UI.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QWindow>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "model/texts.h"
#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "simulator/qt/frm_terminal_display.h"
#include "simulator/terminal_display.h"
#include "ui/settings/qt/frm_editor_registers.h"
#include "ui/settings/qt/frm_editor_tables.h"
#include "ui/settings/qt/frm_options.h"
#include "ui/settings/qt/settings_editors.h"
#include "ui/settings/settings_fixture.h"
#include "support/artefacts.h"
#include "support/scripted_user.h"
#include "support/posted_events.h"

namespace kelvrin::settingstest {
namespace {

using ui::frmEditorRegisters;
using ui::frmEditorTables;
using ui::frmOptions;
using testing::RunPostedEvents;

// Finds a descendant by object name. If none is found, it records a failure that names it and
// returns null.
template <typename T = QWidget>
T* Child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QLatin1String(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Keys go to the active window's focus widget, so the editor must be shown and active before
// anything is typed. The wait fails if activation never comes.
void ShowActive(QWidget* w) {
  w->show();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// processEvents lets the focus change and its focus handlers finish before the caller types.
void Focus(QWidget* w) {
  w->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

class SettingsWindows : public SettingsTest {};

TEST_F(SettingsWindows, TableEditorSpinTypeAndEnter) {
  // Three tables. The title and the name box show that they start as T1, T2 and T3.
  MakeTables(3);
  frmEditorTables editor(ctx);
  EXPECT_TRUE(state.bModalEditorOpen);
  EXPECT_FALSE(ui.hourglass);
  ShowActive(&editor);
  auto* name = Child<QLineEdit>(&editor, "txtTableName");
  auto* number = Child<QLineEdit>(&editor, "txtTableNumber");
  Focus(name);
  name->selectAll();
  QTest::keyClicks(name, "Stock");
  // The up arrow moves to table 2 and, in doing so, writes the name typed for table 1 into the
  // program.
  QTest::mouseClick(Child<QToolButton>(&editor, "HScrollTableUp"), Qt::LeftButton);
  EXPECT_EQ(window.program.Tables[0].Name, "Stock");
  EXPECT_EQ(number->text(), QStringLiteral("2"));
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("T2"));
  // A typed number left unapplied: Enter applies it before OK writes back.
  Focus(number);
  number->selectAll();
  // The number box drops the letter, so only 3 stays.
  QTest::keyClicks(number, "3x");
  EXPECT_EQ(number->text(), QStringLiteral("3"));
  Focus(name);
  // Leaving the number box moves to table 3 through a posted event, which must run before the name
  // box shows T3.
  RunPostedEvents();
  EXPECT_EQ(name->text(), QStringLiteral("T3"));
  name->selectAll();
  QTest::keyClicks(name, "Last");
  Focus(number);
  number->selectAll();
  QTest::keyClicks(number, "1");
  // Enter with 1 typed but not applied: the name typed for table 3 is kept, table 1 keeps Stock,
  // and the dialog is accepted.
  QTest::keyClick(number, Qt::Key_Return);
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(window.program.Tables[2].Name, "Last");
  EXPECT_EQ(window.program.Tables[0].Name, "Stock");
  EXPECT_FALSE(state.bModalEditorOpen);
  EXPECT_FALSE(editor.BookChange());
  EXPECT_TRUE(window.program.bModified);
}

TEST_F(SettingsWindows, TableEditorDuplicateKeepsTheFocusAndEscDropsEdits) {
  MakeTables(2);
  frmEditorTables editor(ctx);
  ShowActive(&editor);
  auto* name = Child<QLineEdit>(&editor, "txtTableName");
  Focus(name);
  name->selectAll();
  QTest::keyClicks(name, "T2");
  // Tab leaves the box, which is when the name is checked against the other tables. The refusal
  // only appears once the posted events run.
  QTest::keyClick(name, Qt::Key_Tab);
  RunPostedEvents();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStringResource(Text::TableNameUsed));
  EXPECT_EQ(QApplication::focusWidget(), name);
  // Control characters and characters outside Windows-1252 are refused.
  name->selectAll();
  QTest::keyClicks(name, "A");
  // A single key event carrying a character outside Windows-1252, sent straight to the box, is
  // dropped between A and B.
  QKeyEvent cjk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4e00)));
  QApplication::sendEvent(name, &cjk);
  QTest::keyClicks(name, "B");
  EXPECT_EQ(name->text(), QStringLiteral("AB"));
  // Pasted text too; the numeric boxes keep only digits.
  QApplication::clipboard()->setText(QStringLiteral("x\ty") + QChar(0x4e00));
  name->selectAll();
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text(), QStringLiteral("xy"));
  auto* max = Child<QLineEdit>(&editor, "txtTableMax");
  QApplication::clipboard()->setText(QStringLiteral("1a2"));
  max->setFocus();
  max->selectAll();
  QTest::keyClick(max, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(max->text(), QStringLiteral("12"));
  name->setFocus();
  RunPostedEvents();
  // setText bypasses the key filtering, so the picture saved next shows a valid name.
  name->setText(QStringLiteral("AB"));
  editor.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("settings_tables_tab0.png")));
  Child<QTabWidget>(&editor, "tabG")->setCurrentIndex(1);
  editor.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("settings_tables_tab1.png")));
  QTest::keyClick(&editor, Qt::Key_Escape);
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  // Esc drops every edit: the first table keeps T1 although AB was typed.
  EXPECT_EQ(window.program.Tables[0].Name, "T1");
  EXPECT_FALSE(state.bModalEditorOpen);
}

TEST_F(SettingsWindows, TableEditorFieldTabAndRemoval) {
  MakeTables(2);
  // A function line that uses table 1, which makes that table's fields in use.
  AddLine<FunctionText>([](auto& f) { f.Table = 1; });
  frmEditorTables editor(ctx);
  ShowActive(&editor);
  Child<QTabWidget>(&editor, "tabG")->setCurrentIndex(1);
  auto* type = Child<QComboBox>(&editor, "cmbFieldType");
  type->setCurrentIndex(1);
  // Choosing type 1 sets the length to 8 and disables the field group. The signal is emitted by
  // hand because setCurrentIndex does not emit it.
  emit type->activated(1);
  EXPECT_EQ(Child<QLineEdit>(&editor, "txtFieldLen")->text(), QStringLiteral("8"));
  EXPECT_FALSE(Child<QWidget>(&editor, "grpField")->isEnabled());
  // Moving to the next field writes the chosen type into the first field.
  QTest::mouseClick(Child<QToolButton>(&editor, "HScrollFieldUp"), Qt::LeftButton);
  EXPECT_EQ(window.program.Tables[0].Fields[0].FieldType, 1);
  // One Cancel answer: the removal is refused and both fields remain.
  ui.answers = {MsgResult::Cancel};
  QTest::mouseClick(Child<QPushButton>(&editor, "cmdRemoveField"), Qt::LeftButton);
  EXPECT_NE(ui.messages.back().text.find(LoadStringResource(Text::TableInUseFieldsCannotRemove)), std::string::npos);
  EXPECT_EQ(window.program.Tables[0].Fields.size(), 2u);
  // Answered with OK, the removal goes ahead. The editor then closes accepted, reports a bookmark
  // change and leaves the bookmark 1 on the window.
  ui.answers = {MsgResult::Ok};
  QTest::mouseClick(Child<QPushButton>(&editor, "cmdRemoveField"), Qt::LeftButton);
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_TRUE(editor.BookChange());
  EXPECT_EQ(window.bookmarks, std::vector<int32_t>{1});
}

// The tab is the user's: a tab clicked, a box clicked and typed into, an
// arrow that refreshes the editor; the tab and the focus stay.
TEST_F(SettingsWindows, EditorsKeepTheTabAndTheFocusTheUserChose) {
  MakeTables(2);
  // Clicks the tab on its bar, as a user would, and checks that it became current.
  auto clickTab = [](QTabWidget* tabs, int i) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    RunPostedEvents();
    EXPECT_EQ(tabs->currentIndex(), i);
  };
  // Each character goes to whatever widget has the focus. So if a handler moved the focus, the
  // rest would go elsewhere; the check after every key proves the focus stays in the box.
  auto clickAndType = [](QLineEdit* box, const char* text) {
    QTest::mouseClick(box, Qt::LeftButton);
    RunPostedEvents();
    for (const char* c = text; *c; ++c) {
      QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(*c)));
      RunPostedEvents();
      EXPECT_EQ(QApplication::focusWidget(), box) << qPrintable(box->objectName());
    }
  };
  {
    frmEditorTables editor(ctx);
    ShowActive(&editor);
    auto* tabs = Child<QTabWidget>(&editor, "tabG");
    clickTab(tabs, 1);
    clickAndType(Child<QLineEdit>(&editor, "txtFieldName"), "SKU");
    // The arrow refreshes the editor's boxes, but the field tab stays current.
    QTest::mouseClick(Child<QToolButton>(&editor, "HScrollFieldUp"), Qt::LeftButton);
    RunPostedEvents();
    EXPECT_EQ(tabs->currentIndex(), 1);
    clickTab(tabs, 0);
    clickAndType(Child<QLineEdit>(&editor, "txtTableMax"), "12");
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTest::mouseClick(editor.cmdOk, Qt::LeftButton);
  }
  // OK wrote the name typed into the first field after the tab click.
  EXPECT_EQ(window.program.Tables[0].Fields[0].Name, "SKU");
  {
    frmOptions editor(ctx);
    ShowActive(&editor);
    for (int i = 0; i < editor.TabG->count(); ++i) {
      // Hidden tabs cannot be clicked, and tabs without a line edit have nothing to type into.
      if (!editor.TabG->isTabVisible(i)) continue;
      clickTab(editor.TabG, i);
      const auto boxes = editor.TabG->widget(i)->findChildren<QLineEdit*>();
      if (boxes.isEmpty()) continue;
      clickAndType(boxes.front(), "1");
      EXPECT_EQ(editor.TabG->currentIndex(), i);
    }
    QTest::mouseClick(editor.cmdCancel, Qt::LeftButton);
  }
}

TEST_F(SettingsWindows, Ean128PathThroughTheLoadedEditor) {
  MakeTables(2);
  // The editor is returned without being shown, so the handlers below are called directly in the
  // order a caller would use.
  auto loaded = ui::LoadTableEditor(ctx, nullptr);
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(loaded->AppendTable("EAN128tb", 1));
  int n = loaded->OnTableEnabled();
  loaded->OnTableDisplay(n);
  loaded->cmdAddField_Click();
  loaded->SetAddTableEnabled(window.program.Tables.size() <= 14);
  // Checking EAN 128 and running its handler disables the field type choice.
  loaded->SetCheckEAN128(true);
  loaded->CheckEAN128_Click();
  loaded->SetTab(1);
  auto* editor = dynamic_cast<frmEditorTables*>(loaded.get());
  EXPECT_EQ(editor->tabG->currentIndex(), 1);
  EXPECT_TRUE(editor->CheckEAN128->isChecked());
  EXPECT_FALSE(editor->cmbFieldType->isEnabled());
  editor->grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("settings_tables_ean128.png")));
  // The click is queued for ShowModal's own loop, and ShowModal returns once OK has closed the
  // editor.
  QTimer::singleShot(0, editor, [editor] { QTest::mouseClick(editor->cmdOk, Qt::LeftButton); });
  loaded->ShowModal();
  // The appended table comes third, after the two made at the start, with max records 1 and a
  // single field of type 0.
  const Table& t = window.program.Tables[2];
  EXPECT_EQ(t.Name, "EAN128tb");
  EXPECT_EQ(t.MaxRecords, 1);
  ASSERT_EQ(t.Fields.size(), 1u);
  EXPECT_EQ(t.Fields[0].FieldType, 0);
}

TEST_F(SettingsWindows, RegisterEditorRowsAndTabOrder) {
  // Three registers, named R1 to R3 as the checks below show.
  MakeTables(1, 1, 3);
  frmEditorRegisters editor(ctx);
  ShowActive(&editor);
  auto* list = Child<QTreeWidget>(&editor, "lstRegister");
  auto* name = Child<QLineEdit>(&editor, "txtName");
  auto* number = Child<QLineEdit>(&editor, "txtNumber");
  // With no row chosen yet, the focus starts on OK.
  EXPECT_EQ(QApplication::focusWidget(), editor.cmdOk);
  EXPECT_EQ(list->topLevelItemCount(), 3);
  QRect row2 = list->visualItemRect(list->topLevelItem(1));
  // Clicking the second row moves the focus to the name box and shows register number 2.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2.center());
  RunPostedEvents();
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(number->text(), QStringLiteral("2"));
  name->selectAll();
  QTest::keyClicks(name, "Total");
  // The list row follows the typing at once, before OK.
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Total"));
  // Forward: the list hands the focus back to the name box.
  QTest::keyClick(name, Qt::Key_Tab);
  RunPostedEvents();
  EXPECT_EQ(QApplication::focusWidget(), name);
  // Backward: past the disabled number box to the small box, which ends
  // the rename.
  QTest::keyClick(name, Qt::Key_Backtab);
  RunPostedEvents();
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(number->text(), QString());
  EXPECT_EQ(name->text(), QString());
  editor.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("settings_registers.png")));
  // The program keeps R2 until OK; until then the new name lives only in the editor's row.
  EXPECT_EQ(window.program.Registers[1].Name, "R2");
  QTest::mouseClick(editor.cmdOk, Qt::LeftButton);
  EXPECT_EQ(window.program.Registers[1].Name, "Total");
  EXPECT_FALSE(state.bModalEditorOpen);
}

// With the real box: after it, the refused name is where the keys go.
TEST_F(SettingsWindows, RefusedRegisterNameTakesTheKeysAfterTheBox) {
  MakeTables(1, 1, 3);
  // A QtUi in place of the fake, so the refusal shows a real message box that the scripted user
  // answers.
  ui::QtUi boxes;
  Context real{window, boxes, state};
  real.display = &display;
  frmEditorRegisters editor(real);
  boxes.SetParentWindow(&editor);
  ShowActive(&editor);
  auto* list = Child<QTreeWidget>(&editor, "lstRegister");
  auto* name = Child<QLineEdit>(&editor, "txtName");
  auto* number = Child<QLineEdit>(&editor, "txtNumber");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
  RunPostedEvents();
  name->selectAll();
  // Row 3 is renamed R1, a name that row 1 already has.
  QTest::keyClicks(name, "R1");
  // Another row chosen, then OK: the box, answered with Enter.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
  RunPostedEvents();
  QStringList texts;
  // Presses Enter on the next message box and records its text. It must exist before the click
  // that raises the box.
  testing::ScriptedUser user({testing::ScriptedUser::PressEnter(&texts)});
  QTest::mouseClick(editor.cmdOk, Qt::LeftButton);
  RunPostedEvents();
  ASSERT_EQ(user.Done(), 1u);
  EXPECT_EQ(texts, QStringList{ui::UiText(Text::RegisterNamesRepeated)});
  ASSERT_TRUE(editor.isVisible());
  // The name to correct is chosen, in the box that has the focus, selected.
  EXPECT_EQ(number->text(), QStringLiteral("3"));
  EXPECT_EQ(editor.focusWidget(), name);
  // The editor is active again once the box has gone, as the window
  // manager makes it.
  QApplication::setActiveWindow(&editor);
  RunPostedEvents();
  ASSERT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(name->selectedText(), QStringLiteral("R1"));
  // Ctrl+A and typing reach it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  // End clears the selection and Ctrl+A restores it, which shows that keys reach the box.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "Total");
  EXPECT_EQ(name->text(), QStringLiteral("Total"));
  EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("Total"));
  // Enter is OK again, now taken.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  RunPostedEvents();
  // Still one box answered: the name is now unique, so OK closes the editor.
  EXPECT_EQ(user.Done(), 1u);
  EXPECT_EQ(window.program.Registers[2].Name, "Total");
  EXPECT_FALSE(editor.isVisible());
}

TEST_F(SettingsWindows, OptionsPreviewAndEveryWayOfClosingHidesTheDisplay) {
  for (int way = 0; way < 4; ++way) {
    // A fresh display for each way, so the visible flag set by opening is seen anew.
    display = FakeDisplay();
    frmOptions editor(ctx);
    ShowActive(&editor);
    EXPECT_TRUE(display.visible);
    auto* row1 = Child<QLineEdit>(&editor, "txtMessageRow1");
    Focus(row1);
    row1->selectAll();
    QTest::keyClicks(row1, "Hello");
    // DisplayRows cuts the text into 4 rows of 16 columns, so row 1 is Hello followed by 11
    // spaces.
    EXPECT_EQ(DisplayRows(display.text, 4, 16)[0], "Hello           ");
    auto* id = Child<QLineEdit>(&editor, "txtID");
    Focus(id);
    id->selectAll();
    QTest::keyClicks(id, "07a");
    Focus(row1);
    // Leaving the ID box drops the letter and the leading zero: 07a becomes 7.
    EXPECT_EQ(id->text(), QStringLiteral("7"));
    EXPECT_FALSE(editor.TabG->isTabVisible(3));
    if (way == 0) editor.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("settings_options.png")));
    switch (way) {
      case 0: QTest::mouseClick(editor.cmdOk, Qt::LeftButton); break;
      case 1: QTest::mouseClick(editor.cmdCancel, Qt::LeftButton); break;
      case 2: QTest::keyClick(&editor, Qt::Key_Escape); break;
      case 3: editor.close(); break;
    }
    EXPECT_FALSE(display.visible) << way;
    EXPECT_FALSE(state.bModalEditorOpen) << way;
    // Only OK writes the row and the ID. The other ways keep the defaults, which the reset at the
    // end of the loop restores for the next pass.
    EXPECT_EQ(window.program.Conf.MessageRow1, way == 0 ? "Hello" : "    Orvalinte   ") << way;
    EXPECT_EQ(window.program.Conf.ID, way == 0 ? 7 : 1) << way;
    window.program.Conf = Configuration();
  }
}

TEST_F(SettingsWindows, TypedRowsReachTheRealDisplayWhichEveryCloseHides) {
  // A real terminal display window in place of the fake.
  ui::frmTerminalDisplay terminal(state);
  ctx.display = &terminal;
  for (int way = 0; way < 4; ++way) {
    frmOptions editor(ctx);
    ShowActive(&editor);
    EXPECT_TRUE(terminal.isVisible());
    auto* row2 = Child<QLineEdit>(&editor, "txtMessageRow2");
    Focus(row2);
    row2->selectAll();
    QTest::keyClicks(row2, "Row two");
    EXPECT_EQ(DisplayRows(terminal.Text(), 4, 16)[1], "Row two         ");
    if (way == 0) {
      editor.TabG->setCurrentIndex(2);
      editor.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("settings_options_message.png")));
      editor.TabG->setCurrentIndex(1);
      editor.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("settings_options_protocol.png")));
    }
    switch (way) {
      case 0: QTest::mouseClick(editor.cmdOk, Qt::LeftButton); break;
      case 1: QTest::mouseClick(editor.cmdCancel, Qt::LeftButton); break;
      case 2: QTest::keyClick(&editor, Qt::Key_Escape); break;
      case 3: editor.close(); break;
    }
    EXPECT_FALSE(terminal.isVisible()) << way;
  }
  // Only the OK pass wrote row 2; the later passes closed without writing.
  EXPECT_EQ(window.program.Conf.MessageRow2, "Row two");
}

TEST_F(SettingsWindows, EnterWithAnUnappliedDuplicateNameKeepsTheEditorOpen) {
  MakeTables(2);
  frmEditorTables editor(ctx);
  ShowActive(&editor);
  auto* name = Child<QLineEdit>(&editor, "txtTableName");
  Focus(name);
  name->selectAll();
  QTest::keyClicks(name, "T2");
  // Enter first tries to apply the duplicate name. The refusal keeps the editor open with the
  // focus in the name box.
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_TRUE(editor.isVisible());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, LoadStringResource(Text::TableNameUsed));
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(window.program.Tables[0].Name, "T1");
  // The window manager's close box does nothing.
  QCloseEvent close;
  // The close event goes to the native window handle, as the window manager would send it.
  QApplication::sendEvent(editor.windowHandle(), &close);
  EXPECT_TRUE(editor.isVisible());
  // The refused name is selected, to be typed over; End keeps it.
  EXPECT_EQ(name->selectedText(), QStringLiteral("T2"));
  QTest::keyClick(name, Qt::Key_End);
  QTest::keyClicks(name, "b");
  // T2b is unique, so Enter applies it and closes the editor.
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(window.program.Tables[0].Name, "T2b");
}

TEST_F(SettingsWindows, EntryPointsDoNothingDuringARun) {
  MakeTables(1);
  // During a run no editor opens and LoadTableEditor gives null. A running transfer on its own
  // blocks it too.
  window.run.Run = true;
  EXPECT_FALSE(ui::ShowTableEditor(ctx, nullptr));
  ui::ShowRegisterEditor(ctx, nullptr);
  ui::ShowOptionsEditor(ctx, nullptr);
  EXPECT_EQ(ui::LoadTableEditor(ctx, nullptr), nullptr);
  window.run.Run = false;
  state.bTransferRunning = true;
  EXPECT_EQ(ui::LoadTableEditor(ctx, nullptr), nullptr);
}

}  // namespace
}  // namespace kelvrin::settingstest
