#pragma once
// Heap pages committed ahead of a burst of small allocations.
#include <cstddef>

namespace kelvrin {

// Commits `bytes` of the calling thread's heap in one call, so that the
// allocations that follow find their pages in place rather than faulting
// each one in. Does nothing for a small size, or where the system cannot.
void CommitHeapAhead(size_t bytes);

}  // namespace kelvrin
