#include "compiler/line_sizes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/program.h"

namespace kelvrin {
namespace {

std::unique_ptr<BaseFunction> Line(const std::string& label) {
  return std::make_unique<BaseFunction>(label, nullptr);
}

// The kept counts are worked out again only for the lines that came or
// changed since the last total; a line that went stops counting; a new
// setting or another program counts every line. Each total is what counting
// every line from scratch gives.
TEST(LineSizes, CountsAgainOnlyWhatCameOrChanged) {
  Program p;
  for (const char* label : {"A", "B", "C", "D"}) ASSERT_TRUE(p.AppendLine(Line(label)));
  std::map<std::string, int32_t> frames = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}};
  std::vector<std::string> counted;
  auto count = [&](const BaseFunction& line, int32_t position) {
    counted.push_back(line.label() + "@" + std::to_string(position));
    return frames[line.label()];
  };
  LineSizes sizes;
  struct Step {
    const char* edit;
    uint64_t setting;
    int64_t total;
    std::vector<std::string> counted;
  };
  const Step steps[] = {
      {"none", 1, 10, {"A@1", "B@2", "C@3", "D@4"}},
      {"none", 1, 10, {}},
      {"change B", 1, 15, {"B@2"}},
      {"remove A", 1, 14, {}},
      {"insert E after B", 1, 19, {"E@2"}},
      {"none", 2, 19, {"B@1", "E@2", "C@3", "D@4"}},
      {"change D, remove C", 2, 16, {"D@3"}},
      // A line taken out counts no more; put back, it counts once again.
      {"take D out and put it back first", 2, 16, {"D@1"}},
      // Further back than the program's journal reaches: every line.
      {"change B 5000 times", 2, 16, {"D@1", "B@2", "E@3"}},
      {"none", 2, 16, {}},
  };
  for (const Step& s : steps) {
    const std::string edit = s.edit;
    if (edit == "change B") {
      frames["B"] = 7;
      p.LineChanged(2);
    } else if (edit == "remove A") {
      ASSERT_NE(p.RemoveLine(1), nullptr);
    } else if (edit == "insert E after B") {
      ASSERT_TRUE(p.InsertLine(Line("E"), 1));
    } else if (edit == "take D out and put it back first") {
      std::unique_ptr<BaseFunction> d = p.RemoveLine(3);
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(p.InsertLine(std::move(d), 0));
    } else if (edit == "change B 5000 times") {
      for (int i = 0; i < 5000; ++i) p.LineChanged(2);
    } else if (edit == "change D, remove C") {
      p.LineChanged(4);
      ASSERT_NE(p.RemoveLine(3), nullptr);
    }
    counted.clear();
    EXPECT_EQ(sizes.Total(s.setting, p, count), s.total) << edit;
    EXPECT_EQ(counted, s.counted) << edit;
  }

  // Revisions are told apart only within one program: another program with
  // as many changes is counted whole.
  Program other;
  for (const char* label : {"A", "B", "C", "D"}) ASSERT_TRUE(other.AppendLine(Line(label)));
  counted.clear();
  EXPECT_EQ(sizes.Total(2, other, count), 1 + 7 + 3 + 4);
  EXPECT_EQ(counted.size(), 4u);
}

// Every change that can change what the lines compile to reaches the
// program's watcher once the program is whole again, and only those: a
// label or a jump target renamed compiles to as many micro-instructions.
// A program that takes the lines of another read keeps its watcher, and
// whoever counted its old lines counts the new ones whole.
TEST(LineSizes, TheWatcherHearsEveryChangeOnceTheProgramIsWhole) {
  struct Watcher : ProgramWatcher {
    explicit Watcher(const Program& p) : p(p) {}
    void ProgramChanged() override { heard.push_back(p.LineCount()); }
    const Program& p;
    std::vector<int32_t> heard;
  };
  Program p;
  Watcher w(p);
  p.Watch(&w);
  ASSERT_TRUE(p.AppendLine(Line("A")));
  ASSERT_TRUE(p.AppendLine(Line("B")));
  EXPECT_FALSE(p.AppendLine(Line("a")));  // taken: nothing changed
  p.LineChanged(1);
  EXPECT_TRUE(p.Relabel(1, "C"));
  p.RenameJumpTargets("C", "D");
  p.SectionsChanged();
  ASSERT_NE(p.RemoveLine(2), nullptr);
  EXPECT_EQ(w.heard, (std::vector<int32_t>{1, 2, 2, 2, 1}));

  std::map<std::string, int32_t> frames = {{"C", 1}, {"X", 2}, {"Y", 3}};
  std::vector<std::string> counted;
  auto count = [&](const BaseFunction& line, int32_t position) {
    counted.push_back(line.label() + "@" + std::to_string(position));
    return frames[line.label()];
  };
  LineSizes sizes;
  EXPECT_EQ(sizes.Total(1, p, count), 1);
  Program read;
  for (const char* label : {"X", "Y"}) ASSERT_TRUE(read.AppendLine(Line(label)));
  for (int i = 0; i < 10; ++i) read.LineChanged(1);
  w.heard.clear();
  p.TakeSource(std::move(read));
  EXPECT_EQ(w.heard, (std::vector<int32_t>{2}));
  counted.clear();
  EXPECT_EQ(sizes.Total(1, p, count), 5);
  EXPECT_EQ(counted, (std::vector<std::string>{"X@1", "Y@2"}));
  p.LineChanged(2);
  EXPECT_EQ(w.heard.size(), 2u);
  counted.clear();
  EXPECT_EQ(sizes.Total(1, p, count), 5);
  EXPECT_EQ(counted, (std::vector<std::string>{"Y@2"}));
}

}  // namespace
}  // namespace kelvrin
