#pragma once

#include <cstddef>
#include <cstdint>

namespace utilities {

// zlib's Adler-32 of the bytes, continued from `check` (1 to start), on
// ISA-L's wide-register code. The registers' upper halves are cleared
// afterwards: ISA-L leaves them marked in use, which slows the baseline
// code that runs next (zlib's deflate and inflate among it) by a sixth.
std::uint32_t ContinueAdler32(std::uint32_t check, const void* bytes, std::size_t count);

}  // namespace utilities
