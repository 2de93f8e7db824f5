#include "model/files/linux_calls.h"

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kelvrin {

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

size_t CommitHeapAhead(size_t bytes) {
  constexpr size_t kPage = 4096;
  // Below this a commit gains less than its calls cost.
  constexpr size_t kLeast = 256 * kPage;
  // Committed a slice at a time, so that another thread mapping memory
  // meanwhile (the windows loading their libraries) never waits long.
  constexpr size_t kSlice = 64u << 10;
  if (bytes < kLeast) return 0;
  bytes = std::min(bytes, kMostHeapCommitted);
  constexpr size_t kServedFromHeap = kMostHeapCommitted + 64 * kPage;
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kServedFromHeap)) == 0 ||
      mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kServedFromHeap)) == 0)
    return 0;
  char* block = static_cast<char*>(std::malloc(bytes));
  if (!block) return 0;
  uintptr_t from = (reinterpret_cast<uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kPage - 1);
  // A heap that held as much before (a program read and closed again) has
  // its pages still: nothing is left to commit.
  std::vector<unsigned char> resident((to - from) / kPage);
  if (mincore(reinterpret_cast<void*>(from), to - from, resident.data()) == 0 &&
      std::all_of(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; })) {
    std::free(block);
    return bytes;
  }
#ifdef MADV_HUGEPAGE
  // Large pages where the block spans them whole: far fewer pages to fault
  // in, and far fewer misses of the address cache while they are filled.
  constexpr uintptr_t kLarge = 2u << 20;
  const uintptr_t largeFrom = (from + kLarge - 1) & ~(kLarge - 1), largeTo = to & ~(kLarge - 1);
  if (largeTo > largeFrom) madvise(reinterpret_cast<void*>(largeFrom), largeTo - largeFrom, MADV_HUGEPAGE);
#endif
  for (; from < to; from += kSlice) {
    const size_t slice = std::min<uintptr_t>(kSlice, to - from);
#ifdef MADV_POPULATE_WRITE
    if (madvise(reinterpret_cast<void*>(from), slice, MADV_POPULATE_WRITE) == 0) continue;
#endif
    // A kernel without it: the pages are written one by one, still in one
    // tight loop rather than scattered over the read.
    for (uintptr_t page = from; page < from + slice; page += kPage) *reinterpret_cast<volatile char*>(page) = 0;
  }
  std::free(block);
  return bytes;
}

void ReleaseHeapAhead(size_t bytes) {
  constexpr size_t kPage = 4096;
  if (bytes < kPage) return;
  // A block as large as the commit comes from the calling thread's free heap
  // (its top, where the commit's unused pages are), as the commit's own did;
  // its whole pages are dropped and it is freed again. Only the block's
  // inside is dropped: the heap's own words about the block lie before it
  // and after it.
  char* block = static_cast<char*>(std::malloc(bytes));
  if (!block) return;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kPage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  std::free(block);
}

int64_t ThreadPageFaults() {
  rusage usage{};
  if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
  return usage.ru_minflt;
}

}  // namespace kelvrin
