#pragma once
// What a test of real windows asks of the window manager it runs under
// (tests/support/under_window_manager.sh): its own minimise and restore,
// sent as a taskbar or a window list sends them, and waits for the windows
// to follow, with their events running.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMargins>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <optional>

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
inline bool Minimise(const QWidget& window) {
  return Xdotool({QStringLiteral("windowminimize"), WindowId(window)});
}
inline bool RestoreByActivation(const QWidget& window) {
  return Xdotool({QStringLiteral("windowactivate"), WindowId(window)});
}
inline bool RestoreByMap(const QWidget& window) {
  return Xdotool({QStringLiteral("windowmap"), WindowId(window)});
}

}  // namespace kelvrin::testing
