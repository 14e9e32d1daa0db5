#pragma once
// Whether the target of a long-term adjustment has a step or a slope
// change in its quarterly mean speeds that the workbook's long records do
// not share, such as a changed sensor: the quarter-to-quarter changes of
// the (up to five) long records that follow the target best, weighted by
// how well they follow it, rebuild the target's expected quarterly means
// backwards from its last valid quarter, and the break test runs on the
// measured less the expected means.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/regression_break_tests.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CLongTermAdjustment;

class CVizadivaMCPDiscontinuityTest : public callbacks::CCallbackTransmitter {
 public:
  // One dataset's quarterly mean speeds.
  class CDatasetDiscontinuityData {
   public:
    CDatasetDiscontinuityData() = default;
    CDatasetDiscontinuityData(const CDatasetDiscontinuityData&) = default;
    CDatasetDiscontinuityData& operator=(const CDatasetDiscontinuityData&) = default;
    virtual ~CDatasetDiscontinuityData();

    // A reference: its quarterly speeds in m/s over the range under its
    // frame's filter and, as its score, the r² of its quarter-to-quarter
    // changes against the target's where both have both quarters. False
    // without a dataset in a workbook or a primary speed column (score 0).
    bool Compute(const CDatasetDiscontinuityData& target, const CDataFrame& frame, const CDateRange& range,
                 float minCoverage);
    // The quarter's mean less the one before; 0 for the first. A quarter
    // beyond the list reads the whole selection's mean.
    float GetChange(std::size_t quarter) const;
    // The quarter has values, a mean and the coverage.
    bool IsValidQuarter(std::size_t quarter, float minCoverage) const;
    // The quarter and the one before are both valid.
    bool HasValidChange(std::size_t quarter, float minCoverage) const;
    std::vector<std::size_t> GetValidQuarters(float minCoverage) const;

    std::string m_sName;
    float m_fScore = 0.0f;
    std::uint64_t m_nScorePairs = 0;  // the changes both measured that the score came from
    CVizadivaPeriodStatsQuarterly m_quarterly;
  };

  explicit CVizadivaMCPDiscontinuityTest(float minCoverage);
  CVizadivaMCPDiscontinuityTest(const CVizadivaMCPDiscontinuityTest&) = delete;
  CVizadivaMCPDiscontinuityTest& operator=(const CVizadivaMCPDiscontinuityTest&) = delete;
  ~CVizadivaMCPDiscontinuityTest() override;

  // Over the overlap of the target (on the comparison grid) with every
  // active dataset of twenty quarters or more, narrowed to the comparison
  // range when `restrict` and the adjustment restricts itself. False
  // without the target, its frame or a workbook, and for three quarters
  // or fewer; the results of an earlier run then stay.
  bool Generate(const CLongTermAdjustment& adjustment, bool restrict);
  // The target's last valid quarter is at least this one.
  bool HasTargetDataUpTo(std::size_t quarter) const;
  // The expected means, missing after the target's last valid quarter.
  std::vector<float> GetAdjustedForDisplay() const;

  CDateRange m_range;
  std::uint64_t m_iQuarters = 0;
  float m_fMinCoverage;
  CDatasetDiscontinuityData m_target;
  std::vector<CDatasetDiscontinuityData> m_aReferences;  // in workbook order
  std::vector<float> m_afWeightedChanges;
  std::vector<float> m_afAdjusted;
  std::vector<float> m_afDifferences;
  CRegressionResultsEasterlingPeterson m_easterlingPeterson;
};

// The values at the indices, skipping those beyond the values.
std::vector<float> SelectByIndex(const std::vector<float>& values, const std::vector<std::size_t>& indices);

}  // namespace aeolyx_engine_lib
