#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "qt/fonts.h"

namespace kelvrin::ui {
namespace {

// Fixed pitch is what the advances say, in every weight the windows use.
TEST(Fonts, FixedPitchIsMeasured) {
  for (bool bold : {false, true}) {
    for (const QString& family : {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("DejaVu Sans Mono"), QString()}) {
      const QFont font = FixedPitchFont(family, 14, bold);
      EXPECT_TRUE(IsFixedPitch(font)) << family.toStdString() << " bold " << bold;
      const QFontMetricsF m(font);
      EXPECT_DOUBLE_EQ(m.horizontalAdvance(QLatin1Char('i')), m.horizontalAdvance(QLatin1Char('W')));
      EXPECT_EQ(QFontInfo(font).bold(), bold);
    }
  }
  if (FontInstalled(QStringLiteral("DejaVu Sans"))) {
    EXPECT_FALSE(IsFixedPitch(QFont(QStringLiteral("DejaVu Sans"))));
    // A proportional family asked for by name gives way to a fixed one.
    EXPECT_NE(QFontInfo(FixedPitchFont(QStringLiteral("DejaVu Sans"), 10)).family(),
              QStringLiteral("DejaVu Sans"));
  }
}

}  // namespace
}  // namespace kelvrin::ui
