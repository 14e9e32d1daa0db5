#pragma once
// What windows and files show for a coordinate, or a distance, of a site
// whose location was never given: such a site is no point at 0, 0.

namespace aeolyx_engine_lib {

inline constexpr const char* kSiteNotKnownText = "unknown";

}  // namespace aeolyx_engine_lib
