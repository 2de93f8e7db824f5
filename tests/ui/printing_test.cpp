/*
 * Drives a PDF-backed QPrinter through QtPrinterDevice. The fixture gives each test a fresh
 * printer that writes into its own temporary directory. One test checks the four device fonts and
 * a font that is not one of them. Another prints two jobs into one file and reads the pages back
 * with the PDF tools. The last checks that a printer whose output folder does not exist makes
 * printing throw.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "ui/pdf_support.h"
#include "ui/printing.h"

namespace kelvrin::ui {
namespace {

class PdfPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, so no printer is made outside a temporary folder.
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
    EXPECT_TRUE(QFontInfo(device.Font()).fixedPitch());
    // The columns that fit the printable width at this pitch. Each font index must give strictly
    // more than the one before, so the fonts run from the coarsest to the finest pitch.
    const int columns = width / m.aveCharWidth;
    EXPECT_GT(columns, previousColumns) << "finer pitches give more columns";
    previousColumns = columns;
  }
  // Any other font is not a device font, whatever its pitch.
  device.SetFontName("Courier New");
  device.SetFontSize(10);
  EXPECT_NE(device.TextMetrics().pitchAndFamily, 56);
  EXPECT_TRUE(QFontInfo(device.Font()).fixedPitch()) << "the fixed-pitch font stands in";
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
  // Three pages: two from the first job and one from the second. The NewPage just before the first
  // EndDoc adds none.
  EXPECT_EQ(testing::PdfPageCount(path), 3);
  // The extracted text is split at form feeds, one piece per page, so piece i is page i+1.
  const QStringList pages = testing::PdfText(path).split('\f');
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("OPTIONS PAGE 1"));
  EXPECT_TRUE(pages[1].contains(QString::fromUtf8("OPTIONS PAGE 2 Ä")));
  EXPECT_TRUE(pages[2].contains("TABLE PAGE 1"));
}

TEST(Printing, UnreachablePrinterFailsThePrint) {
  auto printer = MakePdfPrinter("/nonexistent-folder/x.pdf");
  QtPrinterDevice device(*printer);
  // The output file cannot be created, and the first print reports this by throwing.
  EXPECT_THROW(device.PrintText("X"), std::runtime_error);
}

}  // namespace
}  // namespace kelvrin::ui
