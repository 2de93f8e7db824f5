#include "qt/list_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

#include "qt/modal_windows.h"

namespace kelvrin::ui {

namespace {

constexpr const char* kListName = "lstLines";

// The room the box may take: the screen of its parent, or the primary one.
QRect Room(QWidget* parent) {
  QScreen* screen = parent ? parent->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

void ShowListBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                 const QStringList& entries) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  // The list: read-only plain text, an entry a paragraph, wrapped at the
  // list's width. It takes the height its entries need up to half the
  // screen, and scrolls beyond; the message box sizes itself around it.
  auto* list = new QTextEdit(&box);
  list->setObjectName(QLatin1String(kListName));
  list->setReadOnly(true);
  list->setAcceptRichText(false);
  list->setLineWrapMode(QTextEdit::WidgetWidth);
  list->setPlainText(entries.join(QLatin1Char('\n')));
  // A little room after each entry, so that an entry of several lines
  // stands apart from the next.
  QTextCursor all(list->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat spaced;
  spaced.setBottomMargin(list->fontMetrics().lineSpacing() / 3.0);
  all.mergeBlockFormat(spaced);
  // Enter answers the box: the list takes the focus only when clicked.
  list->setFocusPolicy(Qt::ClickFocus);
  const QRect room = Room(parent);
  const int width = std::max(240, std::min(600, room.width() - 200));
  list->setFixedWidth(width);
  const int frame = 2 * list->frameWidth();
  QTextDocument* doc = list->document();
  doc->setTextWidth(width - frame - list->verticalScrollBar()->sizeHint().width());
  const int wanted = static_cast<int>(doc->size().height()) + frame + 4;
  list->setFixedHeight(
      std::clamp(wanted, 3 * list->fontMetrics().lineSpacing(), std::max(120, room.height() / 2)));
  // Beside the icon, under the text: the cell the message box leaves empty
  // when it has no informative text.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int textColumn = grid->columnCount() - 1;
    grid->addWidget(list, 1, textColumn);
  }
  KeepAboveWindowsOnTop(&box);
  box.exec();
}

QStringList ListBoxEntries(const QMessageBox& box) {
  const auto* list = box.findChild<QTextEdit*>(QLatin1String(kListName));
  return list ? list->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

}  // namespace kelvrin::ui
