// The size box equals a full recount after every change to a line, however it
// came. The real main window, offscreen, driven as a user drives it: each case
// puts in a line from the toolbar, changes the controls of its real dialog
// that change what the line compiles to, and clicks another row; the box then
// shows the program's recounted size, which the change made differ from the
// size before. The model list, the reserved EAN 128 table and a field added to
// it change lines of several types at once. Saved and opened again, the
// program shows the same size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/dialogs/capture/qt/capture_dialog_windows.h"
#include "ui/editor/qt/frm_program.h"
#include "ui/main/qt/frm_main.h"
#include "ui/settings/qt/frm_editor_tables.h"

namespace kelvrin::testing {
namespace {

QWidget* Shown(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

template <typename W>
W* Child(QWidget* parent, const QString& name) {
  W* w = parent ? parent->findChild<W*>(name) : nullptr;
  EXPECT_NE(w, nullptr) << qPrintable(name);
  return w;
}

// One act of the user on the line's dialog.
struct Act {
  enum Kind {
    Click,      // a check box or an option button of the dialog
    Pick,       // an entry of one of its lists
    Further,    // a row of the barcode dialog's further symbologies
    Ean128,     // the EAN 128 row there: the reserved table is made
    Model,      // an entry of the program window's model list
    AddField,   // Tools > Tables: a field added to the last table
  };
  Kind kind;
  QString control;
  int entry = 0;  // tab of the control, entry of the list, row, model
};

struct Case {
  const char* insert;  // toolbar key of the line's type; null: none
  QString window;      // the line's dialog
  std::vector<Act> acts;
};

Act Click(int tab, const QString& control) { return {Act::Click, control, tab}; }
QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

std::vector<Case> Cases() {
  const QString remark = QStringLiteral("frmFunctionRemark"), menu = QStringLiteral("frmFunctionMenu"),
                loop = QStringLiteral("frmFunctionLoop"), operation = QStringLiteral("frmFunctionOperation"),
                barcode = QStringLiteral("frmFunctionBarcode");
  std::vector<Case> cases;
  // A remark row that shows a table field or a register loads it first.
  for (int row = 0; row < 4; ++row)
    for (const char* kind : {"optTable", "optRegister"})
      cases.push_back({"REMARK", remark, {Click(row, Indexed(kind, row))}});
  // A menu choice switched on or off.
  for (int choice = 0; choice < 4; ++choice)
    cases.push_back({"MENU", menu, {Click(choice, Indexed("chkKey", choice))}});
  // A loop advancing a table's record pointer.
  for (int table = 0; table < 3; ++table) cases.push_back({"LOOP", loop, {Click(0, Indexed("chkTable", table))}});
  // A calculation, a string operation, the percent's second step.
  cases.push_back({"OPERATION", operation, {Click(2, QStringLiteral("optNumber"))}});
  cases.push_back({"OPERATION", operation, {Click(2, QStringLiteral("optString"))}});
  cases.push_back({"OPERATION", operation,
                   {Click(2, QStringLiteral("optNumber")), {Act::Pick, QStringLiteral("cmbNumber"), 4}}});
  // A symbology switched on (Code 39 is on in a new line, and off by the
  // first click), a check digit of a symbology that is on.
  for (int row = 0; row < 6; ++row)
    cases.push_back({"BARCODE", barcode, {Click(1, Indexed("chkCode", row))}});
  cases.push_back({"BARCODE", barcode, {Click(1, Indexed("chkCodeCheck", 0))}});
  for (int row = 1; row < 5; ++row)
    cases.push_back(
        {"BARCODE", barcode, {Click(1, Indexed("chkCode", row)), Click(1, Indexed("chkCodeCheck", row))}});
  // The further symbologies; those that switch Code 39 off come with
  // Interleaved 2 of 5, so that the line's size still changes.
  for (int row = 0; row < 20; ++row) {
    Case c{"BARCODE", barcode, {{Act::Further, {}, row}}};
    if (row >= 10 && row <= 12) c.acts.push_back(Click(1, Indexed("chkCode", 1)));
    cases.push_back(c);
  }
  // What changes lines of several types at once: the model's rows (clear and
  // menu lines), the reserved table and its fields (the input lines).
  cases.push_back({"CLEAR", {}, {{Act::Model, {}, 1}}});
  cases.push_back({"TEXT", {}, {}});
  cases.push_back({"BARCODE", barcode, {{Act::Ean128, {}, 20}}});
  cases.push_back({"NUMBER", {}, {{Act::AddField, {}, 0}}});
  return cases;
}

class SizeBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // The terminal models as the program ships them: the third, chosen for
    // a new window, has 16 rows.
    h.settingsFile = QStringLiteral(KELVRIN_TEST_DATA "/../../resources/KELVRIN.INI");
    ASSERT_NO_FATAL_FAILURE(h.Start());
    Window();
  }
  void TearDown() override {
    for (QMdiSubWindow* sub : h.main->mdiArea()->subWindowList())
      qobject_cast<ui::frmProgram*>(sub->widget())->Editor().xProgram().bModified = false;
  }
  void Window() {
    w = qobject_cast<ui::frmProgram*>(h.main->ActiveSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    grid = w->Grid();
  }

  void Insert(const char* key) {
    h.main->Button(QLatin1String(key))->trigger();
    QApplication::processEvents();
  }
  void ClickRow(int row) {
    h.main->activateWindow();
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
  }
  void Command(const char* item) {
    QAction* action = h.main->Item(QLatin1String(item));
    ASSERT_NE(action, nullptr);
    action->trigger();
    QApplication::processEvents();
  }
  std::string Box() const { return w->findChild<QLineEdit*>(QStringLiteral("Bytes"))->text().toStdString(); }
  // What counting every line gives, as the box shows it.
  std::string Recount() {
    Context ctx = w->Editor().MakeContext();
    return std::to_string(static_cast<int64_t>(LenghtProgram(ctx, w->Editor().xProgram())) * 64) + " bytes";
  }

  void Do(const Act& act, QWidget* dialog) {
    switch (act.kind) {
      case Act::Click: {
        auto* tabs = Child<QTabWidget>(dialog, QStringLiteral("pnlProperty"));
        auto* button = Child<QAbstractButton>(dialog, act.control);
        if (!tabs || !button) return;
        tabs->setCurrentIndex(act.entry);
        QApplication::processEvents();
        // On its mark: a box wider than its caption takes no click beside it.
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(button->isRightToLeft() ? button->width() - 6 : 6, button->height() / 2));
        break;
      }
      case Act::Pick: {
        auto* list = Child<QComboBox>(dialog, act.control);
        if (!list) return;
        list->setCurrentIndex(act.entry);
        emit list->activated(act.entry);
        break;
      }
      case Act::Further:
      case Act::Ean128: {
        auto* tabs = Child<QTabWidget>(dialog, QStringLiteral("pnlProperty"));
        auto* more = Child<QPushButton>(dialog, QStringLiteral("cmdOther"));
        if (!tabs || !more) return;
        tabs->setCurrentIndex(1);
        // The table editor that the EAN 128 row opens, after its question
        // (answered Yes by the main window's helper), is closed with OK.
        h.answer = QMessageBox::Yes;
        ScriptedUser tables({ScriptedUser::On<ui::frmEditorTables>([](ui::frmEditorTables& editor) {
          QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        })});
        const int row = act.entry;
        ScriptedUser further({ScriptedUser::On<ui::frmOtherBarcode>([row](ui::frmOtherBarcode& other) {
          auto* box = other.findChild<QAbstractButton*>(Indexed("chkCode", row));
          QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
          QTest::mouseClick(other.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        })});
        QTest::mouseClick(more, Qt::LeftButton);
        EXPECT_EQ(further.Done(), 1u);
        EXPECT_EQ(tables.Done(), act.kind == Act::Ean128 ? 1u : 0u);
        h.answer = QMessageBox::Ok;
        break;
      }
      case Act::Model: {
        auto* model = Child<QComboBox>(w, QStringLiteral("cmbTerminal"));
        if (!model) return;
        // A model with fewer registers asks first: the user agrees.
        h.answer = QMessageBox::Yes;
        model->setCurrentIndex(act.entry);
        emit model->activated(act.entry);
        // The question comes once the list has handed its choice over.
        QApplication::processEvents();
        h.answer = QMessageBox::Ok;
        break;
      }
      case Act::AddField: {
        ScriptedUser tables({ScriptedUser::On<ui::frmEditorTables>([](ui::frmEditorTables& editor) {
          auto* tab = editor.findChild<QTabWidget*>(QStringLiteral("tabG"));
          auto* up = editor.findChild<QToolButton*>(QStringLiteral("HScrollTableUp"));
          for (int k = 0; k < 15; ++k) QTest::mouseClick(up, Qt::LeftButton);
          tab->setCurrentIndex(1);
          QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("cmdAddField")), Qt::LeftButton);
          QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        })});
        Command("IDM_TOOLS_EDITOR_TABLES");
        EXPECT_EQ(tables.Done(), 1u);
        break;
      }
    }
    QApplication::processEvents();
  }

  RealMainWindow h;
  ui::frmProgram* w = nullptr;
  QTableView* grid = nullptr;
};

// As it was found: a beep, a menu and an operation; the operation made a
// numeric addition in its dialog; another row clicked.
TEST_F(SizeBox, ShowsTheOperationMadeNumericOnceAnotherRowIsClicked) {
  for (const char* key : {"BEEP", "MENU", "OPERATION"}) Insert(key);
  EXPECT_EQ(Box(), "3008 bytes");
  QWidget* operation = Shown(QStringLiteral("frmFunctionOperation"));
  ASSERT_NE(operation, nullptr);
  Do(Click(2, QStringLiteral("optNumber")), operation);
  ClickRow(1);
  EXPECT_EQ(Box(), "3072 bytes");
  EXPECT_EQ(Box(), Recount());
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
}

TEST_F(SizeBox, EqualsAFullRecountAfterEveryControlThatChangesALinesSize) {
  Insert("BEEP");  // the row clicked after each change
  int n = 0;
  for (const Case& c : Cases()) {
    const Act last = c.acts.empty() ? Act{Act::Click, {}, 0} : c.acts.back();
    const std::string at = "case " + std::to_string(n++) + " " + (c.insert ? c.insert : "") + " " +
                           last.control.toStdString() + " " + std::to_string(last.entry);
    if (c.insert) Insert(c.insert);
    const std::string before = Recount();
    EXPECT_EQ(Box(), before) << at;
    QWidget* dialog = c.window.isEmpty() ? nullptr : Shown(c.window);
    if (!c.window.isEmpty()) {
      ASSERT_NE(dialog, nullptr) << at;
    }
    for (const Act& act : c.acts) Do(act, dialog);
    ClickRow(1);
    EXPECT_EQ(Box(), Recount()) << at;
    if (!c.acts.empty()) {
      EXPECT_NE(Box(), before) << at;
    }
    if (::testing::Test::HasFailure()) return;
  }
  // The two questions: whether to take the model that has room for fewer
  // registers, whether to make the reserved table.
  const QString model = QStringLiteral("Quadrel 852") + ui::UiText(Text::ModelChoiceRemoves) +
                        QStringLiteral("\r\n") + ui::UiText(Text::ModelChoiceRegisters) +
                        QStringLiteral("15\r\n\r\n") + ui::UiText(Text::ModelChoiceAnyway);
  EXPECT_EQ(h.boxes, (QStringList{model, ui::UiText(Text::CreateEan128Table)}));

  // The file saved and opened again in a window of its own shows the size
  // the box showed.
  const std::string shown = Box();
  const QString file = h.dir.filePath(QStringLiteral("sizes.app"));
  h.named->next = file;
  Command("IDM_FILE_SAVE");
  Command("IDM_FILE_OPEN");
  ASSERT_NE(qobject_cast<ui::frmProgram*>(h.main->ActiveSubWindow()->widget()), w);
  Window();
  EXPECT_EQ(Box(), shown);
  EXPECT_EQ(Box(), Recount());
}

}  // namespace
}  // namespace kelvrin::testing
