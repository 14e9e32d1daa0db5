#pragma once
// What the conversion of one older workbook remembers while it runs: which
// new column each older column became (none for a column left out), and
// which flag each older flag ID became. The older records name columns by
// position and flags by number; everything converted after the columns
// looks them up here.

#include <cstdint>
#include <map>
#include <string>

#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/date_range.h"

namespace LegacyFileOpen {
struct SLegacyColumnStats;
struct SLegacyDate;
struct SLegacyDateRange;
}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib {

class CDataColumn;

struct SLegacyTranslation {
  std::string m_sDatasetID;
  // By older column position; a null entry is a column that was left out.
  std::map<std::uint64_t, CDataColumn*> m_mapColumns;
  std::map<std::uint16_t, std::string> m_mapFlagNames;
};

// An older date with the older time zone (a valid zone is an offset in
// days): invalid for a date that is not valid or cannot be held in ticks.
SDateTime ConvertLegacyDateTime(const LegacyFileOpen::SLegacyDate& date, const LegacyFileOpen::SLegacyDate& zone);

// An older period: its start in the zone it stores, its end in the
// start's zone and never before the start.
CDateRange ConvertLegacyDateRange(const LegacyFileOpen::SLegacyDateRange& range);

// The Weibull fit of the older method codes 0 to 3; the user's default for
// any other code.
std::int32_t GetCurrentWeibullFitMethod(std::int32_t legacyCode);

// Older column statistics: the figures in their order, from the count to
// the Weibull fit; a negative count stands for none.
CStatsDataColumn ConvertLegacyColumnStatistics(const LegacyFileOpen::SLegacyColumnStats& legacy);

// The ID of the column that the older position became; empty when it has
// none. A position the older file never had is a lookup error
// (std::out_of_range).
std::string GetConvertedColumnID(std::int64_t index, const std::map<std::uint64_t, CDataColumn*>& columns);

// The current measurement type and subtype codes of the older ones; a code
// the tables lack is a lookup error (std::out_of_range).
std::int32_t GetCurrentMeasurementType(std::int32_t legacyType);
std::int32_t GetCurrentMeasurementSubtype(std::int32_t legacySubtype);

// The older kind's current calculated-column kind; a kind the table does
// not hold is a lookup error (std::out_of_range).
std::int32_t GetCurrentCalculatedColumnKind(std::int32_t legacyKind);

// Reported for a column whose stored switch disagrees with whether it has
// a calculated-column definition.
inline constexpr char kLegacyCalculatedMismatchText[] =
    "Warning: the serialized file had a mismatch between properties indicating "
    "column's calculated status for: ";

// An older name as a dataset or column ID: cleaned, without "-" at its
// ends.
std::string MakeImportedID(const std::string& text);

}  // namespace aeolyx_engine_lib
