#pragma once
// A remote-sensing device (LiDAR, SoDAR) tested against a reference mast by
// their concurrent wind speeds, for reference speeds of at least 2 m/s and
// of 4 to 16 m/s: the speed pairs in m/s, the least-squares line of the
// device's speeds on the reference's, the deviations device - reference,
// the device's availability and the correlation of the dominant direction
// sectors; and the pass or fail of each result against its threshold.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

struct SSpeedRangeResults {
  // Empty lists, reset statistics, an invalid line of slope 1.
  void Reset();

  std::vector<float> m_afReferenceSpeeds;  // m/s, at the concurrent steps
  std::vector<float> m_afRSDSpeeds;
  std::vector<float> m_afDeviations;  // device - reference
  std::vector<float> m_afAbsoluteDeviations;
  CStatsDataColumn m_ReferenceStats;   // under the range's filter
  CStatsDataColumn m_RSDStats;         // the same narrowed to the common period
  CRegressionResultsLLS m_Regression;  // y device, x reference
  SDominantSectors m_DominantSectors;
  CStatsBasic m_DeviationStats;
  CStatsBasic m_AbsoluteDeviationStats;
};

// The results the test table judges.
enum class ERSDTest : std::int32_t {
  AVAILABILITY,
  SLOPE,
  OFFSET,
  RSQUARED_OVERALL,
  RSQUARED_DOMINANT_SECTORS,
  MEAN_DEVIATION,
  STDDEV_OF_DEVIATION,
};

struct SRSDTestJudgement {
  bool m_b4to16MPS = false;  // else the range of at least 2 m/s
  ERSDTest m_eTest = ERSDTest::AVAILABILITY;
  float m_fValue = 0.0f;
  bool m_bPasses = false;
  // The figure was made (of enough pairs, or of a period with steps); a
  // figure not made has no value to show and neither passes nor fails.
  CFigureOutcome m_outcome;
};

class CVizadivaValmerosaRSDComparisonTest : public CVizadiva {
 public:
  CVizadivaValmerosaRSDComparisonTest();
  ~CVizadivaValmerosaRSDComparisonTest() override;

  // Keeps copies of settings and filter and computes both ranges; false,
  // the results kept, when a speed key's dataset, revision or frame is
  // missing.
  bool Calculate(const CWorkbook& workbook, const SRSDComparisonSettings& settings, const CFilterCriteria& filter);
  // The share of the range's steps in the common period at which the
  // device has a valid speed, percent; 0 when none is possible.
  float GetAvailability(bool range4to16) const;
  // The rows of the test table in their order, each against the
  // thresholds of the last run: bounds included; a value that is not a
  // number fails. A result of an invalid line or of too few pairs is not
  // made (and does not pass). Empty before the first run.
  std::vector<SRSDTestJudgement> Judge() const;

  SSpeedRangeResults m_Above2MPS;
  SSpeedRangeResults m_4to16MPS;
  std::unique_ptr<SRSDComparisonSettings> m_pSettings;  // of the last run
  std::unique_ptr<CFilterCriteria> m_pFilter;

 private:
  bool CalculateRange(SSpeedRangeResults& results, const CWorkbook& workbook, const CFilterCriteria& rangeFilter);
};

}  // namespace aeolyx_engine_lib
