#pragma once
// Programs that link counting_allocator.cpp count every allocation made
// through operator new, so that benchmarks can report peak memory. Memory
// that libraries take with malloc is not counted. Each thread adds to the
// totals in batches of at most 16 KiB or 256 allocations, so a total may read
// low by up to that much for each thread that allocates.

#include <atomic>
#include <cstdint>

namespace aeolyx_engine_lib::bench {

// Bytes held now, and the most held since the peak was last reset.
extern std::atomic<std::int64_t> g_iAllocated;
extern std::atomic<std::int64_t> g_iPeak;
// Allocations made since the program started.
extern std::atomic<std::int64_t> g_nAllocations;

}  // namespace aeolyx_engine_lib::bench
