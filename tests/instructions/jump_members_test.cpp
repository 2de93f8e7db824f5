// A type lists its jump members once (Jumps); the jump boxes' fields, the
// targets that the jump marks and the checks read, and the renaming of a
// label all come from that one list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "instructions/capture/function_barcode.h"
#include "instructions/capture/function_number.h"
#include "instructions/capture/function_text.h"
#include "instructions/display/function_menu.h"
#include "instructions/flow/function_find.h"
#include "instructions/flow/function_go_to.h"
#include "instructions/flow/function_if_then.h"
#include "instructions/flow/function_loop.h"
#include "model/clipboard_text.h"
#include "model/instruction_types.h"
#include "model/routines.h"
#include "model/source_lines.h"
#include "support/builders.h"

namespace kelvrin {
namespace {

using Labels = std::vector<std::string>;

Labels FieldsOf(Instruction& fnc) {
  Labels fields;
  for (const std::string* field : fnc.JumpFields()) fields.push_back(*field);
  return fields;
}

// The key of a level-2 key line, "" for another line.
std::string KeyOf(const std::string& line) {
  const std::string key = TrimBlanks(line.substr(0, std::min<size_t>(line.size(), 31)));
  return line.size() >= 33 && line == KeyLine2(key, line.substr(33)) ? key : "";
}

// Every type, as its block holds it: each key of a jump (named "JumpTo..."
// as the files name them) is given a label of its own, and the line read
// back lists exactly those members, in the block's order. A type that
// leaves a jump out of its list, or lists another member, fails here.
TEST(JumpMembers, EveryTypeListsTheJumpsItsBlockHolds) {
  for (const InstructionType& type : InstructionTypes()) {
    SCOPED_TRACE(type.ClassName);
    std::unique_ptr<Instruction> fnc = CreateInstruction(type.FncType);
    ASSERT_NE(fnc, nullptr);
    LineBuffer saved;
    fnc->OnSave(saved);
    std::vector<std::string> lines = saved.Lines();
    ASSERT_FALSE(lines.empty());
    Labels given;
    for (std::string& line : lines) {
      const std::string key = KeyOf(line);
      if (key.rfind("JumpTo", 0) != 0) continue;
      given.push_back("Target" + std::to_string(given.size() + 1));
      line = KeyLine2(key, given.back());
    }
    std::unique_ptr<Instruction> read = CreateInstruction(type.FncType);
    LineBuffer in(std::vector<std::string>(lines.begin() + 1, lines.end()));
    read->OnLoad(in);
    EXPECT_EQ(FieldsOf(*read), given);
  }
}

using testing::MakerOf;

struct JumpCase {
  const char* name;
  testing::InstructionMaker make;
  Labels fields;   // every jump member, in member order
  Labels targets;  // the offered ones that name a label
  Labels renamed;  // the members once "A" is renamed "Z"
};

// Each type that jumps: its fields are every member, offered or not; its
// targets and a rename take the offered ones only, the rename the exact
// text alone.
TEST(JumpMembers, FieldsTargetsAndRenameReadTheSameMembers) {
  // The labels as strings of their own: GCC 12's optimiser takes a literal
  // assigned into a member for an overlapping copy and warns.
  const std::string A = "A", B = "B", a = "a", none;
  const auto exceptionOn = [&](PromptedInput& input) {
    input.Exception = true;
    input.JumpTo = A;
  };
  const std::vector<JumpCase> cases = {
      {"the menu's five choices, three enabled",
       MakerOf<FunctionMenu>([&](FunctionMenu& m) {
         m.Key1 = true, m.Key2 = true, m.Key3 = false, m.Key4 = true, m.Key5 = true;
         m.JumpTo1 = A, m.JumpTo2 = B, m.JumpTo3 = A, m.JumpTo4 = none, m.JumpTo5 = A;
       }),
       {"A", "B", "A", "", "A"},
       {"A", "B", "A"},
       {"Z", "B", "A", "", "Z"}},
      {"a barcode's exception jump, on",
       MakerOf<FunctionBarcode>(exceptionOn),
       {"A"},
       {"A"},
       {"Z"}},
      {"a text input's exception jump, off",
       MakerOf<FunctionText>([&](FunctionText& t) { t.JumpTo = A; }),
       {"A"},
       {},
       {"A"}},
      {"a number input's exception jump, on",
       MakerOf<FunctionNumber>(exceptionOn),
       {"A"},
       {"A"},
       {"Z"}},
      {"the comparison's two",
       MakerOf<FunctionIfThen>([&](FunctionIfThen& c) {
         c.JumpToTrue = A;
         c.JumpToFalse = a;
       }),
       {"A", "a"},
       {"A", "a"},
       {"Z", "a"}},
      {"the search's two, one empty",
       MakerOf<FunctionFind>([&](FunctionFind& f) { f.JumpToUnfound = A; }),
       {"", "A"},
       {"A"},
       {"", "Z"}},
      {"the loop's",
       MakerOf<FunctionLoop>([&](FunctionLoop& l) { l.JumpTo = A; }),
       {"A"},
       {"A"},
       {"Z"}},
      {"the jump's",
       MakerOf<FunctionGoTo>([&](FunctionGoTo& g) { g.JumpTo = A; }),
       {"A"},
       {"A"},
       {"Z"}},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Instruction> fnc = c.make();
    EXPECT_EQ(FieldsOf(*fnc), c.fields);
    EXPECT_EQ(std::as_const(*fnc).JumpTargets(), c.targets);
    fnc->RenameJumpTargets("A", "Z");
    EXPECT_EQ(FieldsOf(*fnc), c.renamed);
  }
}

}  // namespace
}  // namespace kelvrin
