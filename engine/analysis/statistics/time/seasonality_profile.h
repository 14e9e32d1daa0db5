#pragma once
// The seasonal distribution of one column: for every hour of every day of a
// typical year (365 x 24 records) the statistics and the sampled
// cumulative distribution of the values measured at that time of year,
// drawn from a window of neighbouring hours and days until it holds enough
// values. It maps a value to its percentile at a date-time and back (gap
// filling) and feeds the synthetic year of percentile columns.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/units/column_units.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CWorkbook;
class TriKey;
struct SDateTime;

class CVizadivaSeasonalityProfile : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kRecords = 8760;

  class CFascinatingData {
   public:
    virtual ~CFascinatingData() = default;

    CStatsWithDistribution m_Stats;  // 20 distribution points
    // 1 from a window around the hour, 0 from all the column's values, -1
    // before a generation.
    std::int32_t m_iUsesWindow = -1;
    // Whether a value of the column lies in this hour of the year; the
    // others' statistics come from their windows alone.
    bool m_bHoldsData = false;
    std::int32_t m_iHour = 0;       // 0 to 23
    std::int32_t m_iDayOfYear = 1;  // 1 to 365
    // Set by the generation when the distribution's values, and its
    // percentages, ascend: the mappings, asked once per step, then skip the
    // order test.
    bool m_bValuesAscend = false;
    bool m_bPercentagesAscend = false;
  };

  // The 8,760 records, day 1 hours 0 to 23 first.
  CVizadivaSeasonalityProfile();
  ~CVizadivaSeasonalityProfile() override;

  // Every record from the column's values under the filter; `directional`
  // (wind-direction means) takes vector means and the circular spread.
  // False without the column (or, by key, its frame); false also when
  // cancelled, and every record is then as before any generation, so that
  // no record of an earlier run stands among the new ones.
  bool Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter, bool directional);
  bool Generate(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                bool directional);

  // 0 to 100 by the distribution of the date-time's record, held at the
  // ends; both mappings answer the missing value for a date-time that is
  // not valid.
  float GetPercentileOfValue(float value, const SDateTime& at) const;
  float GetValueAtPercentile(float percentile, const SDateTime& at) const;
  // The same in a record given by its index (as GetRecordIndex finds it,
  // or the day-and-hour cell of a step, which is the record of its centre),
  // for callers that find the records of many steps without a calendar
  // breakdown each; the missing value for an index beyond the records.
  float GetPercentileOfValueInRecord(float value, std::size_t record) const;
  float GetValueAtPercentileInRecord(float percentile, std::size_t record) const;
  // Record (day - 1) x 24 + hour of the date-time's own wall clock; 29
  // February shares 28 February's records and later days of a leap year
  // move back by one. kRecords for a date-time that is not valid.
  static std::size_t GetRecordIndex(const SDateTime& at);

  std::vector<CFascinatingData> m_aRecords;
  std::string m_sLabel;  // with the frame's name
  SUnits m_Units;
  // The days (since 1 January 1970) of the first and the last value of the
  // last generation; the last before the first without values.
  std::int64_t m_iFirstValueDay = 0;
  std::int64_t m_iLastValueDay = -1;

 private:
  bool GenerateForColumn(const CDataColumn& column, const CFilterCriteria& filter, bool directional);
  void NumberRecords();
};

// The curves of a generated profile's records laid side by side in one
// block, for a caller that maps every step of a long record: the same
// answers as the profile's own mappings, without reaching through each
// record for its two arrays at every step. Made after the generation; the
// profile must outlive it and stay as it was.
class CSeasonalityCurves {
 public:
  explicit CSeasonalityCurves(const CVizadivaSeasonalityProfile& profile);

  float GetPercentileOfValueInRecord(float value, std::size_t record) const;
  float GetValueAtPercentileInRecord(float percentile, std::size_t record) const;

 private:
  const CVizadivaSeasonalityProfile& m_rProfile;
  // Each record's points, then its percentages, `m_nStride` of each.
  std::size_t m_nStride = 0;
  std::vector<float> m_afPoints;
  // Each record's number of points, 0 where a mapping is left to the
  // profile (points that do not ascend, too few or too many of them).
  std::vector<std::uint8_t> m_anValuesToPercentiles;
  std::vector<std::uint8_t> m_anPercentilesToValues;
};

}  // namespace aeolyx_engine_lib
