#include "qt/window_manager_close.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

namespace kelvrin::ui {

namespace {

// The atom of `name`, which the toolkit has already made; 0 when the server
// does not know it.
uint32_t KnownAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const uint32_t atom = reply ? reply->atom : 0;
  std::free(reply);
  return atom;
}

}  // namespace

bool WindowManagerClose::Is(const QByteArray& eventType, const void* message) {
  if (!message || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The high bit marks an event another client sent, as the window manager
  // sends this one.
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  if (client->format != 32) return false;
  if (!deleteWindow_) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    protocols_ = KnownAtom(x11->connection(), "WM_PROTOCOLS");
    deleteWindow_ = KnownAtom(x11->connection(), "WM_DELETE_WINDOW");
  }
  return deleteWindow_ != 0 && client->type == protocols_ && client->data.data32[0] == deleteWindow_;
}

void PostCloseOfOwner(QWidget& window) {
  QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (!owner) return;
  QMetaObject::invokeMethod(owner, [owner] { owner->close(); }, Qt::QueuedConnection);
}

}  // namespace kelvrin::ui
