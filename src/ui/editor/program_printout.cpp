// The printout of a program: what to print and where, then each chosen part
// as a job of its own.
#include "ui/editor/program_printout.h"

#include <exception>
#include <string>

#include "model/listing.h"
#include "model/printer_lines.h"
#include "model/program.h"
#include "model/texts.h"
#include "ui/editor/editor_steps.h"

namespace kelvrin {

namespace {

// What the user is told of a failed printout: a PrinterError says it
// itself; anything else is the printer failing.
std::string PrintFailureText(const std::exception& e) {
  if (dynamic_cast<const PrinterError*>(&e)) return e.what();
  return LoadStringResource(Text::PrinterNotStarted);
}

void PrintParts(const Context& base, PrintJobs& jobs, const PrintChoice& choice) {
  Context ctx = base;
  Program& program = ctx.program();
  PrinterLines lines(jobs.Device());
  ctx.printer = &lines;
  // A part whose listing fails (a line without an instruction, a capture
  // line whose table a model change cut) is skipped and the printout goes
  // on; only a failing printer ends it. Every job that began is ended.
  auto listed = [](auto&& body) {
    try {
      body();
    } catch (const PrinterError&) {
      throw;
    } catch (const std::exception&) {
    }
  };
  auto job = [&](auto&& body) {
    lines.SetupPrinterFont(80);
    int16_t nLine = 1;
    body(nLine);
    jobs.EndJob();
  };
  if (choice.options)
    job([&](int16_t& nLine) { listed([&] { program.Conf.OnPrint(ctx, nLine); }); });
  if (choice.tables)
    for (const Table& t : program.Tables)
      job([&](int16_t& nLine) { listed([&] { t.OnPrint(ctx, nLine); }); });
  if (choice.registers) {
    job([&](int16_t& nLine) {
      PrintSectionHeader(ctx, nLine, CaptionText(Text::Registers));
      for (size_t i = 0; i < program.Registers.size(); ++i)
        PrintLine(ctx, nLine,
                  Caption30(LoadStringResource(Text::Register) + std::to_string(i + 1) + ":") +
                      program.Registers[i].Name);
    });
  }
  if (choice.functions) {
    job([&](int16_t& nLine) {
      PrintSectionHeader(ctx, nLine, CaptionText(Text::ProgramLines));
      for (int32_t i = 1; i <= program.LineCount(); ++i)
        listed([&] { program.Line(i).OnPrint(ctx, nLine, choice.noneProperties); });
    });
  }
}

}  // namespace

void PrintProgram(Context& ctx, PrintDialogs& dialogs) {
  PrintChoice choice = dialogs.AskPrintChoice();
  if (choice.cancel) return;
  // With nothing to print no printer is reached: it would ask for a PDF
  // file that is never written.
  const bool anything = choice.options || (choice.tables && !ctx.program().Tables.empty()) ||
                        choice.registers || choice.functions;
  // The printer is reached before the hourglass: it may first ask for the
  // PDF file to print to, and a user who cancels that prints nothing.
  std::unique_ptr<PrintJobs> jobs;
  std::string failure;  // said once, at the end
  if (anything) {
    try {
      jobs = dialogs.StartPrinting();
    } catch (const std::exception& e) {
      failure = PrintFailureText(e);
    }
    if (!jobs && failure.empty()) return;
  }
  editor::Hourglass busy(ctx.ui);
  ctx.ui.UpdateStatusBar(LoadStringResource(Text::Printing));
  if (jobs) {
    // The printer failed: the rest is not printed, and what was printed is
    // not delivered where it can be held back (a PDF file).
    bool complete = true;
    try {
      PrintParts(ctx, *jobs, choice);
    } catch (const std::exception& e) {
      complete = false;
      failure = PrintFailureText(e);
    }
    try {
      jobs->Finish(complete);
    } catch (const std::exception& e) {
      failure = PrintFailureText(e);
    }
    jobs.reset();  // the last job ends before anything is said
  }
  if (!failure.empty()) ctx.ui.MessageBox(failure, MsgIcon::Critical);
  ctx.ui.UpdateStatusBar("");
}

}  // namespace kelvrin
