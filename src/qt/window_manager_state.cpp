#include "qt/window_manager_state.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "qt/floating_showing.h"
#include "qt/x11_connection.h"

namespace kelvrin::ui {

namespace {

// The state a window's WM_STATE gives (ICCCM: 0 Withdrawn, 1 Normal, 3
// Iconic); 0 when it has none.
uint32_t WmStateValue(xcb_connection_t* c, xcb_window_t window, xcb_atom_t wmState) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmState, wmState, 0, 1), nullptr);
  uint32_t state = 0;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    state = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
  std::free(reply);
  return state;
}

// Whether the window manager holds the window: its WM_STATE is there and
// says other than Withdrawn.
bool HeldByWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t wmState) {
  return WmStateValue(c, window, wmState) != 0;
}

}  // namespace

Reshow::Reshow() { QCoreApplication::instance()->installNativeEventFilter(this); }

Reshow::~Reshow() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

xcb_connection_t* Reshow::Connection() {
  xcb_connection_t* c = X11Connection();
  if (c && !wmState_) wmState_ = X11Atom("WM_STATE");
  return wmState_ ? c : nullptr;
}

void Reshow::TakenAnew(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (!c || !window || !window->isVisible()) return;
  const auto id = static_cast<uint32_t>(window->winId());
  waiting_.insert(id, Waiting{window});
  if (HeldByWindowManager(c, id, wmState_)) Held(id);
  QTimer::singleShot(2000, this, [this, id] {
    LetGo(id);
    waiting_.remove(id);
  });
}

bool Reshow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (waiting_.isEmpty() || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
  if (change->atom != wmState_ || !waiting_.contains(change->window)) return false;
  const uint32_t id = change->window;
  const bool held =
      change->state != XCB_PROPERTY_DELETE && HeldByWindowManager(X11Connection(), id, wmState_);
  // Acted on after the window system's event, not inside it.
  if (held && !waiting_[id].hidden)
    QMetaObject::invokeMethod(this, [this, id] { Held(id); }, Qt::QueuedConnection);
  else if (!held && waiting_[id].hidden)
    QMetaObject::invokeMethod(this, [this, id] { LetGo(id); }, Qt::QueuedConnection);
  return false;
}

void Reshow::Held(uint32_t id) {
  auto it = waiting_.find(id);
  if (it == waiting_.end() || it->hidden) return;
  if (!it->window || !it->window->isVisible()) {
    waiting_.erase(it);
    return;
  }
  it->hidden = true;
  it->window->hide();
  FlushWindowRequests();
}

void Reshow::Recover(QWidget* window) {
  // A window never shown has no X window, and is not given one here.
  const auto id = window ? static_cast<uint32_t>(window->internalWinId()) : 0u;
  xcb_connection_t* c = id ? Connection() : nullptr;
  if (!c) return;
  const bool seen = !window->isVisible() || (window->windowHandle() && window->windowHandle()->isExposed());
  if (seen || waiting_.contains(id) || HeldByWindowManager(c, id, wmState_)) {
    unseen_.remove(id);
    return;
  }
  if (!unseen_.contains(id)) {
    unseen_.insert(id);
    return;
  }
  unseen_.remove(id);
  window->hide();
  ShowWithoutActivating(window);
}

void Reshow::LetGo(uint32_t id) {
  auto it = waiting_.find(id);
  if (it == waiting_.end() || !it->hidden) return;
  const QPointer<QWidget> window = it->window;
  waiting_.erase(it);
  if (!window || window->isVisible()) return;
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  if (owner && owner->isMinimized()) return;
  ShowWithoutActivating(window);
  FlushWindowRequests();
}

WindowManagerState StateOf(const QWidget& window) {
  xcb_connection_t* c = X11Connection();
  const auto id = static_cast<uint32_t>(window.internalWinId());
  const uint32_t wmState = c && id ? X11Atom("WM_STATE") : 0;
  if (!wmState) return WindowManagerState::NotHeld;
  switch (WmStateValue(c, id, wmState)) {
    case 1: return WindowManagerState::Normal;
    case 3: return WindowManagerState::Iconic;
    default: return WindowManagerState::NotHeld;
  }
}

void AskToMinimise(const QWidget& window) {
  xcb_connection_t* c = X11Connection();
  const auto id = static_cast<uint32_t>(window.internalWinId());
  const uint32_t changeState = c && id ? X11Atom("WM_CHANGE_STATE") : 0;
  if (!changeState) return;
  // The ICCCM's request, sent to the root window as a minimise button's is.
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = changeState;
  message.data.data32[0] = 3;  // IconicState
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
}

void BringBack(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  xcb_connection_t* c = X11Connection();
  const auto id = static_cast<uint32_t>(window.internalWinId());
  if (!c || !id) return;
  xcb_map_window(c, id);
  xcb_flush(c);
}

}  // namespace kelvrin::ui
