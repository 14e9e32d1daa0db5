#pragma once
// Hints to the system about how a block of memory will be used.

#include <cstddef>

namespace platform {

// The block is about to be written through once, whole (a snapshot of a
// large frame): the system may back it with large pages, so that writing
// it takes far fewer page faults. Blocks under 2 MB, and systems without
// the hint, are left as they are.
void AdviseLargeSequentialWrite(void* data, std::size_t bytes);

// The block is written next, whole: its pages are made present in one call
// instead of one fault per page. Blocks under 2 MB, and systems without
// the call, are left to fault as usual.
void PrepareLargeWrite(void* data, std::size_t bytes);

}  // namespace platform
