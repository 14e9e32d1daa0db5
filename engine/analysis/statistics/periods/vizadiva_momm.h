#pragma once
// The mean of monthly means of one column as the tables window shows it:
// each calendar month's statistics under the filter, its length in days
// and completeness factor, and from them the simple mean, the mean of
// monthly means weighted by month length, and the same weighted by
// completeness too. A mean direction is never averaged as numbers: its
// months' mean wind vectors are weighted alike and the means are the
// directions of the weighted vectors.

#include <array>
#include <cstdint>
#include <string>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/mean_of_monthly_means.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CVizadivaMoMM : public CVizadivaDiscerning, public CVizadivaUnitBase {
 public:
  class CMonthlyStats {
   public:
    CMonthlyStats() = default;
    CMonthlyStats(const CMonthlyStats&) = default;
    CMonthlyStats& operator=(const CMonthlyStats&) = default;
    virtual ~CMonthlyStats();

    float m_fMonthSizeInDays = 0.0f;  // February 28.24
    float m_fTimeStepsPerDay = 1.0f;
    CStatsDataColumn m_Stats;
    float m_fCompletenessFactor = 0.0f;  // valid values over the month's steps, at most 1
    // The month's mean wind vector, for a mean direction.
    SMeanWindVector m_MeanVector;
  };

  ~CVizadivaMoMM() override;

  // The settings' value column under their filter, month by month. False,
  // keeping the earlier results, when the column, its dataset, revision or
  // frame is missing.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool UsesDataColumn() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }

  // Sums over January to December in single precision; the means divide
  // only by sums above 0 (else 0). The month-size sums take the months
  // with data.
  std::int64_t GetTotalValidPoints() const;
  float GetTotalValidDays() const;
  float GetSimpleMean() const;
  float GetSumMonthSize() const;
  float GetSumMonthSizeTimesMean() const;
  float GetSumMonthSizeTimesCF() const;
  float GetSumMonthSizeTimesCFTimesMean() const;
  float GetMoMM() const;
  float GetMoMMWithCF() const;

  std::array<CMonthlyStats, 12> m_aMonths;  // January first
  std::string m_sColumnLabel;               // without the frame's name
  std::int64_t m_iDecimals = 0;
  bool m_bDirection = false;  // a mean direction column

 private:
  // The direction of the months' vectors weighted by `weightOf` (months
  // with data only); 0 when they have no weight or no length.
  template <typename FWeight>
  float GetWeightedDirection(FWeight weightOf) const;
};

}  // namespace aeolyx_engine_lib
