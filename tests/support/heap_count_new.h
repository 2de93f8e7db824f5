/*
 * Replaces every global operator new and delete so that the counters of support/heap_count.h
 * follow the heap. Each allocation goes through Allocate, which may refuse the size under test,
 * and then through Counted, which adds the block to the current total and raises the peak. Release
 * takes the same amount off before freeing the block.
 */
#pragma once
// The counting global operator new and delete behind support/heap_count.h.
// Include in exactly one source file of a test executable.
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "support/heap_count.h"

namespace kelvrin::testing {
namespace heap_detail {

inline void* Counted(void* p) {
  if (p) {
    HeapCounters& h = Heap();
    // fetch_add returns the total from before, so the size is added once more to get the new
    // total. Counting malloc_usable_size rather than n keeps the add and the subtract in Release
    // equal.
    const size_t now = h.current.fetch_add(::malloc_usable_size(p)) + ::malloc_usable_size(p);
    size_t peak = h.peak.load();
    // On failure compare_exchange_weak reloads `peak`. The loop ends once this total is stored or
    // another thread has stored a higher one.
    while (now > peak && !h.peak.compare_exchange_weak(peak, now)) {
    }
  }
  return p;
}

inline void Release(void* p) {
  if (!p) return;
  Heap().current.fetch_sub(::malloc_usable_size(p));
  std::free(p);
}

inline void* Allocate(size_t n, size_t alignment) {
  // This check comes before a size of 0 becomes 1, so a failSize of 0 never fails an allocation.
  // The throwing forms turn the null into bad_alloc, and the nothrow forms return it.
  if (n != 0 && n == Heap().failSize.load()) return nullptr;
  if (n == 0) n = 1;
  void* p = nullptr;
  // The plain forms pass an alignment of 0 and take malloc. Larger alignments take posix_memalign,
  // whose blocks std::free also releases.
  if (alignment <= alignof(std::max_align_t))
    p = std::malloc(n);
  else if (::posix_memalign(&p, alignment, n) != 0)
    p = nullptr;
  return Counted(p);
}

}  // namespace heap_detail
}  // namespace kelvrin::testing

void* operator new(size_t n) {
  if (void* p = kelvrin::testing::heap_detail::Allocate(n, 0)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) { return ::operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  return kelvrin::testing::heap_detail::Allocate(n, 0);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  return kelvrin::testing::heap_detail::Allocate(n, 0);
}
void* operator new(size_t n, std::align_val_t a) {
  if (void* p = kelvrin::testing::heap_detail::Allocate(n, static_cast<size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n, std::align_val_t a) { return ::operator new(n, a); }
// Every delete form ends in Release, whatever size or alignment it is given.
void operator delete(void* p) noexcept { kelvrin::testing::heap_detail::Release(p); }
void operator delete[](void* p) noexcept { kelvrin::testing::heap_detail::Release(p); }
void operator delete(void* p, size_t) noexcept { kelvrin::testing::heap_detail::Release(p); }
void operator delete[](void* p, size_t) noexcept { kelvrin::testing::heap_detail::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { kelvrin::testing::heap_detail::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { kelvrin::testing::heap_detail::Release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  kelvrin::testing::heap_detail::Release(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  kelvrin::testing::heap_detail::Release(p);
}
