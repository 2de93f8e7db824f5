#include "qt/modal_windows.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "qt/floating.h"

namespace kelvrin::ui {

bool ModalWindowUp() { return QApplication::activeModalWidget() != nullptr; }

void KeepAboveWindowsOnTop(QWidget* window) {
  if (!window || window->isVisible()) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == window || !w->isVisible() || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      continue;
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return;
  }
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
