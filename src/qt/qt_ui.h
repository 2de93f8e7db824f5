#pragma once
// The platform services of the core, on Qt: message boxes, the status bar,
// the hourglass pointer, the clipboard, the clock, sleeping, beeping,
// letting window events run and the user's regional separators.
#include <QLabel>
#include <QPointer>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/platform.h"

class QWidget;

namespace kelvrin::ui {

class QtUi : public Ui {
 public:
  QtUi() = default;
  ~QtUi() override;

  // The window message boxes belong to (null: none).
  void SetParentWindow(QWidget* parent) { parent_ = parent; }
  // The status-bar panel that UpdateStatusBar writes (null: none).
  // Status texts name files and labels: the panel shows them as plain text.
  void SetStatusPanel(QLabel* panel);

  // Plain text only: texts hold labels and file names from files.
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                       const std::string& title = "",
                       std::optional<MsgResult> defaultButton = std::nullopt) override;
  // Queued to the event loop (PostToEventLoop); dropped with this object.
  void Post(std::function<void()> work) override;
  // Queued as Post does; when it is due while a message box is up, it waits
  // until no box is left, so that no posted box opens over another. A box
  // posted again while the same one waits is shown once.
  void PostMessageBox(const std::string& text, MsgIcon icon, const std::string& title = "") override;
  // The box of ShowListBox (list_box.h), shown and posted as a message box.
  void ListBox(const std::string& text, const std::vector<std::string>& entries,
               MsgIcon icon) override;
  void PostListBox(const std::string& text, const std::vector<std::string>& entries,
                   MsgIcon icon) override;
  void UpdateStatusBar(const std::string& text) override;
  void SetHourglass(bool busy) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  // Lets the windows paint first, then blocks the thread as the terminal
  // would pause.
  void Sleep(int milliseconds) override;
  void Beep() override;
  void DoEvents() override;
  // A turn of the event loop at most every kStepSlice: a stop from the UI is
  // seen within that time, and the display is painted as often.
  void StepEvents() override;
  char DecimalSeparator() override;
  char ThousandsSeparator() override;
  std::tm Now() override;

  bool Hourglass() const { return hourglass_; }

  static constexpr std::chrono::milliseconds kStepSlice{2};

 private:
  struct PostedBox {
    std::string text;
    MsgIcon icon;
    std::string title;
    // A list box's entries (none: a message box).
    std::vector<std::string> entries;
  };
  // Shows the first posted box, or waits for the box that is up to go.
  void ShowPostedBox();

  QPointer<QWidget> parent_;
  QPointer<QLabel> status_;
  // Posted boxes not shown yet, in order, and the box they wait for.
  std::deque<PostedBox> posted_;
  QPointer<QWidget> watched_;
  // Receives the posted work: what is still queued when this goes is dropped.
  QObject posts_;
  bool hourglass_ = false;
  // When the last turn of the event loop between steps ended.
  std::chrono::steady_clock::time_point stepTurnEnd_{};
};

// The one way the windows put off what must not run inside a change the
// toolkit is making (a modal box from a focus change, an item editor's
// commit, a signal, a drop, a menu opening): `work` runs from the event loop
// once the present event has been handled, and not at all when `guard` is
// gone by then.
void PostToEventLoop(QObject* guard, std::function<void()> work);

// A locale separator as one Windows-1252 byte; `fallback` when the locale's
// separator is empty, longer than one character or has no such byte.
char SeparatorByte(const QString& separator, char fallback);
// The user's decimal and thousands separators (the default locale's).
char LocaleDecimalSeparator();
char LocaleThousandsSeparator();

}  // namespace kelvrin::ui
