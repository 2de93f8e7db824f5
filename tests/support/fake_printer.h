#pragma once
// A printer that keeps what is printed, page by page, for listing tests.
// Wire it with:  FakePrinter dev; PrinterLines lines(dev); ctx.printer = &lines;
// and set lines.nPageLines (or call SetupPrinterFont) before printing.
#include <map>
#include <string>
#include <vector>

#include "model/printer_lines.h"
#include "model/texts.h"

namespace kelvrin::testing {

class FakePrinter : public PrinterDevice {
 public:
  struct Font {
    std::string name;
    Metrics metrics;
  };

  int PrintableHeight() override { return height; }
  int PrintableWidth() override { return width; }
  int FontCount() override { return static_cast<int>(fonts.size()); }
  std::string FontName(int index) override { return fonts.at(index).name; }
  std::string CurrentFontName() override { return font; }
  void SetFontName(const std::string& name) override { font = name; }
  void SetFontSize(int points) override { size = points; }
  void ClearFontStyles() override { stylesCleared = true; }
  Metrics TextMetrics() override {
    if (font == "Courier New" && scalable) {
      // A scalable font: a point is 4 pixels high and 2.4 wide.
      Metrics m;
      m.height = size * 4;
      m.externalLeading = 0;
      m.aveCharWidth = size * 12 / 5;
      m.pitchAndFamily = 0x31;
      return m;
    }
    for (const Font& f : fonts)
      if (f.name == font) return f.metrics;
    return {};
  }
  void PrintText(const std::string& text) override {
    if (failAtLine > 0 && static_cast<int>(Lines().size()) + 1 >= failAtLine)
      throw PrinterError(LoadStringResource(Text::PrinterNotStarted));
    pages.back().push_back(text);
  }
  void SetCurrentY(int y) override { lastY = y; }
  void NewPage() override { pages.emplace_back(); }

  // Every printed line in order, across pages.
  std::vector<std::string> Lines() const {
    std::vector<std::string> all;
    for (const auto& p : pages) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  int height = 6000, width = 4800;
  std::vector<Font> fonts;
  std::string font = "Arial";
  int size = 10;
  bool stylesCleared = false;
  bool scalable = true;  // false: Courier New gives no metrics either
  int lastY = 0;
  int failAtLine = 0;  // above 0: printing this line (1-based) and any later one fails
  std::vector<std::vector<std::string>> pages{1};
};

}  // namespace kelvrin::testing
