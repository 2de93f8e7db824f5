#pragma once
// A program file loaded and saved through a fake window as the program window
// does it: the read, the model its side file names, the messages; the write
// with the window's model, its message, the modified flag cleared.
#include <string>

#include "model/context.h"
#include "model/program.h"
#include "model/files/program_file.h"

namespace kelvrin::testing {

// False when the file was not read.
inline bool LoadProgramFile(Context& ctx, const std::string& path) {
  const ProgramFileRead read = ReadProgramFile(path, ctx.program());
  if (read.read) TakeSideFile(ctx.window, ctx.program(), read.side);
  for (const FileMessage& m : ReadMessages(path, read)) ctx.ui.MessageBox(m.text, m.icon);
  return read.read;
}

// False, after the failure's message, when the files were not saved.
inline bool SaveProgramFile(Context& ctx, const std::string& path, bool exportFlag = false) {
  const ProgramFileWrite written = WriteProgramFile(ctx.program(), path, ctx.window.ModelChoice(), exportFlag);
  if (!written.saved) {
    ctx.ui.MessageBox(SaveFailureMessage(written), MsgIcon::Critical);
    return false;
  }
  ctx.program().bModified = false;
  return true;
}

}  // namespace kelvrin::testing
