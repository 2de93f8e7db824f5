#include <gtest/gtest.h>

#include <random>

#include "model/ansi.h"
#include "model/program.h"

namespace kelvrin {
namespace {

// The position a walk over the lines gives: what the label index must
// always agree with.
int32_t Walk(const Program& p, const std::string& label) {
  for (int32_t i = 1; i <= p.LineCount(); ++i)
    if (EqualsNoCase(p.Line(i).label(), label)) return i;
  return 0;
}

std::string Name(const char* prefix, unsigned n) {
  std::string name = prefix;
  name += std::to_string(n);
  return name;
}

std::unique_ptr<BaseFunction> Line(const std::string& label) {
  return std::make_unique<BaseFunction>(label, nullptr);
}

// Inserts, removals, moves and relabels at random, with look-ups in between
// (some through the same strings, as a run's jumps ask), enough of them to
// pass the point where every position is written anew several times.
TEST(LabelIndex, LookUpsAgreeWithAWalkThroughEveryKindOfEdit) {
  Program p;
  std::mt19937 random(7);
  std::vector<std::string> asked;  // kept strings, asked again and again
  for (int i = 0; i < 40; ++i) asked.push_back(Name("l", i));
  int next = 0;
  for (int i = 0; i < 20; ++i) p.AppendLine(Line(Name("L", next++)));
  for (int round = 0; round < 2000; ++round) {
    const int32_t n = p.LineCount();
    switch (random() % 5) {
      case 0:
      case 1:
        p.InsertLine(Line(Name("L", next++ % 40)), static_cast<int32_t>(random() % (n + 1)));
        break;
      case 2:
        if (n > 0) p.RemoveLine(static_cast<int32_t>(random() % n) + 1);
        break;
      case 3:
        if (n > 0) {
          // A move: the line taken out and put back elsewhere.
          auto line = p.RemoveLine(static_cast<int32_t>(random() % n) + 1);
          p.InsertLine(std::move(line), static_cast<int32_t>(random() % n));
        }
        break;
      default:
        if (n > 0) p.Relabel(static_cast<int32_t>(random() % n) + 1, Name("L", random() % 40));
        break;
    }
    for (const std::string& label : asked) ASSERT_EQ(p.IndexFromLabel(label), Walk(p, label)) << label;
    const std::string fresh = Name("L", random() % 40);
    ASSERT_EQ(p.IndexFromLabel(fresh), Walk(p, fresh));
    ASSERT_EQ(p.FindFncLabel(fresh), Walk(p, fresh) != 0);
  }
}

TEST(LabelIndex, CaseAndSingleByteLettersCompareAlike) {
  Program p;
  p.AppendLine(Line("caf\xE9"));
  p.AppendLine(Line("Loop1"));
  EXPECT_EQ(p.IndexFromLabel("CAF\xC9"), 1);
  EXPECT_EQ(p.IndexFromLabel("loop1"), 2);
  EXPECT_FALSE(p.AppendLine(Line("LOOP1")));
  const std::string target = "loop1";
  EXPECT_EQ(p.IndexFromLabel(target), 2);
  p.Relabel(2, "Other");
  EXPECT_EQ(p.IndexFromLabel(target), 0);  // the same string, answered anew
  p.InsertLine(Line("LOOP1"), 0);
  EXPECT_EQ(p.IndexFromLabel(target), 1);
}

// A run paused between steps: the jump field edited in place, in the same
// string, is answered anew at the next jump.
TEST(LabelIndex, AJumpTargetEditedInItsOwnStringIsAnsweredAnew) {
  Program p;
  p.AppendLine(Line("One"));
  p.AppendLine(Line("Two"));
  std::string target = "One";
  const char* where = target.data();
  EXPECT_EQ(p.IndexFromLabel(target), 1);
  for (const auto& [text, position] : std::vector<std::pair<std::string, int32_t>>{
           {"Two", 2}, {"Twx", 0}, {"Tw", 0}, {"one", 1}}) {
    target.assign(text);
    ASSERT_EQ(target.data(), where);
    EXPECT_EQ(p.IndexFromLabel(target), position) << text;
  }
}

}  // namespace
}  // namespace kelvrin
