/*
 * Turns a relative seek into an absolute place, then accepts that place only if it is the read
 * position or the end.
 */
#include "engine/foundation/streams/forward_seek.h"

namespace utilities {

std::streamoff ForwardSeekTarget(std::streamoff offset, std::ios_base::seekdir direction, std::uint64_t here,
                                 std::uint64_t end) {
  switch (direction) {
    case std::ios_base::beg:
      return offset;
    case std::ios_base::cur:
      return static_cast<std::streamoff>(here) + offset;
    default:
      return static_cast<std::streamoff>(end) + offset;
  }
}

std::streampos ForwardSeek(std::streamoff target, std::uint64_t position, std::uint64_t end, bool& atEnd) {
  // The sign is tested before the unsigned cast. If the read position is itself the end, this
  // branch wins and atEnd becomes false; a refused target leaves atEnd unchanged.
  if (target >= 0 && static_cast<std::uint64_t>(target) == position) {
    atEnd = false;
  } else if (target >= 0 && static_cast<std::uint64_t>(target) == end) {
    atEnd = true;
  } else {
    return std::streampos(std::streamoff(-1));
  }
  return std::streampos(target);
}

}  // namespace utilities
