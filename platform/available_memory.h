#pragma once
// How much memory the system can still give without swapping.

#include <cstdint>

namespace platform {

// Bytes the system reports as available to new allocations; 0 when it
// does not say.
std::uint64_t GetAvailablePhysicalMemory();

}  // namespace platform
