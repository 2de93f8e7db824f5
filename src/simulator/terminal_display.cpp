#include "simulator/terminal_display.h"

#include <algorithm>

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

void TerminalConfiguration::RPrint(Context& ctx, int16_t Col, int16_t Row, const std::string& label,
                                   bool Clear) {
  if (Col < 1 || Col > Columns || Row < 1 || Row > Rows) return;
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

void TerminalConfiguration::MPrint(Context& ctx, const std::string& Label1, const std::string& Label2,
                                   const std::string& Label3) {
  const size_t width = static_cast<size_t>(std::max(Columns - 2, 0));
  const size_t lineLength = width + 2;
  std::string frame;
  for (int r = 1; r <= Rows; ++r) {
    frame.append(width, r == Rows ? kFrameRule : ' ');
    frame += "\r\n";
  }
  // Text k stands at the start of row k, when a row below it holds the rule.
  const std::string* labels[] = {&Label1, &Label2, &Label3};
  for (int k = 1; k <= 3; ++k)
    if (Rows > k) Overwrite(frame, (k - 1) * lineLength, labels[k - 1]->substr(0, width));
  SetDisplayText(ctx, std::move(frame));
  ShowDisplay(ctx);
}

void TerminalConfiguration::SaveDisplay(Context& ctx) { szDisplayText = kelvrin::DisplayText(ctx); }

void TerminalConfiguration::RestoreDisplay(Context& ctx) {
  SetDisplayText(ctx, szDisplayText);
  ShowDisplay(ctx);
}

}  // namespace kelvrin
