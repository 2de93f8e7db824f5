// The scripted user answers modal windows in order, each with its answer.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>

#include "support/scripted_user.h"

namespace kelvrin::testing {
namespace {

TEST(ScriptedUser, AnswersModalWindowsInOrder) {
  ScriptedUser user({ScriptedUser::Click(QMessageBox::No), ScriptedUser::Reject(), ScriptedUser::Accept()});
  EXPECT_EQ(QMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("Save?"),
                                  QMessageBox::Yes | QMessageBox::No),
            QMessageBox::No);
  QDialog first, second;
  EXPECT_EQ(first.exec(), QDialog::Rejected);
  EXPECT_EQ(second.exec(), QDialog::Accepted);
  EXPECT_EQ(user.Done(), 3u);
}

TEST(ScriptedUser, AnAnswerForAnotherKindOfWindowWaits) {
  // The dialog is not a message box: the click waits, and a callback of the
  // right kind would have to come first. Here a second user closes it.
  ScriptedUser clicker({ScriptedUser::Click(QMessageBox::Ok)});
  ScriptedUser closer({ScriptedUser::On<QDialog>([](QDialog& d) {
    if (!qobject_cast<QMessageBox*>(&d)) d.done(7);
  })});
  QDialog dialog;
  EXPECT_EQ(dialog.exec(), 7);
  EXPECT_EQ(clicker.Done(), 0u);
  EXPECT_EQ(closer.Done(), 1u);
}

}  // namespace
}  // namespace kelvrin::testing
