/*
 * Gets the toolkit's X connection through Qt's native interface, and builds atom lookup and
 * flushing on it; each does nothing without a connection.
 */
#include "qt/x11_connection.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

namespace kelvrin::ui {

xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

uint32_t X11Atom(const char* name, bool onlyIfExists) {
  xcb_connection_t* c = X11Connection();
  if (!c) return 0;
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(c, onlyIfExists ? 1 : 0, static_cast<uint16_t>(std::strlen(name)), name);
  // A blocking round trip: the xcb reply is freed here, and a failed request gives atom 0.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  const uint32_t atom = reply ? reply->atom : 0;
  std::free(reply);
  return atom;
}

void FlushWindowRequests() {
  if (xcb_connection_t* c = X11Connection()) xcb_flush(c);
}

}  // namespace kelvrin::ui
