#pragma once
// One column's statistics for each of the twelve calendar months (each over
// all years of the selection), with the count-weighted mean and the means
// of monthly means derived from them: the monthly profile of a column
// inside the data-frame statistics and the long-term adjustment's results,
// read by the representative-year comparison, the monthly-profile tables
// and plot.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/statistics/mean_of_monthly_means.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CVizadivaSingleMonthlyProfile : public CVizadivaUnitBase, public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kMonths = 12;

  CVizadivaSingleMonthlyProfile();
  // A copy reports to no receiver.
  CVizadivaSingleMonthlyProfile(const CVizadivaSingleMonthlyProfile& other);
  CVizadivaSingleMonthlyProfile& operator=(const CVizadivaSingleMonthlyProfile& other);
  ~CVizadivaSingleMonthlyProfile() override;

  // The twelve months' statistics of the column's steps that pass the
  // filter. False, changing nothing, when the frame has no such column.
  bool Calculate(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter);

  // Resets the months and the figures; the units stay.
  void Reset();
  void ResetToUnits(std::int32_t units);
  // The statistics into the units code; the label is emptied.
  void ConvertUnits(std::int32_t units);

  // Each month's mean, the missing value for a month without values.
  std::vector<float> GetMonthlyMeans() const;
  // The months' means weighted by their counts; 0 without values.
  // A mean direction's months are never averaged as numbers: this mean and
  // the next combine the months' mean wind vectors with their weights.
  float GetCountWeightedMean() const;
  // The months' means weighted by their mean lengths and completeness
  // (fractional, or 0 or 1); 0 without values.
  float GetMeanOfMonthlyMeans(bool fractionalCompleteness) const;

  std::array<CStatsDataColumn, kMonths> m_aMonths;  // January first
  bool m_bDirection = false;                         // a mean direction column
  std::array<SMeanWindVector, kMonths> m_aMeanVectors{};  // of a direction
  std::int32_t m_nPreferredDecimals = 2;
  std::string m_sLabel;                 // set by owners; the plot's series name
  float m_fTimeStepsPerDay = -1.0f;     // of the column's frame
  float m_fMinMonthlyCoverage = -1.0f;  // the user's, percent
};

}  // namespace aeolyx_engine_lib
