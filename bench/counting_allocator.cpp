#include "bench/counting_allocator.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace aeolyx_engine_lib::bench {

std::atomic<std::int64_t> g_iAllocated{0};
std::atomic<std::int64_t> g_iPeak{0};
std::atomic<std::int64_t> g_nAllocations{0};

}  // namespace aeolyx_engine_lib::bench

namespace {

using aeolyx_engine_lib::bench::g_iAllocated;
using aeolyx_engine_lib::bench::g_iPeak;
using aeolyx_engine_lib::bench::g_nAllocations;

// Each thread adds to the shared totals in batches. With one atomic update
// per allocation, fifteen threads allocating at once spent a third of their
// time on the counters' cache lines, and the benchmarks measured the
// counting instead of how the code scales.
constexpr std::int64_t kCountingBatchBytes = 16 * 1024;
constexpr std::int64_t kCountingBatchAllocations = 256;

// Trivially destructible, so that allocations made while a thread's other
// thread-local objects are destroyed can still use it.
struct SPendingCounts {
  std::int64_t m_iBytes;
  std::int64_t m_nAllocations;
};
thread_local SPendingCounts t_pending{0, 0};

void PublishPending() {
  const std::int64_t now = g_iAllocated.fetch_add(t_pending.m_iBytes) + t_pending.m_iBytes;
  g_nAllocations.fetch_add(t_pending.m_nAllocations, std::memory_order_relaxed);
  t_pending = {0, 0};
  std::int64_t peak = g_iPeak.load(std::memory_order_relaxed);
  while (now > peak && !g_iPeak.compare_exchange_weak(peak, now)) {
  }
}

void Count(std::int64_t bytes, std::int64_t allocations) {
  t_pending.m_iBytes += bytes;
  t_pending.m_nAllocations += allocations;
  if (t_pending.m_iBytes >= kCountingBatchBytes || t_pending.m_iBytes <= -kCountingBatchBytes ||
      t_pending.m_nAllocations >= kCountingBatchAllocations) {
    PublishPending();
  }
}

void* Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  Count(static_cast<std::int64_t>(malloc_usable_size(block)), 1);
  return block;
}

void Free(void* block) {
  if (block != nullptr) {
    Count(-static_cast<std::int64_t>(malloc_usable_size(block)), 0);
    std::free(block);
  }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
