// The program window's files: where a program saved or loaded looks for its
// data files, what a load takes from the side file, and what a failed save
// tells the user and keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/compiler.h"
#include "editor_fixture.h"
#include "instructions/display/function_remark.h"
#include "model/program_file.h"
#include "model/temp_folder.h"
#include "simulator/run_context.h"
#include "simulator/table_store.h"
#include "simulator/terminal_display.h"

namespace kelvrin {
namespace {

using testing::EditorHarness;
using ProgramFiles = testing::TempFolderTest;
using testing::ReadFile;

// A record of the window's first table (date, time, a text and a number of
// the third model's 24 characters), each field followed by its separator.
const std::string kText = "WIDGET" + std::string(18, ' ');
const std::string kRecord = "20261215;09:05:07;" + kText + ";42";

// A new program that was never loaded, saved beside its table's data file:
// the run and the export read the file from there.
TEST_F(ProgramFiles, ANewProgramSavedBesideItsDataFilesFindsThem) {
  EditorHarness h;
  h.program().Tables.at(0).Name = "STOCK";
  h.Add<FunctionRemark>("Count");
  std::ofstream(dir / "STOCK.dat", std::ios::binary) << kRecord << "\r\n";
  EXPECT_EQ(h.program().MyPath, "");

  h.view.saveNames = {(dir / "count").string()};
  EXPECT_FALSE(h.editor->OnSaveAs(false));
  EXPECT_EQ(h.program().MyPath, dir.string());

  h.editor->OnRun();
  RunContext ctx(h.editor->MakeContext(), h.editor->Run());
  EXPECT_EQ(GetTableCell(ctx, 1, 3, 0), kText);
  EXPECT_EQ(GetTableCell(ctx, 1, 4, 0), "42");

  h.view.saveNames = {(dir / "count").string()};
  EXPECT_FALSE(h.editor->OnSaveAs(true));
  const std::string exported = ReadFile(dir / "count.exw");
  EXPECT_EQ(exported, ExwRecord(OnCommandAll(ctx, h.program())));
  EXPECT_NE(exported.find(kRecord), std::string::npos);

  // Saved elsewhere, it looks there; a save that fails changes nothing.
  std::filesystem::create_directory(dir / "other");
  EXPECT_TRUE(h.editor->OnSave((dir / "other" / "count.app").string()));
  EXPECT_EQ(h.program().MyPath, (dir / "other").string());
  EXPECT_FALSE(h.editor->OnSave((dir / "missing" / "count.app").string()));
  EXPECT_EQ(h.program().MyPath, (dir / "other").string());
}

// A program loaded looks beside its file, in the model its side file names,
// and the display shows the text the window kept when it saved that model:
// none in a window that saved nothing.
TEST_F(ProgramFiles, ALoadedProgramLooksBesideItsFileInTheModelItWasSavedIn) {
  std::filesystem::create_directory(dir / "stock");
  const std::string path = (dir / "stock" / "count.app").string();
  EditorHarness h;
  h.editor->ChooseModel(1);
  h.Add<FunctionRemark>("Count");
  h.display.text = "KEPT";
  ASSERT_TRUE(h.editor->OnSave(path));
  EXPECT_EQ(ReadFile(SideFilePath(path)), "Quadrel 852\r\n");
  // The window is emptied, as one that File > Open may load into.
  h.program().RemoveLine(1);
  h.editor->ChooseModel(2);
  h.display.text = "SHOWN SINCE";
  h.display.visible = false;
  ASSERT_TRUE(h.editor->OnLoad(path));
  EXPECT_EQ(h.program().MyPath, (dir / "stock").string());
  EXPECT_EQ(h.editor->ModelChoice(), "Quadrel 852");
  EXPECT_EQ(h.view.model, 1);
  EXPECT_EQ(h.display.text, "KEPT");
  EXPECT_TRUE(h.display.visible);
  EXPECT_EQ(h.program().LineCount(), 1);

  EditorHarness other;
  other.display.text = "SHOWN";
  ASSERT_TRUE(other.editor->OnLoad(path));
  EXPECT_EQ(other.program().MyPath, (dir / "stock").string());
  EXPECT_EQ(other.editor->ModelChoice(), "Quadrel 852");
  EXPECT_EQ(other.display.text, "");
  EXPECT_TRUE(other.display.visible);
  for (const auto& m : other.ui.messages) ADD_FAILURE() << m.text;
}

TEST_F(ProgramFiles, AFailedSaveSaysWhyAndKeepsTheProgramModified) {
  EditorHarness h;
  h.Add<FunctionRemark>("Count");
  h.program().bModified = true;
  const std::string caption = h.editor->Caption();
  std::filesystem::create_directory(dir / "count.RVT");
  EXPECT_FALSE(h.editor->OnSave((dir / "count.app").string()));
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(h.ui.messages[0].text,
            LoadStringResource(Text::ProgramNotSaved) + "\n" + (dir / "count.RVT").string() + "\nnot a regular file");
  EXPECT_TRUE(h.program().bModified);
  EXPECT_EQ(h.editor->Caption(), caption);
  EXPECT_EQ(h.program().MyPath, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "count.app"));
}

}  // namespace
}  // namespace kelvrin
