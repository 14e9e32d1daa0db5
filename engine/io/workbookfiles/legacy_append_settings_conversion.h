#pragma once
// The append settings of version 4 and earlier (kept in an older workbook
// or in a side file of their own) as the current settings: every conflict
// stops with an error and warns, except the time-series and
// flagged-segment choices, which the older record makes.

#include <string>
#include <vector>

namespace LegacyFileOpen {
struct SLegacyAppendSettings;
}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib {

struct SAeolyxAppendSettings;

// Replaces the conflict-resolution settings and appends one link per older
// entry: entry i names the master column for column i of the appended
// file, by its older position in `masterColumnIDs` (an empty ID there is a
// column that was left out), or, with position -1, by its own label. The
// appended column is the i-th of `appendedColumnIDs` when given (an entry
// beyond them adds no link), else i in decimal.
void ConvertLegacyAppendSettings(const LegacyFileOpen::SLegacyAppendSettings& legacy,
                                 const std::vector<std::string>& masterColumnIDs,
                                 const std::vector<std::string>* appendedColumnIDs, SAeolyxAppendSettings& settings);

}  // namespace aeolyx_engine_lib
