#pragma once
// What a test of real windows asks of the window manager it runs under
// (tests/support/under_window_manager.sh): its own minimise and restore,
// sent as a taskbar or a window list sends them, and waits for the windows
// to follow, with their events running; its close of a window, as its title
// bar's close button and Alt+F4 make it; a round trip through it, after
// which all it did for the requests sent before is on its way to the
// application; and a settling, after which the application has taken it:
//
//   x11::CloseWindow(main);          // _NET_CLOSE_WINDOW, as the title bar's ✕
//   x11::ThroughWindowManager();     // its WM_DELETE_WINDOW is now sent
//   x11::Settle();                   // ... and taken by the toolkit
//
// The toolkit reads the X connection on a thread of its own, which a loaded
// machine may run late: a turn or two of the event loop after a round trip
// does not mean the window manager's word has been taken. Nothing here
// counts turns; every wait is for the event it needs, with a cap of a minute.
#include <QtGui/qguiapplication_platform.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRegion>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kelvrin::testing {

// Runs the application's events until `done` holds. false when it still
// does not after a minute: a cap far beyond what a loaded machine needs,
// never a margin a test waits out.
inline bool EventsUntil(const std::function<bool()>& done) {
  const QDeadlineTimer cap(60000);
  // Wakes the loop between the events that change what `done` looks at.
  QTimer wake;
  wake.start(10);
  while (!done()) {
    if (cap.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Runs xdotool with `arguments` (its requests go to the window manager as
// any other program's do) and waits for it to end.
inline bool Xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  if (!EventsUntil([&] { return tool.state() == QProcess::NotRunning; })) return false;
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

inline QString WindowId(const QWidget& window) { return QString::number(window.winId()); }

// The frame the window manager drew around a window, as it tells it
// (_NET_FRAME_EXTENTS); nullopt while it has not framed it. The toolkit's
// own idea of it now and then stays empty.
inline std::optional<QMargins> FrameExtents(const QWidget& window) {
  QProcess tool;
  tool.start(QStringLiteral("xprop"), {QStringLiteral("-id"), WindowId(window), QStringLiteral("_NET_FRAME_EXTENTS")});
  if (!EventsUntil([&] { return tool.state() == QProcess::NotRunning; })) return std::nullopt;
  // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
  const QString text = QString::fromLocal8Bit(tool.readAllStandardOutput());
  const int equals = text.indexOf(QLatin1Char('='));
  if (equals < 0) return std::nullopt;
  const QStringList sides = text.mid(equals + 1).split(QLatin1Char(','));
  if (sides.size() != 4) return std::nullopt;
  int side[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    side[i] = sides[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  return QMargins(side[0], side[2], side[1], side[3]);
}

// The window system shows the window: mapped by the window manager, and
// neither hidden nor minimised.
inline bool OnScreen(const QWidget* window) {
  return window && window->isVisible() && !window->isMinimized() && window->windowHandle() &&
         window->windowHandle()->isExposed();
}

// The window manager's minimise (the title bar's button, a taskbar's
// click: WM_CHANGE_STATE to IconicState) and its two ways back: activating
// the window (a taskbar or the window list: _NET_ACTIVE_WINDOW) and mapping
// it again (an old pager's restore).
namespace x11 {
inline bool ThroughWindowManager();
inline bool Settle();
}  // namespace x11
inline bool Minimise(const QWidget& window) {
  // Once the window manager and the toolkit are done with what came before:
  // a box just mapped takes the focus, and the toolkit hands the focus on to
  // it from each window it blocks as their focus events come in. A hand-on
  // taken after the minimise asks the window manager to activate the box,
  // which brings the minimised family back. The settling has the toolkit
  // take every event the window manager sent so far, and a round trip after
  // it sees its hand-ons done.
  if (!x11::Settle()) return false;
  if (!x11::ThroughWindowManager()) return false;
  return Xdotool({QStringLiteral("windowminimize"), WindowId(window)});
}
inline bool RestoreByActivation(const QWidget& window) {
  return Xdotool({QStringLiteral("windowactivate"), WindowId(window)});
}
inline bool RestoreByMap(const QWidget& window) {
  return Xdotool({QStringLiteral("windowmap"), WindowId(window)});
}

}  // namespace kelvrin::testing

namespace kelvrin::testing::x11 {

inline xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = Connection();
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{0};
  std::free(reply);
  return atom;
}

inline xcb_screen_t* Screen() { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data; }

// A request of the window manager's protocol about `window`, sent to the
// root window as a pager or a taskbar sends it.
inline void AskWindowManager(xcb_window_t window, const char* type, uint32_t d0 = 0, uint32_t d1 = 0) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(type);
  message.data.data32[0] = d0;
  message.data.data32[1] = d1;
  xcb_send_event(Connection(), 0, Screen()->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(Connection());
}

// The window manager closes the window as its title bar's close button does
// (it sends the window WM_DELETE_WINDOW). Source 2: a person's request.
inline void CloseWindow(const QWidget& window) {
  AskWindowManager(static_cast<xcb_window_t>(window.winId()), "_NET_CLOSE_WINDOW", 0, 2);
}

// The window manager's minimise of a window (its family with it), sent at
// once, without waiting for anything the program or the window manager has
// still to do.
inline void MinimiseNow(const QWidget& window) {
  AskWindowManager(static_cast<xcb_window_t>(window.winId()), "WM_CHANGE_STATE", 3);
}

// A window of the test's own, never mapped, for the round trips below.
inline xcb_window_t MakeProbe() {
  xcb_connection_t* c = Connection();
  xcb_screen_t* screen = Screen();
  const xcb_window_t probe = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  return probe;
}

// A round trip through the window manager, without the toolkit's event loop:
// once the server has taken every request sent so far (the application's
// own round trip), the window manager is asked the frame of a window of the
// test's own, on a connection of the test's, which hears its answer as an
// event. The window manager answers in turn, so whatever it sent for the
// requests before (a key it took, a close) is then on the application's
// connection. False when it did not answer within a minute: the cap only
// ends a test whose window manager has gone.
inline bool ThroughWindowManager() {
  xcb_connection_t* c = Connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_connection_t* own = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(own)) {
    xcb_disconnect(own);
    return false;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(own)).data;
  const xcb_window_t probe = xcb_generate_id(own);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(own, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
  const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = probe;
  message.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(own, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(own);
  bool answered = false;
  const QDeadlineTimer cap(60000);
  pollfd socket{xcb_get_file_descriptor(own), POLLIN, 0};
  while (!answered && !xcb_connection_has_error(own)) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(own)) {
      const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      answered = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->window == probe &&
                 change->atom == extents;
      std::free(event);
      continue;
    }
    if (cap.hasExpired()) break;
    if (::poll(&socket, 1, static_cast<int>(cap.remainingTime())) < 0 && errno != EINTR) break;
  }
  xcb_disconnect(own);
  return answered;
}

// Waits, without the event loop, until the toolkit's reader of the window
// system has taken off the application's connection all the server sent
// so far: the events are then in the toolkit's queue for the event loop's
// next turn. False when it has not within a minute.
inline bool ReaderTookAll() {
  pollfd socket{xcb_get_file_descriptor(Connection()), POLLIN, 0};
  const QDeadlineTimer cap(60000);
  while (::poll(&socket, 1, 0) > 0 && (socket.revents & POLLIN)) {
    if (cap.hasExpired()) return false;
    std::this_thread::yield();
  }
  return true;
}

// Runs the application's events until the toolkit has taken a message the
// test sent itself through the X server: every event the server had for the
// application before it (what the window manager sent, a key, an expose)
// has then been handled, and what the toolkit made of it delivered. False
// when it was not taken within a minute.
inline bool ThroughEventQueue() {
  class Marker : public QAbstractNativeEventFilter {
   public:
    Marker(xcb_window_t window, xcb_atom_t type) : window_(window), type_(type) {
      QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Marker() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& kind, void* message, qintptr*) override {
      if (kind != "xcb_generic_event_t") return false;
      const auto* event = static_cast<const xcb_generic_event_t*>(message);
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
      const auto* client = static_cast<const xcb_client_message_event_t*>(message);
      if (client->window != window_ || client->type != type_) return false;
      taken = true;
      return true;
    }
    bool taken = false;

   private:
    xcb_window_t window_;
    xcb_atom_t type_;
  };
  xcb_connection_t* c = Connection();
  const xcb_window_t probe = MakeProbe();
  const xcb_atom_t type = Atom("KELVRIN_TEST_MARKER");
  Marker marker(probe, type);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = probe;
  message.type = type;
  // No event mask: the server hands it to the probe's maker, this
  // application, behind whatever it had queued for it.
  xcb_send_event(c, 0, probe, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  const bool taken = EventsUntil([&] { return marker.taken; });
  xcb_destroy_window(c, probe);
  xcb_flush(c);
  return taken;
}

// The window manager has done all that was asked of it so far, and the
// application has taken every event it sent for it: what a test looks at
// next is where the windows stand now. The events run meanwhile.
inline bool Settle() { return ThroughWindowManager() && ThroughEventQueue(); }

// What the window manager does with a window, as its WM_STATE on the
// server says now: 1 shown (Normal), 3 minimised (Iconic), 0 let go
// (Withdrawn); -1 when it has none (never held, or no X window).
inline constexpr int kNormal = 1, kIconic = 3;
inline int WmState(const QWidget& window) {
  xcb_connection_t* c = Connection();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (!id) return -1;
  const xcb_atom_t atom = Atom("WM_STATE");
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom, atom, 0, 1), nullptr);
  int state = -1;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    state = static_cast<int>(*static_cast<const uint32_t*>(xcb_get_property_value(reply)));
  std::free(reply);
  return state;
}

// Whether the server has the window mapped and all its ancestors too.
inline bool Viewable(const QWidget& window) {
  xcb_connection_t* c = Connection();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (!id) return false;
  xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return viewable;
}

inline double PaintedShare(QWidget& window);

// What the program and the window system say of each top-level window that
// has been shown, and which window is active: what a failed wait saw.
inline std::string WindowsSeen() {
  std::string seen;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->internalWinId() || w->objectName().isEmpty()) continue;
    seen += "\n  " + w->objectName().toStdString() + ": program " +
            (w->isVisible() ? "shows" : "hid") + (w->isMinimized() ? " minimised" : "") +
            (w->windowHandle() && w->windowHandle()->isExposed() ? ", exposed" : ", not exposed") +
            "; WM_STATE " + std::to_string(WmState(*w)) +
            (Viewable(*w) ? ", viewable" : ", not viewable") + ", painted " +
            std::to_string(PaintedShare(*w));
  }
  const QWidget* active = QApplication::activeWindow();
  seen += "\n  active: " + (active ? active->objectName().toStdString() : std::string("none"));
  return seen;
}

// Keys pressed as a person presses them (xdotool through the X server's test
// extension), to whichever window has the focus or the window manager when
// it has bound them (alt+F4).
inline bool PressKeys(const QString& keys) {
  return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

// The window manager is asked to make the window the active one, as a
// taskbar asks (wait for QApplication::activeWindow() to be it).
inline void Activate(const QWidget& window) {
  AskWindowManager(static_cast<xcb_window_t>(window.winId()), "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME);
}

// The windows the window manager manages, from the lowest to the highest.
inline std::vector<xcb_window_t> Stacking() {
  xcb_connection_t* c = Connection();
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, Screen()->root, Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0,
                       1024),
      nullptr);
  std::vector<xcb_window_t> order;
  if (reply) {
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    order.assign(ids, ids + xcb_get_property_value_length(reply) / sizeof(xcb_window_t));
  }
  std::free(reply);
  return order;
}

// Where a window stands in the stacking; -1 when the window manager does not
// manage it.
inline int Height(const std::vector<xcb_window_t>& order, const QWidget* window) {
  if (!window) return -1;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == static_cast<xcb_window_t>(window->winId())) return static_cast<int>(i);
  return -1;
}

// How much of the window the screen shows as the application painted it:
// the pixels the server holds for the part of it on the screen against the
// widget's own rendering, where no window of the application lies above it,
// as a share from 0 to 1; -1 when the server does not show it. A window the
// window manager mapped behind the application's back holds what lay
// beneath it, or black.
inline double PaintedShare(QWidget& window) {
  xcb_connection_t* c = Connection();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (!id || !Viewable(window)) return -1;
  const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The server hands out only what lies on the screen.
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  const QRect part = QRect(QPoint(0, 0), painted.size()) &
                     QRect(-origin, QSize(Screen()->width_in_pixels, Screen()->height_in_pixels));
  if (part.isEmpty()) return -1;
  // What lies above it hides that part of it.
  QRegion covered;
  const std::vector<xcb_window_t> order = Stacking();
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible() && Height(order, other) > Height(order, &window))
      covered += other->frameGeometry().translated(-origin);
  xcb_get_image_reply_t* shown = xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, static_cast<int16_t>(part.x()),
                    static_cast<int16_t>(part.y()), static_cast<uint16_t>(part.width()),
                    static_cast<uint16_t>(part.height()), ~0u),
      nullptr);
  if (!shown) return -1;
  double share = -1;
  const int w = part.width(), h = part.height();
  if (shown->depth == 24 && xcb_get_image_data_length(shown) >= w * h * 4) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(shown));
    int seen = 0, same = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const QPoint at = part.topLeft() + QPoint(x, y);
        if (covered.contains(at)) continue;
        ++seen;
        if ((pixels[y * w + x] & 0xffffff) == (painted.pixel(at) & 0xffffff)) ++same;
      }
    share = seen ? static_cast<double>(same) / seen : 1;
  }
  std::free(shown);
  return share;
}

// Whether the screen shows what the application painted into the window,
// nine in ten pixels alike (a caret may blink between the two).
inline bool ShowsWhatItPainted(QWidget& window) { return PaintedShare(window) >= 0.9; }

}  // namespace kelvrin::testing::x11
