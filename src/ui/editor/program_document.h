#pragma once
// What the main window asks of a program window: the operations of its menus
// and toolbars, by their names. ProgramEditor implements it; the main
// window's tests replace it with a recording fake.
#include <cstdint>
#include <string>

#include "model/context.h"

namespace kelvrin {

class ProgramReadAhead;

namespace link {
struct TerminalLink;
}

class ProgramDocument {
 public:
  virtual ~ProgramDocument() = default;

  // The core's view of the window (xProgram, the model, SetBookmark, ReBind).
  virtual ProgramWindow& Window() = 0;
  // The Context of this window with the application's services.
  virtual Context MakeContext() = 0;
  // The full path of the source file once saved or loaded, else the name
  // given at creation ("Program1.app").
  virtual std::string Caption() const = 0;
  // The size box: the program's size followed by " bytes".
  virtual std::string SizeText() const = 0;
  // True while the program has no file name of its own.
  virtual bool NeedNewName() const = 0;
  virtual void SetNeedNewName(bool value) = 0;
  // Whether the window's close question is still to be asked: the question
  // is asked only while this is set; it is cleared when asked and set again
  // (re-armed) when a close does not complete.
  virtual bool FirstTimeQueryUnloadForProgramForm() const = 0;
  virtual void SetFirstTimeQueryUnloadForProgramForm(bool value) = 0;

  // Insert: a new line of the type after the current line.
  virtual void OnAddFunction(int16_t fncType) = 0;
  virtual void OnCopy() = 0;
  virtual void OnCut() = 0;
  virtual void OnPaste() = 0;
  virtual void OnDelete() = 0;
  virtual void OnSelect() = 0;
  // True when saved; false when not, after the window has shown the message
  // that says why.
  virtual bool OnSave(const std::string& szName, bool exportText = false) = 0;
  // Asks for a name, then OnSave (exportText: the command-text export).
  // Mind the sense, the opposite of OnSave's: true when the file dialog was
  // cancelled, false when a name was chosen.
  virtual bool OnSaveAs(bool exportText = false) = 0;
  // False when the file could not be read; the window stays open.
  virtual bool OnLoad(const std::string& szName) = 0;
  // The same, taking the program `ahead` read from this file when the window
  // has no lines yet; otherwise the file is read here.
  virtual bool OnLoadReadAhead(const std::string& szName, ProgramReadAhead& ahead) {
    (void)ahead;
    return OnLoad(szName);
  }
  // szPath ends in "/".
  virtual void OnExport(const std::string& szName, const std::string& szPath) = 0;
  virtual void OnPrint() = 0;
  virtual void OnSend(link::TerminalLink& link, const std::string& FileName) = 0;
  // Compile: checks the program as its open dialog shows it (the dialog is
  // read back into its line first) and reads every record of its data
  // files. A program without errors is said so in a box titled `title` (the main
  // window's own title); a refused line becomes the current one.
  virtual void OnCompile(const std::string& title) = 0;
  // Runs the program (in step mode while the shared bStepMode is set);
  // returns when the run has ended.
  virtual void OnRun() = 0;
  virtual void OnEnd() = 0;
  // The close question; true when the window may close. It asks without
  // closing, so that the main window can ask every window first.
  virtual bool QueryClose() = 0;
};

}  // namespace kelvrin
