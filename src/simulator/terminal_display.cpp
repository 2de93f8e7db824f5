#include "simulator/terminal_display.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/context.h"
#include "model/terminal_configuration.h"

namespace kelvrin {

namespace {
// The rule character of the message frame.
constexpr char kFrameRule = static_cast<char>(205);

// Overwrites text from pos with piece without changing the text's length.
void Overwrite(std::string& text, size_t pos, const std::string& piece) {
  if (pos >= text.size()) return;
  text.replace(pos, std::min(piece.size(), text.size() - pos), piece, 0,
               std::min(piece.size(), text.size() - pos));
}

// The pieces are a screen row at most: a plain loop beats a library call.
bool HasLineEnd(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n') return true;
  return false;
}

// The bytes of a view's text that the core changed in place, gathered so
// that the view hears of them once per operation.
struct Change {
  size_t first = std::string::npos, last = 0;
  bool sameLines = true;
  void Add(size_t from, size_t to, bool linesKept) {
    first = std::min(first, from);
    last = std::max(last, to);
    sameLines = sameLines && linesKept;
  }
  void Whole(size_t size) { Add(0, size, false); }
};

// The length of the run of `ch` that [d, d + n) starts with.
size_t LeadingRun(const char* d, size_t n, char ch) {
  size_t i = 0;
  while (i < n && d[i] == ch) ++i;
  return i;
}

// The length of the run of `ch` that [d, d + n) ends with.
size_t TrailingRun(const char* d, size_t n, char ch) {
  size_t i = n;
  while (i > 0 && d[i - 1] == ch) --i;
  return n - i;
}

// Copies [s + b, s + e) to d + b; true when a line end was written or
// overwritten.
bool CopyNoting(char* d, const char* s, size_t b, size_t e) {
  bool ends = false;
  for (size_t k = b; k < e; ++k) {
    const char c = s[k], o = d[k];
    ends |= c == '\r' || c == '\n' || o == '\r' || o == '\n';
    d[k] = c;
  }
  return ends;
}

// Overwrites text from pos with piece in place, without changing the text's
// length; only the bytes that differ are written and recorded.
void WriteInPlace(std::string& text, size_t pos, std::string_view piece, Change& change) {
  if (pos >= text.size()) return;
  size_t n = std::min(piece.size(), text.size() - pos);
  char* d = text.data() + pos;
  const char* s = piece.data();
  size_t b = 0;
  while (b < n && d[b] == s[b]) ++b;
  if (b == n) return;
  size_t e = n;
  while (d[e - 1] == s[e - 1]) --e;
  const bool ends = CopyNoting(d, s, b, e);
  change.Add(pos + b, pos + e, !ends);
}

// Fills n bytes from pos with ch in place, recording what changed.
void FillInPlace(std::string& text, size_t pos, size_t n, char ch, Change& change) {
  char* d = text.data() + pos;
  const size_t b = LeadingRun(d, n, ch);
  if (b == n) return;  // already all ch
  const size_t e = n - TrailingRun(d, n, ch);
  const bool ends = HasLineEnd(d + b, e - b) || ch == '\r' || ch == '\n';
  std::memset(d + b, static_cast<unsigned char>(ch), e - b);
  change.Add(pos + b, pos + e, !ends);
}

// The text box's rule, as SetDisplayText applies it, on a text written in
// place.
void ApplyRuleInPlace(Context& ctx, std::string& text, Change& change) {
  if (text.size() > 16 && text[16] != ' ' && ctx.terminal().Columns == 16) {
    text.insert(16, 1, ' ');
    change.Whole(text.size());
  }
}

void Report(TerminalDisplayView& view, const Change& change) {
  if (change.first < change.last) view.TextChanged(change.first, change.last, change.sameLines);
}

// The view's own text, loaded first, when it lets the core write in place.
std::string* InPlaceText(Context& ctx) {
  if (!ctx.display) return nullptr;
  std::string* text = ctx.display->TextInPlace();
  if (text && !ctx.display->IsLoaded()) ctx.display->Load();
  return text;
}

// Replaces a view's text in place by `whole`: the bytes that differ when the
// length is the same, else the whole text.
void PutInPlace(Context& ctx, std::string& text, std::string_view whole) {
  Change change;
  if (text.size() == whole.size()) {
    WriteInPlace(text, 0, whole, change);
  } else {
    text.assign(whole);
    change.Whole(text.size());
  }
  ApplyRuleInPlace(ctx, text, change);
  Report(*ctx.display, change);
}

// RPrint on a view that takes whole texts: the working text is copied out,
// written and handed back.
void RPrintWhole(Context& ctx, int16_t Rows, int16_t Columns, int16_t Col, int16_t Row,
                 const std::string& label, bool Clear) {
  std::string work = Clear ? ClearedScreen(Rows, Columns) : kelvrin::DisplayText(ctx);
  const size_t lineLength = static_cast<size_t>(Columns) + 3;
  size_t done = 0;
  int row = Row;
  size_t pos = (Row - 1) * lineLength + (Col - 1);
  size_t room = static_cast<size_t>(Columns - Col + 1);
  while (done < label.size() && row <= Rows) {
    if (pos >= work.size())
      throw DisplayError("the display does not show the screen layout at row " + std::to_string(row));
    Overwrite(work, pos, label.substr(done, room));
    done += room;
    ++row;
    pos = (row - 1) * lineLength;
    room = static_cast<size_t>(Columns);
  }
  SetDisplayText(ctx, std::move(work));
  ShowDisplay(ctx);
}
}  // namespace

std::string DisplayText(Context& ctx) {
  if (!ctx.display) return "";
  if (!ctx.display->IsLoaded()) ctx.display->Load();
  return ctx.display->Text();
}

void SetDisplayText(Context& ctx, std::string text) {
  if (!ctx.display) return;
  if (ctx.terminal().Columns == 16 && text.size() > 16 && text[16] != ' ') text.insert(16, 1, ' ');
  if (!ctx.display->IsLoaded()) ctx.display->Load();
  ctx.display->SetText(text);
}

void ShowDisplay(Context& ctx) {
  if (!ctx.display) return;
  try {
    ctx.display->ShowOnTop();
  } catch (...) {
    // Showing the window is a courtesy; the text is already in place.
  }
}

void FitDisplayToModel(Context& ctx, const TerminalConfiguration& terminal) {
  if (!ctx.display || !ctx.display->IsLoaded()) return;
  const std::string text = ctx.display->Text();
  std::string fitted;
  for (const std::string& row : DisplayRows(text, terminal.Rows, terminal.Columns)) fitted += row + " \r\n";
  if (fitted != text) SetDisplayText(ctx, std::move(fitted));
}

std::string ClearedScreen(int rows, int columns) {
  std::string line(std::max(columns, 0) + 1, ' ');
  line += "\r\n";
  std::string text;
  text.reserve(line.size() * std::max(rows, 0));
  for (int r = 0; r < rows; ++r) text += line;
  return text;
}

std::vector<std::string> DisplayRows(const std::string& text, int rows, int columns) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  std::vector<std::string> out(std::max(rows, 0));
  for (size_t r = 0; r < out.size(); ++r) {
    if (r < lines.size()) out[r] = lines[r];
    out[r].resize(std::max(columns, 0), ' ');
  }
  return out;
}

namespace {
// Out of the way of the writes that succeed.
[[noreturn]] [[gnu::noinline, gnu::cold]] void ThrowNoLayout(int row) {
  throw DisplayError("the display does not show the screen layout at row " + std::to_string(row));
}
}  // namespace

void ScreenWriter::Print(int16_t Col, int16_t Row, const std::string& label, bool Clear) {
  const int16_t Rows = terminal_.Rows, Columns = terminal_.Columns;
  if (Col < 1 || Col > Columns || Row < 1 || Row > Rows) return;
  if (!asked_) {
    text_ = InPlaceText(ctx_);
    asked_ = text_ != nullptr;
  }
  if (!text_) {
    RPrintWhole(ctx_, Rows, Columns, Col, Row, label, Clear);
    return;
  }
  // The screen is written where it stands: only the characters that change
  // are touched, and the view hears which bytes they were.
  std::string& text = *text_;
  const size_t lineLength = static_cast<size_t>(Columns) + 3;
  Change change;
  if (Clear) {
    const size_t size = lineLength * static_cast<size_t>(Rows);
    if (text.size() == size) {
      for (size_t pos = 0; pos < size; pos += lineLength) {
        FillInPlace(text, pos, lineLength - 2, ' ', change);
        if (text[pos + lineLength - 2] != '\r' || text[pos + lineLength - 1] != '\n')
          WriteInPlace(text, pos + lineLength - 2, "\r\n", change);
      }
    } else {
      text = ClearedScreen(Rows, Columns);
      change.Whole(text.size());
    }
  }
  const std::string_view all(label);
  const size_t firstRoom = static_cast<size_t>(Columns - Col + 1);
  const size_t start = (Row - 1) * lineLength + (Col - 1);
  if (!all.empty()) {
    // Pieces after the first start at column 1 of the rows below; every
    // piece must start inside the text, or nothing is written.
    const size_t more = all.size() > firstRoom ? (all.size() - firstRoom + Columns - 1) / Columns : 0;
    const size_t lastRow = std::min<size_t>(Row + more, Rows);
    const size_t lastStart = lastRow == static_cast<size_t>(Row) ? start : (lastRow - 1) * lineLength;
    if (lastStart >= text.size()) {
      int row = Row;
      while (static_cast<size_t>(row) < lastRow && (row == Row ? start : (row - 1) * lineLength) < text.size())
        ++row;
      ThrowNoLayout(row);
    }
    WriteInPlace(text, start, all.substr(0, firstRoom), change);
    size_t done = firstRoom;
    for (size_t row = Row + 1; done < all.size() && row <= lastRow; ++row, done += Columns)
      WriteInPlace(text, (row - 1) * lineLength, all.substr(done, Columns), change);
  }
  ApplyRuleInPlace(ctx_, text, change);
  if (change.first < change.last) {
    first_ = std::min(first_, change.first);
    last_ = std::max(last_, change.last);
    sameLines_ = sameLines_ && change.sameLines;
  }
  printed_ = true;
}

void ScreenWriter::Done() {
  Change change;
  change.first = first_;
  change.last = last_;
  change.sameLines = sameLines_;
  const bool printed = printed_;
  first_ = std::string::npos;
  last_ = 0;
  sameLines_ = true;
  printed_ = false;
  if (!text_ || !ctx_.display) return;
  Report(*ctx_.display, change);
  if (printed) ShowDisplay(ctx_);
}

void RPrint(Context& ctx, TerminalConfiguration& terminal, int16_t Col, int16_t Row, const std::string& label,
            bool Clear) {
  ScreenWriter writer(ctx, terminal);
  writer.Print(Col, Row, label, Clear);
  writer.Done();
}

void MPrint(Context& ctx, const TerminalConfiguration& terminal, const std::string& Label1,
            const std::string& Label2, const std::string& Label3) {
  const int16_t Rows = terminal.Rows, Columns = terminal.Columns;
  const size_t width = static_cast<size_t>(std::max(Columns - 2, 0));
  const size_t lineLength = width + 2;
  std::string frame;
  frame.reserve(lineLength * static_cast<size_t>(std::max<int>(Rows, 0)));
  for (int r = 1; r <= Rows; ++r) {
    frame.append(width, r == Rows ? kFrameRule : ' ');
    frame += "\r\n";
  }
  // Text k stands at the start of row k, when a row below it holds the rule.
  const std::string* labels[] = {&Label1, &Label2, &Label3};
  for (int k = 1; k <= 3; ++k)
    if (Rows > k) Overwrite(frame, (k - 1) * lineLength, labels[k - 1]->substr(0, width));
  if (std::string* text = InPlaceText(ctx))
    PutInPlace(ctx, *text, frame);
  else
    SetDisplayText(ctx, std::move(frame));
  ShowDisplay(ctx);
}

void SaveDisplay(Context& ctx, TerminalConfiguration& terminal) {
  if (const std::string* text = InPlaceText(ctx))
    terminal.KeepDisplayText(*text);
  else
    terminal.KeepDisplayText(DisplayText(ctx));
}

void RestoreDisplay(Context& ctx, const TerminalConfiguration& terminal) {
  if (std::string* text = InPlaceText(ctx))
    PutInPlace(ctx, *text, terminal.DisplayText());
  else
    SetDisplayText(ctx, terminal.DisplayText());
  ShowDisplay(ctx);
}

}  // namespace kelvrin
