// Damaged and hostile input: line ends inside values, numbers out of range,
// files that are not regular files, and saves around links, long names and
// protected files. Each case is the smallest input that showed the fault.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "link/hex_file.h"
#include "model/ansi.h"
#include "model/program.h"
#include "model/files/program_file.h"
#include "model/files/safe_save.h"
#include "model/files/settings_file.h"
#include "model/clipboard_text.h"
#include "model/files/text_file_reader.h"
#include "model/source_lines.h"
#include "model/files/table_data_file.h"
#include "model/texts.h"
#include "support/fakes.h"
#include "temp_folder.h"

namespace kelvrin {
namespace {

namespace fs = std::filesystem;
using testing::Harness;
using testing::ReadFile;
using HostileInputTest = testing::TempFolderTest;

// Pulls lines until ReadSourceLine returns false. A last line that the reader keeps back as
// unfinished is not included.
std::vector<std::string> AllLines(SourceReader& in) {
  std::vector<std::string> lines;
  std::string line;
  while (in.ReadSourceLine(line)) lines.push_back(line);
  return lines;
}

TEST(LineEnds, ClipboardSplitsAtEveryKindOfLineEndAsAFileDoes) {
  // Traced: "a" ends at CR, "b" at LF and "c" at CRLF. The two lone CRs then end two empty lines,
  // "d" ends at CRLF, and "e" has no line end.
  const std::string text = "a\rb\nc\r\n\r\rd\r\ne";
  ClipboardText clip(text);
  TextFileReader file;
  file.SetText(text);
  const std::vector<std::string> expected{"a", "b", "c", "", "", "d"};
  EXPECT_EQ(AllLines(clip), expected);
  EXPECT_EQ(clip.Text(), "e");  // a last line without a line end stays
  // The file reader differs only at the end: it also hands out the last, unended line.
  std::vector<std::string> fileLines = expected;
  fileLines.push_back("e");
  EXPECT_EQ(AllLines(file), fileLines);
  // Either a lone CR or a lone LF counts as a line end.
  EXPECT_TRUE(HoldsLineEnd("x\ry"));
  EXPECT_TRUE(HoldsLineEnd("x\n"));
  EXPECT_FALSE(HoldsLineEnd("x y"));
}

TEST_F(HostileInputTest, PastedValuesWithLineEndsSaveAndReopenAsTheSameLines) {
  // A remark text holding a lone CR and a label holding a lone LF.
  const std::string pasted =
      "BEGIN Function\r\n   Label                    = One\nTwo\r\n"
      "   BEGIN Remark\r\n      Text                     = left\rright\r\n   END\r\nEND\r\n";
  Program p;
  ClipboardText clip(pasted);
  std::string line;
  // The section's BEGIN line is read here, so OnLoad starts inside the function's body.
  ASSERT_TRUE(clip.ReadSourceLine(line));
  ASSERT_EQ(line, "BEGIN Function");
  auto f = std::make_unique<BaseFunction>();
  f->OnLoad(clip);
  // The lone LF ends the label's line, so the label keeps only "One". An empty Text() shows that
  // the whole paste, up to its END, was consumed.
  EXPECT_EQ(f->label(), "One");
  EXPECT_EQ(clip.Text(), "");
  ASSERT_TRUE(p.AppendLine(std::move(f)));

  const std::string path = (dir / "p.app").string();
  ASSERT_TRUE(WriteProgramFile(p, path, "Quadrel 831").saved);
  const std::string first = ReadFile(path);
  Program again;
  ASSERT_TRUE(ReadProgramFile(path, again).read);
  ASSERT_EQ(again.LineCount(), 1);
  EXPECT_EQ(again.Line(1).label(), "One");
  ASSERT_TRUE(WriteProgramFile(again, path, "Quadrel 831").saved);
  // A second save of the reopened program gives the same bytes as the first, so these values
  // survive saving and reopening unchanged.
  EXPECT_EQ(ReadFile(path), first);
}

TEST(LineEnds, ALabelWithALineEndIsRefused) {
  Harness h;
  ASSERT_TRUE(h.program().AppendLine(std::make_unique<BaseFunction>("A", nullptr)));
  // The refused label leaves the old one in place.
  EXPECT_FALSE(h.program().Relabel(1, "B\rC"));
  EXPECT_EQ(h.program().Line(1).label(), "A");
}

TEST(TableReader, MaxRecordsOutsideWhatATerminalHoldsIsABadValue) {
  struct Case {
    const char* value;
    int32_t kept;
    size_t fields;  // a bad value ends the reader before the field
  } cases[] = {{"-2147483648", 0, 0}, {"-1", 0, 0}, {"2147483648", 0, 0},
               {"2147483647", INT32_MAX, 1}, {"0", 0, 1}};
  for (const Case& c : cases) {
    LineBuffer in({"   Name                     = T", std::string("   MaxRecords               = ") + c.value,
                   "   BEGIN Field", "      Name                     = F", "   END", "END"});
    Table t;
    // A bad value throws ConversionError. The catch lets the checks below see what the table kept
    // up to that point.
    try {
      t.OnLoad(in);
    } catch (const ConversionError&) {
    }
    EXPECT_EQ(t.MaxRecords, c.kept) << c.value;
    EXPECT_EQ(t.Fields.size(), c.fields) << c.value;
  }
}

class SpecialFilesTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fifo = (dir / "fifo.app").string();
    zero = (dir / "zero.app").string();
    // A FIFO with no writer and a link to /dev/zero, which never ends a read, make two targets
    // that could stall a reader; the temp folder itself is the third.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);
  }
  std::string fifo, zero;
};

TEST_F(SpecialFilesTest, EveryReaderRefusesWhatIsNotARegularFile) {
  for (const std::string& path : {fifo, zero, dir.string()}) {
    TextFileReader in;
    EXPECT_FALSE(in.Open(path)) << path;
    EXPECT_FALSE(in.Error().empty());
    std::vector<std::string> records;
    std::string error;
    EXPECT_FALSE(ReadTableDataFile(path, records, error)) << path;
    EXPECT_FALSE(link::ReadHexFile(path).readable) << path;
    SettingsFile ini(path);
    // Getting the default "1" back shows that nothing was read from the path.
    EXPECT_EQ(ini.ReadIniString("Kelvrin", "CommPort", "1"), "1");
    EXPECT_FALSE(ini.WriteIniString("Kelvrin", "CommPort", "2")) << path;
  }
}

TEST_F(SpecialFilesTest, OpeningAProgramThatIsNotARegularFileShowsTheReadersMessage) {
  for (const std::string& path : {fifo, zero}) {
    Program p;
    const ProgramFileRead read = ReadProgramFile(path, p);
    EXPECT_FALSE(read.read);
    const std::vector<FileMessage> messages = ReadMessages(path, read);
    ASSERT_FALSE(messages.empty());
    // rfind with position 0 is a starts-with test: the message opens with the unreadable-file text
    // and then carries the reason.
    EXPECT_EQ(messages[0].text.rfind(LoadStringResource(Text::ProgramFileUnreadable), 0), 0u);
    EXPECT_NE(messages[0].text.find("not a regular file"), std::string::npos);
  }
}

// ---------------------------------------------------------------- safe save

bool Save(const std::string& path, const std::string& text, std::string* error = nullptr) {
  SafeFileWriter out;
  // Commit runs only after a successful Open. The error text is copied in either case, so a caller
  // sees the reason from whichever step failed.
  bool ok = out.Open(path);
  if (ok) {
    // WriteSourceLine adds CRLF, which is why the files below read back "x2\r\n" and "new\r\n".
    out.WriteSourceLine(text);
    ok = out.Commit();
  }
  if (error) *error = out.Error();
  return ok;
}

TEST_F(HostileInputTest, EveryNameTheSystemAllowsCanBeSaved) {
  // These lengths reach the usual 255-byte limit for one name on Linux file systems. Three saves
  // of each name cover creating a file and then replacing it twice.
  for (size_t length : {245u, 250u, 255u}) {
    const fs::path path = dir / std::string(length, 'n');
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Save(path.string(), "x" + std::to_string(i))) << length;
    EXPECT_EQ(ReadFile(path), "x2\r\n");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3);  // no temporary file is left
}

TEST_F(HostileInputTest, SavingThroughALinkWritesTheFileItPointsTo) {
  fs::create_directories(dir / "real");
  std::ofstream(dir / "real" / "p.app") << "old";
  // A relative link target is resolved from the link's own folder, so this link points into real/.
  fs::create_symlink("real/p.app", dir / "link.app");
  ASSERT_TRUE(Save((dir / "link.app").string(), "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.app"));
  EXPECT_EQ(ReadFile(dir / "real" / "p.app"), "new\r\n");
  // A link to a file not there yet creates that file.
  fs::create_symlink("real/q.app", dir / "dangling.app");
  ASSERT_TRUE(Save((dir / "dangling.app").string(), "q"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.app"));
  EXPECT_EQ(ReadFile(dir / "real" / "q.app"), "q\r\n");
}

TEST_F(HostileInputTest, AProtectedFileIsRefusedAsWritingItWouldBe) {
  const fs::path path = dir / "ro.app";
  std::ofstream(path) << "old";
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const bool writable = ::access(path.c_str(), W_OK) == 0;  // root may write anything
  std::string error;
  // The save must succeed exactly when the system would let this user write the file.
  EXPECT_EQ(Save(path.string(), "new", &error), writable);
  EXPECT_EQ(ReadFile(path), writable ? "new\r\n" : "old");
  if (!writable) {
    EXPECT_FALSE(error.empty());
  }
  // The permissions stay those of the file either way.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(HostileInputTest, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can make files in any folder";
  const fs::path path = dir / "p.app";
  std::ofstream(path) << "old";
  // Read and search only: no new file can be made in this folder, but p.app itself stays writable.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(Save(path.string(), "new"));
  // Write access is put back so the folder can be removed after the test.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(ReadFile(path), "new\r\n");
  // Only p.app remains, so the save left no side file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

// ---------------------------------------------------------------- settings

TEST_F(HostileInputTest, ASettingsFileOfManyModelsIsReadWhole) {
  constexpr int kModels = 4000;
  std::string text = "[Kelvrin]\r\nCommPort=2\r\n";
  for (int i = 1; i <= kModels; ++i)
    text += "Terminal" + std::to_string(i) + "=Quadrel " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= kModels; ++i)
    text += "[Quadrel " + std::to_string(i) + "]\r\nRows=" + std::to_string(i % 9 + 1) + "\r\n";
  // Binary mode keeps the CRLF line ends exactly as written.
  std::ofstream(dir / "K.INI", std::ios::binary) << text;
  StartupSettings known = LoadStartupSettings(SettingsFile((dir / "K.INI").string()));
  EXPECT_EQ(known.Error, "");
  EXPECT_EQ(known.CommPort, 2);
  ASSERT_EQ(known.Terminals.size(), static_cast<size_t>(kModels));
  EXPECT_EQ(known.Terminals.back().Name, "Quadrel 4000");
  // Rows cycle through 1 to 9; for model 4000, 4000 % 9 is 4, so Rows is 5.
  EXPECT_EQ(known.Terminals.back().Rows, 4000 % 9 + 1);
  // No section gives Columns, so 16 is what the loader uses when it is absent.
  EXPECT_EQ(known.Terminals.back().Columns, 16);
}

}  // namespace
}  // namespace kelvrin
