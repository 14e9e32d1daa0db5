#pragma once
// Whether a shared pointer holds its object alone, so that the object may
// be changed in place rather than copied first.

#include <atomic>
#include <memory>

namespace utilities {

// True when `pointer` is the one holder of its object. What another thread
// did with the object before it dropped its own copy then happens before
// the caller's writes: libstdc++ drops a copy by an acquire-release
// decrement of the count, and use_count() reads the count relaxed, so an
// acquire follows the read. An acquire fence is the whole cost of that;
// ThreadSanitizer does not see fences, so its build acquires by changing
// the count itself (a copy of the pointer, dropped at once), which it sees.
template <class T>
bool HoldsAlone(const std::shared_ptr<T>& pointer) {
  if (pointer == nullptr || pointer.use_count() != 1) {
    return false;
  }
#if defined(__SANITIZE_THREAD__)
  [[maybe_unused]] const std::shared_ptr<T> acquiring = pointer;
#else
  std::atomic_thread_fence(std::memory_order_acquire);
#endif
  return true;
}

}  // namespace utilities
