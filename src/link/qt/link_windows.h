#pragma once
// The windows of the terminal link: the progress window, the port dialog,
// the animation window shown while a terminal is initialised, the
// transmission-mode dialog, and the LinkWindows the transfers open them by.
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "link/transfer.h"
#include "model/shared_state.h"
#include "qt/qt_text.h"

namespace kelvrin::link {

// Follows a long operation: a two-line message, a bar, the percentage done
// and a cancel button shown only on request. Kept above other windows. A
// title longer than the window's width leaves room for widens it, the
// message and the bar with it, so that it reads whole.
class ProgressWindow : public QDialog, public ProgressView {
  Q_OBJECT
 public:
  explicit ProgressWindow(QWidget* parent = nullptr);
  void SetTitle(const std::string& title) override;
  void setParProgress(const std::string& strMessage, int32_t maxCount, int16_t step,
                      bool enableCancel) override;
  void ActivateProgress() override;
  bool StepIt() override;
  void ShowWaiting(const std::string& text) override;
  void DeactivateProgress() override;
  // The width the window's frame needs for `title` to read whole: the
  // window manager writes it in a bold face beside its icon and buttons.
  static int TitleWidth(const QString& title);

  QLabel* lblMessage;
  QProgressBar* ProgressBar;
  QLabel* performedLabel;
  QPushButton* cancelCommand;

 protected:
  bool event(QEvent* e) override;
  void reject() override {}  // Esc does not close it; the caller does

 private:
  void ShowPercent();
  void PaintNowAndThen();
  void ShowSteps();
  static constexpr int kShowEveryMs = 16;  // one display frame
  QElapsedTimer shown_;                    // since the bar was last let paint
  QTimer showHeld_;                        // lets a held-back step paint
  int32_t maximum_ = 0;
  int32_t value_ = 0;
  int16_t StepSize = 0;
  bool bCancelRequested = false;
};

// The frame the port and transmission-mode dialogs share: a label and a
// drop-down list above OK and Cancel, titled with the application's name.
// The hourglass shows while one loads. `bCancel` stays True unless OK is
// pressed; the shared flag bModalEditorOpen is set while the dialog exists.
class ListChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  ~ListChoiceDialog() override;

  bool bCancel = true;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;

 protected:
  // Places (in twips) of the label and the list.
  ListChoiceDialog(SharedState& state, QWidget* parent, int labelText, QRect label, QRect list);
  // What OK does before the dialog closes.
  virtual void OnOk() = 0;
  // Once the list is filled: widens the dialog where a text would be cut or
  // the caption would reach its list, centres it and restores the pointer.
  void FinishLoading();
  QLabel* label_;
  QComboBox* list_;

 private:
  // The least room between the caption's text and its list, in twips.
  static constexpr int kLabelGap = 120;
  SharedState& state_;
  bool loading_ = false;
};

// The modal choice of one of eight serial ports. OK sets the control's Port
// and CommPort; Cancel and the close box change nothing.
class SerialPortDialog : public ListChoiceDialog {
  Q_OBJECT
 public:
  SerialPortDialog(Quadrel& control, int16_t& CommPort, SharedState& state,
                   QWidget* parent = nullptr);

  QLabel* lblCommPort;
  QComboBox* cmbCommPort;

 protected:
  void OnOk() override;

 private:
  Quadrel& control_;
  int16_t& CommPort_;
};

// The modal choice of the transmission mode (with or without read delay).
class ModComDialog : public ListChoiceDialog {
  Q_OBJECT
 public:
  explicit ModComDialog(SharedState& state, QWidget* parent = nullptr);

  QLabel* lblSleep;
  QComboBox* cmbSleep;

 protected:
  void OnOk() override;
};

// Shows the transmission-mode dialog (the Communication command).
void ShowTransmissionModeDialog(SharedState& state, QWidget* parent);

// Data moving from the PC to the terminal: a row of blocks with a running
// light, drawn while the animation window shows.
class SendingAnimation : public QWidget {
  Q_OBJECT
 public:
  explicit SendingAnimation(QWidget* parent = nullptr);
  void Start();
  void Stop();
  bool IsRunning() const { return timer_.isActive(); }
  int Frame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QTimer timer_;
  int frame_ = 0;
};

// Shown while an interpreter file goes to the terminal.
class AnimationWindow : public QDialog, public AnimationView {
  Q_OBJECT
 public:
  explicit AnimationWindow(const QString& mainCaption, QWidget* parent = nullptr);
  void ActivateAvi(const std::string& FileName, const std::string& message,
                   const std::string& someMinute) override;
  void DeActivateAvi() override;

  QLabel* lblMessage;
  SendingAnimation* Animation;
  QLabel* someMinuteLabel;

 protected:
  void reject() override {}
};

// The link's windows on top of the main window.
class QtLinkWindows : public LinkWindows {
 public:
  QtLinkWindows(SharedState& state, QWidget* mainWindow) : state_(state), main_(mainWindow) {}
  bool ChoosePort(Quadrel& control, int16_t& CommPort) override;
  std::string ChooseInterpreterFile(const std::string& initialFolder) override;
  std::unique_ptr<ProgressView> NewProgress() override;
  std::unique_ptr<AnimationView> NewAnimation() override;

 private:
  SharedState& state_;
  QWidget* main_;
};

}  // namespace kelvrin::link
