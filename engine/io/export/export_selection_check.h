#pragma once
// The check an export page runs before it previews or exports: can the
// selection of the settings be exported from the frame? The date range is
// checked for every export kind (for a writer of whole days against the
// days that hold the data), the height groups of the MM2 export too.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

class CDataFrame;
struct SFileExportSettings;

// The outcomes of CheckExportSelection.
inline constexpr std::int32_t kExportSelectionFits = 0;
// The export period does not fit the frame; the message tells how. Neither
// flag is set: the page decides how to show it.
inline constexpr std::int32_t kExportSelectionDateRangeDoesNotFit = 2;
// The MM2 export (errors): no height group; two groups closer than 0.1 m.
inline constexpr std::int32_t kExportSelectionNoHeightGroup = 3;
inline constexpr std::int32_t kExportSelectionHeightsTooClose = 4;
// The MM2 export (warning): a group's direction or temperature column
// stands 20 m or more from its speed column.
inline constexpr std::int32_t kExportSelectionHeightsDiffer = 5;

// Clears both flags and the message, then sets the message (and a flag
// when the message is an error or a warning) and returns the outcome.
std::int32_t CheckExportSelection(const CDataFrame& frame, const SFileExportSettings& settings, bool& isError,
                                  bool& isWarning, std::string& message);

}  // namespace aeolyx_engine_lib
