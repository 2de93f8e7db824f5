/*
 * Gives the application's pictures from SVG files compiled in as resources, registering those
 * resources once before the first lookup. Render turns a named SVG into a square pixmap of the
 * asked size, transparent when the resource gives none; the icon functions return a QIcon instead
 * so that each view draws it at its own size.
 */
#include "qt/icons.h"

#include <QPainter>

// Outside any namespace, as the resource macros require.
static void InitKelvrinResources() {
  Q_INIT_RESOURCE(icons);
  Q_INIT_RESOURCE(help);
}

namespace kelvrin::ui {

void InitResources() {
  // A function-local static runs its initialiser only on the first call, so the resources are
  // registered once however often this is called.
  static const bool done = [] {
    InitKelvrinResources();
    return true;
  }();
  (void)done;
}

namespace {

QPixmap Render(const QString& name, int size) {
  InitResources();
  QIcon icon(QStringLiteral(":/icons/%1.svg").arg(name));
  QPixmap pixmap = icon.pixmap(size, size);
  if (pixmap.isNull()) {
    pixmap = QPixmap(size, size);
    pixmap.fill(Qt::transparent);
  }
  return pixmap;
}

}  // namespace

QPixmap TypePicture(int n, int size) { return Render(QStringLiteral("type-%1").arg(n), size); }

QIcon TypeIcon(int n) {
  InitResources();
  return QIcon(QStringLiteral(":/icons/type-%1.svg").arg(n));
}

QPixmap JumpMarkPicture(bool jump, int size) {
  return Render(jump ? QStringLiteral("jump-mark") : QStringLiteral("jump-none"), size);
}

QPixmap CopyDragPicture(int fncType, bool copy) {
  QPixmap pixmap = TypePicture(fncType, 32);
  if (copy) {
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(22, 27, 30, 27);
    painter.drawLine(26, 23, 26, 31);
  }
  return pixmap;
}

QIcon ToolbarIcon(const QString& key) {
  InitResources();
  return QIcon(QStringLiteral(":/icons/tool-%1.svg").arg(key.toLower()));
}

QIcon ApplicationIcon() {
  InitResources();
  return QIcon(QStringLiteral(":/icons/application.svg"));
}

QPixmap AboutPicture() { return Render(QStringLiteral("about"), 64); }

}  // namespace kelvrin::ui
