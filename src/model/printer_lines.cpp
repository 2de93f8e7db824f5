#include "model/printer_lines.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace kelvrin {
namespace {

// Columns of a font across the printable width, rounded half to even; none
// for a font without a width.
std::optional<long> ColumnsOf(int width, const PrinterDevice::Metrics& m) {
  if (m.aveCharWidth <= 0) return std::nullopt;
  return std::lrint(static_cast<double>(width) / m.aveCharWidth);
}

// A fixed-pitch device font of the modern family (not TrueType, not vector).
constexpr uint8_t kModernFixedDeviceFont = 0x38;

}  // namespace

void PrinterLines::SetupPrinterFont(int16_t minColumns) {
  device_.PrintText(" ");
  const long target = minColumns > 80 ? minColumns : 80;
  const int height = device_.PrintableHeight();
  const int width = device_.PrintableWidth();

  // The device font with the fewest columns above the target; among equal
  // counts the first one listed.
  std::string choice = device_.CurrentFontName();
  long best = 32767;
  bool found = false;
  const int count = device_.FontCount();
  for (int i = 0; i < count; ++i) {
    std::string name = device_.FontName(i);
    device_.SetFontName(name);
    PrinterDevice::Metrics m = device_.TextMetrics();
    std::optional<long> columns = ColumnsOf(width, m);
    if (columns && *columns > target && m.pitchAndFamily == kModernFixedDeviceFont &&
        *columns < best) {
      choice = name;
      best = *columns;
      found = true;
    }
  }

  PrinterDevice::Metrics metrics;
  if (found) {
    device_.SetFontName(choice);
    device_.ClearFontStyles();
    metrics = device_.TextMetrics();
  } else {
    // No device font: the largest Courier New that still gives the columns,
    // else 1 point.
    device_.SetFontName("Courier New");
    for (int points = 24; points >= 1; --points) {
      device_.SetFontSize(points);
      metrics = device_.TextMetrics();
      std::optional<long> columns = ColumnsOf(width, metrics);
      if (columns && *columns > target) break;
    }
  }

  // A printer that gives no usable metrics keeps the values of the last set-up.
  const int lineHeight = metrics.height + metrics.externalLeading;
  if (lineHeight <= 0 || lineHeight > INT16_MAX) return;
  nLineHeight = static_cast<int16_t>(lineHeight);
  const long pageLines = std::lrint(static_cast<double>(height) / nLineHeight - 1);
  if (pageLines >= INT16_MIN && pageLines <= INT16_MAX) nPageLines = static_cast<int16_t>(pageLines);
}

void PrinterLines::PrintLine(int16_t& nLine, const std::string& text) {
  device_.PrintText(text);
  ++nLine;
  device_.SetCurrentY(static_cast<int>(nLine) * nLineHeight);
  if (nLine >= nPageLines - 3) {
    device_.NewPage();
    nLine = 1;
  }
}

}  // namespace kelvrin
