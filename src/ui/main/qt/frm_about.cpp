/*
 * Builds the about dialog entirely in its constructor: the labels, lines and OK button are placed
 * in twips, widened if the font needs more room, and the dialog is centred on the primary screen.
 * The web-address label is watched through the dialog's own event filter. Moving over it
 * underlines it, and a left-button release opens the address. A move over the bare dialog surface
 * removes the underline again.
 */
#include "ui/main/qt/frm_about.h"

#include <QApplication>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "model/texts.h"
#include "qt/icons.h"
#include "qt/qt_text.h"
#include "qt/twips.h"
#include "ui/main/qt/frm_main.h"
#include "ui/main/web_site.h"

namespace kelvrin::ui {

namespace {

// Plain text keeps any markup-like characters in the shown texts from being taken as rich text.
QLabel* Label(QWidget* parent, const char* name, QRect place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A line is vertical exactly when x1 equals x2. Its 3-pixel-thick frame starts one pixel before
// the coordinate, so the sunken line is centred on it. The length is y2 - y1 or x2 - x1, so the
// second point must lie below or to the right of the first.
QFrame* Line(QWidget* parent, const char* name, int x1, int y1, int x2, int y2) {
  auto* line = new QFrame(parent);
  line->setObjectName(QLatin1String(name));
  const bool vertical = x1 == x2;
  line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  if (vertical)
    line->setGeometry(TwipsToPixels(x1) - 1, TwipsToPixels(y1), 3, TwipsToPixels(y2 - y1));
  else
    line->setGeometry(TwipsToPixels(x1), TwipsToPixels(y1) - 1, TwipsToPixels(x2 - x1), 3);
  return line;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  // The wait cursor is restored only at the constructor's end, after all layout work.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(UiText(Text::AboutTitle));
  setSizeGripEnabled(true);
  resize(TwipsSize(6000, 3435));
  // Tracking lets mouseMoveEvent arrive without a button held; without it the underline would not
  // clear on a plain hover.
  setMouseTracking(true);

  Picture1 = Label(this, "Picture1", TwipsRect(240, 360, 480, 480));
  Picture1->setPixmap(ApplicationIcon().pixmap(Picture1->size()));
  Picture2 = Label(this, "Picture2", TwipsRect(5160, 240, 480, 480));
  Picture2->setPixmap(AboutPicture().scaled(Picture2->size(), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation));
  lbl1 = Label(this, "lbl1", TwipsRect(1245, 255, 3510, 270));
  lbl1->setText(UiText(Text::AboutProduct));
  lbl2 = Label(this, "lbl2", TwipsRect(1245, 540, 3510, 270));
  lbl2->setText(UiText(Text::AboutVersion) + QStringLiteral("1.00"));
  lbl3 = Label(this, "lbl3", TwipsRect(1245, 825, 3510, 270));
  lbl3->setText(UiText(Text::AboutCopyright));
  Line(this, "Line3", 960, 360, 960, 960);
  Line(this, "Line4", 240, 1320, 5760, 1320);
  lbl4 = Label(this, "lbl4", TwipsRect(360, 1560, 5295, 975));
  lbl4->setText(UiText(Text::AboutDescription));
  lbl4->setWordWrap(true);
  lbl4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Line(this, "Line1", 240, 2640, 5760, 2640);
  cmdOk = new QPushButton(UiText(Text::ButtonOk), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setGeometry(TwipsRect(4560, 2880, 1260, 375));
  cmdOk->setDefault(true);
  connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
  lblWebLink = Label(this, "lblWebLink", TwipsRect(240, 3000, 2055, 255));
  lblWebLink->setText(QLatin1String(kWebSiteAddress));
  QPalette blue = lblWebLink->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  lblWebLink->setPalette(blue);
  lblWebLink->setCursor(Qt::PointingHandCursor);
  // Tracking on the label delivers MouseMove to eventFilter on a plain hover too.
  lblWebLink->setMouseTracking(true);
  lblWebLink->installEventFilter(this);
  // The places fit the font they were laid out for; where this font draws
  // the heading wider, the window grows by the difference and what stands
  // right of the texts moves along, so that nothing is cut or covered.
  int excess = 0;
  // The largest overflow of the three heading labels decides the growth. For example, a sizeHint
  // of 260 against a width of 234 gives 26, and every listed widget then shifts or grows by 26.
  for (QLabel* l : {lbl1, lbl2, lbl3})
    excess = std::max(excess, l->sizeHint().width() - l->width());
  if (excess > 0) {
    for (QLabel* l : {lbl1, lbl2, lbl3}) l->resize(l->width() + excess, l->height());
    for (QWidget* w : std::initializer_list<QWidget*>{Picture2, cmdOk}) w->move(w->x() + excess, w->y());
    // The lines are found by object name because Line's result was not kept. Line3 is vertical and
    // needs no widening.
    for (QWidget* w : std::initializer_list<QWidget*>{lbl4, findChild<QFrame*>(QStringLiteral("Line4")),
                                                      findChild<QFrame*>(QStringLiteral("Line1"))})
      w->resize(w->width() + excess, w->height());
    resize(width() + excess, height());
  }
  // The link label only grows rightward, keeping its left edge.
  if (lblWebLink->sizeHint().width() > lblWebLink->width())
    lblWebLink->resize(lblWebLink->sizeHint().width(), lblWebLink->height());

  // Centring uses the size after any growth above. Without a primary screen the dialog keeps its
  // default place.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  QApplication::restoreOverrideCursor();
}

void frmAbout::SetUnderline(bool on) {
  QFont font = lblWebLink->font();
  // Mouse moves repeat constantly, so the font is set only when the underline state actually
  // changes.
  if (font.underline() == on) return;
  font.setUnderline(on);
  lblWebLink->setFont(font);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblWebLink) {
    if (event->type() == QEvent::MouseMove) {
      SetUnderline(true);
      return true;  // not the bare window's move
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // OpenWebAddress returns false for anything but a valid http or https address with a host;
      // that result is ignored here.
      OpenWebAddress(QLatin1String(kWebSiteAddress));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event) {
  // Only the bare window surface takes the underline away.
  if (!childAt(event->position().toPoint())) SetUnderline(false);
  QDialog::mouseMoveEvent(event);
}

}  // namespace kelvrin::ui
