/*
 * Keeps ISA-L's result in a local, so that the registers are cleared after the computation and
 * before the return.
 */
#include "engine/foundation/streams/adler32.h"

#include <isa-l/igzip_lib.h>

#include "platform/vector_registers.h"

namespace utilities {

std::uint32_t ContinueAdler32(std::uint32_t check, const void* bytes, std::size_t count) {
  const std::uint32_t next = isal_adler32(check, static_cast<const unsigned char*>(bytes), count);
  platform::ClearWideVectorUppers();
  return next;
}

}  // namespace utilities
