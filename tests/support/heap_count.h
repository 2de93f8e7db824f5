#pragma once
// The bytes the program holds on the heap, for tests that must show that a
// huge input costs little memory. The counting operator new and delete of
// support/heap_count_new.h feed the counters: a test executable that uses
// these has one source file of its own that includes that header.
#include <atomic>
#include <cstddef>
#include <new>

namespace kelvrin::testing {

struct HeapCounters {
  std::atomic<size_t> current{0};
  std::atomic<size_t> peak{0};
  // While not 0, every allocation of exactly this many bytes fails, as when
  // memory runs out.
  std::atomic<size_t> failSize{0};
};

inline HeapCounters& Heap() {
  static HeapCounters counters;
  return counters;
}

// Makes allocations of `bytes` fail for as long as it lives.
class FailingAllocations {
 public:
  explicit FailingAllocations(size_t bytes) { Heap().failSize.store(bytes); }
  ~FailingAllocations() { Heap().failSize.store(0); }
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

// The most the heap held above its level at construction, until Growth()
// is asked.
class HeapPeak {
 public:
  HeapPeak() : base_(Heap().current.load()) { Heap().peak.store(base_); }
  size_t Growth() const {
    const size_t peak = Heap().peak.load();
    return peak > base_ ? peak - base_ : 0;
  }

 private:
  size_t base_;
};

// True when the counting operators are linked in (otherwise every growth
// reads 0 and would prove nothing).
inline bool HeapIsCounted() {
  const size_t before = Heap().current.load();
  // A call of the function itself, which no compiler may leave out.
  void* probe = ::operator new(4096);
  const bool counted = Heap().current.load() >= before + 4096;
  ::operator delete(probe);
  return counted;
}

}  // namespace kelvrin::testing
