#pragma once
// What the core needs of the window system. The Qt layer implements these;
// tests replace them with fakes.
#include <chrono>
#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvrin {

enum class MsgIcon { None, Critical, Exclamation, Question, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

// Platform services: message boxes, status bar, pointer, clipboard, clock,
// sleeping, beeping, letting window events run and the regional separators.
// All texts are single-byte (Windows-1252) strings.
class Ui {
 public:
  virtual ~Ui() = default;
  // `defaultButton` is the button Enter presses (and the one that has the
  // focus when the box opens); without one the platform takes the first.
  // A question whose Yes destroys or overwrites something names No here.
  virtual MsgResult MessageBox(const std::string& text, MsgIcon icon,
                               MsgButtons buttons = MsgButtons::Ok,
                               const std::string& title = "",
                               std::optional<MsgResult> defaultButton = std::nullopt) = 0;
  // Runs `work` once the window system has finished what it is doing now: a
  // focus change, an item editor's commit, a signal, a drop, a menu opening.
  // A modal box run from inside such a change runs its own event loop in the
  // middle of it, where the toolkit does not expect its state to change.
  virtual void Post(std::function<void()> work) = 0;
  // An OK box shown that way: for a message raised inside such a change,
  // whose work (putting a refused value back) was done at once.
  virtual void PostMessageBox(const std::string& text, MsgIcon icon, const std::string& title = "") {
    Post([this, text, icon, title] { MessageBox(text, icon, MsgButtons::Ok, title); });
  }
  // A box that names many lines (an OK box): `text`, then each entry on a
  // line of its own, in a list that scrolls where they do not all fit, so
  // that the box keeps within the screen. The default shows the text and
  // the entries, one a line, in a message box.
  virtual void ListBox(const std::string& text, const std::vector<std::string>& entries,
                       MsgIcon icon) {
    std::string all = text + "\r\n";
    for (const std::string& e : entries) all += "\r\n" + e;
    MessageBox(all, icon);
  }
  // The same, shown as PostMessageBox shows its box.
  virtual void PostListBox(const std::string& text, const std::vector<std::string>& entries,
                           MsgIcon icon) {
    Post([this, text, entries, icon] { ListBox(text, entries, icon); });
  }
  // Second panel of the status bar, repainted at once.
  virtual void UpdateStatusBar(const std::string& text) = 0;
  // Hourglass pointer on (true) or the normal pointer back (false).
  virtual void SetHourglass(bool busy) = 0;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void Sleep(int milliseconds) = 0;
  virtual void Beep() = 0;
  // Lets pending window events run (a run can then be stopped from the UI).
  virtual void DoEvents() = 0;
  // The same between two steps of a run, which may come millions of times a
  // second: a platform may let a turn of its event loop stand for the steps
  // of the next few milliseconds.
  virtual void StepEvents() { DoEvents(); }
  virtual char DecimalSeparator() = 0;
  virtual char ThousandsSeparator() = 0;
  // Local date and time now.
  virtual std::tm Now() = 0;
};

// The terminal display window: the simulated screen. Its logic lives in the
// core; the window only keeps and shows the text.
class TerminalDisplayView {
 public:
  virtual ~TerminalDisplayView() = default;
  virtual bool IsLoaded() const = 0;
  // Loads the window (placed beside the main window) when it is not loaded.
  virtual void Load() = 0;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // Visible and on top, without taking the focus.
  virtual void ShowOnTop() = 0;
  virtual void Hide() = 0;

  // Views that keep the display text where the core may write it in place
  // return it here; the core then writes characters into it and reports
  // each change with TextChanged instead of handing over a whole new text.
  // Null (the default) for views that only take whole texts.
  virtual std::string* TextInPlace() { return nullptr; }
  // Bytes [first, last) of the text changed in place. With `sameLines`
  // every line end stayed where it was (no CR or LF written or overwritten,
  // the length unchanged), so only the lines holding those bytes need
  // showing again; otherwise the whole text is to be taken anew.
  virtual void TextChanged(size_t first, size_t last, bool sameLines) {
    (void)first;
    (void)last;
    (void)sameLines;
  }
};

}  // namespace kelvrin
