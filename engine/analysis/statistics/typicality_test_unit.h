#pragma once
// Which calendar year of a dataset is most, and which least, typical of the
// whole period: each candidate year's twelve monthly means of the chosen
// columns against those over the whole period, measured per group of like
// columns, ranked over the years and the ranks summed.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/single_monthly_profile.h"
#include "engine/analysis/statistics/vizadiva.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CVizadivaTypicality : public CVizadiva {
 public:
  struct SGroup {
    std::int32_t m_iType = 0;
    std::int32_t m_iSubtype = 0;
    std::vector<std::pair<std::string, CVizadivaSingleMonthlyProfile>> m_aProfiles;  // in the given ID order
  };
  struct SDifferences {
    std::int32_t m_iType = 0;
    std::int32_t m_iSubtype = 0;
    float m_fSumOfAbsoluteDifferences = 0.0f;
    std::int64_t m_iRankOfAbsoluteDifferences = -1;
    float m_fSumOfSquaredDifferences = 0.0f;
    std::int64_t m_iRankOfSquaredDifferences = -1;
    float m_fLargestChange = 0.0f;  // of the difference from one month to the next
    std::int64_t m_iRankOfLargestChange = -1;
  };

  ~CVizadivaTypicality() override;

  // The columns' monthly profiles grouped by type and subtype in the order
  // of first appearance; IDs the frame lacks are left out. False for no IDs.
  bool Calculate(const CDataFrame& frame, const CFilterCriteria& filter, const std::vector<std::string>& columnIDs);
  // The differences from the reference, group by group; false when the
  // columns or groups differ.
  bool CompareWith(const CVizadivaTypicality& reference);
  std::vector<std::string> GetColumnIds() const;

  std::vector<SGroup> m_aGroups;
  std::vector<SDifferences> m_aDifferences;
};

class CVizadivaTypicalityTest : public CVizadiva {
 public:
  ~CVizadivaTypicalityTest() override;

  void Reset();
  // Every calendar year of the filter's period (leap years left out when
  // there are several) against the reference; false for no IDs only.
  bool Calculate(const CDataFrame& frame, const CFilterCriteria& filter, const std::vector<std::string>& columnIDs,
                 const CVizadivaTypicality& reference);
  std::int64_t GetMostTypicalYear() const { return m_iMostTypicalYear; }
  std::int64_t GetLeastTypicalYear() const { return m_iLeastTypicalYear; }

  std::vector<std::pair<std::int64_t, CVizadivaTypicality>> m_aYears;  // ascending
  std::int64_t m_iMostTypicalYear = -1;
  std::int64_t m_iLeastTypicalYear = -1;
};

}  // namespace aeolyx_engine_lib
