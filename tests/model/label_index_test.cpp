#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "model/ansi.h"
#include "model/instruction.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/sorted_labels.h"
#include "support/artefacts.h"
#include "support/fakes.h"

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

// One edit at random: an insert (twice as likely as the others), a removal,
// a move or a relabel. `fresh` gives a new line's label, `relabel` the new
// label of the line at a position.
void RandomEdit(Program& p, std::mt19937& random, const std::function<std::string()>& fresh,
                const std::function<std::string(int32_t)>& relabel) {
  const int32_t n = p.LineCount();
  switch (random() % 5) {
    case 0:
    case 1: {
      auto line = Line(fresh());
      p.InsertLine(std::move(line), static_cast<int32_t>(random() % (n + 1)));
      break;
    }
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
      if (n > 0) {
        const int32_t at = static_cast<int32_t>(random() % n) + 1;
        p.Relabel(at, relabel(at));
      }
      break;
  }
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
    RandomEdit(
        p, random, [&] { return Name("L", next++ % 40); },
        [&](int32_t) { return Name("L", random() % 40); });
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

// What a window showing the jump list holds: its rows as the list's
// notices built them, row by row.
class MirrorRows : public SortedLabels::Watcher {
 public:
  MirrorRows(const SortedLabels& list, std::vector<std::string>& rows) : list_(list), rows_(rows) {
    rows_ = list.Items();
  }
  void BeforeInsert(int32_t row) override { pending_ = row; }
  void AfterInsert() override {
    rows_.insert(rows_.begin() + pending_, list_.At(pending_));
  }
  void BeforeRemove(int32_t row) override { pending_ = row; }
  void AfterRemove() override { rows_.erase(rows_.begin() + pending_); }
  void Changed(int32_t row) override { rows_.at(static_cast<size_t>(row)) = list_.At(row); }

 private:
  const SortedLabels& list_;
  std::vector<std::string>& rows_;
  int32_t pending_ = -1;
};

// Every label, sorted afresh as the jump lists show them.
std::vector<std::string> SortedAfresh(const Program& p) {
  std::vector<std::string> labels;
  for (int32_t i = 1; i <= p.LineCount(); ++i) labels.push_back(p.Line(i).label());
  std::stable_sort(labels.begin(), labels.end(),
                   [](const std::string& a, const std::string& b) { return SortedLabels::Before(a, b); });
  return labels;
}

// Inserts, removals, moves and relabels (some only in letter case) at
// random: the program's one list is always every label in order, and a
// window that follows its notices row by row holds the same rows.
TEST(LabelIndex, TheJumpListFollowsEveryEditRowByRow) {
  Program p;
  std::mt19937 random(11);
  // Labels that sort apart only by case, by length or by bytes above 127.
  const std::vector<std::string> stems{"a", "B", "b2", "A1", "_x", "z", "Z9", "\xE9t\xE9", "ab", "AB1"};
  auto label = [&] {
    std::string l = stems[random() % stems.size()] + std::to_string(random() % 6);
    if (random() % 2) l = UpperAnsi(l);
    return l;
  };
  for (int i = 0; i < 12; ++i) p.AppendLine(Line(label()));
  std::vector<std::string> shown;
  const auto list = p.Labels().Sorted();
  list->Watch(std::make_unique<MirrorRows>(*list, shown));
  for (int round = 0; round < 1500; ++round) {
    // Half of the relabels change only the letter case.
    RandomEdit(p, random, label, [&](int32_t at) {
      const std::string& now = p.Line(at).label();
      return random() % 2 ? label() : (now == UpperAnsi(now) ? "x" + now : UpperAnsi(now));
    });
    ASSERT_EQ(p.Labels().Sorted(), list);
    ASSERT_EQ(list->Items(), SortedAfresh(p)) << "round " << round;
    ASSERT_EQ(shown, list->Items()) << "round " << round;
    for (int32_t i = 1; i <= p.LineCount(); i += 5)
      ASSERT_EQ(list->At(list->RowOf(p.Line(i).label())), p.Line(i).label());
  }
  EXPECT_EQ(list->RowOf("no such label"), -1);
}

// A file read brings its lines all at once: the program's list then holds
// them in order, and goes on following edits.
TEST(LabelIndex, AReadFileGivesTheJumpListEveryLabelInOrder) {
  Program written;
  for (const char* l : {"Zeta", "alpha", "Beta", "gamma", "ALPHA2", "b"})
    written.AppendLine(std::make_unique<BaseFunction>(l, CreateInstruction(kBeep)));
  const std::string path = testing::ArtefactPath("jump_list_order.app");
  ASSERT_TRUE(WriteProgramFile(written, path, "Quadrel 831").saved);

  Program read;
  const auto before = read.Labels().Sorted();
  ASSERT_TRUE(ReadProgramFile(path, read).read);
  const auto list = read.Labels().Sorted();
  EXPECT_EQ(list->Items(), (std::vector<std::string>{"alpha", "ALPHA2", "b", "Beta", "gamma", "Zeta"}));
  EXPECT_TRUE(before->Empty());
  read.Relabel(1, "Delta");
  EXPECT_EQ(list->Items(), (std::vector<std::string>{"alpha", "ALPHA2", "b", "Beta", "Delta", "gamma"}));
}

// A list put in order all at once (a file read) orders as a stable sort by
// the jump-list order would: long labels that share their first bytes,
// labels that differ only in case (which tie), bytes above 127 and NUL.
TEST(LabelIndex, AJumpListSortedAtOnceOrdersAsAStableSort) {
  std::mt19937 random(5);
  const std::vector<std::string> stems{"Label", "LABEL", "label12", "Labe", "L", "",
                                       std::string("La\0b", 4), "\xC9t\xE9", "z"};
  std::vector<std::string> labels;
  for (int i = 0; i < 3000; ++i)
    labels.push_back(stems[random() % stems.size()] + std::to_string(random() % 50));
  std::vector<std::string> expected = labels;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) { return SortedLabels::Before(a, b); });
  EXPECT_EQ(SortedLabels(labels).Items(), expected);
}

// Labels given at once, as a file's labels are put right: a few go into the
// watched list row by row; many make a new list (whether the old was in
// order, not yet, or watched), and a window keeps its rows until it asks.
// The look-ups, the jump list and its order agree with a walk each time.
TEST(LabelIndex, LabelsGivenAllAtOnceAreFoundAndListedInOrder) {
  std::mt19937 random(23);
  for (const std::string& how : {std::string("unordered"), std::string("ordered"), std::string("watched")})
    for (const bool many : {false, true}) {
      SCOPED_TRACE(how + (many ? ", many" : ", few"));
      Program p;
      p.ReserveLines(400);
      for (unsigned i = 0; i < 400; ++i) p.AppendLine(Line(Name(i % 3 ? " L" : "m", i) + " "));
      std::vector<std::string> shown;
      const auto list = p.Labels().Sorted();
      const bool watched = how == "watched";
      if (how != "unordered") list->Order();
      if (watched) list->Watch(std::make_unique<MirrorRows>(*list, shown));
      const std::vector<std::string> before = watched ? list->Items() : std::vector<std::string>{};
      // Every line, or every 40th, takes its label trimmed or a new one; one
      // pair names a label another line carries and is left out.
      std::vector<std::pair<BaseFunction*, std::string>> labels;
      for (int32_t i = 1; i <= p.LineCount(); i += many ? 1 : 40) {
        std::string l = p.Line(i).label();
        l = random() % 4 ? l.substr(l.find_first_not_of(' '), l.find_last_not_of(' ') + 1 - l.find_first_not_of(' '))
                         : Name("New", static_cast<unsigned>(i));
        labels.emplace_back(&p.Line(i), l);
      }
      labels.emplace_back(&p.Line(2), UpperAnsi(labels[0].second));
      EXPECT_EQ(p.RelabelAll(labels), labels.size() - 1);
      for (size_t k = 0; k + 1 < labels.size(); ++k) ASSERT_EQ(labels[k].first->label(), labels[k].second);
      for (int32_t i = 1; i <= p.LineCount(); ++i) {
        ASSERT_EQ(p.IndexFromLabel(UpperAnsi(p.Line(i).label())), i);
        ASSERT_EQ(p.IndexFromLabel(p.Line(i).label() + " "), Walk(p, p.Line(i).label() + " "));
      }
      const auto now = p.Labels().Sorted();
      EXPECT_EQ(now->Items(), SortedAfresh(p));
      if (many) {
        // A new list; a window's is left as it was until it asks again.
        EXPECT_NE(now, list);
        if (watched) {
          EXPECT_EQ(list->Items(), before);
          EXPECT_EQ(shown, before);
        }
      } else {
        EXPECT_EQ(now, list);
        if (watched) {
          EXPECT_EQ(shown, now->Items());
        }
      }
      // And the list goes on following edits.
      p.Relabel(1, "zz");
      EXPECT_EQ(now->Items(), SortedAfresh(p));
    }
}

}  // namespace
}  // namespace kelvrin
