#pragma once
// Which calendar year of a dataset is most typical of the whole period, and
// which least: each candidate year's twelve monthly means of the chosen
// columns against those of the whole period, the differences summed per
// group of like columns (measurement type and statistic subtype), the years
// ranked per group and the ranks of the largest month-to-month change
// summed. The representative-year generator builds on the most typical
// year; a window shows "Most/least typical year: " and the two years.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

// The monthly profiles of a list of columns over one selection of steps,
// and after a comparison their differences from a reference.
class CVizadivaTypicality : public CVizadiva {
 public:
  struct SGroup {
    STypeSubtypeKey m_key;
    std::vector<std::pair<std::string, CVizadivaSingleMonthlyProfile>> m_aProfiles;  // in the order of the IDs given
  };
  struct SDifference {
    STypeSubtypeKey m_key;
    float m_fSumOfAbsoluteDifferences = 0.0f;  // S1 over the months of the group's columns
    std::int64_t m_iRankOfSumOfAbsoluteDifferences = -1;
    float m_fSumOfSquaredDifferences = 0.0f;  // S2
    std::int64_t m_iRankOfSumOfSquaredDifferences = -1;
    float m_fLargestMonthToMonthChange = 0.0f;  // M, within each column, none into January
    std::int64_t m_iRankOfLargestMonthToMonthChange = -1;
  };

  ~CVizadivaTypicality() override;

  // The groups of the columns of the frame (IDs it lacks left out), in the
  // order the frame groups them, each column's monthly profile under the
  // filter. False for no IDs.
  bool Calculate(const CDataFrame& frame, const CFilterCriteria& filter, const std::vector<std::string>& columnIDs);
  // The differences from the reference, group by group; a month without
  // data enters as the missing value. False when the columns or groups
  // differ (the differences of the groups before a differing one stay).
  bool CompareWith(const CVizadivaTypicality& reference);
  // Group by group, in stored order.
  std::vector<std::string> GetColumnIds() const;

  std::vector<SGroup> m_aGroups;
  std::vector<SDifference> m_aDifferences;
};

// One typicality per candidate year against a reference of the whole
// period made by the caller (CVizadivaTypicality::Calculate with the same
// frame, criteria and IDs).
class CVizadivaTypicalityTest : public CVizadiva {
 public:
  ~CVizadivaTypicalityTest() override;

  void Reset();
  // The calendar years of the filter's period over the frame, leap years
  // left out when there are more than one (a representative year has 365
  // days), each compared with the reference and ranked per group; the
  // years with the smallest and largest sums of the ranks of M (ties to the
  // earlier year). False for no IDs; true also when no year qualifies.
  bool Calculate(const CDataFrame& frame, const CFilterCriteria& filter, const std::vector<std::string>& columnIDs,
                 const CVizadivaTypicality& reference);

  std::int64_t GetMostTypicalYear() const { return m_iMostTypicalYear; }    // -1 without candidates
  std::int64_t GetLeastTypicalYear() const { return m_iLeastTypicalYear; }  // -1 without candidates

  std::vector<std::pair<std::int64_t, CVizadivaTypicality>> m_aYears;  // ascending

 private:
  void RankYears();

  std::int64_t m_iMostTypicalYear = -1;
  std::int64_t m_iLeastTypicalYear = -1;
};

}  // namespace aeolyx_engine_lib
