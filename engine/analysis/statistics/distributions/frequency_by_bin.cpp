/*
 * Counts values into bins between ascending edges and derives percentages, a mean and cumulative
 * curves from those counts on request. The column entry points read the filtered values, then
 * BinAndFit or BinWithEdges settles the edges before CountAndFit counts and fits. Month weighting
 * takes another path: it runs one unweighted unit per calendar month on the same edges and
 * recombines the twelve into counts. The edges decide whether the unit has bins at all, so
 * clearing them is enough to make the frequency getters treat it as empty.
 */
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"

#include <cmath>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The frame's fit method for a mean horizontal wind speed; none otherwise.
std::int32_t GetFrameWeibullMethod(const CDataFrame& frame, const CDataColumn& column) {
  return column.GetMeasurementType() == EMeasurementType::HWS &&
                 column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN
             ? frame.GetMetadata().m_eWeibullFitAlgorithm
             : 0;
}

std::vector<float> ReadFilteredValues(const CDataFrame& frame, const CDataColumn& column, const CFilterCriteria& filter,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return GetValuesAtSteps(column, GetFilteredSegmentChain(frame, {column.GetID()}, filter, receiver), false, receiver);
}

std::string GetLabelFor(const CDataFrame& frame, const CDataColumn& column) {
  return column.GetLabel(CDataFrameQuery(&frame).IsDatasetNameNeeded());
}

// count x 100 / sum; 0 when the sum is 0.
float GetPercentOf(std::uint64_t count, std::uint64_t sum) {
  // Working in double keeps counts beyond 2^24 exact, where a float starts to skip integers; 3 of
  // 8 gives 37.5.
  return sum == 0 ? 0.0f : static_cast<float>(static_cast<double>(count) * 100.0 / static_cast<double>(sum));
}

std::uint64_t SumCounts(const std::vector<std::uint64_t>& counts) {
  std::uint64_t sum = 0;
  for (const std::uint64_t count : counts) {
    sum += count;
  }
  return sum;
}

// The points (edge i, C_i) of the cumulative percentages, C_0 = 0, as
// (edge, C) or as (C, edge); none below two edges.
std::vector<utilities::CurvePoint> GetCumulativeCurve(const CVizadivaFrequencyByBin& unit, bool byPercentage) {
  std::vector<utilities::CurvePoint> points;
  if (unit.m_afEdges.size() < 2) {
    return points;
  }
  const std::vector<float> frequencies = unit.GetFrequencies();
  points.reserve(unit.m_afEdges.size());
  float cumulative = 0.0f;
  // There is one more edge than there are bins, so the last pass adds a point but no frequency.
  // Edges 0, 1, 2 with frequencies 25 and 75 give (0, 0), (1, 25), (2, 100), or the same pairs
  // swapped for lookup by percentage.
  for (std::size_t i = 0; i < unit.m_afEdges.size(); ++i) {
    points.emplace_back(byPercentage ? cumulative : unit.m_afEdges[i], byPercentage ? unit.m_afEdges[i] : cumulative);
    if (i < frequencies.size()) {
      cumulative += frequencies[i];
    }
  }
  return points;
}

// Both curves ascend in x (edges, cumulative percentages); -1 on no curve.
float InterpolateOnCumulativeCurve(const std::vector<utilities::CurvePoint>& points, float x) {
  return points.empty() ? -1.0f : utilities::InterpolateOnAscendingCurve(points, x);
}

}  // namespace

CVizadivaFrequencyByBin::~CVizadivaFrequencyByBin() = default;

bool CVizadivaFrequencyByBin::Calculate(const CDataFrame& frame, const std::string& columnID,
                                        const CFilterCriteria& filter, const CBinSettings& bins) {
  // Old counts may remain when the column is missing, but without edges GetNumberOfBins is 0 and
  // the frequency getters ignore them.
  m_afEdges.clear();
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return false;
  }
  m_sLabel = GetLabelFor(frame, *column);
  return BinAndFit(ReadFilteredValues(frame, *column, filter, GetReceiver()), column->GetUnits().m_iUnits,
                   column->GetUnitsText(), bins, GetFrameWeibullMethod(frame, *column));
}

bool CVizadivaFrequencyByBin::CalculateWithEdges(const CDataFrame& frame, const std::string& columnID,
                                                 const CFilterCriteria& filter, float scale,
                                                 const std::vector<float>& edges, bool monthWeighted) {
  return monthWeighted ? CalculateMonthWeighted(frame, columnID, filter, scale, edges)
                       : CalculateScaledWithEdges(frame, columnID, filter, scale, edges, 0);
}

bool CVizadivaFrequencyByBin::CalculateScaledWithEdges(const CDataFrame& frame, const std::string& columnID,
                                                       const CFilterCriteria& filter, float scale,
                                                       const std::vector<float>& edges, std::int32_t weibullMethod) {
  // The caller's edges must be a separate vector from m_afEdges, which is emptied here before they
  // are read.
  m_afEdges.clear();
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return false;
  }
  m_sLabel = GetLabelFor(frame, *column);
  std::vector<float> values = ReadFilteredValues(frame, *column, filter, GetReceiver());
  // Scaling comes before binning, so the edges and the fit refer to scaled values while the stored
  // units remain the column's own.
  for (float& value : values) {
    value *= scale;
  }
  return BinWithEdges(values, column->GetUnits().m_iUnits, column->GetUnitsText(), edges,
                      weibullMethod != 0 ? weibullMethod : GetFrameWeibullMethod(frame, *column));
}

bool CVizadivaFrequencyByBin::CalculateMonthWeighted(const CDataFrame& frame, const std::string& columnID,
                                                     const CFilterCriteria& filter, float scale,
                                                     const std::vector<float>& edges) {
  m_afEdges.clear();
  m_anCounts.clear();
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (edges.size() < 2 || column == nullptr) {
    return false;
  }
  m_afEdges = edges;
  m_anCounts.assign(edges.size() - 1, 0);
  const bool fractional = GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();

  // Each calendar month's distribution and count on the same edges.
  std::vector<std::vector<float>> monthlyFrequencies(12);
  std::vector<std::uint64_t> monthlyCounts(12, 0);
  std::uint64_t total = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    // Each month works on its own copy of the filter, so the caller's stays unchanged and one
    // month's criterion does not carry into the next; m = 0 selects month 1.
    CFilterCriteria month(filter);
    month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
    CVizadivaFrequencyByBin unit;
    unit.SetCallbackReceiver(GetReceiver());
    // Passing false sends the monthly unit down the unweighted path, which also ends the
    // recursion. The result is not needed, since the column and edges were checked above and a
    // month without values gives zero counts and frequencies.
    unit.CalculateWithEdges(frame, columnID, month, scale, edges, false);
    monthlyFrequencies[m] = unit.GetFrequencies();
    monthlyCounts[m] = SumCounts(unit.m_anCounts);
    total += monthlyCounts[m];
  }
  // Coverage against an average month of the grid's steps per day.
  const date_time_functions::MonthlyValues coverages =
      date_time_functions::GetMonthlyRecoveryRates(monthlyCounts, GetTimeStepsPerDay(frame));
  // Each bin is averaged over the year on its own: its twelve monthly percentages are combined
  // using the months' coverages.
  for (std::size_t j = 0; j < m_anCounts.size(); ++j) {
    date_time_functions::MonthlyValues frequencies{};
    for (std::size_t m = 0; m < 12; ++m) {
      frequencies[m] = j < monthlyFrequencies[m].size() ? monthlyFrequencies[m][j] : 0.0f;
    }
    const float weighted = date_time_functions::GetAnnualMeanFromMonths(frequencies, coverages, fractional);
    // The weighted percentage is turned back into a count so that the ordinary getters can serve
    // it: 12.5 percent of a total of 4000 becomes 500. Each bin is rounded separately, so the
    // counts need not add up to the total exactly.
    m_anCounts[j] = static_cast<std::uint64_t>(std::llround(weighted / 100.0f * static_cast<float>(total)));
  }
  m_sLabel = GetLabelFor(frame, *column);
  m_iUnits = column->GetUnits().m_iUnits;
  m_sUnits = column->GetUnitsText();
  m_nOutside = 0;
  return true;
}

const CDataColumn* CVizadivaFrequencyByBin::FindColumnForKey(const CWorkbook& workbook, const TriKey& key,
                                                             const CFilterCriteria& filter) {
  const CTimeContext& grid = filter.GetTimeContext();
  // A grid counts only with both a valid reference date and a positive step; otherwise the column
  // is taken as stored.
  const bool onGrid = grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0;
  const CDataColumn* column = onGrid ? workbook.GetResampledDataColumn(key, grid) : workbook.GetDataColumn(key);
  // CalculateForKey dereferences the frame without a check of its own, so a column without one
  // must become null here.
  return column != nullptr && column->GetDataFrame() != nullptr ? column : nullptr;
}

bool CVizadivaFrequencyByBin::CalculateForKey(const CWorkbook& workbook, const TriKey& key,
                                              const CFilterCriteria& filter, const std::vector<float>& edges,
                                              bool monthWeighted) {
  const CDataColumn* column = FindColumnForKey(workbook, key, filter);
  return column != nullptr &&
         CalculateWithEdges(*column->GetDataFrame(), column->GetID(), filter, 1.0f, edges, monthWeighted);
}

bool CVizadivaFrequencyByBin::BinAndFit(const std::vector<float>& values, std::int32_t units,
                                        const std::string& unitsText, const CBinSettings& bins,
                                        std::int32_t weibullMethod) {
  m_iUnits = units;
  m_sUnits = unitsText;
  if (!CalculateBinEdgesForValues(values, m_nMinBins, m_nMaxBins, bins, m_afEdges)) {
    // Counts, outside tally and fit are reset together, so nothing of an earlier binning remains
    // beside the new units.
    m_anCounts.clear();
    m_nOutside = 0;
    m_Weibull = CWeibullDistribution();
    return false;
  }
  CountAndFit(values, weibullMethod);
  return true;
}

bool CVizadivaFrequencyByBin::BinWithEdges(const std::vector<float>& values, std::int32_t units,
                                           const std::string& unitsText, const std::vector<float>& edges,
                                           std::int32_t weibullMethod) {
  // The check comes before any member changes, so too few edges leave the unit as it was.
  if (edges.size() < 2) {
    return false;
  }
  m_iUnits = units;
  m_sUnits = unitsText;
  m_afEdges = edges;
  CountAndFit(values, weibullMethod);
  return true;
}

bool CVizadivaFrequencyByBin::BinValues(const std::vector<float>& values, std::int32_t units,
                                        const std::string& unitsText) {
  return BinAndFit(values, units, unitsText, CBinSettings(), 0);
}

void CVizadivaFrequencyByBin::CountAndFit(const std::vector<float>& values, std::int32_t weibullMethod) {
  // These percentages are discarded. The getters work them out from m_anCounts instead, which lets
  // month-weighted counts go through the same code.
  std::vector<float> percentages;
  utilities::CalculateHistogram(values, m_afEdges, percentages, m_anCounts, m_nOutside);
  m_anCounts.resize(GetNumberOfBins(), 0);  // zero counts for no values
  m_Weibull = CWeibullDistribution::Fit(values, weibullMethod);
}

float CVizadivaFrequencyByBin::GetFrequency(std::size_t bin) const {
  // Both sizes are checked because edges and counts can differ in length, for example after a
  // missing column cleared only the edges.
  if (bin >= GetNumberOfBins() || bin >= m_anCounts.size()) {
    return 0.0f;
  }
  return GetPercentOf(m_anCounts[bin], SumCounts(m_anCounts));
}

std::vector<float> CVizadivaFrequencyByBin::GetFrequencies() const {
  std::vector<float> frequencies;
  // The sum is taken once for all bins; calling GetFrequency per bin would add up the counts again
  // each time.
  const std::uint64_t sum = SumCounts(m_anCounts);
  frequencies.reserve(GetNumberOfBins());
  for (std::size_t i = 0; i < GetNumberOfBins(); ++i) {
    frequencies.push_back(i < m_anCounts.size() ? GetPercentOf(m_anCounts[i], sum) : 0.0f);
  }
  return frequencies;
}

std::vector<float> CVizadivaFrequencyByBin::GetCounts() const {
  std::vector<float> counts;
  // Without this check, counts left from an earlier binning would be returned after the edges were
  // cleared.
  if (GetNumberOfBins() == 0) {
    return counts;
  }
  counts.reserve(m_anCounts.size());
  for (const std::uint64_t count : m_anCounts) {
    counts.push_back(static_cast<float>(count));
  }
  return counts;
}

float CVizadivaFrequencyByBin::GetTotalFrequency() const {
  // Float rounding can leave the sum slightly off 100, so compare it with a tolerance.
  float sum = 0.0f;
  for (const float frequency : GetFrequencies()) {
    sum += frequency;
  }
  return sum;
}

bool CVizadivaFrequencyByBin::GetMeanFromBins(float& mean) const {
  // A distribution of no value has no mean (its frequencies of 0 would
  // make one of 0).
  if (SumCounts(m_anCounts) == 0) {
    mean = -1.0f;
    return false;
  }
  // Edges 0, 2, 4 with counts 1 and 3 give 25 and 75 percent, so the centres 1 and 3 average to
  // 2.5.
  return utilities::GetMeanFromBins(m_afEdges, GetFrequencies(), mean);
}

float CVizadivaFrequencyByBin::GetBinWidth() const {
  // With two or more bins the second one is measured, so a first bin of another width has no
  // effect: edges 0, 0.5, 1.5 give 1, not 0.5.
  if (m_afEdges.size() >= 3) {
    return m_afEdges[2] - m_afEdges[1];
  }
  return m_afEdges.size() == 2 ? m_afEdges[1] - m_afEdges[0] : -1.0f;
}

bool CVizadivaFrequencyByBin::HasSameBins(const CVizadivaFrequencyByBin& other) const {
  if (GetNumberOfBins() == 0 || other.GetNumberOfBins() == 0) {
    // A unit without bins has width -1, so two such units match, while one never matches a unit
    // with ascending edges.
    return GetBinWidth() == other.GetBinWidth();
  }
  // The number of bins is not compared: distributions of different length match when they start
  // together with exactly the same width.
  return utilities::AreAlmostEqualFloat(m_afEdges.front(), other.m_afEdges.front(), 1e-4f) &&
         GetBinWidth() == other.GetBinWidth();
}

std::vector<float> MapQuantiles(const std::vector<float>& values, const CVizadivaFrequencyByBin& reference) {
  CVizadivaFrequencyByBin own;
  own.BinAndFit(values, 0, std::string(), CBinSettings(), 0);
  const std::vector<utilities::CurvePoint> ownCurve = GetCumulativeCurve(own, false);
  const std::vector<utilities::CurvePoint> referenceCurve = GetCumulativeCurve(reference, true);
  std::vector<float> mapped;
  mapped.reserve(values.size());
  for (const float value : values) {
    // The inner lookup turns the value into its cumulative percentage, the outer one turns that
    // percentage into a reference value. If the own curve passes through (4, 30) and the reference
    // curve through (30, 6), the value 4 maps to 6.
    mapped.push_back(InterpolateOnCumulativeCurve(referenceCurve, InterpolateOnCumulativeCurve(ownCurve, value)));
  }
  return mapped;
}

}  // namespace aeolyx_engine_lib
