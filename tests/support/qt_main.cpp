// gtest main for tests that need a QApplication (run on the offscreen platform,
// or the platform QT_QPA_PLATFORM names).
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previous = nullptr;

// The offscreen platform cannot reorder windows or pass size hints on, and
// says so every time; those warnings would bury the test output.
void DropPlatformWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support "))) return;
  if (previous) previous(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The names alone (the build's discovery of the tests, `ctest -N`) need no
  // window system: a test of real windows lists its tests without a display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  previous = qInstallMessageHandler(DropPlatformWarning);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
