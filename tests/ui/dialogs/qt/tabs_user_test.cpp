// A user's session with every property dialog that has tabs, on the
// application's real windows: a program opened by File > Open, each line
// made current by a click in the grid, every tab of its dialog visited by a
// click on the tab, each box clicked and typed into (keys go wherever the
// focus is), each option and list clicked, each box ticked; then the next
// row, and last File > Save, compared with the expected bytes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "instructions/display/function_message.h"
#include "model/texts.h"
#include "support/artefacts.h"
#include "support/real_main_window.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/editor/program_document.h"
#include "ui/editor/qt/frm_program.h"
#include "support/program_files.h"
#include "support/posted_events.h"

namespace kelvrin::testing {
namespace {

// What a person does with the mouse and the keyboard, on widgets found by
// name in the dialog shown.
struct User {
  QWidget* window = nullptr;

  QWidget* Shown(const char* name) {
    window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name) && w->isVisible()) window = w;
    EXPECT_NE(window, nullptr) << name;
    return window;
  }
  template <typename W = QWidget>
  W* Find(const QString& name) {
    W* w = window ? window->findChild<W*>(name) : nullptr;
    EXPECT_NE(w, nullptr) << qPrintable(name);
    return w;
  }
  // A click activates the window under the pointer, then presses.
  static void Click(QWidget* w, QPoint at = QPoint()) {
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w->window());
    w->window()->activateWindow();
    RunPostedEvents();
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    RunPostedEvents();
  }
  void Tab(int index) {
    QTabBar* bar = Find<QTabWidget>(QStringLiteral("pnlProperty"))->tabBar();
    Click(bar, bar->tabRect(index).center());
    EXPECT_EQ(bar->currentIndex(), index);
  }
  // Keys go to whatever has the focus, as a person's typing does.
  static void Type(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    for (QChar c : text) {
      QTest::keyClicks(QApplication::focusWidget(), QString(c));
      RunPostedEvents();
      // A refresh never moves the focus.
      EXPECT_EQ(QApplication::focusWidget(), focus) << qPrintable(focus->objectName());
    }
  }
  void ClickAndType(const QString& box, const QString& text) {
    Click(Find(box));
    Type(text);
  }
  // Option buttons and check boxes are clicked on their mark.
  static void OnMark(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    const int x = b->layoutDirection() == Qt::RightToLeft ? b->width() - 8 : 8;
    Click(b, QPoint(x, b->height() / 2));
  }
  void Option(const QString& name) { OnMark(Find<QRadioButton>(name)); }
  void Tick(const QString& name) { OnMark(Find<QCheckBox>(name)); }
  // Opens the list with a click and chooses its entry.
  void Pick(const QString& name, int entry) {
    auto* combo = Find<QComboBox>(name);
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEnabled()) << qPrintable(name);
    Click(combo);
    QAbstractItemView* view = combo->view();
    if (!view->isVisible()) combo->showPopup();
    RunPostedEvents();
    // In the open list: to the entry by the arrow keys, Enter chooses it.
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < entry; ++i) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    RunPostedEvents();
    EXPECT_EQ(combo->currentIndex(), entry) << qPrintable(name);
  }
  int Tab() { return Find<QTabWidget>(QStringLiteral("pnlProperty"))->currentIndex(); }
};

QString A(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

TEST(TabsUser, EveryTabOfEveryDialogKeepsWhatIsTyped) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  ui::frmMain& main = *h.main;

  // The program: one line of each type whose dialog has tabs.
  const QString input = h.dir.filePath(QStringLiteral("tabs.app"));
  {
    DialogHarness d;
    AddTablesAndRegisters(d.program());
    AddLine(d.program(), kText, "Text1");
    AddLine(d.program(), kNumber, "Number1");
    AddLine(d.program(), kBarcode, "Barcode1");
    AddLine(d.program(), kRemark, "Remark1");
    AddLine(d.program(), kMessage, "Message1");
    AddLine(d.program(), kMenu, "Menu1");
    AddLine(d.program(), kIfThen, "If1");
    AddLine(d.program(), kOperation, "Op1");
    AddLine(d.program(), kFind, "Find1");
    AddLine(d.program(), kGoTo, "End1");
    ASSERT_TRUE(testing::SaveProgramFile(d.ctx, input.toStdString()));
  }
  h.named->next = input;
  main.Item(QStringLiteral("IDM_FILE_OPEN"))->trigger();
  RunPostedEvents();
  // The check of the opened file reports the menu's jumps, left empty.
  h.boxes.clear();
  auto* w = qobject_cast<ui::frmProgram*>(main.ActiveSubWindow()->widget());
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(main.ActiveProgram()->Window().xProgram().LineCount(), 10);
  QTableView* grid = w->Grid();
  auto row = [&](int r) {
    User::Click(grid->viewport(), grid->visualRect(grid->model()->index(r, 2)).center());
    EXPECT_EQ(grid->currentIndex().row(), r);
  };
  User u;

  // Text input: a prompt typed at once after the click into its box, the
  // destination switched twice, then the length and exception tabs.
  row(0);
  u.Shown("frmFunctionText");
  EXPECT_EQ(u.Tab(), 0);
  u.ClickAndType(QStringLiteral("txtLabel"), QStringLiteral("Name?"));
  u.ClickAndType(QStringLiteral("txtCol"), QStringLiteral("3"));
  u.ClickAndType(QStringLiteral("txtRow"), QStringLiteral("2"));
  u.Option(QStringLiteral("optRegister"));
  u.Pick(QStringLiteral("cmbRegister"), 2);
  u.Option(QStringLiteral("optTable"));
  u.Pick(QStringLiteral("cmbTable"), 1);
  u.Pick(QStringLiteral("cmbField"), 0);
  u.Tab(1);
  u.ClickAndType(QStringLiteral("txtLen"), QStringLiteral("12"));
  EXPECT_EQ(u.Tab(), 1);
  u.Tab(2);
  u.Tick(QStringLiteral("chkException"));
  EXPECT_EQ(u.Tab(), 2);
  u.Pick(QStringLiteral("cmbException"), 4);
  u.ClickAndType(QStringLiteral("cmbJump"), QStringLiteral("End1"));
  EXPECT_EQ(u.Tab(), 2);

  // Number input: the same tabs, a list choice then typing on the last.
  row(1);
  u.Shown("frmFunctionNumber");
  EXPECT_EQ(u.Tab(), 0) << "another line shows the first tab";
  u.ClickAndType(QStringLiteral("txtLabel"), QStringLiteral("Qty"));
  u.Option(QStringLiteral("optRegister"));
  u.Pick(QStringLiteral("cmbRegister"), 1);
  u.Tab(1);
  u.ClickAndType(QStringLiteral("txtLen"), QStringLiteral("6"));
  u.Tab(2);
  u.Tick(QStringLiteral("chkException"));
  u.Pick(QStringLiteral("cmbException"), 1);
  u.ClickAndType(QStringLiteral("cmbJump"), QStringLiteral("Text1"));

  // Barcode input: a symbology with lengths and check digit on tab 1.
  row(2);
  u.Shown("frmFunctionBarcode");
  u.ClickAndType(QStringLiteral("txtLabel"), QStringLiteral("Scan"));
  u.Tab(1);
  u.Tick(A("chkCode", 2));
  u.ClickAndType(A("txtLen1", 2), QStringLiteral("4"));
  u.ClickAndType(A("txtLen2", 2), QStringLiteral("10"));
  u.Tick(A("chkCodeCheck", 2));
  EXPECT_EQ(u.Tab(), 1);
  u.Tab(2);
  u.Tick(QStringLiteral("chkException"));
  u.Pick(QStringLiteral("cmbJump"), 0);

  // Remark: HELLO typed on Text 1, xyz as the Constant of Text 4, and on
  // tab 4 a list choice followed by typing.
  row(3);
  u.Shown("frmFunctionRemark");
  u.ClickAndType(A("txtLabel", 0), QStringLiteral("HELLO"));
  u.Tab(1);
  u.Option(A("optRegister", 1));
  u.Pick(A("cmbRegister", 1), 1);
  u.ClickAndType(A("txtRow", 1), QStringLiteral("3"));
  u.Tab(2);
  u.Option(A("optTable", 2));
  u.Pick(A("cmbTable", 2), 0);
  u.Pick(A("cmbField", 2), 2);
  u.Tab(3);
  u.Option(A("optCustom", 3));
  u.ClickAndType(A("txtLabel", 3), QStringLiteral("xyz"));
  EXPECT_EQ(u.Tab(), 3);
  u.Option(A("optTable", 3));
  u.Pick(A("cmbTable", 3), 1);
  u.ClickAndType(A("txtCol", 3), QStringLiteral("5"));
  u.ClickAndType(A("txtRow", 3), QStringLiteral("1"));
  EXPECT_EQ(u.Tab(), 3);

  // Message: one item on each of its three tabs.
  row(4);
  u.Shown("frmFunctionMessage");
  u.Option(A("optCustom", 0));
  u.ClickAndType(A("txtLabel", 0), QStringLiteral("Stop"));
  u.Tab(1);
  u.Option(A("optRegister", 1));
  u.Pick(A("cmbRegister", 1), 2);
  u.Tab(2);
  u.Option(A("optCustom", 2));
  u.ClickAndType(A("txtLabel", 2), QStringLiteral("now"));

  // Menu: each choice typed on its own tab.
  row(5);
  u.Shown("frmFunctionMenu");
  // The first choice is on in a new menu: off and on again.
  u.Tick(A("chkKey", 0));
  u.Tick(A("chkKey", 0));
  u.ClickAndType(A("txtKey", 0), QStringLiteral("1"));
  u.ClickAndType(A("txtLabel", 0), QStringLiteral("one"));
  u.Pick(A("cmbJump", 0), 0);
  u.Tab(1);
  u.ClickAndType(A("txtKey", 1), QStringLiteral("7"));
  u.ClickAndType(A("txtLabel", 1), QStringLiteral("two"));
  u.ClickAndType(A("txtCol", 1), QStringLiteral("6"));
  u.ClickAndType(A("cmbJump", 1), QStringLiteral("End1"));
  EXPECT_EQ(u.Tab(), 1);
  u.Tab(2);
  u.Tick(A("chkKey", 2));
  u.ClickAndType(A("txtRow", 2), QStringLiteral("1"));
  u.Pick(A("cmbJump", 2), 3);
  u.Tab(3);
  u.Tick(A("chkKey", 3));
  u.ClickAndType(A("txtLabel", 3), QStringLiteral("four"));
  u.ClickAndType(A("cmbJump", 3), QStringLiteral("If1"));
  EXPECT_EQ(u.Tab(), 3);

  // Compare and jump: an operand on each side, a string comparison, the
  // jumps typed.
  row(6);
  u.Shown("frmFunctionIf");
  u.Option(A("optRegister", 0));
  u.Pick(A("cmbRegister", 0), 2);
  u.Tab(1);
  u.Option(QStringLiteral("optString"));
  u.Pick(QStringLiteral("cmbString"), 1);
  u.Tab(2);
  u.Option(A("optCustom", 1));
  u.ClickAndType(A("txtLabel", 1), QStringLiteral("YES"));
  u.Tab(3);
  u.ClickAndType(QStringLiteral("cmbTrue"), QStringLiteral("End1"));
  u.ClickAndType(QStringLiteral("cmbFalse"), QStringLiteral("Menu1"));

  // Operation: the sub-string positions typed after ticking Sub-string.
  row(7);
  u.Shown("frmFunctionOperation");
  u.Option(A("optRegister", 0));
  u.Pick(A("cmbRegister", 0), 1);
  u.Tab(1);
  u.Option(A("optCustom", 1));
  u.ClickAndType(A("txtLabel", 1), QStringLiteral("ABCDEFGH"));
  u.Tab(2);
  u.Option(QStringLiteral("optNone"));
  u.Tab(1);
  u.Tick(QStringLiteral("chkFirstPos"));
  EXPECT_EQ(u.Tab(), 1);
  u.ClickAndType(QStringLiteral("txtFirstPos"), QStringLiteral("3"));
  u.ClickAndType(QStringLiteral("txtLastPos"), QStringLiteral("20"));
  EXPECT_EQ(u.Tab(), 1);

  // Table search: a constant searched in a table's field, binary.
  row(8);
  u.Shown("frmFunctionFind");
  u.Option(QStringLiteral("optCustom"));
  u.ClickAndType(QStringLiteral("txtLabel"), QStringLiteral("4711"));
  u.Tab(1);
  u.Option(QStringLiteral("optBinary"));
  u.Pick(QStringLiteral("cmbInTable"), 0);
  u.Pick(QStringLiteral("cmbInField"), 1);
  u.Tab(2);
  u.ClickAndType(QStringLiteral("cmbFound"), QStringLiteral("Text1"));
  u.ClickAndType(QStringLiteral("cmbUnfound"), QStringLiteral("End1"));

  row(9);
  const QString saved = h.dir.filePath(QStringLiteral("tabs_saved.app"));
  h.named->next = saved;
  main.Item(QStringLiteral("IDM_FILE_SAVE_AS"))->trigger();
  RunPostedEvents();
  const QByteArray bytes = ReadAll(saved);
  {
    QFile out(QString::fromStdString(ArtefactPath("tabs_user.app")));
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  }
  const QString expected = QStringLiteral(KELVRIN_TEST_DATA "/dialogs/tabs_user.app");
  if (qEnvironmentVariableIsSet("KELVRIN_WRITE_EXPECTED")) {
    QFile out(expected);
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  }
  EXPECT_EQ(bytes, ReadAll(expected));
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
    qobject_cast<ui::frmProgram*>(sub->widget())->Editor().xProgram().bModified = false;
}

}  // namespace
}  // namespace kelvrin::testing
