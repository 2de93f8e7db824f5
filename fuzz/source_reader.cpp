// The source reader: load, save, load again and save again; the two saved
// files are byte-identical. Loading and saving need no window. When the
// program passes the check, the size count, the check's total and the
// command text agree: the count equals the frames after the program header.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler/compiler.h"
#include "fuzz_support.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "support/fakes.h"

using namespace kelvrin;

namespace {

int32_t FramesAfterHeader(const std::string& text) {
  std::vector<std::string> commands = SplitCommands(text);
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].compare(0, 3, "\x1bR5") != 0) continue;
    // The header and the program field definition that follows it.
    return static_cast<int32_t>(commands.size() - std::min(commands.size(), i + 2));
  }
  return -1;
}

// A date or time field with the range older versions saved every field
// with: only a field whose block was cut short keeps it when read.
bool HoldsOldRange(const Program& program) {
  for (const Table& t : program.Tables)
    for (const Field& f : t.Fields)
      if ((f.FieldType == 1 || f.FieldType == 2) && f.CharacterFrom == 32 && f.CharacterTo == 122) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string source = fuzz::WorkFile("in.app");
  const std::string first = fuzz::WorkFile("first.app");
  const std::string second = fuzz::WorkFile("second.app");
  fuzz::WriteFile(source, input);

  constexpr const char* kModel = "Quadrel 831";
  Program read;
  if (!ReadProgramFile(source, read).read) return 0;
  KELVRIN_FUZZ_CHECK(WriteProgramFile(read, first, kModel).saved);
  {
    // Read with the labels trimmed as they come: the same lines, each
    // found by its label where it stands.
    Program trimmed;
    Program::TrimsAsRead trims;
    KELVRIN_FUZZ_CHECK(ReadProgramFile(source, trimmed, &trims).read);
    trimmed.FinishTrims(trims);
    KELVRIN_FUZZ_CHECK(trimmed.LineCount() == read.LineCount());
    for (int32_t i = 1; i <= trimmed.LineCount(); ++i)
      KELVRIN_FUZZ_CHECK(trimmed.IndexFromLabel(trimmed.Line(i).label()) == i);
  }

  // The run and the compile below reach the program through a window.
  testing::Harness again;
  again.window.caption = "FUZZ";
  KELVRIN_FUZZ_CHECK(ReadProgramFile(first, again.program()).read);
  KELVRIN_FUZZ_CHECK(WriteProgramFile(again.program(), second, kModel).saved);
  if (HoldsOldRange(read)) {
    // Read whole, such a field takes its type's range, as a file of an
    // older version needs; one cut short kept 32 to 122. From the second
    // save on, the files are the same.
    Program third;
    KELVRIN_FUZZ_CHECK(ReadProgramFile(second, third).read);
    KELVRIN_FUZZ_CHECK(WriteProgramFile(third, first, kModel).saved);
  }
  KELVRIN_FUZZ_CHECK(fuzz::ReadFile(first) == fuzz::ReadFile(second));

  int32_t total = 0;
  if (SyntaxCheck(again.ctx, again.program(), total)) {
    KELVRIN_FUZZ_CHECK(LenghtProgram(again.ctx, again.program()) == total);
    std::string text = OnCommandAll(again.ctx, again.program());
    if (!text.empty()) KELVRIN_FUZZ_CHECK(FramesAfterHeader(text) == total);
  }
  return 0;
}
