// A user's session with the capture dialogs: one line of each capture type
// edited through the real windows, saved, reopened, walked line by line and
// compiled, compared with the expected bytes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "capture_windows_fixture.h"
#include "compiler/compiler.h"
#include "model/texts.h"
#include "ui/dialogs/capture/qt/capture_dialog_windows.h"
#include "support/program_files.h"

namespace kelvrin::capture_test {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares with the expected file; KELVRIN_WRITE_EXPECTED=1 writes it anew.
void ExpectBytes(const std::string& actual, const char* name) {
  const std::string path = std::string(KELVRIN_TEST_DATA "/dialogs/capture/") + name;
  if (qEnvironmentVariableIsSet("KELVRIN_WRITE_EXPECTED")) {
    std::ofstream(path, std::ios::binary) << actual;
  }
  EXPECT_EQ(actual, ReadBytes(path)) << name;
}

// Follows the table editor's own steps on the program.
class ScriptedTablesEditor : public TablesEditorWindow {
 public:
  ScriptedTablesEditor(Program& p, int16_t stringSize) : p_(p), size_(stringSize) {}
  bool AppendTable(const std::string& name, int32_t maxRecords) override {
    if (p_.Tables.size() >= 15) return false;
    p_.Tables.push_back(MakeTable(name, maxRecords, {}));
    return true;
  }
  int OnTableEnabled() override { return static_cast<int>(p_.Tables.size()); }
  void OnTableDisplay(int&) override {}
  void cmdAddField_Click() override {
    Field f = MakeRangeField(LoadStringResource(Text::Field) + std::to_string(p_.Tables.back().Fields.size() + 1), size_, ' ', 'z');
    f.Alignment = '1';
    p_.Tables.back().Fields.push_back(f);
  }
  void SetAddTableEnabled(bool) override {}
  void SetCheckEAN128(bool) override {}
  void CheckEAN128_Click() override {}
  void SetTab(int) override {}
  void ShowModal() override { p_.bModified = true; }  // OK

 private:
  Program& p_;
  int16_t size_;
};

class Session : public CaptureWindows {
 public:
  Session() {
    window.SetModelChoice("Quadrel 874");
    window.onUpdateBookmarked = [this] { Update(current); };
    window.onFormActivate = [this] {
      if (current > 0) dialogs.For(Line(current))->OnDraw(ctx, Line(current));
    };
  }
  void Update(int32_t p) {
    if (p > 0) dialogs.For(Line(p))->OnUpdate(ctx, Line(p));
  }
  // The grid's row change.
  void Go(int32_t p) {
    if (current > 0) {
      Update(current);
      dialogs.For(Line(current))->OnClose(ctx, Line(current));
    }
    current = p;
    dialogs.For(Line(p))->OnDraw(ctx, Line(p));
  }

  int32_t current = 0;
};

void Focus(QWidget* w) {
  w->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}
void TypeInto(QLineEdit* e, const char* text) {
  Focus(e);
  e->selectAll();
  QTest::keyClicks(e, QString::fromLatin1(text));
}
void Choose(QComboBox* c, int downs) {
  Focus(c);
  for (int i = 0; i < downs; ++i) QTest::keyClick(c, Qt::Key_Down);
}
// Opens the list and chooses its entry by the arrow keys and Enter.
void PickFromList(QComboBox* c, int entry) {
  Focus(c);
  c->showPopup();
  QAbstractItemView* view = c->view();
  QTest::keyClick(view, Qt::Key_Home);
  for (int i = 0; i < entry; ++i) QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Return);
}

TEST(CaptureEndToEnd, EditSaveReopenWalkAndCompile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath(QStringLiteral("capture.app")).toStdString();
  {
    Session s;
    Program& p = s.program();
    p.Tables.push_back(MakeTable("ARTICLES", 50, {MakeField("CODE", 13), MakeRangeField("QTY", 6, '0', '9')}));
    p.Tables.push_back(MakeTable("STOCK", 20, {MakeField("PLACE", 8), MakeField("DAY", 8), MakeField("HOUR", 8)}));
    for (const char* r : {"STATUS", "TOTAL", "COUNT"}) {
      Register reg;
      reg.Name = r;
      p.Registers.push_back(reg);
    }
    s.Add<FunctionText>("Text1");
    s.Add<FunctionNumber>("Number1");
    s.Add<FunctionDate>("Date1");
    s.Add<FunctionTime>("Time1");
    s.Add<FunctionBarcode>("Barcode1");
    // As the program window's insertion makes new lines.
    for (int32_t i = 1; i <= p.LineCount(); ++i) s.Line(i).Fnc->FitUngivenToModel(s.ctx.terminal());

    // The text line: prompt, position, length, F3 refused and moved to F1,
    // a jump chosen from the list.
    s.Go(1);
    QWidget* w = s.floating.At(ui::DialogSlot(kText)).window();
    ASSERT_NE(w, nullptr);
    TypeInto(Find<QLineEdit>(w, "txtLabel"), "Name?");
    TypeInto(Find<QLineEdit>(w, "txtRow"), "2");
    Find<QTabWidget>(w, "pnlProperty")->setCurrentIndex(1);
    TypeInto(Find<QLineEdit>(w, "txtLen"), "12");
    Find<QTabWidget>(w, "pnlProperty")->setCurrentIndex(2);
    QTest::mouseClick(Find<QCheckBox>(w, "chkException"), Qt::LeftButton);
    PickFromList(Find<QComboBox>(w, "cmbException"), 2);
    s.ui.RunPosted();
    EXPECT_EQ(s.ui.messages.size(), 1u);
    Choose(Find<QComboBox>(w, "cmbJump"), 1);  // the first label in order: "Barcode1"

    // The number line: a register destination.
    s.Go(2);
    w = s.floating.At(ui::DialogSlot(kNumber)).window();
    TypeInto(Find<QLineEdit>(w, "txtLabel"), "Qty");
    TypeInto(Find<QLineEdit>(w, "txtCol"), "5");
    QTest::mouseClick(Find<QRadioButton>(w, "optRegister"), Qt::LeftButton);
    Choose(Find<QComboBox>(w, "cmbRegister"), 1);

    // The date line: the second table's second field.
    s.Go(3);
    w = s.floating.At(ui::DialogSlot(kDate)).window();
    Choose(Find<QComboBox>(w, "cmbTable"), 1);
    Choose(Find<QComboBox>(w, "cmbField"), 1);

    // The time line: a register.
    s.Go(4);
    w = s.floating.At(ui::DialogSlot(kTime)).window();
    QTest::mouseClick(Find<QRadioButton>(w, "optRegister"), Qt::LeftButton);
    Choose(Find<QComboBox>(w, "cmbRegister"), 2);

    // The barcode line: several symbologies with lengths and check digits,
    // a further symbology and EAN 128 with its table through the editor.
    s.Go(5);
    w = s.floating.At(ui::DialogSlot(kBarcode)).window();
    TypeInto(Find<QLineEdit>(w, "txtLabel"), "Scan");
    Find<QTabWidget>(w, "pnlProperty")->setCurrentIndex(1);
    QTest::mouseClick(Find<QCheckBox>(w, "chkCode(1)"), Qt::LeftButton);
    TypeInto(Find<QLineEdit>(w, "txtLen1(1)"), "6");
    TypeInto(Find<QLineEdit>(w, "txtLen2(1)"), "14");
    QTest::mouseClick(Find<QCheckBox>(w, "chkCodeCheck(1)"), Qt::LeftButton);
    TypeInto(Find<QLineEdit>(w, "txtLen3(0)"), "40");
    Focus(Find<QCheckBox>(w, "chkCodeCheck(0)"));
    auto& barcode = dynamic_cast<capture::BarcodeLineDialog&>(*s.dialogs.Find(kBarcode));
    barcode.loadTableEditor = [&s](Context& c) -> std::unique_ptr<TablesEditorWindow> {
      // The editor's loading commits and closes the current line.
      s.window.PutCurrentLineAway();
      s.Update(s.current);
      s.dialogs.For(s.Line(s.current))->OnClose(c, s.Line(s.current));
      return std::make_unique<ScriptedTablesEditor>(s.program(), c.terminal().StringSize);
    };
    s.ui.answers = {MsgResult::Yes};
    QTimer::singleShot(0, [&] {
      QWidget* other = QApplication::activeModalWidget();
      ASSERT_NE(other, nullptr);
      QTest::mouseClick(other->findChild<QCheckBox*>(QStringLiteral("chkCode(18)")), Qt::LeftButton);
      TypeInto(other->findChild<QLineEdit*>(QStringLiteral("txtLen1(18)")), "3");
      QTest::mouseClick(other->findChild<QCheckBox*>(QStringLiteral("chkCode(20)")), Qt::LeftButton);
      TypeInto(other->findChild<QLineEdit*>(QStringLiteral("txtLen2(20)")), "30");
      QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(w, "cmdOther"), Qt::LeftButton);
    EXPECT_EQ(p.Tables.size(), 3u);
    // The barcode dialog, put away by the editor, is back once the further
    // dialog has closed.
    EXPECT_TRUE(w->isVisible());
    s.Go(1);
    s.Go(5);
    EXPECT_TRUE(w->isVisible());
    s.Go(1);
    EXPECT_TRUE(p.bModified);
    ASSERT_TRUE(testing::SaveProgramFile(s.ctx, path));
    EXPECT_FALSE(p.bModified);
  }
  const std::string source = ReadBytes(path);
  const std::string side = ReadBytes(SideFilePath(path));
  ExpectBytes(source, "session.app");
  ExpectBytes(side, "session.RVT");

  // Reopened: walking every line changes nothing, and it saves the same.
  Session s;
  ASSERT_TRUE(testing::LoadProgramFile(s.ctx, path));
  s.program().bModified = false;
  for (int32_t i = 1; i <= s.program().LineCount(); ++i) s.Go(i);
  s.Go(1);
  EXPECT_FALSE(s.program().bModified);
  EXPECT_TRUE(s.ui.messages.empty());
  const std::string again = dir.filePath(QStringLiteral("again.app")).toStdString();
  ASSERT_TRUE(testing::SaveProgramFile(s.ctx, again));
  EXPECT_EQ(ReadBytes(again), source);
  ExpectBytes(OnCommand(s.ctx, s.program()), "session.cmd");
}

}  // namespace
}  // namespace kelvrin::capture_test
