#pragma once
// The figures from which a synthetic speed series with a column's monthly
// distribution, persistence and diurnal pattern can be built: per calendar
// month the Weibull shape factor, the one-hour autocorrelation factor and
// the number of values, and the statistics of each hour of the day. The
// tables window shows them as "Wind Speed Statistics for Synthesis".

#include <array>
#include <cstdint>
#include <string>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CVizadivaWindSpeedStatsForSynthesis : public CVizadivaDiscerning {
 public:
  static constexpr std::size_t kMonths = 12;
  static constexpr std::size_t kHours = 24;

  ~CVizadivaWindSpeedStatsForSynthesis() override;

  // Zeroes everything, then, for a mean horizontal speed column, the
  // figures of each month of the settings' filter. False with the zeroed
  // results for any other column (and for a missing dataset or frame, with
  // label and units set). Shapes by the frame's Weibull method, 2 for a
  // code without a fit. The autocorrelation factor at the lag of one hour
  // in steps (from the step in microseconds; 0 for steps of an hour or
  // more); a month without values has none (the missing value) rather than
  // full persistence.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  bool UsesDataColumn() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }

  // The lag of one hour in positions of a series on the step, 0 when the
  // step is not below an hour (or not above 0).
  static std::size_t GetHourLag(std::int64_t stepMicroseconds);

  std::int32_t m_iUnitsID = 0;
  std::string m_sUnitsText;
  std::array<std::array<CStatsBasic, kHours>, kMonths> m_aaHourlyStats;  // [month][hour], January first
  std::array<float, kMonths> m_afWeibullK{};
  std::array<float, kMonths> m_afAutocorrelation{};
  std::array<std::uint64_t, kMonths> m_aiValueCount{};
  std::string m_sLabel;  // without the frame's name
};

}  // namespace aeolyx_engine_lib
