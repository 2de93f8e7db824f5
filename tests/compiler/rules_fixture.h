/*
 * Sets up the same program for every test. Add appends a real instruction line. Offsets runs a
 * check that must pass with the expected total and returns each line's OffSet. Refusal runs a
 * check that must fail and returns the last recorded message.
 */
#pragma once
// A program with seven registers and one table "T" of one field, for the
// check's tests with the real instruction classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "support/builders.h"
#include "support/fakes.h"

namespace kelvrin {

using testing::Harness;

using testing::AddLine;

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Program& p = h.program();
    // The registers are named R1 to R7.
    for (int i = 1; i <= 7; ++i) p.Registers.push_back({'R' + std::to_string(i), {}});
    Table t;
    t.Name = "T";
    t.MaxRecords = 5;
    Field f;
    f.Name = "F"; f.Size = 8; f.Fill = ' '; f.CharacterFrom = 32; f.CharacterTo = 122; f.Alignment = '1';
    t.Fields = {f};
    p.Tables.push_back(t);
  }

  template <typename T>
  T& Add(const std::string& label) {
    return AddLine<T>(h.program(), label);
  }
  // Each line's address, after a check that must pass.
  std::vector<int16_t> Offsets(int32_t expectedTotal) {
    int32_t total = 0;
    EXPECT_TRUE(SyntaxCheck(h.ctx, h.program(), total));
    EXPECT_EQ(total, expectedTotal);
    std::vector<int16_t> out;
    for (int32_t i = 1; i <= h.program().LineCount(); ++i) out.push_back(h.program().Line(i).OffSet);
    return out;
  }
  void AddEan128Table(int fields) {
    Table t;
    t.Name = "EAN128tb";
    t.MaxRecords = 1;
    // resize gives the wanted number of fields, which are then set alike and all named E.
    t.Fields.resize(fields);
    for (auto& f : t.Fields) { f.Name = 'E'; f.Size = 4; f.Fill = ' '; f.CharacterFrom = 32; f.CharacterTo = 122; f.Alignment = '1'; }
    h.program().Tables.push_back(t);
  }
  std::string Refusal(int32_t& total, int16_t& invalid) {
    EXPECT_FALSE(SyntaxCheck(h.ctx, h.program(), total, &invalid));
    // With no message recorded the refusal reads as an empty string, so a silent failure fails any
    // comparison with a text.
    return h.ui.messages.empty() ? "" : h.ui.messages.back().text;
  }

  Harness h;
};

}  // namespace kelvrin
