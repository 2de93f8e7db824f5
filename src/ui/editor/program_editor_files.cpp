// The files of a program window: save, save as and the command-text
// export, load, the export for the terminal, sending the program to it, and
// the question that closing the window asks about unsaved changes.
#include "ui/editor/program_editor.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "compiler/compiler.h"
#include "link/transfer.h"
#include "model/ansi.h"
#include "model/files/program_file.h"
#include "model/files/program_read_ahead.h"
#include "model/files/safe_save.h"
#include "model/texts.h"
#include "simulator/terminal_display.h"
#include "ui/editor/editor_steps.h"

namespace kelvrin {

using editor::Hourglass;
using editor::Skip;

bool ProgramEditor::OnSave(const std::string& szName, bool exportText) {
  return Save(szName, exportText, true);
}

std::string ProgramEditor::ChangedFileQuestion(const std::string& path, const std::string& sidePath) const {
  // One question for the two files, about the program file when it changed.
  for (const auto& [name, seen] : {std::pair{&path, &known_->program}, std::pair{&sidePath, &known_->side}}) {
    switch (FoundSince(*name, *seen)) {
      case FileFound::Same: break;
      case FileFound::Changed:
        return SystemTextToMessage(*name) + LoadStringResource(Text::FileChangedSinceOpened);
      case FileFound::Removed:
        return SystemTextToMessage(*name) + LoadStringResource(Text::FileRemovedSinceOpened);
    }
  }
  return {};
}

bool ProgramEditor::Save(const std::string& szName, bool exportText, bool askWhenChanged) {
  Commit();
  // A save never writes over what the window did not read: a file another
  // program changed, or a second window saved, is written over only when
  // the user agrees; a file touched or written again with the same bytes
  // asks nothing. A symbolic link is written through only while it leads
  // to the file that was read; any other link in its place gives way to the
  // file and what it points to is never written.
  Links programLinks = Links::Follow, sideLinks = Links::Follow;
  const std::string sidePath = SideFilePath(szName);
  if (known_ && known_->path == szName) {
    if (askWhenChanged) {
      const std::string question = ChangedFileQuestion(szName, sidePath);
      if (!question.empty() && !Agrees(question)) return false;
    }
    // What stands there once the user has answered.
    programLinks = LinksFor(known_->program.identity, IdentifyFile(szName));
    sideLinks = LinksFor(known_->side.identity, IdentifyFile(sidePath));
  }
  Hourglass busy(s_.ui);
  Context ctx = Ctx();
  ProgramFileWrite written;
  try {
    written = WriteProgramFile(program_, szName, ModelChoice(), exportText, Files(),
                               programLinks, sideLinks);
  } catch (const std::exception& e) {
    s_.ui.SetHourglass(false);
    s_.ui.MessageBox(e.what(), MsgIcon::Critical);
  }
  // The side file names the model; the display text goes with it.
  if (written.sideWritten) Skip([&] { SaveDisplay(ctx, sideDisplay_); });
  // What this save left under the names is the window's own, also after a
  // failure that could not put everything back. A file left as it was
  // keeps the hash the window knew of it.
  if (written.saved || written.program != TargetState::Unchanged || written.side != TargetState::Unchanged) {
    const bool same = known_ && known_->path == szName;
    const auto seen = [](const std::string& name, TargetState state, const std::optional<uint64_t>& hash,
                         const FileSeen* before) {
      FileSeen now{IdentifyFile(name), hash};
      if (!hash && state == TargetState::Unchanged && before) now.hash = before->hash;
      return now;
    };
    known_ = KnownFile{szName, seen(szName, written.program, written.programHash, same ? &known_->program : nullptr),
                       seen(sidePath, written.side, written.sideHash, same ? &known_->side : nullptr)};
  }
  if (!written.saved) {
    if (!written.failedPath.empty()) {
      s_.ui.SetHourglass(false);
      s_.ui.MessageBox(SaveFailureMessage(written), MsgIcon::Critical);
    }
    return false;
  }
  program_.bModified = false;
  // The data files are looked for beside the file the program was saved to,
  // also by a program that was never loaded.
  SetDataFolder(FolderOf(szName));
  caption_ = szName;
  view_.SetCaption(caption_);
  hasFile_ = true;
  bNeedNewName = false;
  return true;
}

ProgramEditor::SaveResult ProgramEditor::SaveAs(bool exportText) {
  std::string proposed = caption_;
  if (proposed.size() >= 4) {
    std::string tail = proposed.substr(proposed.size() - 4);
    if (tail == ".app" || tail == ".rvl") proposed.resize(proposed.size() - 4);
  }
  if (size_t slash = proposed.find_last_of('/'); slash != std::string::npos)
    proposed = proposed.substr(slash + 1);
  std::string name;
  for (;;) {
    std::optional<std::string> chosen = view_.AskSaveName(proposed, exportText);
    if (!chosen || chosen->empty()) return SaveResult::Cancelled;
    name = *chosen;
    std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    if (tail != ".app" && tail != ".exw") name += exportText ? ".exw" : ".app";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) break;
    // Enter keeps the other file.
    if (Agrees(SystemTextToMessage(name) + "\r\n" + LoadStringResource(Text::FileExistsReplace)))
      break;
    proposed = name;
  }
  if (exportText) {
    Commit();
    Context ctx = Ctx();
    bool written = false;
    {
      Hourglass busy(s_.ui);
      Skip([&] { written = WriteExwFile(ctx, program_, name, Files()); });
    }
    if (!written) return SaveResult::Failed;
    view_.RememberFolder(name, true);
    return SaveResult::Saved;
  }
  view_.RememberFolder(name, false);
  // The user has just agreed to replace whatever file has that name.
  return Save(name, false, false) ? SaveResult::Saved : SaveResult::Failed;
}

bool ProgramEditor::OnSaveAs(bool exportText) { return SaveAs(exportText) == SaveResult::Cancelled; }

bool ProgramEditor::OnLoad(const std::string& szName) { return Load(szName, nullptr); }

bool ProgramEditor::OnLoadReadAhead(const std::string& szName, ProgramReadAhead& ahead) {
  return Load(szName, &ahead);
}

bool ProgramEditor::Load(const std::string& szName, ProgramReadAhead* ahead) {
  Editing editing(*this);
  const std::string before = caption_;
  caption_ = szName;
  view_.SetCaption(caption_);
  Context ctx = Ctx();
  ProgramFileRead read;
  Program::LabelsTrimmed trimmed;
  bool marked = false, restores = false, thrown = false;
  {
    Hourglass busy(s_.ui);
    try {
      ProgramReadAhead::Read taken;
      if (ahead && ahead->Path() == szName && program_.LineCount() == 0) taken = ahead->Take();
      if (taken.program) {
        program_.TakeSource(std::move(*taken.program));
        marked = true;
        read = std::move(taken.report);
        trimmed = std::move(taken.trimmed);
      } else if (program_.LineCount() == 0) {
        // The labels and jumps that need no choice are trimmed as the lines
        // come, as the read ahead does.
        Program::TrimsAsRead trims;
        read = ReadProgramFile(szName, program_, &trims);
        if (read.read) trimmed = program_.FinishTrims(trims);
      } else {
        read = ReadProgramFile(szName, program_);
      }
      if (read.read) restores = TakeSideFile(*this, program_, read.side);
    } catch (const std::exception& e) {
      s_.ui.SetHourglass(false);
      s_.ui.MessageBox(e.what(), MsgIcon::Critical);
      read.read = false;
      thrown = true;
    }
  }
  if (!thrown)
    for (const FileMessage& m : ReadMessages(szName, read)) s_.ui.MessageBox(m.text, m.icon);
  if (restores) Skip([&] { RestoreDisplay(ctx, sideDisplay_); });
  if (!read.read) {
    caption_ = before;
    view_.SetCaption(caption_);
    if (!hasFile_) bNeedNewName = true;
    return false;
  }
  hasFile_ = true;
  known_ = KnownFile{szName, read.file, read.sideFile};
  program_.MyPath = FolderOf(szName);
  // A program that left lines of its file out is never saved over that file
  // without a new name being asked.
  bNeedNewName = !read.Whole();
  // Lines written by hand or by other tools may hold what no dialog shows:
  // they are put as their dialogs show them, and the user told once.
  PutLinesAsShown(1, program_.LineCount(), false, &trimmed);
  bookmark_ = program_.LineCount() > 0 ? 1 : 0;
  ReBind();
  Draw(1);
  if (marked) {
    // The read set every mark already.
    UpdateMarks();
  } else {
    DisplayJump();
  }
  // The check counts every line as it goes, so that the size box and the
  // edits after it count only what changed. The box shows the whole
  // program's size, also when the check stopped at a faulty line.
  int32_t total = 0;
  Skip([&] { SyntaxCheck(ctx, program_, total, nullptr, &sizes_); });
  ShowSize();
  bCtrlDown = false;
  return true;
}

void ProgramEditor::OnExport(const std::string& szName, const std::string& szPath) {
  Hourglass busy(s_.ui);
  Commit();
  Context ctx = Ctx();
  Skip([&] { kelvrin::OnExport(ctx, program_, szName, szPath, Files()); });
}

void ProgramEditor::OnSend(link::TerminalLink& link, const std::string& FileName) {
  if (Busy()) return;
  Commit();
  Context ctx = Ctx();
  Skip([&] { link::SendProgram(ctx, link, FileName); });
}

bool ProgramEditor::QueryClose() {
  if (Busy()) {
    s_.ui.MessageBox(LoadStringResource(Text::CannotCloseWhileBusy), MsgIcon::Exclamation);
    return false;
  }
  if (!firstTimeQueryUnload_) return true;
  firstTimeQueryUnload_ = false;
  if (!program_.bModified) return true;
  std::string name = caption_;
  if (size_t slash = name.find_last_of('/'); slash != std::string::npos)
    name = name.substr(slash + 1);
  // Enter saves: the answer that keeps the user's changes.
  MsgResult r =
      s_.ui.MessageBox(LoadStringResource(Text::SaveChangesTo) + SystemTextToMessage(name) + "?",
                       MsgIcon::Exclamation, MsgButtons::YesNoCancel, "", MsgResult::Yes);
  if (r == MsgResult::Cancel) return false;
  if (r == MsgResult::No) return true;
  if (bNeedNewName) return SaveAs(false) == SaveResult::Saved;
  return OnSave(caption_, false);
}

}  // namespace kelvrin
