/*
 * Compares the distributions of two columns by reading both sorted value lists at the same percent
 * levels and fitting a line through the resulting pairs. Generate describes the columns, collects
 * their filtered values and hands them to ComputeQuantilesSortingInPlace, which ComputeQuantiles
 * also reaches with copies of plain lists. That shared step resets the earlier quantiles, line and
 * description before it can fail, so no old curve survives a short sample.
 */
#include "engine/analysis/statistics/distributions/vizadiva_qq.h"

#include <algorithm>
#include <set>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "platform/vector_registers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kMissingColumnColor = 255;

// Builds a fresh series, so nothing of an earlier column remains. The value count stays 0 here and
// is filled in by ComputeQuantilesSortingInPlace. A missing column keeps just its key and the
// marker color.
CVizadivaQQ::SSeries DescribeSeries(const CWorkbook& workbook, const TriKey& key, bool withDatasetName) {
  CVizadivaQQ::SSeries series;
  series.m_key = key;
  series.m_iColor = kMissingColumnColor;
  const CDataColumn* column = workbook.GetDataColumn(key);
  if (column == nullptr) {
    return series;
  }
  series.m_sLabel = column->GetLabel(withDatasetName);
  const std::int32_t units = column->GetUnits().m_iUnits;
  // Unit code 0 has no preferred text to look up here, so the column's own unit text is used.
  series.m_sUnits = units != 0 ? GetDomainPreferences().GetUnitsText(units) : column->GetUnitsText();
  series.m_iType = column->GetType();
  series.m_iSubtype = column->GetSubtype();
  series.m_iColor = GetDisplayColor(*column);
  return series;
}

// The key's values at the chain's steps, from its dataset's frame on the
// chain's grid; none when there is no such frame.
std::vector<float> GetValuesOnChain(const CWorkbook& workbook, const TriKey& key, const CSegmentChain& chain) {
  const CDataColumn* column = workbook.GetResampledDataColumn(key, chain);
  return column != nullptr ? column->GetValues(chain, false) : std::vector<float>();
}

// The period the keys' own datasets share; that of every dataset when no
// key names one.
CDateRange GetCommonPeriodOfKeys(const CWorkbook& workbook, const std::vector<TriKey>& keys) {
  std::vector<std::string> datasetIDs;
  std::set<std::string> seen;
  for (const TriKey& key : keys) {
    // The insert succeeds once per ID, so two columns of one dataset list it a single time. IDs
    // the workbook does not know are dropped.
    if (workbook.GetDataset(key.m_sDatasetID) != nullptr && seen.insert(key.m_sDatasetID).second) {
      datasetIDs.push_back(key.m_sDatasetID);
    }
  }
  if (datasetIDs.empty()) {
    datasetIDs = workbook.GetDatasetIDs(false);
  }
  return CWorkbookQuery(&workbook).GetCommonDateRange(datasetIDs);
}

// The nearest-rank values of ascending values at the levels (percent); 0
// per level without values.
std::vector<float> GetPercentilesOfSorted(const std::vector<float>& sorted, const std::vector<float>& levels) {
  std::vector<float> result(levels.size(), 0.0f);
  if (sorted.empty()) {
    return result;
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The index is floor(n x p / 100), with 100 percent giving the last value: 49 sorted values at
    // 10 percent give index 4. The list has to be ascending already.
    result[i] = sorted[utilities::GetPercentileIndex(sorted.size(), levels[i])];
  }
  return result;
}

}  // namespace

CVizadivaQQ::CVizadivaQQ() : m_afDecileLevels{10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f, 80.0f, 90.0f} {}

CVizadivaQQ::~CVizadivaQQ() = default;

bool CVizadivaQQ::Generate(const CWorkbook& workbook, const CFilterCriteria& filter, const TriKey& x,
                           const TriKey& y, bool concurrent, const std::string& description) {
  // Two columns' values copied and sorted: at their own speed whatever drew
  // before.
  platform::ClearWideVectorUppers();
  const bool withDatasetName = AreKeysFromSeveralDatasets({x, y});
  m_seriesX = DescribeSeries(workbook, x, withDatasetName);
  m_seriesY = DescribeSeries(workbook, y, withDatasetName);

  std::vector<float> xValues;
  std::vector<float> yValues;
  if (concurrent) {
    // One chain built for both keys restricts the two lists to the same steps. The pairing in time
    // ends there, since each list is later sorted by itself.
    const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {x, y}, filter, GetReceiver());
    xValues = GetValuesOnChain(workbook, x, chain);
    yValues = GetValuesOnChain(workbook, y, chain);
  } else {
    // Each chain below is built for a single key, so the period shared by both columns' datasets
    // has to be fixed in this copy first. The caller's filter stays unchanged.
    CFilterCriteria own(filter);
    if (own.GetTimeCriterion().m_dateRangeFilter.m_iDateMode ==
        CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD) {
      own.GetTimeCriterionForChange().RestrictToDateRange(GetCommonPeriodOfKeys(workbook, {x, y}));
    }
    xValues = GetValuesOnChain(workbook, x, GetFilteredSegmentChainForKeys(workbook, {x}, own, GetReceiver()));
    yValues = GetValuesOnChain(workbook, y, GetFilteredSegmentChainForKeys(workbook, {y}, own, GetReceiver()));
  }
  const bool computed = ComputeQuantilesSortingInPlace(xValues, yValues);
  // Set after the computation, which clears the description; set earlier, it would be lost. It is
  // stored even when the result is false.
  m_sDescription = description;
  return computed;
}

bool CVizadivaQQ::ComputeQuantiles(const std::vector<float>& x, const std::vector<float>& y) {
  // The in-place version reorders its arguments, so the caller's lists are copied first.
  std::vector<float> xSorted(x);
  std::vector<float> ySorted(y);
  return ComputeQuantilesSortingInPlace(xSorted, ySorted);
}

bool CVizadivaQQ::ComputeQuantilesSortingInPlace(std::vector<float>& xSorted, std::vector<float>& ySorted) {
  m_afXQuantiles.clear();
  m_afYQuantiles.clear();
  m_afLineX.clear();
  m_afLineY.clear();
  utilities::SortAscending(xSorted);
  utilities::SortAscending(ySorted);
  // Deciles and counts are taken before the size check, so a list of 49 values still fills the
  // table although no quantiles follow.
  m_afXDeciles = GetPercentilesOfSorted(xSorted, m_afDecileLevels);
  m_afYDeciles = GetPercentilesOfSorted(ySorted, m_afDecileLevels);
  m_seriesX.m_nValues = static_cast<std::int64_t>(xSorted.size());
  m_seriesY.m_nValues = static_cast<std::int64_t>(ySorted.size());
  m_sDescription.clear();
  if (xSorted.size() < kFewestValues || ySorted.size() < kFewestValues) {
    return false;
  }
  // The shorter list sets the number of levels, up to the cap: 999 and 2000 values give 999
  // levels, 5000 and 5000 give 1000. The check above keeps n at 50 or more, so the division by n -
  // 1 is never by zero.
  const std::size_t n = std::min({xSorted.size(), ySorted.size(), kMostLevels});
  std::vector<float> levels(n);
  const float step = 100.0f / static_cast<float>(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    levels[i] = static_cast<float>(i) * step;
  }
  // Using one level list for both columns makes entry i of each a pair. With 1000 levels the step
  // is 100 / 999 percent, so level 1 of 5000 values is index 5.
  m_afXQuantiles = GetPercentilesOfSorted(xSorted, levels);
  m_afYQuantiles = GetPercentilesOfSorted(ySorted, levels);
  const CRegressionResultsLLS fit(m_afXQuantiles, m_afYQuantiles);
  if (fit.m_bValid) {
    // The quantiles come from sorted values, so the ends are the extremes.
    for (float at : {m_afXQuantiles.front(), m_afXQuantiles.back()}) {
      m_afLineX.push_back(at);
      // Two points are enough for a straight line: slope 1.12 and intercept -1.92 over X quantiles
      // 0 to 49 give -1.92 and 52.96.
      m_afLineY.push_back(fit.m_fSlope * at + fit.m_fIntercept);
    }
  }
  // Still true when the fit is not valid, as with X values that are all alike: the quantiles are
  // there and just the line stays empty.
  return true;
}

}  // namespace aeolyx_engine_lib
