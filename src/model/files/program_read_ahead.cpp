#include "model/files/program_read_ahead.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/files/linux_calls.h"

namespace kelvrin {

bool ProgramReadAhead::HasSpareProcessor() { return UsableProcessors() > 1; }

ProgramReadAhead::ProgramReadAhead(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(std::filesystem::path(path_), ec);
  // The window's share of a program (its grid, its size count) comes from
  // this thread's heap: about a sixth of the file's size.
  if (!ec) CommitHeapAhead(static_cast<size_t>(std::min<std::uintmax_t>(size / 6, kMostHeapCommitted)));
  try {
    read_ = Start(path_);
  } catch (const std::system_error&) {
    // No thread to be had: the window reads the file itself.
  }
}

std::future<ProgramReadAhead::Read> ProgramReadAhead::Start(const std::string& path) {
  return std::async(std::launch::async, [path]() -> Read {
    Read read;
    try {
      auto program = std::make_unique<Program>();
      // The window trims every label and jump at the load; what needs no
      // choice is done here as the lines come, before the lists are ordered
      // and the marks set.
      Program::TrimsAsRead trims;
      read.report = ReadProgramFile(path, *program, &trims);
      if (!read.report.read) return read;
      read.trimmed = program->FinishTrims(trims);
      // What the window asks of the labels first is worked out here too: the
      // order of its jump lists, beside the jump marks of its rows (the two
      // share nothing).
      const std::shared_ptr<const SortedLabels> sorted = program->Labels().Sorted();
      auto ordered = std::async(std::launch::async, [&sorted] { sorted->Order(); });
      program->Labels().RecomputeMarks();
      ordered.get();
      read.program = std::move(program);
    } catch (const std::exception&) {
      // The window's own load meets the same fault and reports it.
      read = Read{};
    }
    return read;
  });
}

ProgramReadAhead::~ProgramReadAhead() { Wait(); }

void ProgramReadAhead::Wait() const {
  if (read_.valid()) read_.wait();
}

ProgramReadAhead::Read ProgramReadAhead::Take() {
  if (!read_.valid()) return {};
  return read_.get();
}

}  // namespace kelvrin
