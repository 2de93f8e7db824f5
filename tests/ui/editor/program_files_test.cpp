// The program window's files: save, save as, the export and load, where a
// program saved or loaded looks for its data files, what a load takes from
// the side file, what a failed save tells the user and keeps, and the
// question that closing the window asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/compiler.h"
#include "editor_fixture.h"
#include "instructions/display/function_remark.h"
#include "model/files/program_file.h"
#include "model/temp_folder.h"
#include "model/texts.h"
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

using V = std::vector<std::string>;

TEST(ProgramEditorClose, AnswersOfTheSaveQuestion) {
  const auto dir = std::filesystem::temp_directory_path() / "kelvrin_editor_close";
  std::filesystem::create_directories(dir);
  struct Case {
    MsgResult answer;
    bool needName;
    bool saveName;  // the file dialog gives a name
    bool closes;
  };
  for (const Case& c : {Case{MsgResult::Cancel, false, false, false},
                        Case{MsgResult::No, false, false, true},
                        Case{MsgResult::Yes, true, false, false},
                        Case{MsgResult::Yes, true, true, true}}) {
    EditorHarness h;
    h.Add("A");
    h.program().bModified = true;
    h.editor->SetNeedNewName(c.needName);
    if (c.saveName) h.view.saveNames = {(dir / "saved").string()};
    h.ui.answers = {c.answer};
    EXPECT_EQ(h.editor->QueryClose(), c.closes);
    EXPECT_EQ(h.ui.messages.at(0).text, LoadStringResource(Text::SaveChangesTo) + LoadStringResource(Text::ProgramNamePrefix) + "1.app?");
    EXPECT_FALSE(h.editor->FirstTimeQueryUnloadForProgramForm());
    // Not re-armed: the next request passes without a question.
    EXPECT_TRUE(h.editor->QueryClose());
    if (c.saveName) {
      EXPECT_EQ(h.editor->Caption(), (dir / "saved.app").string());
      EXPECT_FALSE(h.editor->NeedNewName());
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(ProgramEditorClose, FailedSaveKeepsTheWindow) {
  EditorHarness h;
  h.Add("A");
  h.program().bModified = true;
  // A caption naming a folder that does not exist cannot be written.
  h.editor->OnLoad("/nonexistent/folder/x.app");  // fails, caption restored
  EXPECT_EQ(h.editor->Caption(), LoadStringResource(Text::ProgramNamePrefix) + "1.app");
  EXPECT_TRUE(h.editor->NeedNewName());
  h.editor->SetNeedNewName(false);
  h.ui.messages.clear();
  h.ui.answers = {MsgResult::Yes};
  EXPECT_FALSE(h.editor->OnSave("/nonexistent/folder/x.app"));
  EXPECT_EQ(h.editor->Caption(), LoadStringResource(Text::ProgramNamePrefix) + "1.app");
  EXPECT_TRUE(h.program().bModified);
}

TEST(ProgramEditorClose, RefusedWhileRunning) {
  EditorHarness h;
  h.state.bTransferRunning = true;
  EXPECT_FALSE(h.editor->QueryClose());
  h.editor->OnAddFunction(kRemark);
  EXPECT_EQ(h.program().LineCount(), 0);
}

class ProgramEditorFiles : public testing::TempFolderTest {};

TEST_F(ProgramEditorFiles, SaveAsExportWritesTheCommandRecord) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.Add<FunctionGoTo>("G").JumpTo = "R";
  h.program().MyPath = dir.string();
  h.view.saveNames = {(dir / "out").string()};
  EXPECT_FALSE(h.editor->OnSaveAs(true));
  Context ctx = h.editor->MakeContext();
  EXPECT_EQ(ReadFile(dir / "out.exw"), ExwRecord(OnCommandAll(ctx, h.program())));
  EXPECT_EQ(h.view.proposals, V{LoadStringResource(Text::ProgramNamePrefix) + "1"});
  EXPECT_EQ(h.editor->Caption(), LoadStringResource(Text::ProgramNamePrefix) + "1.app");

  // Overwrite: No shows the dialog again with the name.
  h.view.saveNames = {(dir / "out.exw").string()};
  h.ui.answers = {MsgResult::No};
  EXPECT_TRUE(h.editor->OnSaveAs(true));
  EXPECT_EQ(h.view.proposals.back(), (dir / "out.exw").string());
}

TEST_F(ProgramEditorFiles, SaveAndLoadRoundTrip) {
  EditorHarness h;
  h.Add<FunctionRemark>("R");
  h.Add<FunctionGoTo>("G").JumpTo = "R";
  h.view.saveNames = {(dir / "prog.APP").string()};
  EXPECT_FALSE(h.editor->OnSaveAs(false));
  const std::string path = (dir / "prog.APP.app").string();
  EXPECT_EQ(h.editor->Caption(), path);
  EXPECT_FALSE(h.program().bModified);

  EditorHarness other;
  ASSERT_TRUE(other.editor->OnLoad(path));
  EXPECT_EQ(other.Labels(), (V{"R", "G"}));
  EXPECT_EQ(other.editor->Bookmark(), 1);
  EXPECT_TRUE(other.program().Line(1).Jump);
  EXPECT_EQ(other.view.row, 1);
  EXPECT_EQ(other.editor->Caption(), path);
  Context ctx = other.editor->MakeContext();
  EXPECT_EQ(other.editor->SizeText(), std::to_string(LenghtProgram(ctx, other.program()) * 64) + " bytes");
  EXPECT_EQ(other.TakeLog(), V{"draw R"});
}

// A file of more lines than a program holds: the window needs a new name,
// so that neither Save nor the close question writes the cut program over
// the file.
TEST_F(ProgramEditorFiles, AProgramNotLoadedWholeIsNeverSavedOverItsFile) {
  const std::string path = (dir / "long.app").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "VERSION 1.0\r\n";
    for (int i = 0; i <= Program::kMaxLines; ++i)
      out << "BEGIN Function\r\n   Label                    = L" << i
          << "\r\n   BEGIN Beep\r\n   END\r\nEND\r\n";
  }
  const std::string before = ReadFile(path);
  EditorHarness h;
  ASSERT_TRUE(h.editor->OnLoad(path));
  EXPECT_EQ(h.program().LineCount(), Program::kMaxLines);
  EXPECT_TRUE(h.editor->NeedNewName());
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0].text, LoadStringResource(Text::TooManyLines) + " 1\n" + LoadStringResource(Text::NotLoadedWholeAsksNewName));

  // The close question's Yes asks for a name; cancelled, nothing is written.
  h.program().bModified = true;
  h.ui.answers = {MsgResult::Yes};
  EXPECT_FALSE(h.editor->QueryClose());
  EXPECT_EQ(h.view.proposals, V{"long"});
  EXPECT_EQ(ReadFile(path), before);

  // Saved under a new name, the window is an ordinary one again.
  h.view.saveNames = {(dir / "short").string()};
  EXPECT_FALSE(h.editor->OnSaveAs(false));
  EXPECT_FALSE(h.editor->NeedNewName());
  EXPECT_EQ(h.editor->Caption(), (dir / "short.app").string());
  EXPECT_EQ(ReadFile(path), before);

  // A whole load needs no new name.
  EditorHarness whole;
  ASSERT_TRUE(whole.editor->OnLoad((dir / "short.app").string()));
  EXPECT_FALSE(whole.editor->NeedNewName());
}

}  // namespace
}  // namespace kelvrin
