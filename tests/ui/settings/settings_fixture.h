/*
 * Builds the shared base for the settings editor tests. A fake window holds the program, and a
 * Context ties it to a fake UI, a fake display and shared state. MakeTables fills the program with
 * numbered tables, fields and registers. AddLine appends a configured instruction as a new
 * labelled line. Saved returns the key lines a line's instruction writes, collected through
 * LinesWriter, and K builds the padded key line those results are compared against.
 */
#pragma once
// A program window with tables, fields, registers and lines for the
// settings editors' tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_date.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/capture/function_time.h"
#include "instructions/display/function_beep.h"
#include "instructions/display/function_clear.h"
#include "instructions/display/function_menu.h"
#include "instructions/display/function_message.h"
#include "instructions/display/function_remark.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "instructions/flow/function_operation.h"
#include "model/program.h"
#include "model/source_lines.h"
#include "support/fakes.h"

namespace kelvrin::settingstest {

using testing::FakeDisplay;
using testing::FakeUi;
using testing::FakeWindow;

// Collects saved lines.
class LinesWriter : public SourceWriter {
 public:
  void WriteSourceLine(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

class SettingsTest : public ::testing::Test {
 protected:
  // ctx already received window, ui and state from its initializer; only the display pointer is
  // left to set, and it is aimed at this fixture's own FakeDisplay.
  SettingsTest() { ctx.display = &display; }

  // Gives the program `tables` tables named T1, T2 … with `fields` fields
  // each (F1, F2 …) and `registers` registers R1, R2 ….
  void MakeTables(int tables, int fields = 2, int registers = 3) {
    Program& p = window.program;
    // Clearing first makes each call replace the tables instead of adding to them, so a test can
    // call MakeTables again to rebuild a different set.
    p.Tables.clear();
    for (int t = 1; t <= tables; ++t) {
      Table table;
      table.Name = 'T' + std::to_string(t);
      // Maximums grow with the position: T1 gets 10 records, T2 20, T3 30.
      table.MaxRecords = 10 * t;
      for (int f = 1; f <= fields; ++f) {
        Field field;
        field.Name = 'F' + std::to_string(f);
        field.Size = 10;
        field.Alignment = '1';
        field.Fill = ' ';
        field.CharacterFrom = ' ';
        field.CharacterTo = 'z';
        table.Fields.push_back(field);
      }
      p.Tables.push_back(table);
    }
    // Registers are replaced the same way; the default of 3 gives R1, R2 and R3 with empty
    // contents.
    p.Registers.clear();
    for (int r = 1; r <= registers; ++r) p.Registers.push_back(Register{'R' + std::to_string(r), {}});
  }

  template <typename T>
  T& AddLine(std::function<void(T&)> setup = {}) {
    auto fnc = std::make_unique<T>();
    T& ref = *fnc;
    if (setup) setup(ref);
    // The label follows the current line count, so the first line added to an empty program is
    // "L1" and the third is "L3".
    std::string label = "L" + std::to_string(window.program.LineCount() + 1);
    EXPECT_TRUE(window.program.AppendLine(std::make_unique<BaseFunction>(label, std::move(fnc))));
    return ref;
  }

  // The saved key lines of a line's instruction.
  std::vector<std::string> Saved(int32_t position) {
    LinesWriter out;
    // Positions start at 1, matching AddLine's labels, so Saved(1) reads the line labelled "L1".
    window.program.Line(position).Fnc->OnSave(out);
    return out.lines;
  }

  FakeWindow window;
  FakeUi ui;
  FakeDisplay display;
  SharedState state;
  // ctx is declared after window, ui and state so that those members are built before it takes
  // them.
  Context ctx{window, ui, state};
};

// A key line as the instruction blocks write it.
inline std::string K(const std::string& key, const std::string& value) {
  // The key is indented six spaces and padded to 31 characters before "= ": K("Table", "3") gives
  // six spaces, "Table", twenty spaces, then "= 3". A key longer than 25 characters would be cut.
  std::string line = "      " + key;
  line.resize(31, ' ');
  return line + "= " + value;
}

}  // namespace kelvrin::settingstest
