#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "model/files/file_calls.h"
#include "model/listing.h"
#include "model/printer_lines.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "support/pdf_support.h"
#include "qt/fonts.h"
#include "qt/printing.h"
#include "qt/qt_text.h"

namespace kelvrin::ui {
namespace {

class PdfPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("listing.pdf");
    printer = MakePdfPrinter(path);
  }
  QTemporaryDir dir;
  QString path;
  std::unique_ptr<QPrinter> printer;
};

TEST_F(PdfPrinting, FixedPitchStandInsForDeviceFonts) {
  QtPrinterDevice device(*printer);
  ASSERT_EQ(device.FontCount(), 4);
  const int width = device.PrintableWidth();
  int previousColumns = 0;
  for (int i = 0; i < device.FontCount(); ++i) {
    device.SetFontName(device.FontName(i));
    EXPECT_EQ(device.CurrentFontName(), device.FontName(i));
    const auto m = device.TextMetrics();
    EXPECT_EQ(m.pitchAndFamily, 56) << "fixed-pitch modern device font";
    EXPECT_TRUE(IsFixedPitch(device.Font()));
    const int columns = width / m.aveCharWidth;
    EXPECT_GT(columns, previousColumns) << "finer pitches give more columns";
    previousColumns = columns;
  }
  // Any other font is not a device font, whatever its pitch.
  device.SetFontName("Courier New");
  device.SetFontSize(10);
  EXPECT_NE(device.TextMetrics().pitchAndFamily, 56);
  EXPECT_TRUE(IsFixedPitch(device.Font())) << "the fixed-pitch font stands in";
}

TEST_F(PdfPrinting, JobsFollowOneAnotherInTheFile) {
  if (!testing::PdfToolsInstalled()) GTEST_SKIP() << "pdfinfo/pdftotext not installed";
  {
    QtPrinterDevice device(*printer);
    device.SetFontName(device.FontName(1));
    device.PrintText("OPTIONS PAGE 1");
    device.NewPage();
    device.PrintText("OPTIONS PAGE 2 \xC4");
    device.NewPage();  // a job ending on a page break gets no blank page
    device.EndDoc();
    device.PrintText("TABLE PAGE 1");
    device.EndDoc();
  }
  EXPECT_EQ(testing::PdfPageCount(path), 3);
  const QStringList pages = testing::PdfText(path).split('\f');
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("OPTIONS PAGE 1"));
  EXPECT_TRUE(pages[1].contains(QString::fromUtf8("OPTIONS PAGE 2 Ä")));
  EXPECT_TRUE(pages[2].contains("TABLE PAGE 1"));
}

TEST_F(PdfPrinting, FontRuleGivesMoreColumnsThanRequired) {
  QtPrinterDevice device(*printer);
  PrinterLines lines(device);
  const int width = device.PrintableWidth();
  for (int16_t minimum : {80, 132, 200}) {
    lines.SetupPrinterFont(minimum);
    const int columns = width / device.TextMetrics().aveCharWidth;
    EXPECT_GT(columns, minimum);
    // Device stand-ins first; beyond their finest pitch the scaled fixed font.
    const bool deviceFont = QString::fromStdString(device.CurrentFontName()).endsWith("cpi");
    EXPECT_EQ(deviceFont, minimum < 136) << minimum;
    EXPECT_TRUE(IsFixedPitch(device.Font()));
    EXPECT_GT(lines.nLineHeight, 0);
    EXPECT_GT(lines.nPageLines, 20);
  }
  device.Finish();
}

TEST_F(PdfPrinting, ListingPagesAndText) {
  if (!testing::PdfToolsInstalled()) GTEST_SKIP() << "pdfinfo/pdftotext not installed";
  kelvrin::testing::Harness h;
  h.window.caption = "/home/user/stock.app";
  QtPrinterDevice device(*printer);
  PrinterLines lines(device);
  h.ctx.printer = &lines;

  // The options as one job.
  lines.SetupPrinterFont(80);
  int16_t nLine = 1;
  h.program().Conf.OnPrint(h.ctx, nLine);
  device.EndDoc();

  // A long register list as another: it breaks its pages 3 lines before the end.
  lines.SetupPrinterFont(80);
  const int perPage = lines.nPageLines - 4;
  const int count = perPage * 2 + 5;
  nLine = 1;
  for (int i = 1; i <= count; ++i)
    PrintValueLine(h.ctx, nLine, 0, "Register " + std::to_string(i) + ":",
                   std::string(60, '.') + "END" + std::to_string(i));
  device.EndDoc();
  device.Finish();

  EXPECT_EQ(testing::PdfPageCount(path), 1 + 3);
  const QStringList pages = testing::PdfText(path).split('\f');
  ASSERT_GE(pages.size(), 4);
  EXPECT_TRUE(pages[0].contains("/home/user/stock.app"));
  EXPECT_TRUE(pages[0].contains(FromAnsi(CaptionText(Text::TerminalOptions))));
  // Whole lines of 90 characters fit across the page.
  EXPECT_TRUE(pages[1].contains(QString(60, '.') + "END1"));
  EXPECT_TRUE(pages[1].contains(QString("END%1").arg(perPage)));
  EXPECT_FALSE(pages[1].contains(QString("END%1\n").arg(perPage + 1)));
  EXPECT_TRUE(pages[2].contains(QString("END%1").arg(perPage + 1)));
  EXPECT_TRUE(pages[3].contains(QString("END%1").arg(count)));
}

// The file calls of the system, but for the one fault a test asks for.
class FaultyCalls : public FileCalls {
 public:
  // Writes take `room` bytes in all, then fail with ENOSPC (-1: no limit).
  long room = -1;
  int syncError = 0, renameError = 0;

  long Write(int fd, const void* bytes, size_t size, int64_t at) const override {
    if (room < 0) return System().Write(fd, bytes, size, at);
    if (written_ >= room) {
      errno = ENOSPC;
      return -1;
    }
    const long n = System().Write(fd, bytes, std::min<size_t>(size, room - written_), at);
    if (n > 0) written_ += n;
    return n;
  }
  int Sync(int fd) const override {
    if (!syncError) return System().Sync(fd);
    errno = syncError;
    return -1;
  }
  int Rename(const char* from, const char* to) const override {
    if (!renameError) return System().Rename(from, to);
    errno = renameError;
    return -1;
  }

 private:
  mutable long written_ = 0;
};

// Two jobs of a few lines each, as a print command sends them.
void PrintTwoJobs(QtPrinterDevice& device) {
  PrinterLines lines(device);
  for (const char* title : {"OPTIONS", "PROGRAM LINES"}) {
    lines.SetupPrinterFont(80);
    int16_t nLine = 1;
    for (int i = 1; i <= 40; ++i)
      lines.PrintLine(nLine, std::string(title) + " LINE " + std::to_string(i));
    device.EndDoc();
  }
}

class PdfPrintoutTest : public PdfPrinting {
 protected:
  // An older printout of the same name, and what the folder holds.
  void SetUp() override {
    PdfPrinting::SetUp();
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(kOlder);
  }
  QStringList Folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
  QByteArray Bytes() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static constexpr const char* kOlder = "%PDF-1.4 an older printout\n%%EOF\n";
};

// However writing the new file fails, the older file of that name stays as
// it was, no temporary file is left, and the message names the file and the
// system's reason.
TEST_F(PdfPrintoutTest, AFailedFileLeavesTheOlderOneAsItWas) {
  struct Case {
    const char* what;
    std::function<void(FaultyCalls&)> fault;
    const char* reason;
  };
  const Case cases[] = {
      {"a full disk", [](FaultyCalls& c) { c.room = 0; }, "No space left on device"},
      {"room for 8 KiB of it", [](FaultyCalls& c) { c.room = 8192; }, "No space left on device"},
      {"a device that fails the sync", [](FaultyCalls& c) { c.syncError = EIO; },
       "Input/output error"},
      {"a rename refused", [](FaultyCalls& c) { c.renameError = EXDEV; },
       "Invalid cross-device link"},
  };
  const std::string shown = ToPath(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyCalls calls;
    c.fault(calls);
    PdfPrintout pdf(*printer, calls);
    pdf.Open(ToPath(path));
    PrintTwoJobs(pdf.Device());
    try {
      pdf.Commit();
      ADD_FAILURE() << "the printout must fail";
    } catch (const PrinterError& e) {
      EXPECT_EQ(e.what(), "This file could not be written:\n" + shown + "\n" + c.reason +
                              "\nThe file on disk has not been changed.");
    }
    EXPECT_EQ(Bytes(), kOlder);
    EXPECT_EQ(Folder(), QStringList{"listing.pdf"});
  }
}

// A folder that is not there is said before anything is printed, and
// nothing is made.
TEST_F(PdfPrintoutTest, AMissingFolderIsSaidBeforeAnythingIsPrinted) {
  const std::string missing = ToPath(dir.filePath("gone/listing.pdf"));
  PdfPrintout pdf(*printer);
  try {
    pdf.Open(missing);
    ADD_FAILURE() << "a missing folder must fail the printout";
  } catch (const PrinterError& e) {
    EXPECT_EQ(e.what(), "This file could not be written:\n" + missing +
                            "\nNo such file or directory\nThe file on disk has not been changed.");
  }
  EXPECT_EQ(Folder(), QStringList{"listing.pdf"});
}

// A complete printout takes the chosen name, in the page settings of the
// print setup; one of no page, or one dropped, leaves the older file.
TEST_F(PdfPrintoutTest, ACompletePrintoutReplacesTheFile) {
  {
    PdfPrintout pdf(*printer);
    pdf.Open(ToPath(path));
    pdf.Commit();
  }
  {
    PdfPrintout pdf(*printer);
    pdf.Open(ToPath(path));
    PrintTwoJobs(pdf.Device());
    pdf.Abandon();
  }
  EXPECT_EQ(Bytes(), kOlder);
  EXPECT_EQ(Folder(), QStringList{"listing.pdf"});

  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  PdfPrintout pdf(*printer);
  pdf.Open(ToPath(path));
  PrintTwoJobs(pdf.Device());
  pdf.Commit();
  EXPECT_EQ(Folder(), QStringList{"listing.pdf"});
  const QByteArray bytes = Bytes();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
  if (!testing::PdfToolsInstalled()) GTEST_SKIP() << "pdfinfo/pdftotext not installed";
  EXPECT_TRUE(testing::RunTool("pdfinfo", {path}).contains("792 x 612 pts (letter)"));
  // Every line of both jobs, the second from a page of its own.
  const QString text = testing::PdfText(path);
  for (int i = 1; i <= 40; ++i) {
    EXPECT_TRUE(text.contains(QStringLiteral("OPTIONS LINE %1\n").arg(i))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("PROGRAM LINES LINE %1\n").arg(i))) << i;
  }
  EXPECT_TRUE(text.contains(QStringLiteral("OPTIONS LINE 40\n\f")));
}

TEST(Printing, UnreachablePrinterFailsThePrint) {
  auto printer = MakePdfPrinter("/nonexistent-folder/x.pdf");
  QtPrinterDevice device(*printer);
  try {
    device.PrintText("X");
    FAIL() << "printing on an unreachable printer must fail";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), LoadStringResource(Text::PrinterNotStarted));
  }
}

}  // namespace
}  // namespace kelvrin::ui
