// One story for every line, on the real windows: each fixture program opened
// in the program window (the load and the one box it brings), its lines
// shown in their dialogs, the program run on the simulator and compiled.
// What the dialog shows is what the run does and what the terminal gets;
// the program saved then opens again as it was saved, without a box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/command_fields.h"
#include "compiler/compiler.h"
#include "instructions/capture/capture_common.h"
#include "instructions/display/function_menu.h"
#include "model/instruction_types.h"
#include "model/listing.h"
#include "model/texts.h"
#include "qt/qt_text.h"
#include "simulator/qt/input_box_window.h"
#include "simulator/terminal_display.h"
#include "support/scripted_user.h"
#include "ui/dialogs/qt/program_window_files.h"

namespace kelvrin::testing {
namespace {

const QString kFixtures = QStringLiteral(KELVRIN_TEST_DATA "/dialogs/keep");
constexpr char kEsc = 27;

// A control of a top-level window, by its name: of the window on the screen
// (the operation dialog's window of an earlier line may still wait for its
// deletion), or of the hidden one (the further symbologies).
template <typename T>
T* Control(const char* window, const char* name) {
  for (bool visible : {true, false})
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != QLatin1String(window) || w->isVisible() != visible) continue;
      if (T* c = w->findChild<T*>(QLatin1String(name))) return c;
    }
  ADD_FAILURE() << window << " " << name;
  return nullptr;
}
QString Ticked(QAbstractButton* b) { return b && b->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); }
QString Text(QLineEdit* e) { return e ? e->text() : QString(); }
QString Choice(QComboBox* c) { return c ? c->currentText() : QString(); }

// The terminal display's row (1-based) as the window's model draws it.
QString DisplayRow(ui::frmProgram& w, int row) {
  Context ctx = w.Editor().MakeContext();
  const TerminalConfiguration& t = ctx.terminal();
  const std::vector<std::string> rows = DisplayRows(ctx.display->Text(), t.Rows, t.Columns);
  return QString::fromStdString(rows.at(static_cast<size_t>(row - 1))).trimmed();
}

// A micro-instruction frame: ESC "2", its body, "|" ESC.
std::string F(const std::string& body) { return std::string(1, kEsc) + "2" + body + "|" + kEsc; }
// A character of a frame, by its code.
std::string C(int code) { return std::string(1, static_cast<char>(code)); }
// An address field: twelve digits.
std::string At(int address) {
  std::string digits = std::to_string(address);
  return std::string(12 - digits.size(), '0') + digits;
}


struct Shown {
  const char* line;
  // What the line's dialog shows, read from its controls. A plain function:
  // GCC 12 warns, wrongly, of an uninitialised std::function when a table of
  // cases holding them is destroyed.
  QString (*read)(ui::frmProgram&);
  const char* expected;
};

struct Story {
  const char* file;
  const char* model;
  // The lines of the box the load brings ("label: what"); none: no box.
  std::vector<std::string> told;
  std::vector<Shown> shown;
  // What the user types at each input box of the run (a named key as
  // "<F1>").
  std::vector<QString> keys;
  // Registers (1-based) and the values the run leaves in them.
  std::vector<std::pair<int, const char*>> ran;
  // A line and frames its command text holds, in a row.
  std::vector<std::pair<const char*, std::string>> sent;
};

std::string T(int text) { return LoadStringResource(text); }

// The Maximum length on the second tab of a text's or a number's dialog.
QString LengthOn(const char* window) {
  Control<QTabWidget>(window, "pnlProperty")->setCurrentIndex(1);
  return Text(Control<QLineEdit>(window, "txtLen"));
}
QString TextLength(ui::frmProgram&) { return LengthOn("frmFunctionText"); }
QString NumberLength(ui::frmProgram&) { return LengthOn("frmFunctionNumber"); }

// The settings of the stories: the three models and one a person added,
// whose strings hold 16 characters.
const QString kShortStrings = kFixtures + QStringLiteral("/short_strings.ini");

std::vector<Story> Stories() {
  const std::string prompt = F("3" + C(32) + C(32)) + F("F00" + C(32));
  // The input set-up of a text or a number input: its length as one
  // character, 32 + the length, twice.
  auto input = [](char code, int length) {
    return F(std::string("1") + code + C(32) + C(32 + length) + C(32 + length));
  };
  return {
      // Lengths above the model's 32, up to the 223 a character carries:
      // shown and sent as held. 40 is "Y HH", 223 the byte 0xFF; a
      // barcode's lengths go only to the terminal. The run's input box lets
      // them be typed, and its next key cuts what passes 32 to 32.
      {"length_over_model.app", "Quadrel 831",
       {},
       {{"Ask", TextLength, "40"}},
       {QString(45, QLatin1Char('x'))},
       {{2, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}},
       {{"Ask", prompt + F("1Y HH")}}},
      {"lengths_kept.app", "Quadrel 831",
       {},
       {{"Long", TextLength, "223"},
        {"Count", NumberLength, "150"},
        {"Scan",
         [](ui::frmProgram&) {
           return Text(Control<QLineEdit>("frmFunctionBarcode", "txtLen1(0)")) + QLatin1Char(' ') +
                  Text(Control<QLineEdit>("frmFunctionBarcode", "txtLen2(0)")) + QLatin1Char(' ') +
                  Text(Control<QLineEdit>("frmFunctionBarcode", "txtLen3(0)"));
         },
         "40 223 0"}},
       {QString(230, QLatin1Char('x')), QString(160, QLatin1Char('7')), QStringLiteral("abc")},
       {{2, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}, {3, "77777777777777777777777777777777"}, {4, "ABC"}},
       {{"Long", prompt + input('Y', 223)},
        {"Count", prompt + input('[', 150)},
        {"Scan", prompt + F("1@" + C(72) + C(255) + C(32)) + F("1Z" + C(32) + C(32) + C(32))}}},
      // A model whose strings hold 16: the 32 a new line holds is shown,
      // run and sent as held ("Y @@").
      {"length_new_line.app", "Quadrel 816",
       {},
       {{"Ask", TextLength, "32"}},
       {QString(40, QLatin1Char('x'))},
       {{2, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}},
       {{"Ask", prompt + input('Y', 32)}}},
      // A volume no list holds: no entry shown, sent as held (65, "A").
      {"beep_unlisted.app", "Quadrel 831",
       {},
       {{"Beep",
         [](ui::frmProgram&) {
           return Choice(Control<QComboBox>("frmFunctionBeep", "cmbIntensity")) + QLatin1Char('|') +
                  Choice(Control<QComboBox>("frmFunctionBeep", "cmbNote")) + QLatin1Char('|') +
                  Choice(Control<QComboBox>("frmFunctionBeep", "cmbPeriod"));
         },
         "|1|Very short"}},
       {},
       {},
       {{"Beep", F("GA41")}}},
      // A key of two characters: in capitals as every key, shown and sent
      // whole. No key gives it, on the terminal or in the run, which reads
      // another key until one an offered choice has.
      {"menu_key_long.app", "Quadrel 831",
       {"Menu: " + T(Text::MenuKeysInCapitals)},
       {{"Menu",
         [](ui::frmProgram& w) {
           return Text(Control<QLineEdit>("frmFunctionMenu", "txtKey(0)")) + QLatin1Char(' ') +
                  DisplayRow(w, 1);
         },
         "AB AB-One"}},
       {QStringLiteral("A"), QStringLiteral("2")},
       {},
       {{"Menu", F("F00" + C(38) + "AB-One")},
        {"Menu", F("210" + C(34) + "AB0") + F("80" + At(20)) + F("210" + C(33) + "20") + F("80" + At(20))}}},
      // The menu's first key, held as " a": shown, run and sent as A; the
      // second choice's text and jump without their blanks.
      {"menu_key.app", "Quadrel 831",
       {"Menu: " + T(Text::MenuKeysInCapitals) + "; " + T(Text::MenuTextsTrimmed) + "; " +
        T(Text::JumpsTrimmed)},
       {{"Menu",
         [](ui::frmProgram& w) {
           return Text(Control<QLineEdit>("frmFunctionMenu", "txtKey(0)")) + QLatin1Char(' ') +
                  DisplayRow(w, 1) + QLatin1Char(' ') + DisplayRow(w, 2) + QLatin1Char(' ') +
                  Choice(Control<QComboBox>("frmFunctionMenu", "cmbJump(1)"));
         },
         "A A-One 2-Two Two"}},
       {QStringLiteral("A")},
       {{2, "ONE"}},
       {{"Menu", F("F00" + C(37) + "A-One") + F("3" + C(32) + C(33)) + F("F00" + C(37) + "2-Two")},
        {"Menu", F("210" + C(33) + "A0") + F("80" + At(23)) + F("210" + C(33) + "20") + F("80" + At(20))}}},
      // A withdrawn choice with the key of an offered one, and a fifth
      // choice, which has no tab: the preview, the run and the terminal
      // show the fifth, and the key takes the first offered choice with it.
      {"menu_choice5.app", "Quadrel 831",
       {},
       {{"Menu", [](ui::frmProgram& w) { return DisplayRow(w, 2) + QLatin1Char(' ') + DisplayRow(w, 3); },
         "A-Two 5-Five"}},
       {QStringLiteral("A")},
       {{2, "TWO"}},
       {{"Menu", F("210" + C(33) + "A0") + F("80" + At(23)) + F("210" + C(33) + "50") + F("80" + At(26))}}},
      // Code 39 and Code 39 extended both on: the dialogs show the extended
      // code alone, and the terminal gets its set-up alone.
      {"barcode_code39.app", "Quadrel 831",
       {"Scan: " + T(Text::SymbologiesSwitchedOff) + CaptionText(Text::SymbologyCode39)},
       {{"Scan",
         [](ui::frmProgram&) {
           return Ticked(Control<QCheckBox>("frmFunctionBarcode", "chkCode(0)")) + QLatin1Char(' ') +
                  Ticked(Control<QCheckBox>("frmOtherBarcode", "chkCode(10)"));
         },
         "off on"}},
       {QStringLiteral("abc")},
       {{2, "ABC"}},
       {{"Scan", prompt + F("1A" + C(32) + C(32) + C(32)) + F("1Z" + C(32) + C(32) + C(32))}}},
      // No length of its own: shown as 0, no maximum in the run and on the
      // terminal.
      {"inputs_size0.app", "Quadrel 831",
       {},
       {{"Ask", [](ui::frmProgram&) { return Text(Control<QLineEdit>("frmFunctionText", "txtLen")); }, "0"},
        {"Count", [](ui::frmProgram&) { return Text(Control<QLineEdit>("frmFunctionNumber", "txtLen")); },
         "0"}},
       // No length of its own, as on the terminal: the run's input box
       // takes what its general limit lets in.
       {QString(40, QLatin1Char('x')), QString(40, QLatin1Char('7'))},
       {{2, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}, {3, "77777777777777777777777777777777"}},
       {{"Ask", prompt + F("1Y" + C(32) + C(32) + C(32))}, {"Count", prompt + F("1[" + C(32) + C(32) + C(32))}}},
      // A join whose second operand the file names as a constant: the
      // terminal joins the register, and so do the dialog and the run.
      {"join_constant.app", "Quadrel 831",
       {"Join: " + T(Text::JoinTakesRegister)},
       {{"Join",
         [](ui::frmProgram&) {
           return Ticked(Control<QAbstractButton>("frmFunctionOperation", "optRegister(2)")) + QLatin1Char(' ') +
                  Choice(Control<QComboBox>("frmFunctionOperation", "cmbRegister(2)"));
         },
         "on Register3"}},
       {},
       {{2, "ABCD"}},
       {{"Join", F("06" + C(34) + "AB") + F("403") + F(";12")}}},
      // F3 on a model without it: F1 everywhere, and F1 leaves the input.
      {"exception_f3.app", "Quadrel 874",
       {"Ask: " + T(Text::ExceptionKeyForModel) + "F1"},
       {{"Ask", [](ui::frmProgram&) { return Choice(Control<QComboBox>("frmFunctionText", "cmbException")); },
         "F1"}},
       {QStringLiteral("<F1>")},
       {{3, "OUT"}},
       {{"Ask", F("210" + C(35) + "$.10") + F("80" + At(25)) + F("210" + C(35) + "$.20") + F("80" + At(0))}}},
      // Sub-strings: stored into the result's register, dropped beside an
      // operation, and an operation the terminal does not know is none.
      {"operation_cuts.app", "Quadrel 831",
       {"Cut: " + T(Text::SubStringIntoRegister), "Add: " + T(Text::SubStringDropped),
        "Other: " + T(Text::OperationUnknownIsNone) + "; " + T(Text::SubStringGoneWithOperation)},
       {{"Cut",
         [](ui::frmProgram&) {
           return Ticked(Control<QAbstractButton>("frmFunctionOperation", "optRegister(0)")) +
                  QLatin1Char(' ') + Ticked(Control<QCheckBox>("frmFunctionOperation", "chkFirstPos"));
         },
         "on on"},
        {"Add", [](ui::frmProgram&) { return Ticked(Control<QCheckBox>("frmFunctionOperation", "chkFirstPos")); },
         "off"},
        {"Other",
         [](ui::frmProgram&) {
           return Ticked(Control<QAbstractButton>("frmFunctionOperation", "optNone")) + QLatin1Char(' ') +
                  Ticked(Control<QCheckBox>("frmFunctionOperation", "chkFirstPos"));
         },
         "on off"}},
       {},
       {{2, "BCD"}, {3, "12346"}, {4, "UVWXYZ"}},
       {{"Cut", F("06" + C(38) + "ABCDEF") + F(";3" + C(33) + C(35) + "2")},
        {"Add", F("06" + C(37) + "12345") + F(":0" "000000000001" "1") + F(";13")},
        {"Other", F("06" + C(38) + "UVWXYZ") + F(";14")}}},
      // A comparison byte other than 0 and 1, and a search method other
      // than 0 and 1: shown, run and sent as a text comparison and a
      // binary search.
      {"compare_search.app", "Quadrel 831",
       {},
       {{"Compare",
         [](ui::frmProgram&) { return Ticked(Control<QAbstractButton>("frmFunctionIf", "optString")); }, "on"},
        {"Search",
         [](ui::frmProgram&) { return Ticked(Control<QAbstractButton>("frmFunctionFind", "optBinary")); }, "on"}},
       {},
       {{2, "DIFFER"}, {3, "FOUND"}},
       {{"Compare", F("06" + C(33) + "7") + F("210" + C(35) + "0070") + F("80" + At(4)) + F("81" + At(7))},
        {"Search", F("06" + C(33) + "B") + F("51Words   " + std::string(16, '0')) + F("80" + At(24))}}},
      // Jumps and labels with blanks around them: shown, run and sent
      // without them. "Twin " without its blank would be the label of the
      // line before it: it gets a new label, and the jump that named it
      // goes on naming it, so that the run still takes the second Twin.
      // "A " gets a new label too, which is not the label "Beep1 " takes
      // by its own trim, so that Go still names the last line; no jump
      // named "A ", and the box says none follows.
      {"jumps_blank.app", "Quadrel 831",
       {"Start: " + T(Text::JumpsTrimmed),
        "Operation1: " + T(Text::LabelTakenRenamed) + "\"Twin \"; " + T(Text::JumpsFollowNewLabel),
        "Check: " + T(Text::JumpsTrimmed), "End: " + T(Text::LabelTrimmed),
        "Beep2: " + T(Text::LabelTakenRenamed) + "\"A \"", "Beep1: " + T(Text::LabelTrimmed)},
       {{"Start",
         [](ui::frmProgram&) { return Choice(Control<QComboBox>("frmFunctionGoto", "cmbJump")); },
         "Operation1"},
        {"Check",
         [](ui::frmProgram&) {
           return Choice(Control<QComboBox>("frmFunctionIf", "cmbTrue")) + QLatin1Char('|') +
                  Choice(Control<QComboBox>("frmFunctionIf", "cmbFalse"));
         },
         "End|End"},
        {"Go", [](ui::frmProgram&) { return Choice(Control<QComboBox>("frmFunctionGoto", "cmbJump")); },
         "Beep1"}},
       {},
       {{2, "RIGHT"}, {3, "END"}, {4, ""}, {5, "RIGHT"}},
       {{"Start", F(">" + At(3))}, {"Check", F("80" + At(11)) + F("81" + At(11))}, {"Go", F(">" + At(18))}}},
  };
}

// A fixture opened in a program window under the model, copied as `name`.
ui::frmProgram* OpenFixture(RealMainWindow& h, const char* file, const char* model, const QString& name) {
  return Open(h, CopyUnderModel(h, kFixtures + QLatin1Char('/') + QLatin1String(file), QLatin1String(model), name));
}

// The load's box: the header, then a line for each line put as shown.
QString Told(const std::vector<std::string>& lines) {
  std::string text = T(Text::LinesPutAsShown) + "\r\n";
  for (const std::string& l : lines) text += "\r\n" + l;
  return QString::fromStdString(text);
}

// Runs the window's program; each input box gets the next keys and Enter.
void RunWith(ui::frmProgram& w, const std::vector<QString>& keys) {
  std::vector<ScriptedUser::Answer> answers;
  for (const QString& k : keys)
    answers.push_back(ScriptedUser::On<ui::frmDInput>([k](ui::frmDInput& box) {
      if (k == QLatin1String("<F1>"))
        QTest::keyClick(box.txt(), Qt::Key_F1);
      else
        QTest::keyClicks(box.txt(), k);
      if (box.isVisible()) QTest::keyClick(box.txt(), Qt::Key_Return);
    }));
  ScriptedUser user(std::move(answers));
  w.Editor().OnRun();
  EXPECT_EQ(user.Done(), keys.size());
}

TEST(LineStory, EachFixtureIsShownRunAndSentAlike) {
  RealMainWindow h;
  h.settingsFile = kShortStrings;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  int n = 0;
  for (const Story& story : Stories()) {
    SCOPED_TRACE(story.file);
    h.boxes.clear();
    ui::frmProgram* w = OpenFixture(h, story.file, story.model, QStringLiteral("story%1").arg(++n));
    ASSERT_NE(w, nullptr);
    ProgramEditor& e = w->Editor();
    Program& p = e.xProgram();
    // Opened: one box names what was put right, or none comes.
    if (story.told.empty()) {
      EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
    } else {
      ASSERT_EQ(h.boxes.size(), 1) << qPrintable(h.boxes.join(QLatin1Char('|')));
      EXPECT_EQ(h.boxes[0], Told(story.told));
    }
    EXPECT_EQ(p.bModified, !story.told.empty());
    const QByteArray held = HeldBytes(h, *w);

    // Shown.
    for (const Shown& s : story.shown) {
      e.SetBookmark(p.IndexFromLabel(s.line));
      QApplication::processEvents();
      EXPECT_EQ(s.read(*w), QLatin1String(s.expected)) << s.line;
    }

    // Run.
    h.boxes.clear();
    RunWith(*w, story.keys);
    for (const auto& [reg, value] : story.ran)
      EXPECT_EQ(p.Registers.at(static_cast<size_t>(reg - 1)).Value.ToText('.'), value) << "register " << reg;
    EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
    // Showing the lines and running (which puts the dialog away) wrote
    // nothing into them, a length above the dialog's range included.
    EXPECT_EQ(HeldBytes(h, *w), held);

    // Compiled.
    h.main->Item(QStringLiteral("IDM_COMPILE"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(h.boxes.size(), 1);
    EXPECT_EQ(h.boxes[0], ui::UiText(Text::CompiledWithoutErrors));
    Context ctx = e.MakeContext();
    int32_t total = 0;
    ASSERT_TRUE(SyntaxCheck(ctx, p, total));
    for (const auto& [label, frames] : story.sent) {
      const int32_t at = p.IndexFromLabel(label);
      const std::string text = compiler::LineCommandText(ctx, p.Line(at), at);
      EXPECT_NE(text.find(frames), std::string::npos) << label << "\n" << ::testing::PrintToString(text);
    }

    // Saved, the program opens again as it was saved, and without a box.
    const QString saved = h.dir.filePath(QStringLiteral("saved%1.app").arg(n));
    ASSERT_TRUE(e.OnSave(saved.toStdString()));
    CloseAll(*h.main);
    h.boxes.clear();
    ui::frmProgram* again = Open(h, saved);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
    EXPECT_FALSE(again->Editor().xProgram().bModified);
    EXPECT_EQ(HeldBytes(h, *again), ReadAll(saved));
    CloseAll(*h.main);
  }
}

// A value the command text cannot carry is left as the file holds it, and
// shown so; wherever the program is checked (its load, the run, Compile,
// both exports) it is refused, naming the line, the member and the value,
// and Compile takes the user to the line. Saved, the program opens again as
// it was saved.
TEST(LineStory, ValuesTheCommandTextCannotCarryAreShownAsHeldAndRefusedEverywhere) {
  struct Refused {
    const char* file;
    // The load's box of lines put right, if any.
    std::vector<std::string> told;
    Shown shown;
    std::string refusal;
  };
  const std::string lengths = T(Text::LengthNotSent);
  const std::vector<Refused> cases = {
      {"length_unsent.app", {}, {"Count", NumberLength, "224"}, lengths + "Count: Maximum length = 224"},
      {"length_negative.app", {}, {"Ask", TextLength, "-3"}, lengths + "Ask: Maximum length = -3"},
      // Keys a and A become one key: the box says so, and the check refuses
      // two choices with one key.
      {"menu_keys_case.app",
       {"Menu: " + T(Text::MenuKeysInCapitals) + "; " + T(Text::MenuKeysMerged) + "A"},
       {"Menu", [](ui::frmProgram&) { return Text(Control<QLineEdit>("frmFunctionMenu", "txtKey(0)")); },
        "A"},
       T(Text::MenuKeysRepeated) + "Menu"},
  };
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  int n = 0;
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.file);
    h.boxes.clear();
    ui::frmProgram* w = OpenFixture(h, c.file, "Quadrel 831", QStringLiteral("refused%1").arg(++n));
    ASSERT_NE(w, nullptr);
    ProgramEditor& e = w->Editor();
    Program& p = e.xProgram();
    const int32_t line = p.IndexFromLabel(c.shown.line);
    ASSERT_GT(line, 0);
    QStringList expected;
    if (!c.told.empty()) expected << Told(c.told);
    expected << QString::fromStdString(c.refusal);
    EXPECT_EQ(h.boxes, expected);
    const QByteArray held = HeldBytes(h, *w);

    e.SetBookmark(line);
    QApplication::processEvents();
    EXPECT_EQ(c.shown.read(*w), QLatin1String(c.shown.expected));

    // The run, the two exports and Compile: refused alike.
    const QString exported = h.dir.filePath(QStringLiteral("refused%1.exp").arg(n));
    const std::vector<std::pair<const char*, std::function<void()>>> checks = {
        {"run", [&] { e.OnRun(); }},
        {"export",
         [&] {
           h.named->next = exported;
           h.main->Item(QStringLiteral("IDM_FILE_EXPORT_DOSKR"))->trigger();
         }},
        {"command-text export",
         [&] {
           h.named->next = h.dir.filePath(QStringLiteral("refused%1.exw").arg(n));
           h.main->Item(QStringLiteral("IDM_FILE_EXPORT_TREVALON"))->trigger();
         }},
        {"compile", [&] { h.main->Item(QStringLiteral("IDM_COMPILE"))->trigger(); }},
    };
    for (const auto& [name, check] : checks) {
      e.SetBookmark(1 + line % p.LineCount());
      QApplication::processEvents();
      h.boxes.clear();
      check();
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      EXPECT_EQ(h.boxes, QStringList{QString::fromStdString(c.refusal)}) << name;
    }
    // Compile takes the user to the line it refuses.
    EXPECT_EQ(e.Bookmark(), line);
    EXPECT_FALSE(QFile::exists(exported));
    EXPECT_FALSE(QFile::exists(h.dir.filePath(QStringLiteral("refused%1.exw").arg(n))));
    EXPECT_EQ(HeldBytes(h, *w), held);

    // Saved, it opens again as saved; only the check's refusal comes.
    const QString saved = h.dir.filePath(QStringLiteral("refused_saved%1.app").arg(n));
    ASSERT_TRUE(e.OnSave(saved.toStdString()));
    CloseAll(*h.main);
    h.boxes.clear();
    ui::frmProgram* again = Open(h, saved);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(h.boxes, QStringList{QString::fromStdString(c.refusal)});
    EXPECT_EQ(HeldBytes(h, *again), ReadAll(saved));
    CloseAll(*h.main);
  }
}

// The user at the keyboard: the box gets the focus, its text is selected and
// the keys typed; the grid's next row then commits the line.
void TypeInto(QLineEdit* box, const QString& keys) {
  ASSERT_NE(box, nullptr);
  box->window()->activateWindow();
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  QTest::keyClicks(box, keys);
}
void NextRow(ui::frmProgram& w) {
  w.Grid()->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(w.Grid(), Qt::Key_Down);
  QApplication::processEvents();
}
void FirstRow(ui::frmProgram& w) {
  w.Grid()->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(w.Grid(), Qt::Key_Home, Qt::ControlModifier);
  QApplication::processEvents();
}
// The bytes with a key line of the block of the line labelled `label`
// replaced.
QByteArray WithKey(QByteArray bytes, const char* label, const char* key, const char* from, const char* to) {
  const QByteArray prefix = QByteArray("      ") + QByteArray(key).leftJustified(25, ' ') + "= ";
  const QByteArray old = prefix + from + "\r\n";
  const qsizetype line = bytes.indexOf(QByteArray("   Label                    = ") + label + "\r\n");
  const qsizetype at = line < 0 ? -1 : bytes.indexOf(old, line);
  EXPECT_GE(at, 0) << label << " " << key;
  if (at >= 0) bytes.replace(at, old.size(), prefix + to + "\r\n");
  return bytes;
}

// A value typed into a dialog is stored when it differs from what the line
// holds: a length of 0 typed as 32, or as 10 and then 32, becomes 32; typed
// back to what the line holds, nothing is written. Once the user changed a
// control, the line takes the dialog's whole read-back (a symbology switched
// off keeps no lengths) but keeps the register the model lacks. A jump is
// stored without the blanks around it that its box does not show.
TEST(LineStory, EditingStoresWhatTheDialogShowsAndKeepsWhatTheModelLacks) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  ui::frmProgram* w = OpenFixture(h, "inputs_size0.app", "Quadrel 831", QStringLiteral("sizes"));
  ASSERT_NE(w, nullptr);
  QByteArray held = HeldBytes(h, *w);
  auto length = [](const char* window) {
    Control<QTabWidget>(window, "pnlProperty")->setCurrentIndex(1);
    return Control<QLineEdit>(window, "txtLen");
  };
  TypeInto(length("frmFunctionText"), QStringLiteral("32"));
  NextRow(*w);
  held = WithKey(held, "Ask", "Size", "0", "32");
  EXPECT_EQ(HeldBytes(h, *w), held);
  TypeInto(length("frmFunctionNumber"), QStringLiteral("10"));
  TypeInto(length("frmFunctionNumber"), QStringLiteral("32"));
  NextRow(*w);
  held = WithKey(held, "Count", "Size", "0", "32");
  EXPECT_EQ(HeldBytes(h, *w), held);
  FirstRow(*w);
  TypeInto(length("frmFunctionText"), QStringLiteral("32"));
  NextRow(*w);
  EXPECT_EQ(HeldBytes(h, *w), held);
  CloseAll(*h.main);

  w = OpenFixture(h, "barcode_kept.app", "Quadrel 852", QStringLiteral("kept"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Control<QComboBox>("frmFunctionBarcode", "cmbRegister")->currentIndex(), -1);
  held = HeldBytes(h, *w);
  TypeInto(Control<QLineEdit>("frmFunctionBarcode", "txtLabel"), QStringLiteral("Scan?"));
  NextRow(*w);
  EXPECT_EQ(HeldBytes(h, *w), held);
  FirstRow(*w);
  TypeInto(Control<QLineEdit>("frmFunctionBarcode", "txtLabel"), QStringLiteral("Scan!"));
  NextRow(*w);
  held = WithKey(WithKey(held, "Scan", "Label", "Scan?", "Scan!"), "Scan", "Interleaved25Size1", "7", "0");
  EXPECT_EQ(HeldBytes(h, *w), held);
  EXPECT_NE(held.indexOf("      Register                 = 20\r\n"), -1);
  CloseAll(*h.main);

  // A jump typed with a blank after it is stored as its box shows it, so
  // that it names the line the box shows.
  w = OpenFixture(h, "jumps_blank.app", "Quadrel 831", QStringLiteral("jumps"));
  ASSERT_NE(w, nullptr);
  held = HeldBytes(h, *w);
  FirstRow(*w);
  QComboBox* jump = Control<QComboBox>("frmFunctionGoto", "cmbJump");
  ASSERT_NE(jump, nullptr);
  TypeInto(jump->lineEdit(), QStringLiteral("Check "));
  NextRow(*w);
  held = WithKey(held, "Start", "JumpTo", "Operation1", "Check");
  EXPECT_EQ(HeldBytes(h, *w), held);
  CloseAll(*h.main);
}

// Lines that come by the clipboard, or meet a model without their key, are
// put right as a loaded line is, and the user is told once.
TEST(LineStory, PastedLinesAndAChosenModelArePutRightAsLoadedLinesAre) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(h.Start());
  ui::frmProgram* w = OpenFixture(h, "exception_f3.app", "Quadrel 831", QStringLiteral("keys"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(h.boxes.isEmpty()) << qPrintable(h.boxes.join(QLatin1Char('|')));
  Program& p = w->Editor().xProgram();

  // The menu line of the fixture, as a copy puts it on the clipboard.
  const QByteArray file = ReadAll(kFixtures + QStringLiteral("/menu_key.app"));
  const qsizetype begin = file.indexOf("BEGIN Function\r\n");
  const qsizetype end = file.indexOf("\r\nEND\r\n", begin) + 7;
  QApplication::clipboard()->setText(QString::fromLatin1(file.mid(begin, end - begin)));
  h.main->Item(QStringLiteral("IDM_EDIT_PASTE"))->trigger();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(h.boxes.size(), 1);
  EXPECT_EQ(h.boxes[0], Told({"Menu: " + T(Text::MenuKeysInCapitals) + "; " +
                              T(Text::MenuTextsTrimmed) + "; " + T(Text::JumpsTrimmed)}));
  const auto& menu = static_cast<const FunctionMenu&>(*p.Line(p.IndexFromLabel("Menu")).Fnc);
  EXPECT_EQ(menu.KeyPressed1, "A");
  EXPECT_EQ(menu.JumpTo2, "Two");

  // A pasted line whose label without blanks is another line's, and one
  // whose label is only blanks: each gets a new label, and as no jump named
  // them the box says nothing of jumps.
  const std::vector<std::pair<const char*, std::string>> pastes = {
      {"ask ", "Beep1: " + T(Text::LabelTakenRenamed) + "\"ask \""},
      {"   ", "Beep2: " + T(Text::LabelOnlyBlanksRenamed) + "\"   \""},
  };
  for (const auto& [label, told] : pastes) {
    h.boxes.clear();
    QApplication::clipboard()->setText(QStringLiteral("BEGIN Function\r\n   Label                    = ") +
                                       QLatin1String(label) +
                                       QStringLiteral("\r\n   BEGIN Beep\r\n   END\r\nEND\r\n"));
    h.main->Item(QStringLiteral("IDM_EDIT_PASTE"))->trigger();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(h.boxes, QStringList{Told({told})}) << label;
  }
  EXPECT_GT(p.IndexFromLabel("Beep1"), 0);
  EXPECT_GT(p.IndexFromLabel("Beep2"), 0);
  EXPECT_EQ(p.Line(p.IndexFromLabel("Ask")).Fnc->FncType, kText);

  // Quadrel 874 has no F3: the line takes the F1 its dialog shows.
  h.boxes.clear();
  QComboBox* models = w->ModelList();
  const int q874 = models->findText(QStringLiteral("Quadrel 874"));
  models->setCurrentIndex(q874);
  emit models->activated(q874);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(w->Editor().ModelChoice(), "Quadrel 874");
  ASSERT_EQ(h.boxes.size(), 1);
  EXPECT_EQ(h.boxes[0], Told({"Ask: " + T(Text::ExceptionKeyForModel) + "F1"}));
  EXPECT_EQ(static_cast<const PromptedInput&>(*p.Line(p.IndexFromLabel("Ask")).Fnc).ExceptionKey, 0);
  EXPECT_TRUE(p.bModified);
  CloseAll(*h.main);
}

}  // namespace
}  // namespace kelvrin::testing
