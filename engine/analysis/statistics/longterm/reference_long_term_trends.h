#pragma once
// Trend tests of long-term reference datasets over every interval of
// whole calendar years, from the longest the filtered range allows down to
// a minimum length, and from every start year: the annual means of each
// dataset's primary column inside the interval, with years of too little
// coverage left out. The long-term patterns window's trends table reads it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;
class CVizadivaPeriodStatsAnnual;

class CVizadivaReferenceLongTermTrends : public CVizadiva {
 public:
  class CDatasetProperties {
   public:
    CDatasetProperties() = default;
    explicit CDatasetProperties(const CDataColumn& column);
    CDatasetProperties(const CDatasetProperties&) = default;
    CDatasetProperties& operator=(const CDatasetProperties&) = default;
    virtual ~CDatasetProperties();

    std::string m_sDatasetID;  // of the column's frame; empty without one
    std::string m_sNickname;
    TriKey m_kColumn;
    std::string m_sLabel;  // with the frame's name
    float m_fHeight = 0.0f;  // metres
  };

  class CIntervalPropertiesPerDataset {
   public:
    explicit CIntervalPropertiesPerDataset(float minCoverage) : m_fMinDataCoverage(minCoverage) {}
    CIntervalPropertiesPerDataset(const CIntervalPropertiesPerDataset& other);
    CIntervalPropertiesPerDataset(CIntervalPropertiesPerDataset&&) noexcept = default;
    CIntervalPropertiesPerDataset& operator=(const CIntervalPropertiesPerDataset& other);
    CIntervalPropertiesPerDataset& operator=(CIntervalPropertiesPerDataset&&) noexcept = default;
    virtual ~CIntervalPropertiesPerDataset();

    // Takes a copy and runs the trend tests on its periods' decimal years
    // and means (the missing value below the minimum coverage); false,
    // changing nothing, when it holds equal statistics already.
    bool SetAnnualStatistics(const CVizadivaPeriodStatsAnnual& annual);
    // Every year with values and the minimum coverage (circular figures
    // for directions); true without years, also before any statistics.
    bool HasCompleteYears() const;
    // Both tests valid and at least at the level (percent).
    bool HasSignificantTrend(float confidenceLevel) const;

    std::unique_ptr<CVizadivaPeriodStatsAnnual> m_pAnnualStatistics;
    CVizadivaTrendTests m_TrendTests;
    float m_fMinDataCoverage;
  };

  class CIntervalProperties {
   public:
    virtual ~CIntervalProperties();

    std::uint64_t m_iLength = 0;  // calendar years
    std::int64_t m_iStartYear = 0;
    std::vector<CIntervalPropertiesPerDataset> m_aPerDataset;  // as the dataset properties
  };

  ~CVizadivaReferenceLongTermTrends() override;

  // False without dataset IDs, or when the filtered range over the active
  // datasets touches fewer calendar years than the minimum length.
  bool Generate(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs, const CFilterCriteria& filter,
                std::int32_t columnType);

  std::uint64_t m_iMinimumLength = 15;
  float m_fMinDataCoverage = 0.0f;               // percent, set by the creator
  std::vector<CIntervalProperties> m_aIntervals;  // longest first, then by start year
  std::vector<CDatasetProperties> m_aDatasets;
};

}  // namespace aeolyx_engine_lib
