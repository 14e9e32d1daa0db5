/*
 * Caps the C library's malloc arenas: one usable processor gives 2, eight give 8.
 */
#include "platform/malloc_arenas.h"

#include <malloc.h>

#include <algorithm>

#include "platform/processes.h"

namespace platform {

void LimitMallocArenasToProcessors() {
  mallopt(M_ARENA_MAX, static_cast<int>(std::max<std::uint32_t>(2, GetUsableProcessorCount())));
}

}  // namespace platform
