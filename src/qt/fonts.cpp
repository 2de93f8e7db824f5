#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace kelvrin::ui {

bool FontInstalled(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QFont SystemFixedFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (QFontInfo(font).fixedPitch()) return font;
  // The system's choice can land on a fallback font of variable pitch (a
  // fallback font installed beside the monospaced ones): take the first
  // installed family of fixed pitch instead.
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isFixedPitch(family)) {
      font.setFamily(family);
      break;
    }
  }
  return font;
}

QFont FixedPitchFont(const QString& family, qreal pointSize, bool bold) {
  QFont font = FontInstalled(family) ? QFont(family) : SystemFixedFont();
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  if (pointSize > 0) font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

}  // namespace kelvrin::ui
