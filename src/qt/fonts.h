#pragma once
#include <QFont>
#include <QString>

namespace kelvrin::ui {

// The named font when it is installed and of fixed pitch, otherwise a
// fixed-pitch font of the machine; the windows name
// "Courier New", which Linux often lacks.
QFont FixedPitchFont(const QString& family, qreal pointSize, bool bold = false);

// Whether a font family of this name is installed (no substitutes).
bool FontInstalled(const QString& family);

// Whether every character of the font has the same advance, measured. Qt's
// own flag is not trusted: it calls some fixed-pitch fonts (in some weights)
// proportional.
bool IsFixedPitch(const QFont& font);

}  // namespace kelvrin::ui
