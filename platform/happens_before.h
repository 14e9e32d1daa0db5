#pragma once
// Hand-overs between threads that happen inside code ThreadSanitizer does
// not see (libtbb's pools, Qt's event queues): what one thread did before
// HappensBefore(token) happens before what another does after
// HappensAfter(token) on the same token. Nothing without ThreadSanitizer.

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace platform {

#if defined(__SANITIZE_THREAD__)
inline void HappensBefore(void* token) { __tsan_release(token); }
inline void HappensAfter(void* token) { __tsan_acquire(token); }
#else
inline void HappensBefore(void*) {}
inline void HappensAfter(void*) {}
#endif

}  // namespace platform
