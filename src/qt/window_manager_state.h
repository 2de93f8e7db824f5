#pragma once
// What the window manager does with the application's top-level windows, as
// their WM_STATE says, heard without asking at rest; how a window it has let
// go or lost is made to take it anew; and the program's own minimise and
// restore requests of it.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <cstdint>
#include <functional>

class QWidget;

namespace kelvrin::ui {

// What the window manager does with a top-level window, as its WM_STATE
// says: shows it, holds it minimised, or does not hold it (never shown,
// withdrawn, or off X).
enum class WindowManagerState { NotHeld, Normal, Iconic };

// The WM_STATE of the application's windows as the application has heard
// it: read from the server the first time it is asked for and again only
// after the server announced a change of it (a property notice, which the
// toolkit's windows all take), so that a program at rest, asking at every
// tick, waits on no answer from the server. The WM_STATE atom is looked up
// once. Off X every window is NotHeld.
class WindowManagerWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  WindowManagerWatch();
  ~WindowManagerWatch() override;

  // As last heard; read when unknown.
  WindowManagerState StateOf(const QWidget& window);
  // Read from the server now: a change whose notice the toolkit has not
  // handed on yet counts too (a box showing while a minimise is on its way).
  WindowManagerState StateNow(const QWidget& window);
  // `changed` is called with the X window whose WM_STATE changed, from the
  // event loop after the window system's event has been handled.
  void OnChange(std::function<void(uint32_t)> changed) { changed_ = std::move(changed); }

 protected:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  WindowManagerState Read(uint32_t window);
  // The WM_STATE atom (0 off X, or while not yet looked up).
  uint32_t Atom();

  // What was read of each window since its last change.
  QHash<uint32_t, WindowManagerState> known_;
  uint32_t wmState_ = 0;
  bool lookedUp_ = false;
  std::function<void(uint32_t)> changed_;
};

// Has the window manager take shown windows anew, as they are now: once it
// holds a window (its WM_STATE says Normal or Iconic), hides it, and once it
// has let it go (taken WM_STATE away or set it to Withdrawn), shows it again
// without activating it. Shown again at once, a window manager still busy
// with the hiding may take the new showing for the old one and never put the
// window on the screen again. A window it has not taken within two seconds
// (no window manager runs, or not on X) is left as it is; one it does not
// let go within them shows again then; one whose owner was minimised
// meanwhile stays hidden. Busy() tells whether a window is still to be
// taken anew.
//
// Recover() mends the same race where the application itself hides and at
// once shows a window (a line without a preview passed over quickly): a
// window the toolkit shows but the window manager neither shows nor holds
// at two calls running (the timer's ticks) is shown anew.
class Reshow : public QObject {
 public:
  // Hears the window manager through `watch`, which it keeps to itself.
  explicit Reshow(WindowManagerWatch& watch);
  void TakenAnew(QWidget* window);
  void Recover(QWidget* window);
  bool Busy() const { return !waiting_.isEmpty(); }

 private:
  struct Waiting {
    QPointer<QWidget> window;
    bool hidden = false;  // false: until the window manager holds it
  };
  void Changed(uint32_t id);
  void Held(uint32_t id);
  void LetGo(uint32_t id);

  WindowManagerWatch& watch_;
  // The windows by their X window, until shown again or left.
  QHash<uint32_t, Waiting> waiting_;
  // Shown windows seen neither on the screen nor held at the last call.
  QSet<uint32_t> unseen_;
};

// Asks the window manager to minimise a window, as its minimise button does.
void AskToMinimise(const QWidget& window);

// Takes a window the program has hidden off the screen where the window
// manager shows it all the same: unmapped again, and the window manager told
// so as a client withdrawing a window tells it.
void Withdraw(const QWidget& window);

// Brings a minimised top-level window back to the normal state (or the
// maximised one it had) from the program, as a person's restore would: the
// toolkit's state changed, and the window mapped again, the way a client
// asks the window manager to take an iconic window back. The toolkit's own
// change of state does not reach a window manager that holds the window
// iconic, and the toolkit may take the window for restored while the window
// manager still holds it so (a transient of it was mapped): the window is
// mapped whatever the toolkit thinks. A mapped window is left as it is.
void BringBack(QWidget& window);

}  // namespace kelvrin::ui
