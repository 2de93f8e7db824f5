#pragma once
#include <cstdint>
#include <string>

namespace kelvrin {

struct Context;
class SourceReader;
class SourceWriter;

// One terminal model. The simulated display and keyboard are operations of
// the model chosen in the program window.
class TerminalConfiguration {
 public:
  std::string Name;
  int16_t Rows = 0;
  int16_t Columns = 0;
  int16_t Tables = 0;
  int16_t Registers = 0;
  int16_t StringSize = 0;

  // Side file: writes the window's model choice and keeps the display text.
  void OnSave(Context& ctx, SourceWriter& out);
  // Side file: selects the model it names (when the name holds "Quadrel")
  // and puts the kept display text back.
  void OnLoad(Context& ctx, SourceReader& in);

  // Simulated display.
  void RPrint(Context& ctx, int16_t Col, int16_t Row, const std::string& label, bool Clear);
  void MPrint(Context& ctx, const std::string& Label1, const std::string& Label2,
              const std::string& Label3);
  void SaveDisplay(Context& ctx);
  void RestoreDisplay(Context& ctx);

  // Simulated keyboard: the input box. bEnd is set when the run was ended
  // from the box.
  std::string DInput(Context& ctx, int16_t fType, int16_t Size, const std::string& label,
                     bool Exception, uint8_t ExceptionKey, bool& bEnd);

  const std::string& DisplayText() const { return szDisplayText; }

 private:
  std::string szDisplayText;
};

}  // namespace kelvrin
