#pragma once
// The terminal display window: the simulated terminal screen, a small tool
// window that floats above the program windows without taking the focus.
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "model/platform.h"

class QScrollArea;

namespace kelvrin {
struct SharedState;
}

namespace kelvrin::ui {

// The screen text box: every line centred in a fixed-pitch bold font,
// blanks included, on the button-face colour. The user can neither type in
// it nor select from it.
class TerminalTextBox : public QWidget {
  Q_OBJECT
 public:
  explicit TerminalTextBox(QWidget* parent = nullptr);
  // The display text's lines as shown (CR LF, CR or LF end a line).
  void SetLines(const QStringList& lines);
  // Line `index` becomes `line`; only its strip is painted again.
  void SetLine(qsizetype index, const QString& line);
  const QStringList& Lines() const { return lines_; }
  // Room the lines need, margins included.
  QSize TextSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QStringList lines_;
  // Each line's width in the font, kept as lines change: a run changes a
  // line or two at a time, and measuring text is what costs.
  mutable std::vector<int> widths_;
  mutable bool widthsKnown_ = false;
};

struct FloatingArea;

// The display window's outer frame beside the main window: its right edge
// on the main window's, its top 400 twips below the main window's top and
// never on its title bar. It is no larger than the screen text needs
// (`needed`, frame included), at most half the available width (the main
// window stays usable beside it) and the available height below its top,
// and it lies inside the area. A screen text larger than that scrolls.
QRect DisplayFrame(const QRect& mainFrame, const FloatingArea& area, const QSize& needed);

class frmTerminalDisplay : public QWidget, public TerminalDisplayView {
  Q_OBJECT
 public:
  // mainWindow: the window the display is placed beside (may be null).
  explicit frmTerminalDisplay(SharedState& state, QWidget* mainWindow = nullptr);
  ~frmTerminalDisplay() override;

  // TerminalDisplayView
  bool IsLoaded() const override { return loaded_; }
  void Load() override;
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override;
  void ShowOnTop() override;
  void Hide() override;
  std::string* TextInPlace() override { return &text_; }
  void TextChanged(size_t first, size_t last, bool sameLines) override;

  // Unloads the window: the only way it closes. The text is gone with it.
  void Unload();

  TerminalTextBox* txtTerminal() const { return txtTerminal_; }
  // The scrolled view of the text box (bars only when the screen text is
  // larger than the window may be).
  QScrollArea* View() const { return view_; }

  // Places the window beside the main window again when something it was
  // placed by has changed since (the window manager framed it or the main
  // window), unless the user moved it meanwhile.
  void KeepPlace();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FitText();
  void Place();
  QRect MainFrame() const;
  // mainWindowToo: the main window's title bar is looked at as well.
  void KeepPlace(bool mainWindowToo);
  // The window fixed at the size, its view filling it.
  void SetClientSize(const QSize& client);
  // The program has just put the window where it is.
  void Requested();
  // The frame the window manager draws around this window: until it has
  // framed it, the one it drew around the main window, as it will draw much
  // the same.
  QMargins Margins() const;
  // Moves the outer frame's top-left corner to `frameTopLeft`. Until the
  // window is framed, where a move puts it depends on the platform (some
  // place the client area there), so the client area is placed inside the
  // frame that is to come.
  void MoveFrame(QPoint frameTopLeft, const QMargins& margins);
  // Shows the lines written in place since the last turn of the event loop.
  void ShowChangedLines();

  SharedState& state_;
  QPointer<QWidget> mainWindow_;
  QScrollArea* view_;
  QWidget* page_;
  TerminalTextBox* txtTerminal_;
  std::string text_;
  bool loaded_ = false;
  bool unloading_ = false;
  // The room the screen text needs, and what the window was placed by.
  QSize natural_;
  bool placed_ = false;
  bool placing_ = false;
  // Where the program put the window (client area), the latest last.
  std::vector<QPoint> requested_;
  int lateAnswers_ = 0;
  QMargins laidMargins_;
  QRect laidTitleBar_;
  // Byte offset of every line's start in text_ (and the text's end), as the
  // lines were last laid out; lines written in place keep them.
  std::vector<size_t> lineStarts_;
  // Bytes written in place and not shown yet; shown once per event-loop turn.
  size_t dirtyFirst_ = 0, dirtyLast_ = 0;
  bool showPending_ = false;
  // Raised in this turn of the event loop: nothing can cover the window
  // before the next turn, so later writes of the turn need not raise it.
  bool raisedThisTurn_ = false;
};

// The display text split into lines for showing; a final line end opens no
// line of its own.
QStringList DisplayLines(const std::string& text);

}  // namespace kelvrin::ui
