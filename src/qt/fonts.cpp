#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace kelvrin::ui {

namespace {

// The family the font really resolves to must measure fixed in this size and
// weight.
QFont Styled(const QFont& base, qreal pointSize, bool bold) {
  QFont font = base;
  if (pointSize > 0) font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

// A fixed-pitch font of the machine: the system's, when it measures fixed,
// else DejaVu Sans Mono (installed by scripts/setup) or the first installed
// family that does.
QFont MachineFixedFont(qreal pointSize, bool bold) {
  QFont system = Styled(QFontDatabase::systemFont(QFontDatabase::FixedFont), pointSize, bold);
  if (IsFixedPitch(system)) return system;
  for (const QString& family :
       {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
        QStringLiteral("Noto Sans Mono")}) {
    if (!FontInstalled(family)) continue;
    QFont font = Styled(QFont(family), pointSize, bold);
    if (IsFixedPitch(font)) return font;
  }
  for (const QString& family : QFontDatabase::families()) {
    QFont font = Styled(QFont(family), pointSize, bold);
    if (IsFixedPitch(font)) return font;
  }
  return system;
}

}  // namespace

bool FontInstalled(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

bool IsFixedPitch(const QFont& font) {
  const QFontMetricsF metrics(font);
  const qreal advance = metrics.horizontalAdvance(QLatin1Char('M'));
  if (advance <= 0) return false;
  // Narrow, wide, digits, punctuation and a letter of the upper half.
  static const char16_t kProbe[] = u"iWl1.0 m_|#\u00c4";
  for (const char16_t* p = kProbe; *p; ++p)
    if (std::abs(metrics.horizontalAdvance(QChar(*p)) - advance) > 0.01) return false;
  return true;
}

QFont FixedPitchFont(const QString& family, qreal pointSize, bool bold) {
  if (!family.isEmpty() && FontInstalled(family)) {
    QFont font = Styled(QFont(family), pointSize, bold);
    if (IsFixedPitch(font)) return font;
  }
  return MachineFixedFont(pointSize, bold);
}

}  // namespace kelvrin::ui
