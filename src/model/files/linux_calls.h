#pragma once
// What the program asks of Linux and its C library beyond reading and
// writing files: how many processors it may run on, the heap's pages
// committed ahead of a large read, and the page faults a thread has taken.
// Each does nothing harmful where the system cannot do it.
#include <cstddef>
#include <cstdint>

namespace kelvrin {

// The processors this process may run on (at least 1).
int UsableProcessors();

// The most CommitHeapAhead commits at once: more than the largest program
// takes in memory.
constexpr size_t kMostHeapCommitted = 24u << 20;

// Commits up to `bytes` (at most kMostHeapCommitted) of the calling thread's
// heap in one call and returns how many it took (0 when none), so that the many small allocations that follow (the
// lines of a program being read) find their pages in place instead of
// faulting each one in; under a virtual machine a fault is dear. Small sizes
// are not worth it and commit nothing.
//
// How: the C library is told (mallopt, its documented settings) to serve
// blocks up to the largest commit from the heap instead of mapping each on
// its own, and to keep free memory at the top of the heap up to twice that
// instead of handing it back. A block of `bytes` is then taken from the top
// of the heap, its pages are written in (madvise, large pages where the
// block spans them) and it is freed: it goes back to the top, pages and all,
// where the next allocations are carved from. The settings stay for the
// life of the process; they are the same whatever is committed, so commits
// on several threads at once agree.
size_t CommitHeapAhead(size_t bytes);

// Hands back to the system the pages of up to `bytes` of the calling
// thread's free heap, that a commit left and the read did not use: they
// stay the process's address space, but no longer its memory. Nothing in use
// is touched; pages the heap needs again fault in anew.
void ReleaseHeapAhead(size_t bytes);

// The minor page faults the calling thread has taken so far.
int64_t ThreadPageFaults();

}  // namespace kelvrin
