#include "model/printer_lines.h"

#include <gtest/gtest.h>

#include "support/fake_printer.h"

namespace kelvrin {
namespace {

using testing::FakePrinter;

PrinterDevice::Metrics DeviceFont(int aveWidth, uint8_t pitch = 0x38) {
  PrinterDevice::Metrics m;
  m.height = 40;
  m.externalLeading = 10;
  m.aveCharWidth = aveWidth;
  m.pitchAndFamily = pitch;
  return m;
}

TEST(PrinterLines, ChoosesTheDeviceFontWithFewestColumnsAboveTheTarget) {
  FakePrinter dev;
  dev.width = 7200;
  dev.height = 3050;
  dev.fonts = {{"Wide96", DeviceFont(75)},         // 96 columns
               {"Exact80", DeviceFont(90)},        // 80: not above the target
               {"TrueType85", DeviceFont(85, 0x31)},
               {"Narrow90", DeviceFont(80)},       // 90 columns: the choice
               {"Also90", DeviceFont(80)},         // equal count: the first wins
               {"NoWidth", DeviceFont(0)}};
  PrinterLines lines(dev);
  lines.SetupPrinterFont(10);
  EXPECT_EQ(dev.font, "Narrow90");
  EXPECT_TRUE(dev.stylesCleared);
  EXPECT_EQ(lines.nLineHeight, 50);
  EXPECT_EQ(lines.nPageLines, 60);  // 3050 / 50 - 1
  EXPECT_EQ(dev.Lines(), std::vector<std::string>{" "});

  // A target of 132 leaves no device font: Courier New instead.
  lines.SetupPrinterFont(132);
  EXPECT_EQ(dev.font, "Courier New");
}

TEST(PrinterLines, FallsBackToTheLargestCourierNewThatFits) {
  FakePrinter dev;
  dev.width = 4000;  // 24pt: 70 columns ... 21pt: exactly 80, 20pt: 83
  dev.height = 6040;
  PrinterLines lines(dev);
  lines.SetupPrinterFont(80);
  EXPECT_EQ(dev.font, "Courier New");
  EXPECT_EQ(dev.size, 20);
  EXPECT_FALSE(dev.stylesCleared);
  EXPECT_EQ(lines.nLineHeight, 80);
  EXPECT_EQ(lines.nPageLines, 74);  // 6040 / 80 - 1 = 74.5, half to even

  // Nothing fits: the font stays at 1 point.
  dev.width = 100;
  lines.SetupPrinterFont(80);
  EXPECT_EQ(dev.size, 1);
}

TEST(PrinterLines, PrinterWithoutMetricsKeepsThePreviousValues) {
  FakePrinter dev;
  dev.scalable = false;
  PrinterLines lines(dev);
  lines.nLineHeight = 7;
  lines.nPageLines = 9;
  lines.SetupPrinterFont(80);
  EXPECT_EQ(lines.nLineHeight, 7);
  EXPECT_EQ(lines.nPageLines, 9);
}

TEST(PrinterLines, BreaksThePageThreeLinesBeforeItsEnd) {
  FakePrinter dev;
  PrinterLines lines(dev);
  lines.nLineHeight = 50;
  lines.nPageLines = 60;
  int16_t nLine = 1;
  for (int i = 1; i <= 60; ++i) {
    lines.PrintLine(nLine, "line " + std::to_string(i));
    if (i == 55) {
      EXPECT_EQ(nLine, 56);
      EXPECT_EQ(dev.lastY, 56 * 50);
    }
  }
  ASSERT_EQ(dev.pages.size(), 2u);
  // The line that brings the counter to 57 is the last on its page.
  EXPECT_EQ(dev.pages[0].size(), 56u);
  EXPECT_EQ(dev.pages[0].back(), "line 56");
  EXPECT_EQ(dev.pages[1].front(), "line 57");
  EXPECT_EQ(nLine, 5);
}

}  // namespace
}  // namespace kelvrin
