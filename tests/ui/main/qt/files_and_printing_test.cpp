// Files and printouts as a user meets them through the real main window: a
// program whose name is not UTF-8, given on the command line and through the
// Open dialog, and a printout sent to a PDF file chosen in the print setup.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/program.h"
#include "qt/qt_text.h"
#include "support/artefacts.h"
#include "support/pdf_support.h"
#include "support/real_main_window.h"
#include "support/scripted_user.h"
#include "ui/editor/program_document.h"

namespace kelvrin::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Qt cannot list, and so cannot remove, a file whose name is not UTF-8: the
// test removes what it made.
struct RemovedAtEnd {
  ~RemovedAtEnd() {
    for (const std::string& p : paths) fs::remove(p);
  }
  std::vector<std::string> paths;
};

void Trigger(RealMainWindow& h, const char* item) {
  QAction* action = h.main->Item(QLatin1String(item));
  ASSERT_NE(action, nullptr) << item;
  ASSERT_TRUE(action->isEnabled()) << item;
  action->trigger();
  QApplication::processEvents();
}

TEST(FilesOfAnyName, NameThatIsNotUtf8OpensSavesAndShowsWhole) {
  RealMainWindow h;
  const std::string folder = ui::ToPath(h.dir.path());
  const std::string raw = folder + "/prog\xFF\xFE.app";
  const std::string side = folder + "/prog\xFF\xFE.RVT";
  RemovedAtEnd made{{raw, side}};
  WriteBytes(raw, ReadBytes(KELVRIN_TEST_DATA "/editor/e2e.app"));
  // The command line as main() reads it.
  const char* argv[] = {"kelvrin", raw.c_str()};
  h.arguments = ui::PathArguments(2, argv);
  h.Start();

  // Opened under its own bytes and shown without "?".
  const QString shown = h.dir.path() + QStringLiteral("/prog\u00FF\u00FE.app");
  ProgramDocument* doc = h.main->ActiveProgram();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Caption(), raw);
  const int32_t lines = doc->Window().xProgram().LineCount();
  EXPECT_EQ(lines, 5);
  QMdiSubWindow* sub = h.main->mdiArea()->currentSubWindow();
  EXPECT_EQ(sub->windowTitle(), shown);
  EXPECT_FALSE(sub->windowTitle().contains(QLatin1Char('?')));
  EXPECT_FALSE(sub->windowTitle().contains(QChar(QChar::ReplacementCharacter)));

  // A line added and saved: that very file is written, and no other.
  Trigger(h, "IDM_INSERT_FUNCTION_BEEP");
  Trigger(h, "IDM_FILE_SAVE");
  EXPECT_NE(ReadBytes(raw).find("BEGIN Beep"), std::string::npos);
  EXPECT_TRUE(fs::exists(side));
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("\xEF\xBF\xBD"), std::string::npos) << name;
    EXPECT_EQ(name.find('?'), std::string::npos) << name;
  }

  // Through the path the Open dialog hands back: a new window with the
  // saved program.
  h.named->next = ui::FromPath(raw);
  Trigger(h, "IDM_FILE_OPEN");
  ASSERT_EQ(h.main->mdiArea()->subWindowList().size(), 2);
  ProgramDocument* again = h.main->ActiveProgram();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, doc);
  EXPECT_EQ(again->Caption(), raw);
  EXPECT_EQ(again->Window().xProgram().LineCount(), lines + 1);
  EXPECT_EQ(h.main->mdiArea()->currentSubWindow()->windowTitle(), shown);
  EXPECT_TRUE(h.boxes.isEmpty()) << h.boxes.join(QLatin1Char('\n')).toStdString();
}

// The print setup offers "PDF file"; Print then asks for the file and the
// listing lands in it, the program's name on its first page.
TEST(PrintToPdf, ChosenInThePrintSetupTheListingGoesToAFile) {
  if (!ui::testing::PdfToolsInstalled()) GTEST_SKIP() << "pdftotext not installed";
  RealMainWindow h;
  const QString program = h.dir.filePath(QStringLiteral("listing.app"));
  WriteBytes(ui::ToPath(program), ReadBytes(KELVRIN_TEST_DATA "/editor/e2e.app"));
  h.arguments << program;
  h.Start();
  ASSERT_NE(h.main->ActiveProgram(), nullptr);

  QString chosen;
  ScriptedUser setup({[&](QWidget& modal) {
    if (modal.objectName() != QLatin1String("frmPrintSetup")) return false;
    auto* list = modal.findChild<QComboBox*>(QStringLiteral("cmbPrinter"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);  // the PDF file comes after the printers
    chosen = list->currentText();
    QTest::mouseClick(modal.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    return true;
  }});
  Trigger(h, "IDM_FILE_PRINT_SETUP");
  EXPECT_EQ(setup.Done(), 1u);
  EXPECT_EQ(chosen, ui::UiText(1602));

  const QString pdf = h.dir.filePath(QStringLiteral("listing.pdf"));
  h.named->next = pdf;  // the PDF file's dialog is answered with this name
  ScriptedUser printer({[&](QWidget& modal) {
    if (modal.objectName() != QLatin1String("frmPrint")) return false;
    QTest::mouseClick(modal.findChild<QRadioButton*>(QStringLiteral("optFunctionsProperties")),
                      Qt::LeftButton);
    QTest::mouseClick(modal.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    return true;
  }});
  Trigger(h, "IDM_FILE_PRINT");
  EXPECT_EQ(printer.Done(), 1u);
  EXPECT_TRUE(h.boxes.isEmpty()) << h.boxes.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(QFile::exists(pdf));
  QFile::copy(pdf, QString::fromStdString(ArtefactPath("print_to_pdf.pdf")));

  const QStringList pages = ui::testing::PdfText(pdf).split(QLatin1Char('\f'));
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_TRUE(pages[0].contains(program)) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(ui::UiText(346).remove(QLatin1Char('&'))));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Start")));
}

}  // namespace
}  // namespace kelvrin::testing
