/*
 * Builds a test harness around a program with two tables, ARTICLES with five records and ORDERS
 * with three, and seven registers, the first named STATUS. The harness attaches a printer whose
 * printed lines are collected in memory. Tests add instruction lines with Add, which wraps each
 * one in a BaseFunction under a label and offset, then read the printed listing from the device. F
 * frames a micro-instruction body, so expected command texts can be built piece by piece.
 */
#pragma once
// A program with two tables and seven registers, and helpers to add lines.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/printer_lines.h"
#include "model/program.h"
#include "support/builders.h"
#include "support/fakes.h"

namespace kelvrin {
// Register values in test failures.
inline void PrintTo(const Value& v, std::ostream* os) {
  *os << (v.IsNumber() ? "number " : "text \"") << v.ToText() << (v.IsNumber() ? "" : "\"");
}
}  // namespace kelvrin

namespace kelvrin::capture_test {

// Collects printed lines.
class FakePrinterDevice : public PrinterDevice {
 public:
  // The page is large, there is one font, and font calls do nothing; the device only records each
  // printed text.
  int PrintableHeight() override { return 100000; }
  int PrintableWidth() override { return 10000; }
  int FontCount() override { return 1; }
  std::string FontName(int) override { return "Courier New"; }
  std::string CurrentFontName() override { return "Courier New"; }
  void SetFontName(const std::string&) override {}
  void SetFontSize(int) override {}
  void ClearFontStyles() override {}
  Metrics TextMetrics() override { return {10, 0, 5, 56}; }
  void PrintText(const std::string& text) override { lines.push_back(text); }
  void SetCurrentY(int) override {}
  void NewPage() override {}
  std::vector<std::string> lines;
};

using testing::MakeField;
using testing::MakeRangeField;
using testing::MakeTable;

struct CaptureHarness : testing::Harness {
  CaptureHarness() {
    Program& p = program();
    p.Tables.push_back(MakeTable("ARTICLES", 5, {MakeField("CODE", 10), MakeRangeField("QTY", 6, '0', '9')}));
    p.Tables.push_back(MakeTable("ORDERS", 3, {MakeField("NUM", 8), MakeRangeField("DATE", 8, 45, 57),
                                               MakeRangeField("TIME", 8, 48, 58)}));
    for (int i = 1; i <= 7; ++i) {
      Register r;
      r.Name = i == 1 ? "STATUS" : "REG" + std::to_string(i);
      p.Registers.push_back(r);
    }
    // The printer is attached to the context before its font is set up. The device lines are then
    // cleared, so tests start with nothing recorded.
    ctx.printer = &printer;
    printer.SetupPrinterFont(80);
    device.lines.clear();
  }

  // Appends a line with the label and the given offset; returns its
  // 1-based position.
  template <typename T>
  T& Add(const std::string& label, int16_t offset = 0) {
    // The returned reference points at the instruction the new line owns. It stays valid because
    // moving the unique_ptr does not move the object. The first Add is position 1.
    auto fnc = std::make_unique<T>();
    T& ref = *fnc;
    auto line = std::make_unique<BaseFunction>(label, std::move(fnc));
    line->OffSet = offset;
    program().AppendLine(std::move(line));
    return ref;
  }
  // Appends a one-record table named EAN128tb whose fields are E1 to En, each of width 10.
  void AddEan128Table(int fields) {
    std::vector<Field> f;
    for (int i = 1; i <= fields; ++i) f.push_back(MakeField('E' + std::to_string(i), 10));
    program().Tables.push_back(MakeTable("EAN128tb", 1, f));
  }

  std::vector<std::string> Printed() { return device.lines; }

  FakePrinterDevice device;
  // Declared after device, so device is constructed first; members initialize in declaration
  // order, and printer takes device by reference.
  PrinterLines printer{device};
};

// ESC-framed micro-instruction with the given body (between ESC "2" and "|").
inline std::string F(const std::string& body) { return "\x1b" "2" + body + "|\x1b"; }

}  // namespace kelvrin::capture_test
