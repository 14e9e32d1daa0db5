#pragma once
// What windows and files show for a figure of no data (a mean of no value,
// a recovery of no possible step): no figure, where 0 would read as one.

namespace utilities {

inline constexpr const char* kNotAvailableText = "n/a";

}  // namespace utilities
