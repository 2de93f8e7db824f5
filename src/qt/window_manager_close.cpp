#include "qt/window_manager_close.h"

#include <xcb/xcb.h>

#include <QWidget>

#include "qt/x11_connection.h"

namespace kelvrin::ui {

bool WindowManagerClose::Is(const QByteArray& eventType, const void* message) {
  if (!message || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The high bit marks an event another client sent, as the window manager
  // sends this one.
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  if (client->format != 32) return false;
  // Atoms the toolkit has already made: one the server does not know
  // cannot have been sent.
  if (!deleteWindow_) {
    protocols_ = X11Atom("WM_PROTOCOLS", true);
    deleteWindow_ = X11Atom("WM_DELETE_WINDOW", true);
  }
  return deleteWindow_ != 0 && client->type == protocols_ && client->data.data32[0] == deleteWindow_;
}

void PostCloseOfOwner(QWidget& window) {
  QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (!owner) return;
  QMetaObject::invokeMethod(owner, [owner] { owner->close(); }, Qt::QueuedConnection);
}

}  // namespace kelvrin::ui
