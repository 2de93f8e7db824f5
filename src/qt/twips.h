#pragma once
// Window positions and sizes are kept in twips (1/1440 inch) as the shared
// dialog position and the window layouts give them. They become pixels in
// exactly one place: here, at the screen's logical resolution (15 twips a
// pixel at 96 dpi).
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kelvrin::ui {

// Logical dots per inch of the primary screen (96 when there is none).
double LogicalDpi();

int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);

inline QSize TwipsSize(double width, double height) {
  return {TwipsToPixels(width), TwipsToPixels(height)};
}
inline QRect TwipsRect(double left, double top, double width, double height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace kelvrin::ui
