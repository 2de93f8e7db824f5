// The link's windows on the offscreen platform: port dialog, transmission
// mode, progress and animation windows.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "link/qt/link_fixture.h"
#include "link/link_settings.h"
#include "link/qt/link_windows.h"
#include "model/texts.h"
#include "qt/twips.h"
#include "support/artefacts.h"

namespace kelvrin::testing {
namespace {

using namespace link;
using ui::UiText;

class WindowsTest : public LinkTest {};

// The list dialogs' frame: titled as the application's boxes are, neither the
// caption nor the longest entry cut, and the caption's text clear of its
// list. A screenshot is left for review.
void ExpectFrame(ListChoiceDialog& d, QLabel& label, QComboBox& list, const char* shot) {
  EXPECT_EQ(d.windowTitle(), UiText(Text::AppTitle));
  EXPECT_GE(label.width(), label.sizeHint().width());
  EXPECT_GE(list.width(), list.sizeHint().width());
  EXPECT_GE(list.x() - (label.x() + label.sizeHint().width()), ui::TwipsToPixels(120));
  EXPECT_LE(list.geometry().right(), d.width());
  // OK and Cancel keep the middle, however much the dialog widened.
  EXPECT_LE(std::abs(d.cmdOk->x() - (d.width() - d.cmdCancel->geometry().right())),
            ui::TwipsToPixels(60) + 2);
  d.grab().save(QString::fromStdString(ArtefactPath(shot)));
}

TEST_F(WindowsTest, PortDialogOpensOnTheStoredEntry) {
  struct Case {
    int16_t stored;
    int shown;
  };
  // 1 is the default; a position outside the eight shows the default too.
  for (Case c : {Case{1, 1}, Case{0, 0}, Case{7, 7}, Case{8, 1}, Case{-1, 1}}) {
    settings.CommPort = c.stored;
    SerialPortDialog d(*control, settings.CommPort, state);
    EXPECT_EQ(d.cmbCommPort->currentIndex(), c.shown);
  }
  SerialPortDialog d(*control, settings.CommPort, state);
  ASSERT_EQ(d.cmbCommPort->count(), 8);
  EXPECT_EQ(d.cmbCommPort->itemText(0), "Port 1");
  EXPECT_EQ(d.cmbCommPort->itemText(7), "Port 8");
  EXPECT_EQ(d.cmbCommPort->itemData(0, Qt::ToolTipRole).toString().toStdString(),
            terminal.Device());
  EXPECT_EQ(d.lblCommPort->text(), UiText(Text::SerialPort));
  EXPECT_EQ(d.cmdOk->text(), UiText(Text::ButtonOk));
  EXPECT_EQ(d.cmdCancel->text(), UiText(Text::ButtonCancel));
  EXPECT_TRUE(d.bCancel);
  ExpectFrame(d, *d.lblCommPort, *d.cmbCommPort, "link_port_dialog.png");
}

TEST_F(WindowsTest, PortDialogShowsTheHourglassWhileItLoads) {
  // The entries' devices are asked for while the dialog loads.
  std::vector<Qt::CursorShape> seen;
  link::Quadrel q(std::make_unique<link::QtSerialLine>(), [&](int16_t) {
    seen.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                  : Qt::ArrowCursor);
    return std::string("/dev/null");
  }, [] { return 0; });
  {
    SerialPortDialog d(q, settings.CommPort, state);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the default pointer once loaded
  }
  EXPECT_EQ(seen, std::vector<Qt::CursorShape>(8, Qt::WaitCursor));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowsTest, PortDialogOkSetsPortCancelKeepsIt) {
  control->SetPort(3);
  settings.CommPort = 3;
  {
    SerialPortDialog d(*control, settings.CommPort, state);
    EXPECT_TRUE(state.bModalEditorOpen);
    d.cmbCommPort->setCurrentIndex(6);
    d.cmdCancel->click();
    EXPECT_TRUE(d.bCancel);
  }
  EXPECT_FALSE(state.bModalEditorOpen);
  EXPECT_EQ(settings.CommPort, 3);
  EXPECT_EQ(control->Port(), 3);
  {
    SerialPortDialog d(*control, settings.CommPort, state);
    d.cmbCommPort->setCurrentIndex(6);
    d.cmdOk->click();
    EXPECT_FALSE(d.bCancel);
  }
  EXPECT_EQ(settings.CommPort, 6);
  EXPECT_EQ(control->Port(), 6);
  // OK without a change still writes the control's port.
  control->SetPort(2);
  {
    SerialPortDialog d(*control, settings.CommPort, state);
    d.cmdOk->click();
  }
  EXPECT_EQ(control->Port(), 6);
}

TEST_F(WindowsTest, PortDialogThroughTheLinkWindowsClosedByItsBoxIsCancel) {
  QtLinkWindows w(state, nullptr);
  QTimer::singleShot(0, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<SerialPortDialog*>(top); d && d->isVisible()) d->close();
  });
  settings.CommPort = 4;
  EXPECT_FALSE(w.ChoosePort(*control, settings.CommPort));
  EXPECT_EQ(settings.CommPort, 4);
  QTimer::singleShot(0, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<SerialPortDialog*>(top); d && d->isVisible()) {
        d->cmbCommPort->setCurrentIndex(0);
        d->cmdOk->click();
      }
  });
  EXPECT_TRUE(w.ChoosePort(*control, settings.CommPort));
  EXPECT_EQ(settings.CommPort, 0);
  EXPECT_FALSE(state.bModalEditorOpen);
}

TEST_F(WindowsTest, TransmissionModeFollowsTheProfile) {
  // No key yet: it is made "0" and the dialog opens on the second entry.
  {
    ModComDialog d(state);
    EXPECT_EQ(d.cmbSleep->currentIndex(), 1);
    EXPECT_TRUE(d.cmbSleep->isEnabled());
    EXPECT_EQ(d.cmbSleep->itemText(0), UiText(Text::TransmissionStandard));
    EXPECT_EQ(d.lblSleep->text(), UiText(Text::TransmissionMode));
    ExpectFrame(d, *d.lblSleep, *d.cmbSleep, "link_transmission_mode.png");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(state.bModalEditorOpen);
  }
  EXPECT_FALSE(state.bModalEditorOpen);
  EXPECT_EQ(StoredTransmissionMode(-1), 0);
  EXPECT_NE(ReadFile(config.ProfileFile()).find("[OLE for Quadrel]\nReadDelay=0\n"),
            std::string::npos);
  struct Case {
    std::string stored;
    int shown;
  };
  for (const Case& c : {Case{"50", 0}, Case{"40", 0}, Case{"39", 1}, Case{"0", 1},
                        Case{"99999", 0}, Case{"fast", 1}}) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(WriteTransmissionMode(c.stored));
    ModComDialog d(state);
    EXPECT_EQ(d.cmbSleep->currentIndex(), c.shown);
  }
  // OK writes the chosen mode, Cancel nothing.
  {
    ModComDialog d(state);
    d.cmbSleep->setCurrentIndex(0);
    d.cmdOk->click();
    EXPECT_FALSE(d.bCancel);
  }
  EXPECT_EQ(StoredTransmissionMode(-1), 50);
  EXPECT_EQ(ReadDelayFromProfile(), 50);
  {
    ModComDialog d(state);
    d.cmbSleep->setCurrentIndex(1);
    d.cmdCancel->click();
    EXPECT_TRUE(d.bCancel);
  }
  EXPECT_EQ(StoredTransmissionMode(-1), 50);
  {
    ModComDialog d(state);
    d.cmbSleep->setCurrentIndex(1);
    d.cmdOk->click();
  }
  EXPECT_EQ(ReadDelayFromProfile(), 0);
}

TEST_F(WindowsTest, TransmissionModeWhenTheProfileCannotBeWritten) {
  // The configuration folder is a file: nothing can be written there.
  WriteFile(config.Path() + "/config", "not a folder");
  ModComDialog d(state);
  EXPECT_FALSE(d.cmbSleep->isEnabled());
  EXPECT_EQ(d.cmbSleep->currentIndex(), 1);
  EXPECT_EQ(StoredTransmissionMode(-1), -1);
}

TEST_F(WindowsTest, ProgressWindowCountsStepsAndRoundsHalfToEven) {
  ProgressWindow w;
  w.SetTitle(LoadStringResource(Text::SendingProgram));
  EXPECT_EQ(w.windowTitle(), UiText(Text::SendingProgram));
  EXPECT_EQ(w.performedLabel->text(), "0% " + UiText(Text::Completed));
  w.setParProgress("File:\r\nstock.app", 8, 1, false);
  EXPECT_EQ(w.lblMessage->text(), "File:\nstock.app");
  w.ActivateProgress();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.cancelCommand->isVisible());
  EXPECT_FALSE(w.StepIt());
  EXPECT_EQ(w.performedLabel->text(), "12% " + UiText(Text::Completed));  // 12.5 to the even 12
  w.StepIt();
  w.StepIt();
  EXPECT_EQ(w.performedLabel->text(), "38% " + UiText(Text::Completed));  // 37.5 to the even 38
  for (int i = 0; i < 10; ++i) w.StepIt();  // past the maximum: stays full
  EXPECT_EQ(w.ProgressBar->value(), 8);
  EXPECT_EQ(w.performedLabel->text(), "100% " + UiText(Text::Completed));
  // Steps may paint a display frame late, but the full bar paints at once.
  EXPECT_TRUE(w.ProgressBar->updatesEnabled());
  EXPECT_TRUE(w.performedLabel->updatesEnabled());
  w.DeactivateProgress();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowsTest, ProgressWindowEmptyRangeAndCancel) {
  ProgressWindow w;
  w.setParProgress("x", 0, 1, false);
  w.ActivateProgress();
  EXPECT_FALSE(w.StepIt());
  EXPECT_EQ(w.ProgressBar->value(), 0);
  EXPECT_EQ(w.performedLabel->text(), "0% " + UiText(Text::Completed));
  w.DeactivateProgress();

  ProgressWindow c;
  c.setParProgress("x", 4, 1, true);
  EXPECT_EQ(c.cancelCommand->text(), UiText(Text::ButtonCancel));
  c.cancelCommand->click();  // before activation: forgotten
  c.ActivateProgress();
  EXPECT_TRUE(c.cancelCommand->isVisible());
  EXPECT_FALSE(c.StepIt());
  c.cancelCommand->click();
  EXPECT_TRUE(c.StepIt());
}

// The window keeps its usual width (5010 twips) unless its title needs more;
// then the message, the bar and the cancel button keep their margins in the
// wider window. The line under the bar that says what the window still
// waits for takes the bar's width, short of a cancel button beside it.
TEST_F(WindowsTest, ProgressWindowWidensForItsTitleAndSaysWhatItAwaits) {
  const std::string longTitle = LoadStringResource(Text::SendingProgram) + " " +
                                LoadStringResource(Text::SendingProgram);
  for (const std::string& title : {std::string("Kelvrin"), LoadStringResource(Text::SendingProgram),
                                    longTitle}) {
    for (const bool cancel : {false, true}) {
      SCOPED_TRACE(title + (cancel ? ", cancel" : ""));
      ProgressWindow w;
      w.SetTitle(title);
      w.setParProgress("File:\r\nstock.app", 3, 1, cancel);
      w.ActivateProgress();
      const int usual = ui::TwipsToPixels(5010);
      EXPECT_EQ(w.width(), std::max(usual, ProgressWindow::TitleWidth(w.windowTitle())));
      if (title == longTitle) {
        EXPECT_GT(w.width(), usual);
      }
      const int margin = usual - ui::TwipsRect(240, 720, 4575, 255).right();
      EXPECT_EQ(w.width() - w.ProgressBar->geometry().right(), margin);
      EXPECT_EQ(w.width() - w.lblMessage->geometry().right(), margin);
      EXPECT_EQ(w.width() - w.cancelCommand->geometry().right(),
                usual - ui::TwipsRect(3840, 1140, 975, 320).right());
      for (int i = 0; i < 3; ++i) w.StepIt();
      w.ShowWaiting(LoadStringResource(Text::AwaitingLastAnswers));
      EXPECT_EQ(w.performedLabel->text(), UiText(Text::AwaitingLastAnswers));
      EXPECT_EQ(w.ProgressBar->value(), 3);
      if (cancel) {
        EXPECT_LT(w.performedLabel->geometry().right(), w.cancelCommand->x());
      } else {
        EXPECT_EQ(w.performedLabel->geometry().right(), w.ProgressBar->geometry().right());
      }
      w.DeactivateProgress();
    }
  }
}

TEST_F(WindowsTest, AnimationWindowRunsWhileShown) {
  AnimationWindow w("Kelvrin");
  EXPECT_EQ(w.windowTitle(), "Kelvrin");
  w.ActivateAvi(settings.AppPath + "/sending.kra", LoadStringResource(Text::InitialisingTerminal), LoadStringResource(Text::MayTakeMinutes));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.lblMessage->text(), UiText(Text::InitialisingTerminal));
  EXPECT_EQ(w.someMinuteLabel->text(), UiText(Text::MayTakeMinutes));
  EXPECT_TRUE(w.Animation->IsRunning());
  int before = w.Animation->Frame();
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.Animation->Frame() > before; }, 20000));
  w.DeActivateAvi();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.Animation->IsRunning());
}

}  // namespace
}  // namespace kelvrin::testing
