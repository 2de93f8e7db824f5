/*
 * Converts between twips and pixels at the primary screen's logical resolution, which is looked up
 * again on every conversion.
 */
#include "qt/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace kelvrin::ui {

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 0;
  return dpi > 0 ? dpi : 96.0;
}

int TwipsToPixels(double twips) {
  // Rounded to the nearest pixel: 1440 twips at 96 dpi give 96 pixels.
  return static_cast<int>(std::lround(twips * LogicalDpi() / 1440.0));
}

double PixelsToTwips(int pixels) { return pixels * 1440.0 / LogicalDpi(); }

}  // namespace kelvrin::ui
