#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "model/listing.h"
#include "model/printer_lines.h"
#include "model/program.h"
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
  EXPECT_TRUE(pages[0].contains(FromAnsi(CaptionText(343))));
  // Whole lines of 90 characters fit across the page.
  EXPECT_TRUE(pages[1].contains(QString(60, '.') + "END1"));
  EXPECT_TRUE(pages[1].contains(QString("END%1").arg(perPage)));
  EXPECT_FALSE(pages[1].contains(QString("END%1\n").arg(perPage + 1)));
  EXPECT_TRUE(pages[2].contains(QString("END%1").arg(perPage + 1)));
  EXPECT_TRUE(pages[3].contains(QString("END%1").arg(count)));
}

TEST(Printing, UnreachablePrinterFailsThePrint) {
  auto printer = MakePdfPrinter("/nonexistent-folder/x.pdf");
  QtPrinterDevice device(*printer);
  try {
    device.PrintText("X");
    FAIL() << "printing on an unreachable printer must fail";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), LoadStringResource(1600));
  }
}

}  // namespace
}  // namespace kelvrin::ui
