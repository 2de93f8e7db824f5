#include "qt/floating_showing.h"

#include <QWidget>

#include "qt/floating.h"
#include "qt/modal_windows.h"

namespace kelvrin::ui {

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

}  // namespace kelvrin::ui
