// Files and printouts as a user meets them through the real main window: a
// program whose name is not UTF-8, given on the command line and through the
// Open dialog, and a printout sent to a PDF file chosen in the print setup,
// onto a disk without room for it, and with nothing ticked.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "model/program.h"
#include "model/texts.h"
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

// The real window on the sample program, started.
void StartOnListingProgram(RealMainWindow& h) {
  const QString program = h.dir.filePath(QStringLiteral("listing.app"));
  WriteBytes(ui::ToPath(program), ReadBytes(KELVRIN_TEST_DATA "/editor/e2e.app"));
  h.arguments << program;
  h.Start();
  ASSERT_NE(h.main->ActiveProgram(), nullptr);
}

// Print setup, "PDF file" chosen from the list with the keyboard and OK;
// returns the entry chosen.
QString ChoosePdfFile(RealMainWindow& h) {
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
  return chosen;
}

// Print with the choices `choose` makes in the print dialog, then OK; the
// PDF file's dialog is answered with `pdf`.
void PrintTo(RealMainWindow& h, const QString& pdf, const std::function<void(QWidget&)>& choose) {
  h.named->next = pdf;
  ScriptedUser printer({[&](QWidget& modal) {
    if (modal.objectName() != QLatin1String("frmPrint")) return false;
    choose(modal);
    QTest::mouseClick(modal.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    return true;
  }});
  Trigger(h, "IDM_FILE_PRINT");
  EXPECT_EQ(printer.Done(), 1u);
}

void WithProperties(QWidget& modal) {
  QTest::mouseClick(modal.findChild<QRadioButton*>(QStringLiteral("optFunctionsProperties")),
                    Qt::LeftButton);
}

// The print setup offers "PDF file"; Print then asks for the file and the
// listing lands in it, the program's name on its first page.
TEST(PrintToPdf, ChosenInThePrintSetupTheListingGoesToAFile) {
  if (!ui::testing::PdfToolsInstalled()) GTEST_SKIP() << "pdftotext not installed";
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(StartOnListingProgram(h));
  const QString program = h.dir.filePath(QStringLiteral("listing.app"));

  EXPECT_EQ(ChoosePdfFile(h), ui::UiText(Text::PdfFile));

  const QString pdf = h.dir.filePath(QStringLiteral("listing.pdf"));
  PrintTo(h, pdf, WithProperties);
  EXPECT_TRUE(h.boxes.isEmpty()) << h.boxes.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(QFile::exists(pdf));
  QFile::copy(pdf, QString::fromStdString(ArtefactPath("print_to_pdf.pdf")));

  const QStringList pages = ui::testing::PdfText(pdf).split(QLatin1Char('\f'));
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_TRUE(pages[0].contains(program)) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(ui::UiText(Text::ProgramLines).remove(QLatin1Char('&'))));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Start")));
}

// Counts the file dialogs that come up.
class FileDialogsShown : public QObject {
 public:
  FileDialogsShown() { qApp->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QFileDialog*>(watched)) ++count;
    return false;
  }
};

// With every part unticked Print asks for no PDF file and writes none.
TEST(PrintToPdf, NothingTickedAsksForNoFile) {
  RealMainWindow h;
  ASSERT_NO_FATAL_FAILURE(StartOnListingProgram(h));
  ChoosePdfFile(h);
  const QStringList before = QDir(h.dir.path()).entryList(QDir::Files);
  const QString pdf = h.dir.filePath(QStringLiteral("listing.pdf"));
  FileDialogsShown asked;
  PrintTo(h, pdf, [](QWidget& modal) {
    auto* lines = modal.findChild<QCheckBox*>(QStringLiteral("chkFunctions"));
    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Space);
  });
  EXPECT_EQ(asked.count, 0);
  EXPECT_EQ(QDir(h.dir.path()).entryList(QDir::Files), before);
  EXPECT_TRUE(h.boxes.isEmpty()) << h.boxes.join(QLatin1Char('\n')).toStdString();

  // The lines ticked again, as they come: the file is asked for.
  PrintTo(h, pdf, [](QWidget&) {});
  EXPECT_EQ(asked.count, 1);
  EXPECT_TRUE(QFile::exists(pdf));
}

// A small file system of the test's own: mounted in a mount namespace of
// the calling thread, so that nothing else sees it, and gone at the end.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& folder, const char* size) : folder_(folder) {
    fs::create_directories(folder);
    const std::string options = std::string("size=") + size;
    mounted_ = ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  // Fills it with a file of its own until `free` bytes are left.
  void LeaveFree(std::uintmax_t free) {
    const fs::path filler = fs::path(folder_) / "filler";
    {
      std::ofstream out(filler, std::ios::binary | std::ios::app);
      const std::string block(4096, 'f');
      while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
      }
    }
    // What a failed last write left counts as used.
    const std::uintmax_t used = fs::file_size(filler) / 4096 * 4096;
    fs::resize_file(filler, used > free ? used - free : 0);
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

// Printing onto a disk without room for the PDF: the user is told which file
// could not be written and why, and an older printout of that name stays as
// it was, with no cut file beside it.
TEST(PrintToPdf, AFullDiskIsSaidAndKeepsTheOlderFile) {
  RealMainWindow h;
  const std::string folder = ui::ToPath(h.dir.filePath(QStringLiteral("small")));
  SmallFileSystem small(folder, "64k");
  if (!small.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
  ASSERT_NO_FATAL_FAILURE(StartOnListingProgram(h));
  ChoosePdfFile(h);
  const QString pdf = ui::FromPath(folder + "/listing.pdf");
  const std::string older = "%PDF-1.4 the older printout\n%%EOF\n";
  WriteBytes(ui::ToPath(pdf), older);
  h.answer = QMessageBox::Yes;  // the file dialog asks whether to replace it

  for (std::uintmax_t free : {std::uintmax_t{0}, std::uintmax_t{8192}}) {
    SCOPED_TRACE(free);
    small.LeaveFree(free);
    h.boxes.clear();
    PrintTo(h, pdf, WithProperties);
    ASSERT_EQ(h.boxes.size(), 2) << h.boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(h.boxes[0].contains(QStringLiteral("listing.pdf"))) << h.boxes[0].toStdString();
    EXPECT_EQ(h.boxes[1], QStringLiteral("This file could not be written:\n") + pdf +
                              QStringLiteral("\nNo space left on device\n"
                                             "The file on disk has not been changed."));
    EXPECT_EQ(ReadBytes(ui::ToPath(pdf)), older);
    EXPECT_EQ(QDir(ui::FromPath(folder)).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("filler"), QStringLiteral("listing.pdf")}));
  }

  // With room again the printout takes the name.
  fs::remove(fs::path(folder) / "filler");
  h.boxes.clear();
  PrintTo(h, pdf, WithProperties);
  EXPECT_EQ(h.boxes.size(), 1) << h.boxes.join(QLatin1Char('\n')).toStdString();
  const std::string printed = ReadBytes(ui::ToPath(pdf));
  EXPECT_GT(printed.size(), 8192u);
  EXPECT_NE(printed.find("%%EOF", printed.size() - 8), std::string::npos);
}

}  // namespace
}  // namespace kelvrin::testing
