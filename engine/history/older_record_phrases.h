#pragma once
// Phrases of the texts that tell an older record's settings: its columns
// and its interval. Column numbers come from the file, so one that the
// older dataset's column table lacks is named by its number, never an
// error: the history list is filled whatever a record holds.

#include <cstdint>
#include <string>
#include <vector>

namespace LegacyFileOpen {
struct SLegacyDateRange;
struct SLegacyWindDataSequence;
}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib::modification_texts {

// The column's name in the older dataset, or "column N".
std::string OlderColumnName(const LegacyFileOpen::SLegacyWindDataSequence& content, std::int32_t column);

// The distinct columns, ascending, by name in quotes ("'a' and 'b'"), or
// their count and "columns" for more than three.
std::string DescribeOlderColumns(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                 const std::vector<std::int32_t>& columns);

// " in interval" and the interval's text when the settings were limited to
// one, otherwise empty.
std::string OlderIntervalPhrase(bool limited, const LegacyFileOpen::SLegacyDateRange& interval);

}  // namespace aeolyx_engine_lib::modification_texts
