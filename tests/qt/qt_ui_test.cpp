#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include "qt/qt_text.h"
#include "qt/qt_ui.h"
#include "qt/work_paths.h"
#include "support/scripted_user.h"

namespace kelvrin::ui {
namespace {

// Answers the next modal message box with a button, reporting what it showed.
struct BoxSeen {
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

void AnswerNextBox(QMessageBox::StandardButton button, BoxSeen* seen) {
  QTimer::singleShot(0, [button, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen->text = box->text();
    seen->format = box->textFormat();
    seen->icon = box->icon();
    box->button(button)->click();
  });
}

TEST(QtUi, MessageBoxShowsPlainTextAndAnswers) {
  QtUi ui;
  BoxSeen seen;
  // A label from a file that looks like markup must show as it stands.
  AnswerNextBox(QMessageBox::No, &seen);
  EXPECT_EQ(ui.MessageBox("Save <b>Caf\xE9</b>?", MsgIcon::Exclamation, MsgButtons::YesNoCancel),
            MsgResult::No);
  EXPECT_EQ(seen.text, QString("Save <b>Café</b>?"));
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.icon, QMessageBox::Warning);

  AnswerNextBox(QMessageBox::Ok, &seen);
  EXPECT_EQ(ui.MessageBox("Failed", MsgIcon::Critical), MsgResult::Ok);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

// A window kept above all others (the progress window of a transfer) would
// cover a box or a file dialog opened while it shows: those are kept above
// all others too then, and only then.
TEST(QtUi, ABoxOpensOverAWindowKeptAboveAllOthers) {
  QtUi ui;
  QWidget progress(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    progress.setVisible(shown);
    bool onTop = !shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ui.MessageBox("Cannot close", MsgIcon::Exclamation), MsgResult::Ok);
    EXPECT_EQ(onTop, shown);
    FileDialog files(nullptr, QStringLiteral("Save As"));
    EXPECT_EQ(files.windowFlags().testFlag(Qt::WindowStaysOnTopHint), shown);
  }
}

TEST(QtUi, ClipboardConvertsWindows1252) {
  QtUi ui;
  ui.SetClipboardText("L\xE4nge \x80 5\r\n");
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Länge € 5\r\n"));
  EXPECT_EQ(ui.ClipboardText(), "L\xE4nge \x80 5\r\n");
}

TEST(QtUi, SeparatorsFollowTheLocale) {
  QtUi ui;
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(ui.DecimalSeparator(), ',');
  EXPECT_EQ(ui.ThousandsSeparator(), '.');
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(ui.DecimalSeparator(), '.');
  EXPECT_EQ(ui.ThousandsSeparator(), ',');
  QLocale::setDefault(saved);
}

TEST(QtUi, SeparatorWithoutASingleByteFallsBack) {
  EXPECT_EQ(SeparatorByte(QString(QChar(0x00A0)), ','), '\xA0');
  EXPECT_EQ(SeparatorByte(QString(QChar(0x066C)), ','), ',');  // Arabic thousands separator
  EXPECT_EQ(SeparatorByte(QString(), '.'), '.');
}

TEST(QtUi, StatusBarAndHourglass) {
  QtUi ui;
  QLabel panel;
  ui.SetStatusPanel(&panel);
  ui.UpdateStatusBar("Checking \xC4");
  EXPECT_EQ(panel.text(), QString("Checking Ä"));
  EXPECT_EQ(panel.textFormat(), Qt::PlainText);
  ui.SetHourglass(true);
  ui.SetHourglass(true);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui.SetHourglass(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtUi, ClockIsLocalTimeNow) {
  QtUi ui;
  const std::tm t = ui.Now();
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_EQ(t.tm_year + 1900, now.date().year());
  EXPECT_EQ(t.tm_mon + 1, now.date().month());
}

// A run steps far more often than the event loop needs to turn, but an event
// waiting (the user's End) is always seen within a slice of steps.
TEST(QtUi, StepEventsSeeAWaitingEventWithinTheSlice) {
  QtUi ui;
  for (int round = 0; round < 3; ++round) {
    bool seen = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&seen] { seen = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    while (!seen && clock.elapsed() < 5000) ui.StepEvents();
    EXPECT_TRUE(seen) << round;
  }
}

// A box posted while another box is up opens once that box has gone, never
// over it; posted twice meanwhile, it opens once.
TEST(QtUi, APostedBoxWaitsUntilNoBoxIsUp) {
  using testing::ScriptedUser;
  QtUi ui;
  QStringList opened;
  int over = 0;
  ScriptedUser user({ScriptedUser::On<QMessageBox>([&](QMessageBox& first) {
                       ui.PostMessageBox("second", MsgIcon::None);
                       ui.PostMessageBox("second", MsgIcon::None);
                       // The posted work has its turn while the first is up.
                       QApplication::processEvents();
                       for (QWidget* w : QApplication::topLevelWidgets())
                         if (w != &first && qobject_cast<QMessageBox*>(w) && w->isVisible()) ++over;
                       first.button(QMessageBox::Ok)->click();
                     }),
                     ScriptedUser::PressEnter(&opened), ScriptedUser::PressEnter(&opened)});
  EXPECT_EQ(ui.MessageBox("first", MsgIcon::Exclamation), MsgResult::Ok);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(over, 0);
  EXPECT_EQ(user.Done(), 2u);
  EXPECT_EQ(opened, QStringList{QStringLiteral("second")});
}

}  // namespace
}  // namespace kelvrin::ui
