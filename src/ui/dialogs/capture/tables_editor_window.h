#pragma once
// The loaded table editor as the further-symbologies dialog drives it on its
// EAN 128 path: the editor's own operations, called in order, then shown
// modally. The dialogs own this interface; the settings editors implement
// it, and whoever builds the dialogs hands them a way to load one.
#include <cstdint>
#include <string>

namespace kelvrin {

class TablesEditorWindow {
 public:
  virtual ~TablesEditorWindow() = default;
  // Appends a table; false (nothing appended) when the program already has
  // 15 tables.
  virtual bool AppendTable(const std::string& name, int32_t maxRecords) = 0;
  // The number of tables; enables the table inputs.
  virtual int OnTableEnabled() = 0;
  // Shows table n (0 stands for the first).
  virtual void OnTableDisplay(int& n) = 0;
  virtual void cmdAddField_Click() = 0;
  // cmdAddTable's enabling.
  virtual void SetAddTableEnabled(bool enabled) = 0;
  // CheckEAN128's tick (without running its click rule).
  virtual void SetCheckEAN128(bool ticked) = 0;
  virtual void CheckEAN128_Click() = 0;
  // tabG's shown tab: 0 tables, 1 fields.
  virtual void SetTab(int tab) = 0;
  // Shows the editor modally; returns when it is unloaded.
  virtual void ShowModal() = 0;
};

}  // namespace kelvrin
