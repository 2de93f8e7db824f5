#pragma once
// The window manager's state of the floating windows, read from their
// WM_STATE: a window it holds, one it has let go, one it has lost.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <cstdint>

struct xcb_connection_t;

class QWidget;

namespace kelvrin::ui {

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
class Reshow : public QObject, public QAbstractNativeEventFilter {
 public:
  Reshow();
  ~Reshow() override;
  void TakenAnew(QWidget* window);
  void Recover(QWidget* window);
  bool Busy() const { return !waiting_.isEmpty(); }

 protected:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Waiting {
    QPointer<QWidget> window;
    bool hidden = false;  // false: until the window manager holds it
  };
  // The toolkit's X connection once the WM_STATE atom is known; null off X.
  xcb_connection_t* Connection();
  void Held(uint32_t id);
  void LetGo(uint32_t id);

  // The windows by their X window, until shown again or left.
  QHash<uint32_t, Waiting> waiting_;
  // Shown windows seen neither on the screen nor held at the last call.
  QSet<uint32_t> unseen_;
  uint32_t wmState_ = 0;  // the WM_STATE atom, once known
};

// What the window manager does with a top-level window, as its WM_STATE
// says: shows it, holds it minimised, or does not hold it (never shown,
// withdrawn, or off X).
enum class WindowManagerState { NotHeld, Normal, Iconic };
WindowManagerState StateOf(const QWidget& window);

// Asks the window manager to minimise a window, as its minimise button does.
void AskToMinimise(const QWidget& window);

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
