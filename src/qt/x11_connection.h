#pragma once
// The window manager's X plumbing, asked for in one place: the toolkit's
// connection to the X server, the atoms the window manager speaks in, and
// the requests handed over at once. Off X (offscreen, Wayland) there is no
// connection, and everything here does nothing.
#include <cstdint>

struct xcb_connection_t;

namespace kelvrin::ui {

// The toolkit's connection to the X server; null on any other window system.
xcb_connection_t* X11Connection();

// The atom of `name` on the toolkit's connection; 0 off X. Made when the
// server does not know it yet, unless `onlyIfExists`: then 0 for an atom
// nobody has made (a message made of it cannot have been sent).
uint32_t X11Atom(const char* name, bool onlyIfExists = false);

// Hands the window system the requests made so far. Raising a window from
// a timer is otherwise sent only with the next input event, so windows
// that fell behind would stay there until the mouse moves.
void FlushWindowRequests();

}  // namespace kelvrin::ui
