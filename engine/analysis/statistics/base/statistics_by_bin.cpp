/*
 * Describes one column's values within bins of another column's values. The bin edges come from
 * all filtered steps with a bin value, whether or not the statistic is there too; the values are
 * then paired on the steps both columns share and sorted into bins. Each bin, the shared steps
 * together and the statistic's own steps go through the same routine for their figures. The
 * decimals come last, because they can depend on the finished bins.
 */
#include "engine/analysis/statistics/base/statistics_by_bin.h"

#include <cmath>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/concurrent_column_values.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr int kSignificantDigits = 5;
constexpr unsigned kMostEdgeDecimals = 7;

// The figures of the values (reordered) with the percentages X, 50 and
// 100 - X by nearest rank.
CVizadivaStatisticsByBin::SBinStatistics Describe(std::vector<float>& values, float centre, float percentile,
                                                  bool directional) {
  CVizadivaStatisticsByBin::SBinStatistics bin;
  bin.m_fCentre = centre;
  CStatsBasic basic;
  basic.Calculate(values, directional);
  bin.m_nCount = basic.m_nCount;
  bin.m_fMean = basic.m_fMean;
  bin.m_fMin = basic.m_fMin;
  bin.m_fMax = basic.m_fMax;
  bin.m_fSD = basic.m_fSD;
  // Without values there is no element to pick and the standard error would divide by zero, so
  // these figures keep their default of 0.
  if (!values.empty()) {
    utilities::SortAscending(values);
    const auto at = [&values](float percent) {
      return values[utilities::GetPercentileIndex(values.size(), percent)];
    };
    // The list must be sorted by now, as the index is a rank. With a percentile of 25 the values 1
    // to 8 give 7 for the upper percentage, 5 for the median and 3 for the lower.
    bin.m_fUpperPercentile = at(100.0f - percentile);
    bin.m_fMedian = at(50.0f);
    bin.m_fLowerPercentile = at(percentile);
    bin.m_fStandardError =
        static_cast<float>(static_cast<double>(bin.m_fSD) / std::sqrt(static_cast<double>(bin.m_nCount)));
  }
  return bin;
}

// The column's valid values at the chain's steps, read on the chain's grid.
bool ReadOnChain(const CWorkbook& workbook, const TriKey& key, const CSegmentChain& chain,
                 std::vector<float>& values) {
  std::vector<std::vector<float>> read;
  if (!ReadConcurrentValues({workbook.GetResampledDataColumn(key, chain)}, chain, read)) {
    return false;
  }
  // One column was asked for, so the first list is the whole result; the swap hands it over
  // without copying, and a failed read leaves the caller's list alone.
  values.swap(read.front());
  return true;
}

}  // namespace

CVizadivaStatisticsByBin::~CVizadivaStatisticsByBin() = default;

bool CVizadivaStatisticsByBin::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataColumn* statistic = workbook.GetDataColumn(settings.m_kValueColumn);
  const CDataColumn* binColumn = workbook.GetDataColumn(settings.m_kBinColumn);
  if (statistic == nullptr || binColumn == nullptr) {
    return false;
  }
  m_sBinUnits = binColumn->GetUnitsText();
  m_sUnits = statistic->GetUnitsText();
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  const CSegmentChain withStatistic =
      GetFilteredSegmentChainForKeys(workbook, {settings.m_kValueColumn}, filter, GetReceiver());
  const CSegmentChain withBinValue =
      GetFilteredSegmentChainForKeys(workbook, {settings.m_kBinColumn}, filter, GetReceiver());
  std::vector<float> binValues;
  if (!ReadOnChain(workbook, settings.m_kBinColumn, withBinValue, binValues)) {
    return false;
  }
  float low = 0.0f;
  float high = 0.0f;
  // Bin values at steps without a statistic value count towards this range too, so a bin can exist
  // with nothing in it; it stays in the list with a count of 0.
  utilities::GetMinMax(binValues.data(), binValues.size(), low, high);
  if (!CalculateBinEdges(low, high, kFewestBins, kMostBins, settings.m_BinSettings, m_afEdges) ||
      m_afEdges.size() < 2) {
    return false;
  }
  m_aBins.assign(m_afEdges.size() - 1, SBinStatistics());
  // A copy is narrowed here, because the unrestricted figures still need the statistic's own steps
  // below.
  CSegmentChain withBoth = withStatistic;
  // The check is made only when both chains have steps; an empty chain alone is no reason to fail
  // here.
  if (!withBoth.IsEmpty() && !withBinValue.IsEmpty() &&
      !date_time_functions::AreTimeContextsCompatible(withBoth, withBinValue)) {
    return false;
  }
  withBoth.And(withBinValue);
  // The statistic's values and the bin values at the steps of both, so
  // that each value joins the bin of the same step's bin value.
  std::vector<std::vector<float>> pairs;
  std::vector<float> unrestricted;
  if (!ReadConcurrentValues({workbook.GetResampledDataColumn(settings.m_kValueColumn, withBoth),
                             workbook.GetResampledDataColumn(settings.m_kBinColumn, withBoth)},
                            withBoth, pairs) ||
      !ReadOnChain(workbook, settings.m_kValueColumn, withStatistic, unrestricted)) {
    return false;
  }
  std::vector<std::vector<float>> binned(m_aBins.size());
  for (std::size_t i = 0; i < pairs[0].size(); ++i) {
    std::size_t lower = 0;
    std::size_t upper = 0;
    // Bin i lies between edges i and i + 1, so the lower bracketing index is also the bin's index.
    // A value that no pair of edges brackets joins no bin, but still counts in the figures for all
    // shared steps.
    if (utilities::FindBracketingIndices(m_afEdges, pairs[1][i], lower, upper)) {
      binned[lower].push_back(pairs[0][i]);
    }
  }
  const bool directional = IsDirectionMean(*statistic);
  callbacks::CProgressTask progress(GetReceiver(), "Analyzing statistics", m_aBins.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  for (std::size_t i = 0; i < m_aBins.size(); ++i) {
    // The centre is halfway between the bin's edges: 0 and 2 give 1.
    m_aBins[i] = Describe(binned[i], (m_afEdges[i] + m_afEdges[i + 1]) / 2.0f, m_fPercentile, directional);
    progress.Step();
  }
  // This sorts the statistic's list in place and so breaks its pairing with the bin values; it has
  // to come after the binning loop.
  m_All = Describe(pairs[0], 0.0f, m_fPercentile, directional);
  m_Unrestricted = Describe(unrestricted, 0.0f, m_fPercentile, directional);

  const std::int32_t preferred = statistic->GetPreferredUnits();
  // A value of 0 or more serves means and standard deviations alike. Otherwise each gets its own
  // decimals from its own figures, which is why the bins must be complete by now.
  if (preferred >= 0) {
    m_iDecimals = m_iSDDecimals = preferred;
  } else {
    std::vector<float> sds;
    for (const SBinStatistics& bin : m_aBins) {
      sds.push_back(bin.m_fSD);
    }
    m_iDecimals = utilities::GetDecimalPlacesForSignificantDigits(GetBinMeans(), kSignificantDigits);
    m_iSDDecimals = utilities::GetDecimalPlacesForSignificantDigits(sds, kSignificantDigits);
  }
  m_iEdgeDecimals = static_cast<std::int32_t>(utilities::GetDecimalPlacesNeededForValues(m_afEdges, kMostEdgeDecimals));
  return true;
}

float CVizadivaStatisticsByBin::GetBinWidth() const {
  // The edges and the bins are separate public lists, so an edge that is not there reads as 0
  // instead of running past the end.
  const auto edge = [this](std::size_t i) { return i < m_afEdges.size() ? m_afEdges[i] : 0.0f; };
  if (m_aBins.empty()) {
    return -1.0f;
  }
  return m_aBins.size() >= 2 ? edge(2) - edge(1) : edge(1) - edge(0);
}

float CVizadivaStatisticsByBin::GetFirstBinEdge() const {
  if (m_aBins.empty()) {
    return -1.0f;
  }
  return m_afEdges.empty() ? 0.0f : m_afEdges.front();
}

std::vector<float> CVizadivaStatisticsByBin::GetBinMeans() const {
  std::vector<float> means;
  means.reserve(m_aBins.size());
  for (const SBinStatistics& bin : m_aBins) {
    means.push_back(bin.m_fMean);
  }
  return means;
}

}  // namespace aeolyx_engine_lib
