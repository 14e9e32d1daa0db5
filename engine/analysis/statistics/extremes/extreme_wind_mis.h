#pragma once
// The method of independent storms of the extreme-wind analysis: every
// step at or above a threshold belongs to a storm, runs closer than a
// separation are one storm, and the storms' peaks are fitted by a Gumbel
// distribution over the record. CStormThresholdOptimizer counts the storms
// a year that a threshold gives, for the search of a threshold with twenty.

#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CVizadivaSettingsExtremeWind;

class CVizadivaExtremeWindMIS : public CVizadiva {
 public:
  class CStorm {
   public:
    CStorm() = default;
    CStorm(const CStorm&) = default;
    CStorm& operator=(const CStorm&) = default;
    virtual ~CStorm();

    bool m_bValid = false;  // it has a value
    CDateRange m_drRange;   // its first step's start to its last step's end
    SDateTime m_dtPeak;     // centre of the step of its largest value
    CStatsDataColumn m_stats;  // of its values at or above the threshold
  };

  CVizadivaExtremeWindMIS() = default;
  CVizadivaExtremeWindMIS(const CVizadivaExtremeWindMIS&) = default;
  CVizadivaExtremeWindMIS& operator=(const CVizadivaExtremeWindMIS&) = default;
  ~CVizadivaExtremeWindMIS() override;

  // The storms of the settings' column (its gusts in gusts mode) at the
  // settings' threshold (m/s, converted into the column's units) and the
  // fit of their peaks; the parent statistics give the Weibull k of that
  // preconditioning. False, leaving the last results, for a missing column,
  // gusts mode without a maximum column or no frame on the filter's grid.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings,
                const CStatsDataColumn& parent);
  void Reset();
  // The calendar days the analysed period touches, in years of 365.24
  // days; 0 without a grid.
  float GetRecordLengthInYears() const;
  // The steps of the valid storms' peaks on the analysed grid.
  CSegmentChain GetStormPeakSegmentChain() const;
  std::vector<CDateRange> GetStormDateRanges() const;

  std::vector<CStorm> m_aStorms;
  CSmartSegment m_timeSeries;  // the frame's grid over the analysed period
  CVizadivaGumbelFit m_fit;
};

// The storm rate of a threshold on a workbook, settings and statistics
// that outlive it. Each evaluation computes the storms on its own unit and
// settings copy, so searches may run on several threads at once.
class CStormThresholdOptimizer {
 public:
  CStormThresholdOptimizer(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings,
                           const CStatsDataColumn& parent)
      : m_workbook(workbook), m_settings(settings), m_parent(parent) {}
  virtual ~CStormThresholdOptimizer();

  // Storms (valid or not) per year at the threshold in m/s; 0 without a
  // record length.
  float GetStormsPerYear(float threshold) const;

 private:
  const CWorkbook& m_workbook;
  const CVizadivaSettingsExtremeWind& m_settings;
  const CStatsDataColumn& m_parent;
};

}  // namespace aeolyx_engine_lib
