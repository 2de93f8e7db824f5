/*
 * Drives the box helpers through real Qt widgets and simulated keys: key filtering by kind and
 * typing limit, digit grouping with the default QLocale, centring a window, and folders remembered
 * per file extension. The tests that change the default locale restore the saved one at their end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "model/routines.h"
#include "model/files/settings_file.h"
#include "qt/box_routines.h"
#include "qt/work_paths.h"

namespace kelvrin::ui {
namespace {

// One scenario: the box starts with preset, typed is sent key by key, and shown is the text
// expected afterwards.
struct TypingCase {
  const char* name;
  int16_t kind;
  int maxTyped;
  const char* preset;
  const char* typed;
  const char* shown;
};

TEST(BoxKeyFilter, TypedCharactersFollowTheKind) {
  // The last case shows the limit binds only typing: a preset longer than maxTyped is kept and the
  // extra key is refused.
  const TypingCase cases[] = {
      {"digits", kFilterDigits, 0, "", "1a2-,3", "123"},
      {"upper case", kFilterUpper, 0, "", "ab1", "AB1"},
      {"leading minus only", kFilterWhole, 0, "", "-5-6", "-56"},
      {"decimal comma after a digit", kFilterDecimal, 0, "", ",4,5,", "4,5"},
      {"typing limit", kFilterDigits, 2, "", "123", "12"},
      {"longer text from code stays", kFilterDigits, 2, "12345", "6", "12345"},
  };
  for (const auto& c : cases) {
    QLineEdit box;
    box.setText(c.preset);
    new BoxKeyFilter(&box, c.kind, c.maxTyped);
    // Puts the cursor after the preset with nothing selected, so typed keys append to it.
    box.end(false);
    QTest::keyClicks(&box, c.typed);
    EXPECT_EQ(box.text(), QString(c.shown)) << c.name;
  }
}

// Backspace and Return are not swallowed by the filter: backspace removes the 2 and returnPressed
// still fires.
TEST(BoxKeyFilter, BackspaceAndEnterBelongToTheBox) {
  QLineEdit box;
  new BoxKeyFilter(&box, kFilterDigits);
  bool returned = false;
  QObject::connect(&box, &QLineEdit::returnPressed, [&] { returned = true; });
  QTest::keyClicks(&box, "12");
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.text(), "1");
  EXPECT_TRUE(returned) << "Enter reaches the dialog's default button";
}

TEST(FormatTextBox, GroupsWithTheUsersSeparatorAndFallsBackToTheTag) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QLineEdit box;
  SetTag(&box, "1");
  // "0012" loses its leading zeros, text that is no number becomes empty, and an empty box falls
  // back to its tag "1".
  const std::pair<const char*, const char*> cases[] = {
      {"1234", "1,234"}, {"0012", "12"}, {"abc", ""}, {"", "1"}};
  for (const auto& [in, out] : cases) {
    box.setText(in);
    FormatTextBox(&box, 3);
    EXPECT_EQ(box.text(), QString(out)) << in;
  }
  // Under a German locale the group separator becomes '.'.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  box.setText("1234567");
  FormatTextBox(&box, 3);
  EXPECT_EQ(box.text(), "1.234.567");
  QLocale::setDefault(saved);
}

TEST(NumericBox, SelectsOnFocusAndFormatsOnLeaving) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QWidget window;
  auto* box = new QLineEdit(&window);
  auto* other = new QLineEdit(&window);
  BindNumericBox(box, "0", 6);
  window.show();
  // Focus events reach widgets only in the active window, so the window is activated before focus
  // moves.
  QApplication::setActiveWindow(&window);
  box->setText("4321");
  box->setFocus();
  QApplication::processEvents();
  // Gaining focus selects the whole text.
  EXPECT_EQ(box->selectedText(), "4321");
  other->setFocus();
  QApplication::processEvents();
  // Losing focus formats the number with the locale's grouping.
  EXPECT_EQ(box->text(), "4,321");
  QLocale::setDefault(saved);
}

TEST(CenterForm, CentresOnTheScreen) {
  QWidget window;
  window.resize(200, 100);
  CenterForm(&window);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(window.frameGeometry().center().x(), screen.center().x());
  // The vertical centre is allowed one pixel of rounding.
  EXPECT_NEAR(window.frameGeometry().center().y(), screen.center().y(), 1);
}

// Folders are stored under the extension: ".APP" matches regardless of case, ".rvl" shares the
// ".app" folder and ".exw" keeps its own. The folder name with ü and € tests non-ASCII paths, and
// an extension never remembered gives some other folder.
TEST(WorkPaths, FolderOfTheChosenFileIsRememberedByKind) {
  QTemporaryDir dir;
  Settings settings;
  settings.AppPath = ToPath(dir.path());
  settings.FilePath = ToPath(dir.filePath("KELVRIN.INI"));
  const QString folder = dir.filePath(QString::fromUtf8("Prüfung €/"));
  RememberWorkPath(settings, folder + "stock.app", ".app");
  RememberWorkPath(settings, dir.filePath("out/") + "all.exw", ".exw");
  EXPECT_EQ(WorkPath(settings, ".APP"), folder);
  EXPECT_EQ(WorkPath(settings, ".rvl"), folder);
  EXPECT_EQ(WorkPath(settings, ".exw"), dir.filePath("out/"));
  EXPECT_NE(WorkPath(settings, ".hex"), folder);
}

}  // namespace
}  // namespace kelvrin::ui
