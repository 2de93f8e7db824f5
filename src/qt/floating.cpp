#include "qt/floating.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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
  if (!main || !main->isVisible() || main->isMinimized()) return area;
  area.titleBar = TitleBarOf(main->frameGeometry(), main->geometry());
  // A maximised sub-window puts its minimise, restore and close buttons at
  // the right end of the menu bar: the strip down to the menu bar's foot is
  // kept clear then, so that nothing floats over them.
  const auto* bar = main->findChild<const QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  const QWidget* buttons = bar ? bar->cornerWidget(Qt::TopRightCorner) : nullptr;
  if (!area.titleBar.isEmpty() && buttons && buttons->isVisible())
    area.titleBar.setBottom(std::max(area.titleBar.bottom(), bar->mapToGlobal(QPoint(0, bar->height())).y() - 1));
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

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry(), client = window->geometry();
  // While the window manager is still framing the window the two may not
  // agree yet; a side that does not add up counts as no frame.
  return {std::max(0, client.left() - frame.left()), std::max(0, client.top() - frame.top()),
          std::max(0, frame.right() - client.right()), std::max(0, frame.bottom() - client.bottom())};
}

}  // namespace kelvrin::ui
