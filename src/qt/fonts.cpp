#include "qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kelvrin::ui {

bool FontInstalled(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QFont FixedPitchFont(const QString& family, qreal pointSize, bool bold) {
  QFont font = FontInstalled(family) ? QFont(family)
                                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  if (pointSize > 0) font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

}  // namespace kelvrin::ui
