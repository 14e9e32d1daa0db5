/*
 * Computes box plots of a column's filtered values, grouped by month or by the bins of a second
 * column, plus one box over all groups. Both generators drop the old groups, fetch the values of
 * each group through its own filter and leave the quartiles, whiskers and outliers to the box
 * itself. The groups and the overall box are then read as one indexed sequence, in which the
 * overall box comes last.
 */
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"

#include <algorithm>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The points of the sampled distribution, as the column statistics sample
// it.
constexpr std::size_t kDistributionPoints = 1000;
// Upper limit passed on when the decimals for the bin labels are chosen.
constexpr unsigned kMostEdgeDecimals = 7;

// "0.5": fixed with the decimals, "," grouping.
std::string FormatEdge(float edge, unsigned decimals) {
  std::string text = utilities::FormatFixed(edge, static_cast<std::int32_t>(decimals));
  utilities::InsertDigitGrouping(text);
  return text;
}

}  // namespace

CBoxplotData::~CBoxplotData() = default;

void CBoxplotData::Compute(const std::string& label, const std::vector<float>& values) {
  *this = CBoxplotData();
  m_sLabel = label;
  // An empty group keeps its label and a count of 0, with everything else as default constructed,
  // so it still takes its place among the boxes.
  if (values.empty()) {
    return;
  }
  m_nCount = values.size();
  std::vector<float> sorted(values);
  utilities::SortAscending(sorted);
  // A single value is all three quartiles. The range is then 0 and the fences coincide with the
  // value, so both whiskers end on it and no outlier arises.
  if (sorted.size() == 1) {
    m_fQ1 = m_fMedian = m_fQ3 = sorted.front();
  } else {
    std::vector<float> sample;
    std::vector<float> percents;
    utilities::GetQuantileSample(sorted, kDistributionPoints, sample, percents);
    // The quartiles are read off the sampled curve, percent as x and value as y, so they can fall
    // between two observed values.
    m_fQ1 = utilities::InterpolateOnCurve(percents, sample, 25.0f);
    m_fMedian = utilities::InterpolateOnCurve(percents, sample, 50.0f);
    m_fQ3 = utilities::InterpolateOnCurve(percents, sample, 75.0f);
  }
  // With quartiles 10 and 14 the range is 4, the inner fences are 4 and 20 and the outer ones -2
  // and 26. A value of 3 is then a mild low outlier and 27 an extreme high one.
  const float range = m_fQ3 - m_fQ1;
  const float lowerInner = m_fQ1 - 1.5f * range;
  const float lowerOuter = m_fQ1 - 3.0f * range;
  const float upperInner = m_fQ3 + 1.5f * range;
  const float upperOuter = m_fQ3 + 3.0f * range;
  // Outliers lie strictly beyond a fence. The quartiles lie within the
  // values, so each whisker has a value.
  const auto begin = sorted.begin();
  // Each search is bounded by an earlier result, which keeps the four positions in ascending order
  // and the ranges copied below valid. A value equal to a fence stays on the inner side:
  // lower_bound stops at it, upper_bound passes it.
  const auto lowInner = std::lower_bound(begin, sorted.end(), lowerInner);
  const auto lowOuter = std::lower_bound(begin, lowInner, lowerOuter);
  const auto highInner = std::upper_bound(lowInner, sorted.end(), upperInner);
  const auto highOuter = std::upper_bound(highInner, sorted.end(), upperOuter);
  // Whiskers end at the outermost values within the inner fences, not at the fences themselves.
  m_fLowerWhisker = lowInner != sorted.end() ? *lowInner : sorted.front();
  m_fUpperWhisker = highInner != begin ? *(highInner - 1) : sorted.back();
  m_afExtremeLowOutliers.assign(begin, lowOuter);
  m_afMildLowOutliers.assign(lowOuter, lowInner);
  m_afMildHighOutliers.assign(highInner, highOuter);
  m_afExtremeHighOutliers.assign(highOuter, sorted.end());
}

CVizadivaBoxplot::~CVizadivaBoxplot() = default;

void CVizadivaBoxplot::SetValueTexts(const CDataColumn& column, const CFilterCriteria& filter) {
  m_sValueLabel = column.GetLabel(false);
  m_sValueUnits = column.GetUnitsText();
  const CDataFrame* frame = column.GetDataFrame();
  // Describing a filter needs the data frame, so a column without one gets an empty description.
  m_sFilterDescription = frame != nullptr ? DescribeFilterCriteria(filter, *frame, false) : std::string();
}

// By month of year there are always 12 groups, even for months without values. Otherwise there is
// one group per calendar month of the filter's date range; without a data frame there are none,
// but the overall box is still computed.
void CVizadivaBoxplot::GenerateByMonth(const CDataColumn& column, const CFilterCriteria& filter, bool byMonthOfYear) {
  m_bByBin = false;
  m_aGroups.clear();
  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  if (byMonthOfYear) {
    for (std::int32_t m = 0; m < 12; ++m) {
      // Each month starts from a fresh copy of the caller's filter, so one month's restriction
      // does not carry over to the next or to the overall box.
      CFilterCriteria month(filter);
      // The filter counts months from 1, the name lookup from 0.
      month.GetTimeCriterionForChange().SetMonth(m + 1);
      m_aGroups.emplace_back().Compute(std::string(date_time_functions::GetMonthShortName(m)),
                                       GetFilteredValuesOfColumn(column, month, receiver));
    }
  } else if (const CDataFrame* frame = column.GetDataFrame()) {
    const CDateRange period = filter.GetDateRange(*frame);
    const std::int64_t months = date_time_functions::GetNumberOfCalendarMonths(period);
    for (std::int64_t i = 0; i < months; ++i) {
      std::int32_t year = 0;
      std::int32_t month = 0;
      date_time_functions::GetYearAndMonthOfMonthIndex(period, i, year, month);
      CFilterCriteria calendarMonth(filter);
      calendarMonth.GetTimeCriterionForChange().SetYear(year);
      calendarMonth.GetTimeCriterionForChange().SetMonth(month);
      m_aGroups.emplace_back().Compute(date_time_functions::GetMonthAndShortYearText(year, month - 1),
                                       GetFilteredValuesOfColumn(column, calendarMonth, receiver));
    }
  }
  m_Overall.Compute("All", GetFilteredValuesOfColumn(column, filter, receiver));
  SetValueTexts(column, filter);
}

void CVizadivaBoxplot::GenerateByBin(const CDataColumn& valueColumn, const CDataColumn& binColumn,
                                     const std::vector<float>& edges, const CFilterCriteria& filter) {
  m_bByBin = true;
  m_aGroups.clear();
  const CDataFrame* frame = binColumn.GetDataFrame();
  if (edges.size() < 2 || frame == nullptr) {
    return;
  }
  const unsigned decimals = utilities::GetDecimalPlacesNeededForValues(edges, kMostEdgeDecimals);
  const std::size_t bins = edges.size() - 1;
  CFilterCriteria withValues(filter);
  // The bins come from one column and the boxed values from another, so the value column is also
  // required to be valid when the segments are selected.
  withValues.SetRequiredValidDataColumn(valueColumn.GetTriKey());
  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  const std::vector<CSegmentChain> byBin =
      GetSegmentChainsByBins(*frame, binColumn.GetID(), withValues, edges, receiver);
  // No edges are passed here, so the overall box is not limited to the range they span.
  const CSegmentChain overall = GetFilteredSegmentChainForColumn(binColumn, withValues, receiver);
  if (byBin.size() != bins) {
    return;
  }
  for (std::size_t i = 0; i < bins; ++i) {
    // Edges 0, 0.5 and 1 at one decimal give "0.0-0.5" and "0.5-1.0". The bin's segments serve as
    // the whole filter here, since the caller's criteria already went into selecting them.
    m_aGroups.emplace_back().Compute(FormatEdge(edges[i], decimals) + "-" + FormatEdge(edges[i + 1], decimals),
                                     GetFilteredValuesOfColumn(valueColumn, CFilterCriteria(byBin[i]), receiver));
  }
  m_Overall.Compute("All", GetFilteredValuesOfColumn(valueColumn, CFilterCriteria(overall), receiver));
  SetValueTexts(valueColumn, filter);
  m_sBinLabel = binColumn.GetLabel(false);
  m_sBinUnits = binColumn.GetUnitsText();
}

std::uint64_t CVizadivaBoxplot::GetNumberOfBoxes() const { return m_aGroups.size() + (m_bShowOverall ? 1 : 0); }

// The index after the last group is the overall box, if shown: with 12 groups that is index 12.
// Any other index beyond the groups gets a shared empty box, so the reference is always valid to
// read. A reference to a group lasts only until the groups are generated again.
const CBoxplotData& CVizadivaBoxplot::GetBox(std::size_t index) const {
  static const CBoxplotData kNoBox;
  if (index < m_aGroups.size()) {
    return m_aGroups[index];
  }
  return index == m_aGroups.size() && m_bShowOverall ? m_Overall : kNoBox;
}

}  // namespace aeolyx_engine_lib
