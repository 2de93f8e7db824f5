#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace kelvrin {

struct Context;
class SourceReader;
class SourceWriter;

// One terminal model. The simulator shows its display and reads its
// keyboard (simulator/terminal_display.h, simulator/input_box.h).
class TerminalConfiguration {
 public:
  std::string Name;
  int16_t Rows = 0;
  int16_t Columns = 0;
  int16_t Tables = 0;
  int16_t Registers = 0;
  int16_t StringSize = 0;

  // Side file: writes the window's model choice. The window keeps the
  // display text beside it (Program::KeepsDisplay).
  void OnSave(Context& ctx, SourceWriter& out);
  // Side file: selects the model it names (when the name holds "Quadrel").
  // True when the kept display text goes back on the display: the model was
  // taken, or the file names none.
  bool OnLoad(Context& ctx, SourceReader& in);

  // The display text kept while a message shows (and in the side file).
  const std::string& DisplayText() const { return szDisplayText; }
  void KeepDisplayText(std::string text) { szDisplayText = std::move(text); }

 private:
  std::string szDisplayText;
};

}  // namespace kelvrin
