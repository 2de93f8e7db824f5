#include "simulator/qt/frm_terminal_display.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "model/shared_state.h"
#include "qt/floating.h"
#include "qt/fonts.h"
#include "qt/qt_text.h"
#include "qt/twips.h"

namespace kelvrin::ui {

namespace {
// Window and text box as laid out in twips.
constexpr double kWidth = 3600, kHeight = 1875;
constexpr double kBoxLeft = 312, kBoxTop = 192, kBoxWidth = 2988, kBoxHeight = 1500;
constexpr double kMainTopOffset = 400;
constexpr int kTextMargin = 2;  // pixels around the text inside the box
}  // namespace

QStringList DisplayLines(const std::string& text) {
  QStringList lines;
  QString line;
  const QString all = FromAnsi(text);
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QChar c = all[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ++i;
      lines << line;
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

TerminalTextBox::TerminalTextBox(QWidget* parent) : QWidget(parent) {
  setObjectName("txtTerminal");
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(FixedPitchFont(QStringLiteral("Courier New"), 14, true));
}

void TerminalTextBox::SetLines(const QStringList& lines) {
  lines_ = lines;
  update();
}

QSize TerminalTextBox::TextSize() const {
  const QFontMetrics fm(font());
  int width = 0;
  for (const QString& line : lines_) width = std::max(width, fm.horizontalAdvance(line));
  return {width + 2 * kTextMargin, static_cast<int>(lines_.size()) * fm.lineSpacing() + 2 * kTextMargin};
}

void TerminalTextBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.setFont(font());
  const QFontMetrics fm(font());
  int y = kTextMargin;
  for (const QString& line : lines_) {
    // Every blank counts: the screen is a grid of fixed-pitch cells.
    const int x = (width() - fm.horizontalAdvance(line)) / 2;
    painter.drawText(x, y + fm.ascent(), line);
    y += fm.lineSpacing();
  }
}

frmTerminalDisplay::frmTerminalDisplay(SharedState& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      mainWindow_(mainWindow),
      txtTerminal_(new TerminalTextBox(this)) {
  setObjectName("frmTerminalDisplay");
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  setWindowTitle(UiText(152));
  setFixedSize(TwipsSize(kWidth, kHeight));
  txtTerminal_->setGeometry(TwipsRect(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight));
}

frmTerminalDisplay::~frmTerminalDisplay() {
  if (loaded_) state_.bTerminalDisplayOpen = false;
}

void frmTerminalDisplay::Load() {
  if (loaded_) return;
  loaded_ = true;
  state_.bTerminalDisplayOpen = true;
  setWindowTitle(UiText(152));
  FitText();
  Place();
  // The frame is known only once the window is shown: placed again then.
  placePending_ = !isVisible();
}

// Beside the main window: 400 twips below its top, right edges aligned.
void frmTerminalDisplay::Place() {
  QRect main;
  if (mainWindow_)
    main = mainWindow_->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    main = screen->availableGeometry();
  move(main.x() + main.width() - frameGeometry().width(), main.y() + TwipsToPixels(kMainTopOffset));
}

void frmTerminalDisplay::SetText(const std::string& text) {
  if (!loaded_) Load();
  text_ = text;
  txtTerminal_->SetLines(DisplayLines(text));
  FitText();
}

// Models with more rows or columns than the window was drawn for still show
// their whole screen: the window grows, keeping its right edge.
void frmTerminalDisplay::FitText() {
  const QRect box = TwipsRect(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight);
  const QSize need = txtTerminal_->TextSize();
  const QSize boxSize = box.size().expandedTo(need);
  const QSize base = TwipsSize(kWidth, kHeight);
  const QSize size(std::max(base.width(), box.x() * 2 + boxSize.width()),
                   std::max(base.height(), box.y() + boxSize.height() + box.y() / 2));
  if (size != this->size()) {
    const int right = x() + width();
    setFixedSize(size);
    if (loaded_) move(right - size.width(), y());
  }
  txtTerminal_->setGeometry(QRect(QPoint((size.width() - boxSize.width()) / 2, box.y()), boxSize));
}

void frmTerminalDisplay::ShowOnTop() {
  if (!loaded_) Load();
  ShowWithoutActivating(this);
  if (placePending_) {
    placePending_ = false;
    Place();
  }
}

void frmTerminalDisplay::Hide() { hide(); }

void frmTerminalDisplay::Unload() {
  if (!loaded_) return;
  unloading_ = true;
  close();
  hide();
  unloading_ = false;
  loaded_ = false;
  text_.clear();
  txtTerminal_->SetLines({});
  state_.bTerminalDisplayOpen = false;
}

void frmTerminalDisplay::closeEvent(QCloseEvent* event) {
  // The user cannot close the display; the program unloads it.
  if (unloading_)
    event->accept();
  else
    event->ignore();
}

}  // namespace kelvrin::ui
