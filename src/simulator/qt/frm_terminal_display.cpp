#include "simulator/qt/frm_terminal_display.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMetaObject>
#include <QGuiApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

#include "model/shared_state.h"
#include "model/texts.h"
#include "qt/floating.h"
#include "qt/floating_showing.h"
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

namespace {
// The display text's lines and the byte offset where each starts (one more
// entry: the end of the text). A single-byte text: bytes and characters
// stand at the same offsets.
QStringList LayOutLines(const std::string& text, std::vector<size_t>* starts) {
  QStringList lines;
  QString line;
  const QString all = FromAnsi(text);
  if (starts) starts->assign(1, 0);
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QChar c = all[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ++i;
      lines << line;
      line.clear();
      if (starts) starts->push_back(static_cast<size_t>(i + 1));
    } else {
      line += c;
    }
  }
  if (!line.isEmpty()) {
    lines << line;
    if (starts) starts->push_back(text.size());
  }
  return lines;
}
}  // namespace

QStringList DisplayLines(const std::string& text) { return LayOutLines(text, nullptr); }

TerminalTextBox::TerminalTextBox(QWidget* parent) : QWidget(parent) {
  setObjectName("txtTerminal");
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(FixedPitchFont(QStringLiteral("Courier New"), 14, true));
}

void TerminalTextBox::SetLines(const QStringList& lines) {
  lines_ = lines;
  widthsKnown_ = false;
  update();
}

void TerminalTextBox::SetLine(qsizetype index, const QString& line) {
  if (index < 0 || index >= lines_.size() || lines_[index] == line) return;
  lines_[index] = line;
  const QFontMetrics fm(font());
  if (widthsKnown_) widths_[static_cast<size_t>(index)] = fm.horizontalAdvance(line);
  const int spacing = fm.lineSpacing();
  update(QRect(0, kTextMargin + static_cast<int>(index) * spacing, width(), spacing));
}

QSize TerminalTextBox::TextSize() const {
  const QFontMetrics fm(font());
  if (!widthsKnown_) {
    widths_.clear();
    for (const QString& line : lines_) widths_.push_back(fm.horizontalAdvance(line));
    widthsKnown_ = true;
  }
  int width = 0;
  for (int w : widths_) width = std::max(width, w);
  return {width + 2 * kTextMargin, static_cast<int>(lines_.size()) * fm.lineSpacing() + 2 * kTextMargin};
}

void TerminalTextBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) widthsKnown_ = false;
  QWidget::changeEvent(event);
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

namespace {
// The largest frame the display may take with its top at `top`.
QSize DisplayRoom(const FloatingArea& area, int top) {
  const QRect& screen = area.available;
  if (screen.isEmpty()) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  const int width = std::min(screen.width(), std::max(screen.width() / 2, TwipsToPixels(kWidth)));
  const int height = std::max(screen.bottom() + 1 - std::max(top, screen.top()), TwipsToPixels(kHeight));
  return {width, height};
}

// What the window manager's frame adds to the client area's size.
QSize FrameExtent(const QMargins& margins) {
  return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}
}  // namespace

QRect DisplayFrame(const QRect& mainFrame, const FloatingArea& area, const QSize& needed) {
  int top = mainFrame.y() + TwipsToPixels(kMainTopOffset);
  if (!area.titleBar.isEmpty()) top = std::max(top, area.titleBar.bottom() + 1);
  const QSize size = needed.boundedTo(DisplayRoom(area, top));
  return KeepClear(QRect(QPoint(mainFrame.x() + mainFrame.width() - size.width(), top), size), area);
}

frmTerminalDisplay::frmTerminalDisplay(SharedState& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      mainWindow_(mainWindow),
      view_(new QScrollArea(this)),
      page_(new QWidget),
      txtTerminal_(new TerminalTextBox(page_)) {
  setObjectName("frmTerminalDisplay");
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  setWindowTitle(UiText(Text::TerminalDisplayTitle));
  // The view shows the window's own background around the text box and
  // takes no focus; its bars appear only for a screen larger than the
  // window may be.
  view_->setObjectName("vwTerminal");
  view_->setFrameShape(QFrame::NoFrame);
  view_->setFocusPolicy(Qt::NoFocus);
  view_->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  view_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  view_->setBackgroundRole(QPalette::Window);
  view_->viewport()->setAutoFillBackground(false);
  view_->setWidget(page_);
  page_->setAutoFillBackground(false);
  natural_ = TwipsSize(kWidth, kHeight);
  SetClientSize(natural_);
  page_->setFixedSize(natural_);
  txtTerminal_->setGeometry(TwipsRect(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight));
}

frmTerminalDisplay::~frmTerminalDisplay() {
  if (loaded_) state_.bTerminalDisplayOpen = false;
}

void frmTerminalDisplay::Load() {
  if (loaded_) return;
  loaded_ = true;
  state_.bTerminalDisplayOpen = true;
  setWindowTitle(UiText(Text::TerminalDisplayTitle));
  FitText();
  Place();
}

QRect frmTerminalDisplay::MainFrame() const {
  // Without a main window, the screen stands for it.
  return mainWindow_ ? mainWindow_->frameGeometry() : FloatingAreaOf(nullptr).available;
}

// Beside the main window: 400 twips below its top and off its title bar,
// right edges aligned, inside the screen.
void frmTerminalDisplay::Place() {
  const QScopedValueRollback<bool> placing(placing_, true);
  if (requested_.empty() || geometry().topLeft() == requested_.back()) lateAnswers_ = 0;
  const FloatingArea area = FloatingAreaOf(mainWindow_);
  const QMargins margins = Margins();
  const QSize frameSize = FrameExtent(margins);
  const QRect frame = DisplayFrame(MainFrame(), area, natural_ + frameSize);
  SetClientSize(frame.size() - frameSize);
  MoveFrame(frame.topLeft(), margins);
  placed_ = true;
  Requested();
  laidMargins_ = margins;
  laidTitleBar_ = area.titleBar;
}

void frmTerminalDisplay::KeepPlace() { KeepPlace(true); }

void frmTerminalDisplay::KeepPlace(bool mainWindowToo) {
  if (!loaded_ || !placed_ || placing_) return;
  // Anywhere the program did not put it, the user did: it stays there.
  const QPoint at = geometry().topLeft();
  if (std::find(requested_.begin(), requested_.end(), at) == requested_.end()) return;
  // The window manager may answer an earlier request after a later one:
  // the later one is asked for again, a few times at most.
  const bool late = at != requested_.back();
  if (late && ++lateAnswers_ > 3) return;
  if (!late && Margins() == laidMargins_ &&
      (!mainWindowToo || FloatingAreaOf(mainWindow_).titleBar == laidTitleBar_))
    return;
  Place();
}

QMargins frmTerminalDisplay::Margins() const {
  const QMargins own = FrameMargins(this);
  if (!own.isNull() || !mainWindow_) return own;
  return FrameMargins(mainWindow_->window());
}

void frmTerminalDisplay::MoveFrame(QPoint frameTopLeft, const QMargins& margins) {
  if (FrameMargins(this).isNull())
    setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), size()));
  else
    move(frameTopLeft);
}

void frmTerminalDisplay::SetClientSize(const QSize& client) {
  setFixedSize(client);
  view_->setGeometry(rect());
}

void frmTerminalDisplay::Requested() {
  const QPoint at = geometry().topLeft();
  if (!requested_.empty() && requested_.back() == at) return;
  requested_.push_back(at);
  if (requested_.size() > 8) requested_.erase(requested_.begin());
}

bool frmTerminalDisplay::event(QEvent* event) {
  const bool done = QWidget::event(event);
  // The window manager's frame is known only once the window is shown.
  const QEvent::Type type = event->type();
  if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) KeepPlace(false);
  return done;
}

void frmTerminalDisplay::SetText(const std::string& text) {
  if (!loaded_) Load();
  if (&text != &text_) text_ = text;
  showPending_ = false;
  txtTerminal_->SetLines(LayOutLines(text_, &lineStarts_));
  FitText();
}

void frmTerminalDisplay::TextChanged(size_t first, size_t last, bool sameLines) {
  if (!sameLines) {
    // Line ends moved: the text is laid out anew at once, as a new text is.
    SetText(text_);
    return;
  }
  if (showPending_) {
    dirtyFirst_ = std::min(dirtyFirst_, first);
    dirtyLast_ = std::max(dirtyLast_, last);
    return;
  }
  // However many writes a turn of the event loop brings, the lines are
  // converted and painted once.
  dirtyFirst_ = first;
  dirtyLast_ = last;
  showPending_ = true;
  QMetaObject::invokeMethod(this, &frmTerminalDisplay::ShowChangedLines, Qt::QueuedConnection);
}

void frmTerminalDisplay::ShowChangedLines() {
  if (!showPending_) return;
  showPending_ = false;
  if (lineStarts_.size() < 2 || dirtyLast_ > lineStarts_.back()) {
    SetText(text_);
    return;
  }
  // Lines [line, end) hold the changed bytes.
  auto at = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), dirtyFirst_);
  size_t line = static_cast<size_t>(at - lineStarts_.begin()) - 1;
  for (; line + 1 < lineStarts_.size() && lineStarts_[line] < dirtyLast_; ++line) {
    size_t from = lineStarts_[line], to = lineStarts_[line + 1];
    // The line's own characters, without the line end that closes it.
    if (to > from && text_[to - 1] == '\n') {
      --to;
      if (to > from && text_[to - 1] == '\r') --to;
    } else if (to > from && text_[to - 1] == '\r') {
      --to;
    }
    txtTerminal_->SetLine(static_cast<qsizetype>(line), FromAnsi(text_.substr(from, to - from)));
  }
  FitText();
}

// Models with more rows or columns than the window was drawn for still show
// their whole screen: the window grows, keeping its right edge, as far as
// the screen lets it; beyond that the text scrolls.
void frmTerminalDisplay::FitText() {
  const QRect box = TwipsRect(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight);
  const QSize need = txtTerminal_->TextSize();
  const QSize boxSize = box.size().expandedTo(need);
  const QSize base = TwipsSize(kWidth, kHeight);
  const QSize natural(std::max(base.width(), box.x() * 2 + boxSize.width()),
                      std::max(base.height(), box.y() + boxSize.height() + box.y() / 2));
  txtTerminal_->setGeometry(QRect(QPoint((natural.width() - boxSize.width()) / 2, box.y()), boxSize));
  if (natural == natural_) return;
  natural_ = natural;
  page_->setFixedSize(natural);
  if (!loaded_) {
    SetClientSize(natural);
    return;
  }
  // Grown or shrunk where it stands, its right edge kept.
  const QScopedValueRollback<bool> placing(placing_, true);
  const FloatingArea area = FloatingAreaOf(mainWindow_);
  const QMargins margins = Margins();
  const QSize frameSize = FrameExtent(margins);
  const QRect frame = geometry().marginsAdded(margins);
  const QSize outer = (natural + frameSize).boundedTo(DisplayRoom(area, frame.y()));
  if (outer - frameSize == size()) return;
  const bool ours = !placed_ || (!requested_.empty() && geometry().topLeft() == requested_.back());
  SetClientSize(outer - frameSize);
  MoveFrame(KeepClear(QRect(QPoint(frame.x() + frame.width() - outer.width(), frame.y()), outer), area).topLeft(),
            margins);
  // Where the program put it, if it was there before.
  if (ours) Requested();
}

void frmTerminalDisplay::ShowOnTop() {
  if (!loaded_) Load();
  if (!raisedThisTurn_ || !isVisible()) {
    ShowWithoutActivating(this);
    if (!raisedThisTurn_) {
      raisedThisTurn_ = true;
      QMetaObject::invokeMethod(this, [this] { raisedThisTurn_ = false; }, Qt::QueuedConnection);
    }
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
  placed_ = false;
  requested_.clear();
  text_.clear();
  lineStarts_.clear();
  showPending_ = false;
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
