#pragma once
// The window manager's request to close a window (its title bar's close
// button, Alt+F4), as the window's native event brings it: on X11 the
// WM_DELETE_WINDOW message of WM_PROTOCOLS. The toolkit turns it into a close
// event, but drops it unheard while a modal window blocks the window it is
// for; a window that must answer a person's close even then looks at its
// native events with this.
#include <QByteArray>
#include <cstdint>

class QWidget;

namespace kelvrin::ui {

class WindowManagerClose {
 public:
  // True when `message`, a native event of the type `eventType` names, is
  // the window manager's request to close the window it was sent to. False
  // on a window system without such messages.
  bool Is(const QByteArray& eventType, const void* message);

 private:
  // The X atoms the request is made of, asked for once (0: not yet).
  uint32_t protocols_ = 0;
  uint32_t deleteWindow_ = 0;
};

// Asks the window that `window` belongs to (its parent's window) to close,
// from the event loop: a modal window of the application (a run's input box)
// passes a close it takes for the application's on to it. Nothing when it
// belongs to none.
void PostCloseOfOwner(QWidget& window);

}  // namespace kelvrin::ui
