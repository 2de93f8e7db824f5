#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace kelvrin {

// One terminal model. The simulator shows its display and reads its
// keyboard (its terminal display and input box).
class TerminalConfiguration {
 public:
  std::string Name;
  int16_t Rows = 0;
  int16_t Columns = 0;
  int16_t Tables = 0;
  int16_t Registers = 0;
  int16_t StringSize = 0;

  // The display text kept while a message shows, and by the program window
  // with the model it saved to the side file.
  const std::string& DisplayText() const { return szDisplayText; }
  void KeepDisplayText(std::string text) { szDisplayText = std::move(text); }

 private:
  std::string szDisplayText;
};

}  // namespace kelvrin
