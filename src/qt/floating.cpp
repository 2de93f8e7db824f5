#include "qt/floating.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <QtGui/qguiapplication_platform.h>

#include "model/shared_state.h"
#include "qt/twips.h"

namespace kelvrin::ui {

QRect TitleBarOf(const QRect& frame, const QRect& client) {
  if (client.top() <= frame.top()) return {};
  return {frame.left(), frame.top(), frame.width(), client.top() - frame.top()};
}

FloatingArea FloatingAreaOf(const QWidget* mainWindow) {
  FloatingArea area;
  const QWidget* main = mainWindow ? mainWindow->window() : nullptr;
  const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  if (screen) area.available = screen->availableGeometry();
  if (main && main->isVisible() && !main->isMinimized())
    area.titleBar = TitleBarOf(main->frameGeometry(), main->geometry());
  return area;
}

namespace {
// Below the title bar when the frame would cover it.
QRect OffTitleBar(QRect frame, const QRect& titleBar) {
  if (!titleBar.isEmpty() && frame.intersects(titleBar)) frame.moveTop(titleBar.bottom() + 1);
  return frame;
}
}  // namespace

QRect KeepClear(const QRect& frame, const FloatingArea& area) {
  QRect place = OffTitleBar(frame, area.titleBar);
  const QRect& screen = area.available;
  if (screen.isEmpty()) return place;
  if (place.right() > screen.right()) place.moveRight(screen.right());
  if (place.bottom() > screen.bottom()) place.moveBottom(screen.bottom());
  // The top-left corner wins over the other edges: a title bar stays
  // within reach.
  if (place.left() < screen.left()) place.moveLeft(screen.left());
  if (place.top() < screen.top()) place.moveTop(screen.top());
  return OffTitleBar(place, area.titleBar);
}

bool WindowsOverlap(const QRect& a, const QRect& b) {
  return a.x() + a.width() > b.x() && a.y() + a.height() > b.y() &&
         b.x() + b.width() > a.x() && b.y() + b.height() > a.y();
}

std::optional<int> LeftOffDisplay(const QRect& window, const QRect& display) {
  if (!WindowsOverlap(window, display)) return std::nullopt;
  if (display.x() > window.width()) return display.x() - window.width();
  return display.x() + display.width();
}

std::optional<QRect> PlaceOffDisplay(const QRect& window, const QRect& display,
                                     const FloatingArea& area) {
  const std::optional<int> left = LeftOffDisplay(window, display);
  if (!left) return std::nullopt;
  const QRect& screen = area.available;
  auto onScreen = [&](const QRect& r) {
    return screen.isEmpty() || (r.left() >= screen.left() && r.right() <= screen.right());
  };
  QRect place = window.translated(*left - window.x(), 0);
  if (!onScreen(place)) {
    const int otherLeft = *left == display.x() + display.width() ? display.x() - window.width()
                                                                  : display.x() + display.width();
    const QRect other = window.translated(otherLeft - window.x(), 0);
    if (onScreen(other)) place = other;
  }
  return KeepClear(place, area);
}

bool ModalWindowUp() { return QApplication::activeModalWidget() != nullptr; }

void ShowWithoutActivating(QWidget* window) {
  window->setAttribute(Qt::WA_ShowWithoutActivating, true);
  if (!window->isVisible()) {
    // A floating window is minimised only with the main window it belongs
    // to, by the window manager, and a window hidden while so keeps that
    // state. Shown with it, it would ask to start minimised, and a window
    // manager that minimises a window's whole family with it would minimise
    // the main window again as it comes back.
    if (window->windowState() & Qt::WindowMinimized)
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
  }
  if (!ModalWindowUp()) window->raise();
}

void ShowToolWindow(QWidget* window, const QWidget* display, const FloatingArea& area) {
  if (!window || !window->isVisible()) return;
  if (display && window != display && display->isVisible()) {
    const QRect own = window->frameGeometry();
    if (auto place = PlaceOffDisplay(own, display->frameGeometry(), area)) window->move(place->topLeft());
  }
  ShowWithoutActivating(window);
}

void LayoutPropertyForm(QWidget* form, const SharedState& state, const QMargins& frameMargins) {
  if (!form) return;
  // The outer frame's edges, each rounded to a pixel: a dialog placed to
  // end at the screen's edge ends there, not one pixel past it.
  const int left = TwipsToPixels(state.nDialogLeft);
  const int top = TwipsToPixels(state.nDialogTop);
  const QSize outer(TwipsToPixels(state.nDialogLeft + 5200.0) - left, TwipsToPixels(state.nDialogTop + 3000.0) - top);
  // Outer size as the shared position is kept: the frame is part of it.
  const QSize frame(frameMargins.left() + frameMargins.right(), frameMargins.top() + frameMargins.bottom());
  const QRect place = KeepClear(QRect(QPoint(left, top), outer), FloatingAreaOf(form->parentWidget()));
  form->move(place.topLeft());
  form->resize(outer - frame);
  if (auto* panel = form->findChild<QWidget*>(QStringLiteral("pnlProperty"), Qt::FindDirectChildrenOnly))
    panel->setGeometry(form->rect());
}

namespace {
// The toolkit's connection to the X server; null on any other window system.
xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{0};
  std::free(reply);
  return atom;
}

// Whether the window manager holds the window: its WM_STATE is there and
// says other than Withdrawn (0).
bool HeldByWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t wmState) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmState, wmState, 0, 1), nullptr);
  bool held = false;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    held = *static_cast<const uint32_t*>(xcb_get_property_value(reply)) != 0;
  std::free(reply);
  return held;
}

}  // namespace

void FlushWindowRequests() {
  if (xcb_connection_t* c = X11Connection()) xcb_flush(c);
}

Reshow::Reshow() { QCoreApplication::instance()->installNativeEventFilter(this); }

Reshow::~Reshow() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

xcb_connection_t* Reshow::Connection() {
  xcb_connection_t* c = X11Connection();
  if (c && !wmState_) wmState_ = InternAtom(c, "WM_STATE");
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

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry(), client = window->geometry();
  // While the window manager is still framing the window the two may not
  // agree yet; a side that does not add up counts as no frame.
  return {std::max(0, client.left() - frame.left()), std::max(0, client.top() - frame.top()),
          std::max(0, frame.right() - client.right()), std::max(0, frame.bottom() - client.bottom())};
}

namespace {
// The frame margins a modal window was last seen with, and the client
// rectangle the program gave it, kept until the window manager has framed it.
constexpr char kModalFrame[] = "kelvrinModalFrame";
constexpr char kModalPlace[] = "kelvrinModalPlace";

// The frame the window manager will draw around a window it has not framed
// yet: the largest it draws around the windows on the screen; while none is
// known (the toolkit learns a frame late now and then), a title bar as high
// as the toolkit draws its own.
QMargins ExpectedFrame(const QWidget* window) {
  const QMargins own = FrameMargins(window);
  if (!own.isNull()) return own;
  QMargins frame;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w == window || !w->isVisible()) continue;
    const QMargins m = FrameMargins(w);
    frame = {std::max(frame.left(), m.left()), std::max(frame.top(), m.top()),
             std::max(frame.right(), m.right()), std::max(frame.bottom(), m.bottom())};
  }
  if (frame.isNull()) frame.setTop(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
  return frame;
}

QRect AvailableTo(const QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The window, whose client area is `client`, made to fit the screen with
// its frame when it may be resized; its client area afterwards.
QRect FitToScreen(QWidget* window, QRect client, const QMargins& margins) {
  const QRect available = AvailableTo(window);
  if (available.isEmpty() || window->minimumSize() == window->maximumSize()) return client;
  const QSize frame = client.marginsAdded(margins).size();
  const QSize fit = frame.boundedTo(available.size());
  if (fit == frame) return client;
  window->resize((fit - (frame - client.size())).expandedTo(window->minimumSize()));
  client.setSize(window->size());
  return client;
}

// The window, whose client area the program put at `client`, moved with
// its frame inside the screen; its client area afterwards. The client area
// is placed, not the frame: before the window manager has framed a window
// the toolkit cannot place its frame.
QRect MoveInside(QWidget* window, const QRect& client, const QMargins& margins) {
  const QRect frame = client.marginsAdded(margins);
  const QRect place = KeepClear(frame, {AvailableTo(window), {}});
  if (place == frame) return client;
  const QRect inside = place.marginsRemoved(margins);
  window->setGeometry(inside);
  return inside;
}
}  // namespace

void WatchModalWindow(QWidget* window, int eventType) {
  if (eventType != QEvent::Show && eventType != QEvent::Move && eventType != QEvent::Resize) return;
  if (!window || !window->isWindow() || !window->isModal() || !window->isVisible()) return;
  // Judged where the program put it, never where the window system said it
  // was in passing: while a window is being framed the system may report a
  // place it held a moment before (the top-left corner of the screen, where
  // the window was made), and a window moved "inside" from there would stay
  // in that corner. A window the user moves afterwards goes where the user
  // puts it.
  const QMargins margins = FrameMargins(window);
  if (eventType == QEvent::Show) {
    window->setProperty(kModalFrame, QVariant::fromValue(margins));
    window->setProperty(kModalPlace, QVariant());
    // A dialog given no place is placed by the toolkit as it shows: centred
    // over the window it belongs to, inside the screen. Only its size is
    // ours to fit.
    if (qobject_cast<QDialog*>(window) && !window->testAttribute(Qt::WA_Moved)) {
      FitToScreen(window, window->geometry(), ExpectedFrame(window));
      return;
    }
    const QMargins expected = ExpectedFrame(window);
    const QRect client = MoveInside(window, FitToScreen(window, window->geometry(), expected), expected);
    window->setProperty(kModalPlace, client);
    return;
  }
  // Once more when the window manager's frame is known, from that place.
  const QVariant seen = window->property(kModalFrame);
  if (seen.isValid() && seen.value<QMargins>() == margins) return;
  window->setProperty(kModalFrame, QVariant::fromValue(margins));
  const QVariant place = window->property(kModalPlace);
  if (margins.isNull() || !place.isValid()) return;
  window->setProperty(kModalPlace, QVariant());
  MoveInside(window, FitToScreen(window, place.toRect(), margins), margins);
}

}  // namespace kelvrin::ui
