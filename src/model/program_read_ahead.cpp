#include "model/program_read_ahead.h"

#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kelvrin {

namespace {

// A fresh page of the heap costs a fault when first written, and under a
// virtual machine a fault is dear (over 10 µs each where we measured): a
// large program's lines would take thousands. The pages the read will fill
// are therefore committed in one call first and handed back to the
// allocator, which then fills them. A block this large is served by a
// mapping of its own at first; once one is handed back the allocator keeps
// blocks of that size on the thread's heap, and the committed pages stay
// with it. Where the system cannot commit pages ahead, nothing is done.
void CommitHeapAhead(size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr size_t kPage = 4096;
  if (bytes < 64 * kPage) return;
  // The first block, mapped on its own and let go, raises the size the
  // allocator serves from its heap. Held in a volatile so that the compiler
  // cannot drop the pair as having no effect: it has one.
  void* volatile first = std::malloc(bytes + kPage);
  std::free(first);
  void* block = std::malloc(bytes);
  if (!block) return;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kPage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace

bool ProgramReadAhead::HasSpareProcessor() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return true;
  return CPU_COUNT(&set) > 1;
}

ProgramReadAhead::ProgramReadAhead(std::string path) : path_(std::move(path)) {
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
      // A program with its label index takes about three quarters of its
      // file's size in memory.
      std::error_code ec;
      const auto size = std::filesystem::file_size(std::filesystem::path(path), ec);
      constexpr std::uintmax_t kMostCommitted = 16u << 20;
      if (!ec) CommitHeapAhead(static_cast<size_t>(std::min<std::uintmax_t>(size / 4 * 3, kMostCommitted)));
      auto program = std::make_unique<Program>();
      read.report = program->ReadSource(path);
      if (!read.report.read) return read;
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
