#pragma once
// A program for the flow instruction tests: three tables, seven registers and
// a few target lines with known offsets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/printer_lines.h"
#include "model/program.h"
#include "model/clipboard_text.h"
#include "model/source_lines.h"
#include "simulator/table_store.h"
#include "simulator/terminal_display.h"
#include "support/fake_printer.h"
#include "support/builders.h"
#include "support/fakes.h"

namespace kelvrin::flowtest {

using testing::MakeField;

inline const std::string kEsc(1, '\x1b');
// One micro-instruction frame around its body.
inline std::string F(const std::string& body) { return kEsc + "2" + body + "|" + kEsc; }
inline std::string Zeros(int n) { return std::string(n, '0'); }

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Program& p = h.program();
    Table stock;  // 5-character name, 10 records
    stock.Name = "STOCK";
    stock.MaxRecords = 10;
    stock.Fields = {MakeField("CODE", 6, '0'), MakeField("NAME", 10, '1'), MakeField("QTY", 5, '0')};
    for (int i = 4; i <= 12; ++i) stock.Fields.push_back(MakeField(('F' + std::to_string(i)).c_str(), 4, '1'));
    Table art;  // 3-character name
    art.Name = "ART";
    art.MaxRecords = 8;
    art.Fields = {MakeField("KEY", 4, '1'), MakeField("TEXT", 8, '1'), MakeField("PRICE", 6, '0')};
    Table longName;  // more than 8 characters
    longName.Name = "WAREHOUSES";
    longName.MaxRecords = 3;
    longName.Fields = {MakeField("PLACE", 8, '1')};
    p.Tables = {stock, art, longName};
    for (int i = 1; i <= 7; ++i) {
      Register r;
      r.Name = i == 1 ? "STATUS" : "REG" + std::to_string(i);
      p.Registers.push_back(r);
    }
    // Target lines: their offsets are what the syntax check would have set.
    AddLine("START", 0);
    AddLine("Next", 37);
    AddLine("DONE", 1234);
  }

  void AddLine(const std::string& label, int16_t offset) {
    auto line = std::make_unique<BaseFunction>(label, CreateInstruction(kGoTo));
    line->OffSet = offset;
    ASSERT_TRUE(h.program().AppendLine(std::move(line)));
  }

  // Puts the instruction on a line of its own after the target lines and
  // makes that line the one that runs.
  template <typename T>
  T& Running(std::unique_ptr<T> fnc, const std::string& label = "HERE") {
    T& ref = *fnc;
    EXPECT_TRUE(h.program().AppendLine(std::make_unique<BaseFunction>(label, std::move(fnc))));
    h.run().step = h.program().LineCount();
    return ref;
  }
  template <typename T>
  T& Running() { return Running(std::make_unique<T>()); }

  // The state a run starts with: empty table contents, every record pointer
  // 0, register 1 "00" and the others empty.
  void StartRun(char decimalSeparator = '.') {
    Program& p = h.program();
    for (size_t i = 0; i < p.Tables.size(); ++i) {
      p.Tables[i].Index = 0;
      ResetTableCells(h.ctx, static_cast<int16_t>(i + 1));
    }
    for (size_t i = 0; i < p.Registers.size(); ++i) p.Registers[i].Value = Value(i == 0 ? "00" : "");
    RPrint(h.ctx, h.window.xTerminalConfiguration(), 1, 1, "", true);
    h.run().Run = true;
    h.ui.decimal = decimalSeparator;
    h.ui.thousands = decimalSeparator == '.' ? ',' : '.';
  }
  void Put(int16_t table, int16_t field, int32_t record, const std::string& value) {
    SetTableCell(h.ctx, value, table, field, record);
  }
  std::string Cell(int16_t table, int16_t field, int32_t record) {
    return GetTableCell(h.ctx, table, field, record);
  }
  Value& Reg(int n) { return h.program().Registers.at(n - 1).Value; }
  int32_t& Pointer(int table) { return h.program().Tables.at(table - 1).Index; }
  // Runs the line once from its own position.
  void Step(Instruction& fnc) {
    Program& p = h.program();
    for (int32_t i = 1; i <= p.LineCount(); ++i)
      if (p.Line(i).Fnc.get() == &fnc) h.run().step = i;
    fnc.OnStep(h.ctx);
  }

  // The instruction's listing lines.
  std::vector<std::string> Listing(const Instruction& fnc) {
    testing::FakePrinter device;
    PrinterLines printer(device);
    printer.nPageLines = 1000;
    h.ctx.printer = &printer;
    int16_t nLine = 1;
    fnc.OnPrint(h.ctx, nLine);
    h.ctx.printer = nullptr;
    std::vector<std::string> lines = device.Lines();
    EXPECT_EQ(nLine, 1 + static_cast<int>(lines.size()));
    return lines;
  }

  std::vector<std::string> Saved(const Instruction& fnc) {
    LineBuffer out;
    fnc.OnSave(out);
    return out.Lines();
  }

  testing::Harness h;
};

// "      Key" padded to 31 characters, "= ", then the value.
inline std::string K(const std::string& key, const std::string& value) {
  std::string s = "      " + key;
  s.resize(31, ' ');
  return s + "= " + value;
}
// 20 blanks, the caption padded to 30, the value.
inline std::string Item(const std::string& caption, const std::string& value) {
  std::string c = caption;
  c.resize(30, ' ');
  return std::string(20, ' ') + c + value;
}
inline std::string Heading(const std::string& text) { return std::string(10, ' ') + text; }

}  // namespace kelvrin::flowtest
