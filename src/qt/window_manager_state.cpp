/*
 * Caches the window manager's WM_STATE for top-level windows, and uses that cache to have the
 * window manager take windows anew; it also sends minimise, withdraw and map requests directly.
 * WindowManagerWatch reads a window's state from the server when it is not cached. It drops the
 * entry when a WM_STATE property notice or a destroy notice arrives, and queues its change
 * callback after a property notice. Reshow registers that callback once. It tracks each window
 * from TakenAnew until the window is shown again or a two-second timer ends, hiding the window
 * while it is held and showing it once let go. Each X call returns early when there is no X
 * connection.
 */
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

WindowManagerWatch::WindowManagerWatch() {
  // The destructor removes the filter, and only if the application object still exists.
  QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowManagerWatch::~WindowManagerWatch() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

uint32_t WindowManagerWatch::Atom() {
  // lookedUp_ is set only once a connection existed, so an early call retries later; a lookup that
  // returned 0 is not repeated.
  if (!lookedUp_ && X11Connection()) {
    wmState_ = X11Atom("WM_STATE");
    lookedUp_ = true;
  }
  return wmState_;
}

WindowManagerState WindowManagerWatch::Read(uint32_t window) {
  xcb_connection_t* c = X11Connection();
  // Window 0 never reaches the atom lookup or the server.
  const uint32_t atom = window ? Atom() : 0;
  if (!c || !atom) return WindowManagerState::NotHeld;
  // ICCCM: 0 Withdrawn, 1 Normal, 3 Iconic; none when it has let it go.
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, atom, 0, 1), nullptr);
  // A missing property, a failed reply or anything but a 32-bit value of one word or more leaves
  // 0, which counts as NotHeld.
  uint32_t value = 0;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
  // The reply is allocated by xcb; free also accepts the null of a failed request.
  std::free(reply);
  const WindowManagerState state = value == 1   ? WindowManagerState::Normal
                                   : value == 3 ? WindowManagerState::Iconic
                                                : WindowManagerState::NotHeld;
  // insert overwrites an earlier entry, so StateNow refreshes the cache as well.
  known_.insert(window, state);
  return state;
}

WindowManagerState WindowManagerWatch::StateOf(const QWidget& window) {
  // A window never shown has no X window, and is not given one here.
  const auto id = static_cast<uint32_t>(window.internalWinId());
  if (!id) return WindowManagerState::NotHeld;
  const auto it = known_.constFind(id);
  return it != known_.constEnd() ? *it : Read(id);
}

WindowManagerState WindowManagerWatch::StateNow(const QWidget& window) {
  return Read(static_cast<uint32_t>(window.internalWinId()));
}

bool WindowManagerWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  // With nothing cached there is nothing to invalidate. Every path returns false, so the toolkit
  // still handles the event.
  if (known_.isEmpty() || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  uint32_t window = 0;
  // Masking the high bit lets notices sent by other clients count too.
  switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
      const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
      if (change->atom == wmState_) window = change->window;
      break;
    }
    case XCB_DESTROY_NOTIFY:
      // A destroyed window's entry is dropped without calling changed_.
      known_.remove(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
      return false;
    default:
      return false;
  }
  // Read again when next asked for; what follows from the change is done
  // after the window system's event, not inside it.
  if (!window || !known_.remove(window) || !changed_) return false;
  // Queued with this object as context, so it is dropped if the watch goes first. The entry is
  // already removed, so a StateOf in the callback reads the server.
  QMetaObject::invokeMethod(
      this, [this, window] { changed_(window); }, Qt::QueuedConnection);
  return false;
}

Reshow::Reshow(WindowManagerWatch& watch) : watch_(watch) {
  // OnChange keeps one callback, so this replaces any earlier one.
  watch_.OnChange([this](uint32_t id) { Changed(id); });
}

void Reshow::TakenAnew(QWidget* window) {
  if (!X11Connection() || !window || !window->isVisible()) return;
  const auto id = static_cast<uint32_t>(window->winId());
  // Inserting the same id again resets hidden to false.
  waiting_.insert(id, Waiting{window});
  // A window that is already held is hidden now, because Changed runs only on a later change of
  // its WM_STATE.
  if (watch_.StateNow(*window) != WindowManagerState::NotHeld) Held(id);
  // After two seconds LetGo shows a window that is still hidden, and the entry goes whether or not
  // the window was ever held.
  QTimer::singleShot(2000, this, [this, id] {
    LetGo(id);
    waiting_.remove(id);
  });
}

void Reshow::Changed(uint32_t id) {
  const auto it = waiting_.constFind(id);
  if (it == waiting_.constEnd() || !it->window) return;
  const bool held = watch_.StateOf(*it->window) != WindowManagerState::NotHeld;
  // Only transitions act: held while shown hides the window, and let go while hidden shows it.
  if (held && !it->hidden)
    Held(id);
  else if (!held && it->hidden)
    LetGo(id);
}

void Reshow::Held(uint32_t id) {
  auto it = waiting_.find(id);
  if (it == waiting_.end() || it->hidden) return;
  // A window deleted or hidden since TakenAnew stops being tracked.
  if (!it->window || !it->window->isVisible()) {
    waiting_.erase(it);
    return;
  }
  it->hidden = true;
  it->window->hide();
  // Flushed so that the unmap reaches the window manager now.
  FlushWindowRequests();
}

void Reshow::Recover(QWidget* window) {
  // A window never shown has no X window, and is not given one here.
  const auto id = window ? static_cast<uint32_t>(window->internalWinId()) : 0u;
  if (!id || !X11Connection()) return;
  const bool seen = !window->isVisible() || (window->windowHandle() && window->windowHandle()->isExposed());
  // A window being taken anew, or one the window manager holds, is not a case of the race.
  if (seen || waiting_.contains(id) || watch_.StateOf(*window) != WindowManagerState::NotHeld) {
    unseen_.remove(id);
    return;
  }
  // The first unseen call only marks the window; it is reshown when the next call still finds it
  // unseen.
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
  // Copied before erase, which invalidates the iterator.
  const QPointer<QWidget> window = it->window;
  waiting_.erase(it);
  if (!window || window->isVisible()) return;
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  // A window whose owner is minimised stays hidden.
  if (owner && owner->isMinimized()) return;
  ShowWithoutActivating(window);
  FlushWindowRequests();
}

void AskToMinimise(const QWidget& window) {
  xcb_connection_t* c = X11Connection();
  const auto id = static_cast<uint32_t>(window.internalWinId());
  // The atom is created if it is missing; without a connection or a native id, nothing is sent.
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
  // The redirect mask lets the window manager take the request. Nothing is flushed here.
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
}

void Withdraw(const QWidget& window) {
  xcb_connection_t* c = X11Connection();
  const auto id = static_cast<uint32_t>(window.internalWinId());
  if (!c || !id) return;
  xcb_unmap_window(c, id);
  // The ICCCM's synthetic UnmapNotify, sent to the root window.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_unmap_notify_event_t notice{};
  notice.response_type = XCB_UNMAP_NOTIFY;
  notice.event = root;
  notice.window = id;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&notice));
  xcb_flush(c);
}

void BringBack(QWidget& window) {
  // Clearing only the minimised flag keeps a maximised state.
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  xcb_connection_t* c = X11Connection();
  const auto id = static_cast<uint32_t>(window.internalWinId());
  if (!c || !id) return;
  // Mapped even when the toolkit already takes the window as restored.
  xcb_map_window(c, id);
  xcb_flush(c);
}

}  // namespace kelvrin::ui
