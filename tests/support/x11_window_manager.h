#pragma once
// The window manager's own hand, for the tests of a wm/ folder (real windows
// on X11 under openbox): its close of a window, as its title bar's close
// button and Alt+F4 make it, and a round trip through it, after which all
// it did for the requests sent before is in the application's queue.
//
//   x11::CloseWindow(main);          // _NET_CLOSE_WINDOW, as the title bar's ✕
//   x11::ThroughWindowManager();     // its WM_DELETE_WINDOW is now queued
//   QApplication::processEvents();   // ... and taken by the toolkit
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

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

// A round trip through the window manager, without the toolkit's event loop:
// it is asked the frame of a window of the test's own, and once it has
// answered, whatever it sent for the requests before (a key it took, a
// close) has reached the application. False when it did not answer.
inline bool ThroughWindowManager() {
  xcb_connection_t* c = Connection();
  xcb_screen_t* screen = Screen();
  const xcb_window_t probe = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  AskWindowManager(probe, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
  bool answered = false;
  // Each turn is a round trip to the server; the cap only ends a test whose
  // window manager has gone.
  for (int i = 0; i < 1'000'000 && !answered; ++i) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    answered = reply && reply->value_len == 4;
    std::free(reply);
  }
  xcb_destroy_window(c, probe);
  xcb_flush(c);
  return answered;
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

}  // namespace kelvrin::testing::x11
