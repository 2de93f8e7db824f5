#pragma once
#include <QFont>
#include <QString>

namespace kelvrin::ui {

// The named font when it is installed, otherwise the system's fixed-pitch
// font; the windows name "Courier New", which Linux often lacks.
QFont FixedPitchFont(const QString& family, qreal pointSize, bool bold = false);

// The system's fixed-pitch font, or the first installed family of fixed
// pitch when the system's choice turns out not to be one.
QFont SystemFixedFont();

// Whether a font family of this name is installed (no substitutes).
bool FontInstalled(const QString& family);

}  // namespace kelvrin::ui
