// The offscreen platform cannot reorder windows or pass size hints on, and
// says so every time; those warnings would bury the test output.
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previous = nullptr;

void DropRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support "))) return;
  if (previous) previous(type, context, message);
}

class QuietPlatform : public ::testing::Environment {
 public:
  void SetUp() override { previous = qInstallMessageHandler(DropRaiseWarning); }
};

const auto* const kQuiet = ::testing::AddGlobalTestEnvironment(new QuietPlatform);

}  // namespace
