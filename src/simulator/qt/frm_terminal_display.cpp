#include "simulator/qt/frm_terminal_display.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMetaObject>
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

frmTerminalDisplay::frmTerminalDisplay(SharedState& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      mainWindow_(mainWindow),
      txtTerminal_(new TerminalTextBox(this)) {
  setObjectName("frmTerminalDisplay");
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  setWindowTitle(UiText(Text::TerminalDisplayTitle));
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
  setWindowTitle(UiText(Text::TerminalDisplayTitle));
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
  if (!raisedThisTurn_ || !isVisible()) {
    ShowWithoutActivating(this);
    if (!raisedThisTurn_) {
      raisedThisTurn_ = true;
      QMetaObject::invokeMethod(this, [this] { raisedThisTurn_ = false; }, Qt::QueuedConnection);
    }
  }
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
