/*
 * Bins a value column once for the whole filter and then once more for each hour of the day or
 * calendar month. The whole has to come first, because its edges are handed to the parts and its
 * total count is the denominator of their percentages. Each part works on its own copy of the
 * settings with the hour or month replaced, so the caller's settings stay unchanged.
 */
#include "engine/analysis/statistics/distributions/frequency_by_bin_by_time.h"

#include <cstdint>
#include <numeric>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

// Any code outside the fit methods fits nothing: the parts of a
// distribution are binned only.
constexpr std::int32_t kNoWeibullFit = -1;

// The value column's distribution over the filter: with the bin settings
// for the whole, on given edges for a part.
void FillWhole(CVizadivaFrequencyByBin& unit, const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataColumn* column = workbook.GetDataColumn(settings.m_kValueColumn);
  if (column != nullptr && column->GetDataFrame() != nullptr) {
    unit.Calculate(*column->GetDataFrame(), column->GetID(), settings.m_FilterCriteria, settings.m_BinSettings);
  }
}

void FillPart(CVizadivaFrequencyByBin& unit, const CWorkbook& workbook, const CVizadivaSettings& settings,
              const std::vector<float>& edges) {
  const CDataColumn* column = workbook.GetDataColumn(settings.m_kValueColumn);
  if (column != nullptr && column->GetDataFrame() != nullptr) {
    unit.CalculateScaledWithEdges(*column->GetDataFrame(), column->GetID(), settings.m_FilterCriteria, 1.0f, edges,
                                  kNoWeibullFit);
  }
}

std::uint64_t GetTotalCount(const CVizadivaFrequencyByBin& unit) {
  return std::accumulate(unit.m_anCounts.begin(), unit.m_anCounts.end(), std::uint64_t{0});
}

float GetPercentOfPart(const CVizadivaFrequencyByBin& part, const CVizadivaFrequencyByBin& whole) {
  // A whole without counts gives 0 instead of a division by zero. With 12 of 282 values in the
  // part, the result is 100 * 12 / 282, about 4.26 percent.
  const std::uint64_t total = GetTotalCount(whole);
  return total == 0 ? 0.0f : 100.0f * static_cast<float>(GetTotalCount(part)) / static_cast<float>(total);
}

}  // namespace

// The entries exist from construction, so Generate can write each hour by its index.
CVizadivaFrequencyByBinAndHourOfDay::CVizadivaFrequencyByBinAndHourOfDay() : m_aHourOfDay(kHours) {}

CVizadivaFrequencyByBinAndHourOfDay::~CVizadivaFrequencyByBinAndHourOfDay() = default;

void CVizadivaFrequencyByBinAndHourOfDay::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  FillWhole(m_AllHours, workbook, settings);
  const std::vector<float> edges = m_AllHours.m_afEdges;
  for (std::size_t hour = 0; hour < kHours; ++hour) {
    // A fresh copy for each hour keeps the filter's other criteria and prevents one hour's setting
    // from reaching the next.
    CVizadivaSettings ofHour(settings);
    ofHour.m_FilterCriteria.GetTimeCriterionForChange().SetHour(static_cast<std::int64_t>(hour));
    FillPart(m_aHourOfDay[hour], workbook, ofHour, edges);
  }
}

float CVizadivaFrequencyByBinAndHourOfDay::GetPercentOfDataInHour(std::size_t hour) const {
  return hour < m_aHourOfDay.size() ? GetPercentOfPart(m_aHourOfDay[hour], m_AllHours) : 0.0f;
}

CVizadivaFrequencyByBinAndMonth::~CVizadivaFrequencyByBinAndMonth() = default;

void CVizadivaFrequencyByBinAndMonth::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  CVizadivaSettings anyMonth(settings);
  // Without this, a filter of one month would narrow the whole to that month, and the other
  // months' counts would be divided by a total that leaves them out.
  anyMonth.m_FilterCriteria.GetTimeCriterionForChange().SetMonth(-1);
  FillWhole(m_aMonths[kMonths], workbook, anyMonth);
  const std::vector<float> edges = m_aMonths[kMonths].m_afEdges;
  for (std::size_t month = 0; month < kMonths; ++month) {
    CVizadivaSettings ofMonth(settings);
    // The criterion counts months from 1 and the array from 0, so index 1 selects month 2,
    // February.
    ofMonth.m_FilterCriteria.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(month + 1));
    FillPart(m_aMonths[month], workbook, ofMonth, edges);
  }
}

float CVizadivaFrequencyByBinAndMonth::GetPercentOfDataInMonth(std::size_t month) const {
  // The limit is kMonths, not the array's size: index 12 is the whole, which must not be read as a
  // month.
  return month < kMonths ? GetPercentOfPart(m_aMonths[month], m_aMonths[kMonths]) : 0.0f;
}

}  // namespace aeolyx_engine_lib
