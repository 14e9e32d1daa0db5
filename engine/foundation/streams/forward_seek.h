#pragma once
// The seeks of an input buffer that reads forward only (an inflating one):
// its current position can be asked and set again, and its end can be
// visited to measure it (as the binary input archive measures the bytes
// left); reading at the end gives nothing until the position is set back.

#include <cstdint>
#include <ios>

namespace utilities {

// Where a seek by `offset` from `direction` goes, for a buffer at `here`
// (its end while visiting it) with `end` bytes.
std::streamoff ForwardSeekTarget(std::streamoff offset, std::ios_base::seekdir direction, std::uint64_t here,
                                 std::uint64_t end);
// Goes to `target` when it is the read position or the end, setting
// `atEnd`; the target, or -1 for any other place.
std::streampos ForwardSeek(std::streamoff target, std::uint64_t position, std::uint64_t end, bool& atEnd);

}  // namespace utilities
