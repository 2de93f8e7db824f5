#include "qt/floating.h"

#include <QWidget>

#include "model/shared_state.h"
#include "qt/twips.h"

namespace kelvrin::ui {

bool WindowsOverlap(const QRect& a, const QRect& b) {
  return a.x() + a.width() > b.x() && a.y() + a.height() > b.y() &&
         b.x() + b.width() > a.x() && b.y() + b.height() > a.y();
}

std::optional<int> LeftOffDisplay(const QRect& window, const QRect& display) {
  if (!WindowsOverlap(window, display)) return std::nullopt;
  if (display.x() > window.width()) return display.x() - window.width();
  return display.x() + display.width();
}

void ShowWithoutActivating(QWidget* window) {
  window->setAttribute(Qt::WA_ShowWithoutActivating, true);
  if (!window->isVisible()) window->show();
  window->raise();
}

void ShowToolWindow(QWidget* window, const QWidget* display) {
  if (!window || !window->isVisible()) return;
  if (display && window != display && display->isVisible()) {
    const QRect own = window->frameGeometry();
    if (auto left = LeftOffDisplay(own, display->frameGeometry())) window->move(*left, own.y());
  }
  ShowWithoutActivating(window);
}

void LayoutPropertyForm(QWidget* form, const SharedState& state) {
  if (!form) return;
  // The outer frame's edges, each rounded to a pixel: a dialog placed to
  // end at the screen's edge ends there, not one pixel past it.
  const int left = TwipsToPixels(state.nDialogLeft);
  const int top = TwipsToPixels(state.nDialogTop);
  const QSize outer(TwipsToPixels(state.nDialogLeft + 5200.0) - left, TwipsToPixels(state.nDialogTop + 3000.0) - top);
  // Outer size as the shared position is kept: the frame is part of it.
  const QSize frame = form->frameGeometry().size() - form->geometry().size();
  form->move(left, top);
  form->resize(outer - frame);
  if (auto* panel = form->findChild<QWidget*>(QStringLiteral("pnlProperty"), Qt::FindDirectChildrenOnly))
    panel->setGeometry(form->rect());
}

}  // namespace kelvrin::ui
