#pragma once
// The terminal display window: the simulated terminal screen, a small tool
// window that floats above the program windows without taking the focus.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

#include "model/platform.h"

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitText();
  void Place();
  // Shows the lines written in place since the last turn of the event loop.
  void ShowChangedLines();

  SharedState& state_;
  QPointer<QWidget> mainWindow_;
  TerminalTextBox* txtTerminal_;
  std::string text_;
  bool loaded_ = false;
  bool unloading_ = false;
  bool placePending_ = false;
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
