// Every property dialog and each of its tabs, in the fonts the project
// installs: a screenshot of each for review, and a failure when a caption
// needs more room than its control has (measured with the control's font
// metrics), when its text runs into a neighbour, when a control runs past
// its container, or when a caption is set smaller than its window's font.
// Also: the shared dialog place that start-up computes keeps a dialog
// wholly on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "qt/floating.h"
#include "qt/twips.h"
#include "ui/dialogs/capture/capture_dialogs.h"
#include "ui/dialogs/capture/qt/capture_dialog_windows.h"
#include "ui/dialogs/capture/qt/register_capture_dialogs.h"
#include "ui/dialogs/qt/qt_dialog_support.h"
#include "ui/main/main_rules.h"

namespace kelvrin::testing {
namespace {

QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

// The room a caption needs, and where its text stands within the control.
struct Need {
  int width = 0;
  int textLeft = 0;  // within the control
  int textWidth = 0;
};

Need Needed(QWidget* w) {
  Need n;
  if (auto* l = qobject_cast<QLabel*>(w)) {
    const int text = QFontMetrics(l->font()).horizontalAdvance(Plain(l->text()));
    n.width = text + 2 * l->margin() + 1;
    n.textWidth = text;
    n.textLeft = (l->alignment() & Qt::AlignRight) ? l->width() - text : 0;
  } else if (auto* b = qobject_cast<QPushButton*>(w)) {
    const int text = QFontMetrics(b->font()).horizontalAdvance(Plain(b->text()));
    n.width = text + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    n.textWidth = text;
    n.textLeft = (b->width() - text) / 2;
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // Check boxes and option buttons: the style's own size of mark,
    // spacing and text.
    n.width = b->sizeHint().width();
    n.textWidth = n.width;
    n.textLeft = b->layoutDirection() == Qt::RightToLeft ? b->width() - n.width : 0;
  }
  return n;
}

// The faults of one window's captions, one line each.
QStringList CaptionFaults(QWidget* window) {
  QStringList faults;
  const qreal windowPoints = window->font().pointSizeF();
  QList<QWidget*> captions;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (!l->text().isEmpty()) captions << l;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (!b->text().isEmpty() && !qobject_cast<QTabBar*>(b->parentWidget())) captions << b;
  for (QWidget* w : captions) {
    const QString id = window->objectName() + QLatin1Char('.') + w->objectName() + QStringLiteral(" \"") +
                       Plain(qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                      : static_cast<QAbstractButton*>(w)->text()) +
                       QLatin1Char('"');
    if (w->font().pointSizeF() < windowPoints)
      faults << id + QStringLiteral(": set in %1 pt, the window in %2 pt").arg(w->font().pointSizeF()).arg(windowPoints);
    const Need n = Needed(w);
    if (n.width > w->width()) faults << id + QStringLiteral(": needs %1 px, has %2").arg(n.width).arg(w->width());
    const int height = QFontMetrics(w->font()).height();
    if (height > w->height()) faults << id + QStringLiteral(": %1 px high, has %2").arg(height).arg(w->height());
    // Its text must keep clear of the controls beside it.
    const QRect text(w->x() + std::max(0, n.textLeft), w->y(), std::min(n.textWidth, w->width()) + 1, w->height());
    for (QObject* o : w->parentWidget()->children()) {
      auto* sibling = qobject_cast<QWidget*>(o);
      if (!sibling || sibling == w || sibling->isWindow() || !sibling->isVisibleTo(w->parentWidget())) continue;
      if (text.intersects(sibling->geometry()))
        faults << id + QStringLiteral(": its text touches ") + sibling->objectName();
    }
  }
  // Every control stands wholly within its container.
  // (Qt's own parts of a control are left out.)
  auto ours = [](const QWidget* w) {
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !name.startsWith(QLatin1String("Scroll"));
  };
  auto page = [](const QWidget* w) {
    return w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("qt_tabwidget_stackedwidget");
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow() || !ours(w) || page(w) || qobject_cast<QTabWidget*>(parent)) continue;
    if (!ours(parent) && !page(parent)) continue;
    if (!parent->rect().contains(w->geometry()))
      faults << window->objectName() + QLatin1Char('.') + w->objectName() +
                    QStringLiteral(" runs past its container (%1,%2 %3x%4 in %5x%6)")
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height())
                        .arg(parent->width())
                        .arg(parent->height());
  }
  // Every tab's caption is shown whole, side by side in the bar.
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      const int text = QFontMetrics(bar->font()).horizontalAdvance(Plain(bar->tabText(i)));
      if (text > bar->tabRect(i).width()) faults << window->objectName() + QStringLiteral(" tab %1 cut").arg(i);
    }
    if (bar->count() && bar->tabRect(bar->count() - 1).right() >= tabs->width())
      faults << window->objectName() + QStringLiteral(": the tabs run past the window");
  }
  return faults;
}

struct CaptionsTest : ::testing::Test, QtDialogFixture {
  CaptionsTest() { ui::RegisterCaptureDialogs(env); }
  // Draws a line of the type and shows every tab of its window.
  QStringList CheckLine(int16_t type) {
    BaseFunction& line = AddLine(program(), type, "L" + std::to_string(type));
    Select(line);
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName().startsWith(QLatin1String("frmFunction"))) window = w;
    if (!window) return {QStringLiteral("no window for type %1").arg(type)};
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pnlProperty"));
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      Screenshot(window, qPrintable(QStringLiteral("%1-tab%2.png").arg(window->objectName()).arg(i)));
    }
    return CaptionFaults(window);
  }
};

TEST_F(CaptionsTest, EveryCaptionHasTheRoomItNeeds) {
  QStringList faults;
  for (int16_t type : {kRemark, kMessage, kBeep, kMenu, kLoop, kIfThen, kGoTo, kOperation, kFind, kText,
                       kNumber, kDate, kTime, kBarcode})
    faults << CheckLine(type);
  // The further symbologies, loaded with the barcode dialog.
  auto* barcode = dynamic_cast<capture::BarcodeLineDialog*>(dialogs.Find(kBarcode));
  ASSERT_NE(barcode, nullptr);
  auto* other = dynamic_cast<ui::QtOtherBarcodeView*>(barcode->OtherView());
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other->Widget(), nullptr);
  other->Widget()->show();
  QApplication::processEvents();
  Screenshot(other->Widget(), "frmOtherBarcode.png");
  faults << CaptionFaults(other->Widget());
  other->Widget()->hide();
  EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
}

// The place start-up gives the shared dialog, on common screens: the
// dialog's outer frame wholly on the screen.
TEST_F(CaptionsTest, TheDefaultPlaceKeepsTheDialogOnTheScreen) {
  BaseFunction& line = AddLine(program(), kRemark, "R");
  for (QSize screen : {QSize(1600, 900), QSize(1600, 1200), QSize(1920, 1080), QSize(1366, 768),
                       QSize(1280, 1024), QSize(1024, 768)}) {
    const ui::StartupGeometry g = ui::ComputeStartupGeometry(0, 0, ui::PixelsToTwips(screen.width()),
                                                     ui::PixelsToTwips(screen.height()));
    LineDialog* remark = dialogs.Find(kRemark);
    if (Window("frmFunctionRemark")) remark->OnClose(ctx, line);
    state.nDialogTop = g.nDialogTop;
    state.nDialogLeft = g.nDialogLeft;
    remark->OnDraw(ctx, line);
    QApplication::processEvents();
    QWidget* w = Window("frmFunctionRemark");
    ASSERT_NE(w, nullptr);
    const QRect outer = w->frameGeometry();
    EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(outer))
        << screen.width() << "x" << screen.height() << ": " << outer.x() << "," << outer.y() << " "
        << outer.width() << "x" << outer.height();
  }
}

}  // namespace
}  // namespace kelvrin::testing
