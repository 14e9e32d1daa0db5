#pragma once
// The periodic-maxima method of the extreme-wind analysis: the analysed
// period cut into consecutive periods of whole calendar months (a year by
// default), the largest speed of each period with enough data, and the
// Gumbel fit of those maxima over the years the valid periods cover.

#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {

class CVizadivaSettingsExtremeWind;

class CVizadivaExtremeWindPM : public CVizadiva {
 public:
  class CPeriod {
   public:
    CPeriod() = default;
    CPeriod(const CPeriod&) = default;
    CPeriod& operator=(const CPeriod&) = default;
    virtual ~CPeriod();

    bool m_bValid = false;  // its coverage reaches the threshold
    SDateTime m_dtMaximum;  // centre of the step of its largest value
    CStatsDataColumn m_stats;
  };

  CVizadivaExtremeWindPM() = default;
  CVizadivaExtremeWindPM(const CVizadivaExtremeWindPM&) = default;
  CVizadivaExtremeWindPM& operator=(const CVizadivaExtremeWindPM&) = default;
  ~CVizadivaExtremeWindPM() override;

  // The periods and the fit of the settings' column (its gusts in gusts
  // mode, when it has a maximum column); the parent statistics give the
  // Weibull k of that preconditioning. False, leaving the last results,
  // for a missing column, no frame on the filter's grid or a month count
  // of 0.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings,
                const CStatsDataColumn& parent);
  // The record's years: every period's months / 12, valid or not.
  float GetRecordLengthInYears() const;

  // The first calendar month of period i, and all of its months.
  CYearMonth GetPeriodYearMonth(std::int32_t period) const;
  CYearMonthArray GetPeriodMonths(std::int32_t period) const;
  // From the start of its first month to the end of its last, in the zone.
  CDateRange GetPeriodDateRange(std::int32_t period, const SDateTime& zone) const;
  // The steps of the valid periods' maxima on the analysed grid.
  CSegmentChain GetMaximaSegmentChain() const;

  std::vector<CPeriod> m_aPeriods;
  std::uint64_t m_nMonthsPerPeriod = 0;
  float m_fMinDataCoverage = 0.0f;  // percent
  CSmartSegment m_timeSeries;        // the frame's grid over the analysed period
  CVizadivaGumbelFit m_fit;
};

}  // namespace aeolyx_engine_lib
