#include "model/heap_commit.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kelvrin {

// A fresh page of the heap costs a fault when first written, and under a
// virtual machine a fault is dear (over 10 µs each where we measured): a
// large program's lines would take thousands. The pages are therefore
// committed in one call first and handed back to the allocator, which then
// fills them. A block this large is served by a mapping of its own at first;
// once one is handed back the allocator keeps blocks of that size on the
// thread's heap, and the committed pages stay with it. They are committed a
// slice at a time, so that another thread mapping memory meanwhile (the
// windows loading their libraries) never waits long for its turn.
void CommitHeapAhead(size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr size_t kPage = 4096;
  constexpr size_t kSlice = 64u << 10;
  if (bytes < 64 * kPage) return;
  // The first block, mapped on its own and let go, raises the size the
  // allocator serves from its heap. Held in a volatile so that the compiler
  // cannot drop the pair as having no effect: it has one.
  void* volatile first = std::malloc(bytes + kPage);
  std::free(first);
  void* block = std::malloc(bytes);
  if (!block) return;
  uintptr_t from = (reinterpret_cast<uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kPage - 1);
#ifdef MADV_HUGEPAGE
  // Large pages where the block spans them whole: far fewer pages to fault
  // in, and far fewer misses of the address cache while they are filled
  // (each dear under a virtual machine too).
  constexpr uintptr_t kLarge = 2u << 20;
  const uintptr_t largeFrom = (from + kLarge - 1) & ~(kLarge - 1), largeTo = to & ~(kLarge - 1);
  if (largeTo > largeFrom) madvise(reinterpret_cast<void*>(largeFrom), largeTo - largeFrom, MADV_HUGEPAGE);
#endif
  for (; from < to; from += kSlice)
    if (madvise(reinterpret_cast<void*>(from), std::min<uintptr_t>(kSlice, to - from), MADV_POPULATE_WRITE) != 0)
      break;
  std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace kelvrin
