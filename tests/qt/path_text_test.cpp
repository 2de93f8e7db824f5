#include <gtest/gtest.h>

#include "qt/qt_text.h"

namespace kelvrin::ui {
namespace {

// Whatever bytes the file system hands over come back unchanged, so a file
// named by another system can still be opened and saved.
TEST(PathText, EveryByteSurvivesTheWayThroughQString) {
  const std::string paths[] = {
      "/tmp/stocktake.app",
      "/tmp/prog\xFF\xFE.app",
      "/home/j\xC3\xBCrgen/\xE6\x97\xA5\xE6\x9C\xAC.app",
      "/tmp/\xF0\x9F\x98\x80.app",
      "/tmp/\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82",  // overlong, surrogate, too high, cut
      "/tmp/\x80\xBF\xC3",
      std::string("/tmp/a\0b", 8),
  };
  for (const std::string& p : paths) EXPECT_EQ(ToPath(FromPath(p)), p) << p;
  // UTF-8 is read as such; only the stray bytes are set apart.
  EXPECT_EQ(FromPath("/home/j\xC3\xBCrgen"), QStringLiteral("/home/j\u00FCrgen"));
  EXPECT_EQ(FromPath("\xFF").size(), 1);
  EXPECT_NE(FromPath("\xFF"), QString(QChar::ReplacementCharacter));
}

// What the user reads: stray bytes as the Windows-1252 characters they most
// likely were, never "?" nor a replacement mark.
TEST(PathText, ShownPathsHaveNoQuestionMarks) {
  EXPECT_EQ(ShownPath(std::string("/tmp/prog\xFF\xFE.app")), QStringLiteral("/tmp/prog\u00FF\u00FE.app"));
  EXPECT_EQ(ShownPath(std::string("/tmp/\x80.app")), QStringLiteral("/tmp/\u20AC.app"));
  EXPECT_EQ(ShownPath(std::string("/home/j\xC3\xBCrgen/x\xE9.app")),
            QStringLiteral("/home/j\u00FCrgen/x\u00E9.app"));
  EXPECT_EQ(ShownPath(FromPath("/tmp/prog\xFF\xFE.app")), QStringLiteral("/tmp/prog\u00FF\u00FE.app"));
}

TEST(PathText, CommandLineArgumentsKeepTheirBytes) {
  const char* argv[] = {"kelvrin", "/tmp/prog\xFF\xFE.app"};
  const QStringList args = PathArguments(2, argv);
  ASSERT_EQ(args.size(), 2);
  EXPECT_EQ(ToPath(args[1]), "/tmp/prog\xFF\xFE.app");
}

TEST(PathText, ControlCharactersInNames) {
  EXPECT_TRUE(HoldsControlCharacter(QStringLiteral("a\r\nb.app")));
  EXPECT_TRUE(HoldsControlCharacter(QStringLiteral("a\tb.app")));
  EXPECT_TRUE(HoldsControlCharacter(QString(QChar(127))));
  EXPECT_FALSE(HoldsControlCharacter(QStringLiteral("a b\u00E9.app")));
  EXPECT_FALSE(HoldsControlCharacter(FromPath("prog\xFF\xFE.app")));
}

}  // namespace
}  // namespace kelvrin::ui
