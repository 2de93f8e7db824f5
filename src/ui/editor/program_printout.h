#pragma once
// The printout of a program: the parts the user chooses (options, tables,
// registers, the program's lines), each a job of its own on the chosen
// printer. It needs only the program, the platform and the two dialogs that
// choose what and where to print.
#include <memory>

#include "model/context.h"

namespace kelvrin {

class PrinterDevice;

// What the options dialog of the printout returns.
struct PrintChoice {
  bool cancel = true;
  bool options = false;
  bool tables = false;
  bool registers = false;
  bool functions = true;
  bool noneProperties = true;  // line headers only
};

// The printer of one Print command. EndJob ends a section's job; both may
// throw std::exception when the printer fails. A PrinterError's text is
// what the user is told.
class PrintJobs {
 public:
  virtual ~PrintJobs() = default;
  virtual PrinterDevice& Device() = 0;
  virtual void EndJob() = 0;
  // Ends the last job. A complete printout is delivered (a PDF file takes
  // its chosen name); that may throw as above. An incomplete one is
  // dropped where it can be (a PDF file is not written) and throws nothing.
  virtual void Finish(bool /*complete*/) {}
};

// The dialogs of the printout.
class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  virtual PrintChoice AskPrintChoice() = 0;
  // The printer chosen in the print setup, or a PDF file when that is the
  // choice or the system has no printer. Null when the user cancels the
  // choice of the file; throws std::exception when the printer fails (a
  // PrinterError saying why, as for PrintJobs).
  virtual std::unique_ptr<PrintJobs> StartPrinting() = 0;
};

// The Print command on the program of `ctx`: asks what to print, then prints
// it with the hourglass up and the status bar saying so. A failing printer
// ends the printout and is told once, at the end.
void PrintProgram(Context& ctx, PrintDialogs& dialogs);

}  // namespace kelvrin
