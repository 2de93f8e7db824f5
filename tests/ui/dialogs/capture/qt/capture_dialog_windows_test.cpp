// The capture dialogs' real windows, driven as a user drives them: keys,
// pastes and clicks into controls found by name, focus moves, then the
// line's members after OnUpdate.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QFile>
#include <QToolButton>

#include "capture_windows_fixture.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "ui/dialogs/capture/qt/capture_dialog_windows.h"
#include "ui/settings/qt/settings_editors.h"
#include "support/artefacts.h"
#include "support/program_files.h"

namespace kelvrin::capture_test {
namespace {

// The constructor hands in the settings layer's table editor loader, so an EAN 128 tick here opens
// the real table editor.
class CaptureWidgetsTest : public ::testing::Test, public CaptureWindows {
 protected:
  // The settings layer's table editor, as the application hands it in.
  CaptureWidgetsTest() : CaptureWindows([](Context& c) { return ui::LoadTableEditor(c, nullptr); }) {
    Program& p = program();
    // ARTICLES is table 1 and ORDERS table 2. A single Down in a table box moves from ARTICLES to
    // ORDERS, whose first field is NUM.
    p.Tables.push_back(MakeTable("ARTICLES", 5, {MakeField("CODE", 10), MakeField("QTY", 6)}));
    p.Tables.push_back(MakeTable("ORDERS", 3, {MakeField("NUM", 8), MakeField("DATE", 8)}));
    // Three registers, so one Down in the register box from the first entry makes the line's
    // register 2.
    for (const char* r : {"STATUS", "TOTAL", "COUNT"}) {
      Register reg;
      reg.Name = r;
      p.Registers.push_back(reg);
    }
  }

  void Draw(int32_t pos) { dialogs.For(Line(pos))->OnDraw(ctx, Line(pos)); }
  void Update(int32_t pos) { dialogs.For(Line(pos))->OnUpdate(ctx, Line(pos)); }

  QWidget* Window(ui::FloatingSlot s) { return floating.At(s).window(); }
  // Sets the application's active window and activates the widget, then processes events, so
  // activation and focus handlers run before the next step.
  void Activate(QWidget* w) {
    QApplication::setActiveWindow(w);
    w->activateWindow();
    QApplication::processEvents();
  }
  // Events are processed after moving focus, so the lost-focus rule of the control being left has
  // run when this returns.
  void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  void Shot(QWidget* w, const char* name) { w->grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath(name))); }
  // Switches the property tabs by index. A control on a hidden tab cannot take the focus.
  void Tab(QWidget* w, int index) { Find<QTabWidget>(w, "pnlProperty")->setCurrentIndex(index); }
  // Line 1's text dialog drawn and active, its column box focused with
  // all its text selected.
  QLineEdit* SelectedColumnBox() {
    Draw(1);
    QWidget* w = Window(ui::DialogSlot(kText));
    Activate(w);
    auto* txtCol = Find<QLineEdit>(w, "txtCol");
    Focus(txtCol);
    txtCol->selectAll();
    return txtCol;
  }
  // Indexes the slots by the kind's integer value, so the array must follow the enum order Text,
  // Number, Date, Time, Barcode.
  QWidget* WindowOf(capture::CaptureKind k) {
    static const ui::FloatingSlot kSlots[] = {ui::DialogSlot(kText), ui::DialogSlot(kNumber),
                                             ui::DialogSlot(kDate), ui::DialogSlot(kTime),
                                             ui::DialogSlot(kBarcode)};
    return Window(kSlots[static_cast<int>(k)]);
  }
};

TEST_F(CaptureWidgetsTest, TextDialogByKeysClicksAndPastes) {
  auto& t = Add<FunctionText>("TEXT1");
  Add<FunctionText>("LATER");
  Draw(1);
  QWidget* w = Window(ui::DialogSlot(kText));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), QStringLiteral("frmFunctionText"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), ui::UiText(Text::TypeText));
  Activate(w);
  Shot(w, "frmFunctionText.png");
  // Drawing and activating a dialog must leave the program unmarked.
  EXPECT_FALSE(program().bModified);

  auto* txtCol = Find<QLineEdit>(w, "txtCol");
  Focus(txtCol);
  txtCol->selectAll();
  // The x is refused and the 2 replaces the selection, yet the refused key has already marked the
  // program.
  QTest::keyClicks(txtCol, "x2");
  EXPECT_EQ(txtCol->text(), QStringLiteral("2"));
  EXPECT_TRUE(program().bModified) << "a dropped key still marks";
  // After "2", the 0 gives "20" and the 5 is dropped because the box holds two characters.
  QTest::keyClicks(txtCol, "05");
  EXPECT_EQ(txtCol->text(), QStringLiteral("20")) << "two characters at most";
  auto* txtRow = Find<QLineEdit>(w, "txtRow");
  Focus(txtRow);
  EXPECT_EQ(txtCol->text(), QStringLiteral("16")) << "cut to the model's columns on leaving";
  // One click on the spin box's up button moves the row box to 2.
  QTest::mouseClick(Find<QToolButton>(Find<QWidget>(w, "spnRow"), "UpButton"), Qt::LeftButton);
  EXPECT_EQ(txtRow->text(), QStringLiteral("2"));

  auto* txtLabel = Find<QLineEdit>(w, "txtLabel");
  Focus(txtLabel);
  txtLabel->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("Quantity\r\nsecond line"));
  // Only the text before the pasted line break is kept.
  txtLabel->paste();
  EXPECT_EQ(txtLabel->text(), QStringLiteral("Quantity"));
  // Tab still moves the focus on.
  QTest::keyClick(txtLabel, Qt::Key_Tab);
  EXPECT_FALSE(txtLabel->hasFocus());

  Tab(w, 0);
  // Choosing the register option enables the register box and disables the table box, and the
  // line's Flag reads 2 after Update.
  QTest::mouseClick(Find<QRadioButton>(w, "optRegister"), Qt::LeftButton);
  auto* cmbRegister = Find<QComboBox>(w, "cmbRegister");
  EXPECT_TRUE(cmbRegister->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(w, "cmbTable")->isEnabled());
  Focus(cmbRegister);
  // One Down from the first register gives Register 2 after Update.
  QTest::keyClick(cmbRegister, Qt::Key_Down);

  Tab(w, 1);
  auto* txtLen = Find<QLineEdit>(w, "txtLen");
  Focus(txtLen);
  txtLen->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("a1"));
  // The whole paste is refused because it is not a number, so the box keeps its 0.
  txtLen->paste();
  EXPECT_EQ(txtLen->text(), QStringLiteral("0")) << "a paste that is no number is refused";
  txtLen->selectAll();
  QTest::keyClicks(txtLen, "12");

  Tab(w, 2);
  Shot(w, "frmFunctionText-exception.png");
  auto* chk = Find<QCheckBox>(w, "chkException");
  Focus(chk);
  // Ticking the exception enables the jump box, which takes LATER, the second line's label.
  QTest::mouseClick(chk, Qt::LeftButton);
  auto* cmbJump = Find<QComboBox>(w, "cmbJump");
  EXPECT_TRUE(cmbJump->isEnabled());
  Focus(cmbJump);
  QTest::keyClicks(cmbJump, "LATER");
  // Focus moves away so the jump box's leave rule runs before Update reads the controls.
  Focus(Find<QComboBox>(w, "cmbException"));

  // Update copies the controls into the line: the column cut to 16, row 2, the label, Flag 2,
  // register 2, size 12 and the jump.
  Update(1);
  EXPECT_EQ(t.Col, 16);
  EXPECT_EQ(t.Row, 2);
  EXPECT_EQ(t.label, "Quantity");
  EXPECT_EQ(t.Flag, 2);
  EXPECT_EQ(t.Register, 2);
  EXPECT_EQ(t.Size, 12);
  EXPECT_TRUE(t.Exception);
  EXPECT_EQ(t.JumpTo, "LATER");
  EXPECT_TRUE(program().bModified);
}

// Activating another top-level window runs the column box's lost-focus rule just as moving within
// the dialog does, so 99 is cut to 16.
TEST_F(CaptureWidgetsTest, LeavingTheWindowRunsTheLostFocusRule) {
  auto& t = Add<FunctionText>("TEXT1");
  QLineEdit* txtCol = SelectedColumnBox();
  QTest::keyClicks(txtCol, "99");
  QWidget elsewhere;
  elsewhere.show();
  Activate(&elsewhere);
  EXPECT_EQ(txtCol->text(), QStringLiteral("16"));
  Update(1);
  EXPECT_EQ(t.Col, 16);
}

TEST_F(CaptureWidgetsTest, NumberDialogRefusesF3OnA874) {
  auto& n = Add<FunctionNumber>("N1");
  // The exception is set so that the exception list on the third tab is enabled.
  n.Exception = true;
  window.SetModelChoice("Quadrel 874");
  Draw(1);
  QWidget* w = Window(ui::DialogSlot(kNumber));
  ASSERT_NE(w, nullptr);
  Activate(w);
  Tab(w, 2);
  auto* cmb = Find<QComboBox>(w, "cmbException");
  program().bModified = false;
  Focus(cmb);
  EXPECT_FALSE(program().bModified) << "entering the list changes nothing";
  // F3 picked from the open list.
  cmb->showPopup();
  // Two Downs and Return pick the third entry, F3.
  for (int i = 0; i < 2; ++i) QTest::keyClick(cmb->view(), Qt::Key_Down);
  QTest::keyClick(cmb->view(), Qt::Key_Return);
  // Not from inside the list's choice: once the toolkit is done with it.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(cmb->currentIndex(), 0);
  // Once run, one message names the model, the selection returns to index 0, and the program is
  // marked.
  ui.RunPosted();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Quadrel 874" + LoadStringResource(Text::ModelKeysReplaced));
  EXPECT_EQ(cmb->currentIndex(), 0);
  EXPECT_TRUE(program().bModified);
  Shot(w, "frmFunctionNumber.png");
  Update(1);
  EXPECT_EQ(n.ExceptionKey, 0);
  // The close command of the window is refused.
  w->close();
  EXPECT_TRUE(w->isVisible());
}

TEST_F(CaptureWidgetsTest, DateAndTimeDialogs) {
  Add<FunctionNumber>("N1");
  auto& d = Add<FunctionDate>("D1");
  auto& tm = Add<FunctionTime>("T1");
  // A Flag of 2 shows the line on the register option, so the time dialog has its table box
  // disabled.
  tm.Flag = 2;
  Draw(1);
  Draw(2);
  QWidget* number = Window(ui::DialogSlot(kNumber));
  ASSERT_NE(number, nullptr);
  EXPECT_FALSE(number->isVisible());
  QWidget* w = Window(ui::DialogSlot(kDate));
  Activate(w);
  Shot(w, "frmFunctionDate.png");
  auto* cmbTable = Find<QComboBox>(w, "cmbTable");
  Focus(cmbTable);
  // One Down moves from ARTICLES to ORDERS and fills the field box with NUM, which reads back as
  // Table 2 and Field 1.
  QTest::keyClick(cmbTable, Qt::Key_Down);
  EXPECT_EQ(Find<QComboBox>(w, "cmbField")->currentText(), QStringLiteral("NUM"));
  Update(2);
  EXPECT_EQ(d.Table, 2);
  EXPECT_EQ(d.Field, 1);
  program().bModified = false;
  // Drawing a line is cleared of marking first, so any mark here would come from the draw alone.
  Draw(3);
  EXPECT_FALSE(program().bModified) << "showing a line marks nothing";
  QWidget* tw = Window(ui::DialogSlot(kTime));
  Shot(tw, "frmFunctionTime.png");
  EXPECT_TRUE(Find<QRadioButton>(tw, "optRegister")->isChecked());
  EXPECT_FALSE(Find<QComboBox>(tw, "cmbTable")->isEnabled());
}

TEST_F(CaptureWidgetsTest, BarcodeDialogAndFurtherSymbologies) {
  auto& b = Add<FunctionBarcode>("B1");
  Draw(1);
  QWidget* w = Window(ui::DialogSlot(kBarcode));
  ASSERT_NE(w, nullptr);
  Activate(w);
  Tab(w, 1);
  Shot(w, "frmFunctionBarcode.png");
  auto* upc = Find<QCheckBox>(w, "chkCode(5)");
  // A row's length boxes stay disabled until its check box is ticked.
  EXPECT_FALSE(Find<QLineEdit>(w, "txtLen1(5)")->isEnabled());
  QTest::mouseClick(upc, Qt::LeftButton);
  EXPECT_TRUE(Find<QLineEdit>(w, "txtLen1(5)")->isEnabled());
  auto* len = Find<QLineEdit>(w, "txtLen2(5)");
  Focus(len);
  len->selectAll();
  // The typed 45 is cut to 32 once the focus leaves the box.
  QTest::keyClicks(len, "45");
  Focus(Find<QCheckBox>(w, "chkCodeCheck(0)"));
  EXPECT_EQ(len->text(), QStringLiteral("32"));
  QTest::mouseClick(Find<QCheckBox>(w, "chkCodeCheck(0)"), Qt::LeftButton);

  // The further dialog, answered by a scripted user: tick UPC-A/EAN-13 and EAN 128
  // (No to the question, asked with Code 128 ticked on the screen), then
  // Esc, which keeps the rows.
  bool seen = false, code128Shown = false;
  // Queues No as the answer to the question that ticking EAN 128 asks.
  ui.answers = {MsgResult::No};
  // A zero timer fires once the further dialog's modal loop is running, because the click on
  // cmdOther below does not return until that dialog closes. Escape ends it.
  QTimer::singleShot(0, [&] {
    QWidget* other = QApplication::activeModalWidget();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->objectName(), QStringLiteral("frmOtherBarcode"));
    EXPECT_TRUE(state.bModalEditorOpen);
    other->grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("frmOtherBarcode.png")));
    QTest::mouseClick(other->findChild<QCheckBox*>(QStringLiteral("chkCode(0)")), Qt::LeftButton);
    // Records whether Code 128 is shown ticked at the moment the EAN 128 tick asks its question.
    ui.onMessage = [&] { code128Shown = other->findChild<QCheckBox*>(QStringLiteral("chkCode(19)"))->isChecked(); };
    QTest::mouseClick(other->findChild<QCheckBox*>(QStringLiteral("chkCode(20)")), Qt::LeftButton);
    ui.onMessage = nullptr;
    auto* l = other->findChild<QLineEdit*>(QStringLiteral("txtLen3(19)"));
    l->setFocus();
    l->selectAll();
    QTest::keyClicks(l, "7");
    seen = true;
    QTest::keyClick(other, Qt::Key_Escape);
  });
  program().bModified = false;
  QTest::mouseClick(Find<QPushButton>(w, "cmdOther"), Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(code128Shown);
  EXPECT_FALSE(state.bModalEditorOpen);
  // Exactly one message, the EAN 128 question.
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_FALSE(upc->isChecked()) << "UPC-A/EAN-13 cleared UPC/EAN";
  Update(1);
  EXPECT_TRUE(b.Standard39);
  EXPECT_TRUE(b.Standard39CheckDigit);
  EXPECT_FALSE(b.UpcEan);
  // The UPC/EAN row cleared by the exclusion reads back with a second length of 0, not the 32 it
  // showed.
  EXPECT_EQ(b.UpcEanSize2, 0);
  EXPECT_TRUE(b.UpcAEan13);
  EXPECT_TRUE(b.Code128);
  EXPECT_EQ(b.Code128Size3, 7);
  EXPECT_TRUE(program().bModified);

  // Shown again: the same rows; its close box acts as OK.
  QTimer::singleShot(0, [&] {
    QWidget* other = QApplication::activeModalWidget();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->findChild<QCheckBox*>(QStringLiteral("chkCode(0)"))->isChecked());
    EXPECT_EQ(other->findChild<QLineEdit*>(QStringLiteral("txtLen3(19)"))->text(), QStringLiteral("7"));
    QTest::mouseClick(other->findChild<QCheckBox*>(QStringLiteral("chkCode(18)")), Qt::LeftButton);
    other->close();
  });
  QTest::mouseClick(Find<QPushButton>(w, "cmdOther"), Qt::LeftButton);
  EXPECT_FALSE(state.bModalEditorOpen);
  Update(1);
  EXPECT_TRUE(b.Code93);
  EXPECT_TRUE(b.UpcAEan13);
}

// The barcode dialog behind the further dialog shows the rows that the
// further dialog's exclusions clear, while it is open.
TEST_F(CaptureWidgetsTest, BarcodeDialogRedrawsBehindTheFurtherDialog) {
  auto& b = Add<FunctionBarcode>("B1");
  Draw(1);
  QWidget* w = Window(ui::DialogSlot(kBarcode));
  Activate(w);
  Tab(w, 1);
  auto* code39 = Find<QCheckBox>(w, "chkCode(0)");
  auto* interleaved = Find<QCheckBox>(w, "chkCode(1)");
  EXPECT_TRUE(code39->isChecked());
  // Clicks near the left edge on the box itself rather than at the widget's centre.
  QTest::mouseClick(interleaved, Qt::LeftButton, {}, QPoint(8, interleaved->height() / 2));
  EXPECT_TRUE(interleaved->isChecked());
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* other = QApplication::activeModalWidget();
    ASSERT_NE(other, nullptr);
    // Ticking these two rows in the further dialog clears the rows they exclude in the barcode
    // dialog behind it while it is still open.
    for (const char* name : {"chkCode(10)", "chkCode(13)"}) {
      auto* chk = other->findChild<QCheckBox*>(QLatin1String(name));
      QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(8, chk->height() / 2));
      EXPECT_TRUE(chk->isChecked()) << name;
    }
    EXPECT_FALSE(code39->isChecked()) << "Code 39 extended clears Code 39 behind";
    EXPECT_FALSE(interleaved->isChecked()) << "ITF-14 clears Interleaved 2 of 5 behind";
    // With Code 39 cleared, its length box is disabled too.
    EXPECT_FALSE(Find<QLineEdit>(w, "txtLen1(0)")->isEnabled());
    Shot(w, "frmFunctionBarcode-behind.png");
    seen = true;
    QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
  });
  QTest::mouseClick(Find<QPushButton>(w, "cmdOther"), Qt::LeftButton);
  EXPECT_TRUE(seen);
  Update(1);
  EXPECT_FALSE(b.Standard39);
  EXPECT_FALSE(b.Interleaved25);
  EXPECT_TRUE(b.Extended39);
  EXPECT_TRUE(b.ITF14);
}

// Code 128 lengths typed, then EAN 128 ticked and its table made through
// the real table editor: the lengths reach the saved file.
TEST_F(CaptureWidgetsTest, Ean128KeepsTheTypedCode128Lengths) {
  Add<FunctionBarcode>("B1");
  // The table editor's loading puts the current line away, and this hook does what the window
  // would: it commits the line through its dialog and closes it.
  window.onPutAway = [this] {
    Update(1);
    dialogs.For(Line(1))->OnClose(ctx, Line(1));
  };
  Draw(1);
  QWidget* w = Window(ui::DialogSlot(kBarcode));
  Activate(w);
  Tab(w, 1);
  // Yes to the EAN 128 question opens the table editor.
  ui.answers = {MsgResult::Yes};
  bool editorSeen = false;
  QTimer::singleShot(0, [&] {
    QWidget* other = QApplication::activeModalWidget();
    ASSERT_NE(other, nullptr);
    auto* code128 = other->findChild<QCheckBox*>(QStringLiteral("chkCode(19)"));
    QTest::mouseClick(code128, Qt::LeftButton, {}, QPoint(8, code128->height() / 2));
    const char* lengths[] = {"4", "12", "20"};
    for (int k = 0; k < 3; ++k) {
      auto* box = other->findChild<QLineEdit*>(QStringLiteral("txtLen%1(19)").arg(k + 1));
      // Each box gets a focus-in, and the previous box's leave rule runs, before its selection is
      // replaced.
      box->setFocus(Qt::MouseFocusReason);
      QApplication::processEvents();
      box->selectAll();
      QTest::keyClicks(box, QLatin1String(lengths[k]));
    }
    // The table editor, opened by the Yes, is closed with OK.
    QTimer::singleShot(0, [&] {
      QWidget* editor = QApplication::activeModalWidget();
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->objectName(), QStringLiteral("frmEditorTables"));
      editorSeen = true;
      QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    auto* ean = other->findChild<QCheckBox*>(QStringLiteral("chkCode(20)"));
    QTest::mouseClick(ean, Qt::LeftButton, {}, QPoint(8, ean->height() / 2));
    QApplication::processEvents();
    // After the editor closes, the EAN 128 row shows Code 128's third length, 20.
    EXPECT_EQ(other->findChild<QLineEdit*>(QStringLiteral("txtLen3(20)"))->text(), QStringLiteral("20"));
    QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
  });
  QTest::mouseClick(Find<QPushButton>(w, "cmdOther"), Qt::LeftButton);
  EXPECT_TRUE(editorSeen);
  // The editor has added one table to the two the fixture made.
  ASSERT_EQ(program().Tables.size(), 3u);
  // The row changes: the line is committed and saved.
  Update(1);
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("ean.app")).toStdString();
  ASSERT_TRUE(testing::SaveProgramFile(ctx, path));
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The saved file writes each member as a padded name, an equals sign and a value on a CRLF line,
  // so these exact lines show the typed lengths were kept.
  for (const char* line : {"      Code128                  = True\r\n",
                           "      Code128Size1             = 4\r\n",
                           "      Code128Size2             = 12\r\n",
                           "      Code128Size3             = 20\r\n"})
    EXPECT_TRUE(bytes.contains(line)) << line;
}

// Which user events mark the program modified, per dialog: entering the
// control, then a key typed into it (also one the control refuses). Entering
// a list marks nothing: a list looked at and left has changed nothing.
TEST_F(CaptureWidgetsTest, MarkingTable) {
  using K = capture::CaptureKind;
  using capture::Ctl;
  struct Case {
    K kind;
    const char* control;
    int tab;
    // onFocus and onKey hold whether entering the control, and then a typed X, should mark the
    // program.
    bool onFocus;
    bool onKey;
  };
  const Case cases[] = {
      {K::Text, "txtCol", 0, false, true},       {K::Text, "txtLabel", 0, false, true},
      {K::Text, "txtLen", 1, false, true},       {K::Text, "cmbTable", 0, false, true},
      {K::Text, "cmbField", 0, false, true},     {K::Text, "cmbRegister", 0, false, true},
      {K::Text, "optTable", 0, true, false},     {K::Text, "optRegister", 0, true, false},
      {K::Text, "chkException", 2, true, false}, {K::Text, "cmbException", 2, false, true},
      {K::Text, "cmbJump", 2, false, true},      {K::Number, "cmbException", 2, false, false},
      {K::Number, "txtRow", 0, false, true},     {K::Barcode, "cmbField", 0, false, true},
      {K::Barcode, "cmbTable", 0, false, true},  {K::Date, "optRegister", 0, true, false},
      {K::Time, "optRegister", 0, false, false}, {K::Time, "optTable", 0, true, false},
      {K::Time, "cmbField", 0, false, true},
  };
  for (const Case& c : cases) {
    while (program().LineCount() > 0) program().RemoveLine(1);
    std::unique_ptr<Instruction> fnc;
    switch (c.kind) {
      case K::Text: fnc = std::make_unique<FunctionText>(); break;
      case K::Number: fnc = std::make_unique<FunctionNumber>(); break;
      case K::Date: fnc = std::make_unique<FunctionDate>(); break;
      case K::Time: fnc = std::make_unique<FunctionTime>(); break;
      case K::Barcode: fnc = std::make_unique<FunctionBarcode>(); break;
    }
    auto* capture = static_cast<CaptureInstruction*>(fnc.get());
    // The control must be enabled to take the focus.
    capture->Flag = std::string(c.control) == "cmbRegister" ? 2 : 1;
    // Only lines with an exception get the exception setting, so the third tab's controls are
    // enabled.
    if (auto* prompted = dynamic_cast<PromptedInput*>(fnc.get())) prompted->Exception = true;
    program().AppendLine(std::make_unique<BaseFunction>("L1", std::move(fnc)));
    Draw(1);
    QWidget* w = WindowOf(c.kind);
    ASSERT_NE(w, nullptr);
    Activate(w);
    Tab(w, c.tab);
    auto* control = Find<QWidget>(w, c.control);
    ASSERT_TRUE(control->isEnabled()) << c.control;
    program().bModified = false;
    Focus(control);
    EXPECT_EQ(program().bModified, c.onFocus) << static_cast<int>(c.kind) << " " << c.control;
    program().bModified = false;
    // X is refused by the number boxes, so those cases check that a refused key still marks.
    QTest::keyClick(control, Qt::Key_X);
    EXPECT_EQ(program().bModified, c.onKey) << static_cast<int>(c.kind) << " " << c.control;
    // Pending events are handled before the next case removes the line and draws another.
    QApplication::processEvents();
  }
}

TEST_F(CaptureWidgetsTest, RefusedKeysStillMark) {
  Add<FunctionText>("TEXT1");
  QLineEdit* txtCol = SelectedColumnBox();
  // The refused A leaves the column box at 1 but marks the program. Return changes nothing.
  QTest::keyClick(txtCol, Qt::Key_A);
  EXPECT_EQ(txtCol->text(), QStringLiteral("1"));
  EXPECT_TRUE(program().bModified);
  QTest::keyClick(txtCol, Qt::Key_Return);
  EXPECT_EQ(txtCol->text(), QStringLiteral("1"));
  txtCol->selectAll();
  QTest::keyClick(txtCol, Qt::Key_5);
  EXPECT_EQ(txtCol->text(), QStringLiteral("5"));
  auto* txtLabel = Find<QLineEdit>(Window(ui::DialogSlot(kText)), "txtLabel");
  Focus(txtLabel);
  QTest::keyClick(txtLabel, Qt::Key_E);
  // The label box takes the key as typed.
  EXPECT_EQ(txtLabel->text(), QStringLiteral("e"));
}

// The length boxes: a refused key marks in the barcode dialog; in the
// further dialog only a change does.
TEST_F(CaptureWidgetsTest, BarcodeLengthKeysMark) {
  auto& b = Add<FunctionBarcode>("B1");
  // Ticking UPC-A/EAN-13 enables its length box, which is row 0 in the further dialog.
  b.UpcAEan13 = true;
  Draw(1);
  QWidget* w = Window(ui::DialogSlot(kBarcode));
  Activate(w);
  Tab(w, 1);
  auto* len = Find<QLineEdit>(w, "txtLen1(0)");
  Focus(len);
  program().bModified = false;
  // In the barcode dialog even a refused key marks.
  QTest::keyClick(len, Qt::Key_A);
  EXPECT_TRUE(program().bModified);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* other = QApplication::activeModalWidget();
    ASSERT_NE(other, nullptr);
    auto* l = other->findChild<QLineEdit*>(QStringLiteral("txtLen1(0)"));
    ASSERT_TRUE(l->isEnabled());
    l->setFocus();
    QApplication::processEvents();
    program().bModified = false;
    QTest::keyClick(l, Qt::Key_A);
    // In the further dialog the refused A leaves the program unmarked, and the accepted 4 marks
    // it.
    EXPECT_FALSE(program().bModified);
    QTest::keyClick(l, Qt::Key_4);
    EXPECT_TRUE(program().bModified);
    seen = true;
    QTest::keyClick(other, Qt::Key_Escape);
  });
  QTest::mouseClick(Find<QPushButton>(w, "cmdOther"), Qt::LeftButton);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace kelvrin::capture_test
