#pragma once
// Counts every allocation of the program that includes it, so that a
// benchmark can report the peak memory of an operation: g_iPeak set to
// g_iAllocated before it, read after it. It replaces the global operators
// new and delete: include it in exactly one file of a benchmark program.

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> g_iAllocated{0};
std::atomic<std::int64_t> g_iPeak{0};

void* Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  const std::int64_t now = g_iAllocated += static_cast<std::int64_t>(malloc_usable_size(block));
  std::int64_t peak = g_iPeak.load();
  while (now > peak && !g_iPeak.compare_exchange_weak(peak, now)) {
  }
  return block;
}

void Free(void* block) {
  if (block != nullptr) {
    g_iAllocated -= static_cast<std::int64_t>(malloc_usable_size(block));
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
