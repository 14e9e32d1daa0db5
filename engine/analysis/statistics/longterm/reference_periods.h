#pragma once
// Candidate long-term reference periods over the span of chosen datasets:
// every run of whole years, from the longest that fits down to one year,
// starting at every month. Every dataset is counted on one grid, that of
// the first of them in the workbook (the others' frames resampled there, so
// an hourly record beside a ten-minute one counts each hour's six steps):
// each period holds per dataset the statistics of its speed inside the
// period, and one count of possible steps; periods that no other beats in
// length, recovery and closeness to the datasets' long-term means are
// recommended. The long-term patterns window's reference-period table
// reads it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

class CVizadivaReferencePeriods : public callbacks::CCallbackTransmitter {
 public:
  class CReferencePeriodProperties {
   public:
    CReferencePeriodProperties() = default;
    CReferencePeriodProperties(const CReferencePeriodProperties&) = default;
    CReferencePeriodProperties& operator=(const CReferencePeriodProperties&) = default;
    virtual ~CReferencePeriodProperties();

    // From the start to the same instant `length` calendar years later.
    CDateRange GetDateRange() const;
    // The datasets' mean count of valid steps in percent of the possible
    // steps; 0 of no dataset or of no possible step.
    float GetRecoveryRate() const;
    // The dataset's valid steps in percent of the possible steps; 0 of no
    // possible step.
    float GetRecoveryRate(const std::string& datasetID) const;
    bool HasStats(const std::string& datasetID) const;
    // Empty statistics when the dataset has none.
    CStatsBasic GetStats(const std::string& datasetID) const;
    // The dataset's statistics, unless it has them already.
    void AddDataset(const std::string& datasetID, const CStatsBasic& stats);

    std::vector<std::string> m_asDatasetIDs;
    CTimeContext m_TimeContext;  // the grid of the first dataset, in workbook order
    std::uint64_t m_iLength = 0;  // whole years
    SDateTime m_Start;            // the first of a month, 00:00
    // The steps of that grid in the period that the filter lets through
    // for no column, over the workbook's record and, past it, those its
    // time selections take in where it asks for no value: the steps a
    // dataset could hold there.
    std::int64_t m_iPossibleDataPoints = 0;
    std::map<std::string, CStatsBasic> m_StatsByDataset;  // speeds in m/s, on that grid
    bool m_bRecommended = false;
  };

  class CDatasetProperties {
   public:
    CDatasetProperties() = default;
    CDatasetProperties(const CDatasetProperties&) = default;
    CDatasetProperties& operator=(const CDatasetProperties&) = default;
    virtual ~CDatasetProperties();

    std::string m_sDatasetID;
    std::string m_sNickname;
    CDateRange m_DateRange;  // of the dataset's frame on the first dataset's grid
    std::string m_sSpeedColumnID;
    std::string m_sDirectionColumnID;
    float m_fHeight = 0.0f;              // metres
    float m_fLongTermMeanSpeed = 0.0f;  // mean of monthly means over the filter, m/s
  };

  ~CVizadivaReferencePeriods() override;

  // The grid every dataset is counted on: that of the first of them in
  // the workbook, whatever grid the filter names.
  static CTimeContext GetCountingGrid(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs);
  // Replaces both lists; false without dataset IDs or when none of them
  // has a primary speed column.
  bool Generate(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs, const CFilterCriteria& filter);

  std::string GetDatasetID(std::size_t index) const;
  const CDatasetProperties* FindDatasetProperties(const std::string& datasetID) const;
  // The dataset's period mean less its long-term mean; 0 for an unknown
  // dataset or period.
  float GetError(std::size_t period, const std::string& datasetID) const;
  float GetMeanAbsoluteError(std::size_t period) const;
  // No other period at least as long, as complete and as close while
  // better in one of them.
  bool IsRecommended(std::size_t period) const;
  // The periods to show, in list order: only recommended ones when asked,
  // and, with the require-data flag, only those in which every dataset
  // has a value.
  std::vector<std::size_t> GetPeriodIndices(bool onlyRecommended) const;
  // Every period's recommended flag from the dominance test, the measures
  // of the periods computed once.
  void MarkRecommendedPeriods();

  bool m_bRequireDataInEveryDataset = true;
  std::vector<CReferencePeriodProperties> m_aReferencePeriods;  // longest first, then by start
  std::vector<CDatasetProperties> m_aDatasets;                  // in the given order

 private:
  // Length, recovery and mean absolute error of each period, computed once
  // for the dominance tests.
  struct SMeasures {
    std::uint64_t m_iLength = 0;
    float m_fRecovery = 0.0f;
    float m_fError = 0.0f;
  };
  std::vector<SMeasures> GetMeasures() const;
  static bool IsDominated(const std::vector<SMeasures>& measures, std::size_t period);
};

}  // namespace aeolyx_engine_lib
