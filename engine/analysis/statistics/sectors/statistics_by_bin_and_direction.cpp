/*
 * Tabulates a value column by bins of a second column and by direction sector. Generate unpacks
 * the settings for Compute, which returns at once when a clean unit already holds the results for
 * the same inputs; otherwise it derives bin edges from the filtered bin values and hands them to
 * Tabulate. Tabulate can also be called directly with edges of the caller's choosing. It collects
 * the values of every cell first and makes the statistics afterwards. The dirty flag links the
 * two: a completed Tabulate sets it, and Compute clears it once the inputs are recorded.
 */
#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/concurrent_column_values.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {
namespace {

// Enough for the edges of any bin settings, which never need more.
constexpr unsigned kMostEdgeDecimals = 7;

// Compute and Tabulate dereference the columns without further checks, so this has to pass first.
bool AllResolve(const CWorkbook& workbook, const std::vector<TriKey>& keys) {
  for (const TriKey& key : keys) {
    if (workbook.GetDataColumn(key) == nullptr) {
      return false;
    }
  }
  return true;
}

// The filtered values of the keys' columns on the filter's grid, aligned;
// false when they cannot be read.
bool ReadFilteredValues(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& criteria,
                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                        std::vector<std::vector<float>>& values) {
  // The filter decides the steps first, and each column is then fetched on those steps, so one
  // index means the same time in every list. The lists follow the order of the keys, which callers
  // rely on when they index them.
  const CSegmentChain steps = GetFilteredSegmentChainForKeys(workbook, keys, criteria, receiver);
  std::vector<const CDataColumn*> columns;
  for (const TriKey& key : keys) {
    columns.push_back(workbook.GetResampledDataColumn(key, steps, receiver));
  }
  return ReadConcurrentValues(columns, steps, values);
}

}  // namespace

// Defined here, like the destructor, because the header only declares CFilterCriteria and the
// unique_ptr to it needs the complete type.
CVizadivaStatisticsByBinAndDirection::CVizadivaStatisticsByBinAndDirection() = default;

// Leaves the members to the assignment operator, so there is one list to maintain: a new field
// must be added there or copies will lack it.
CVizadivaStatisticsByBinAndDirection::CVizadivaStatisticsByBinAndDirection(
    const CVizadivaStatisticsByBinAndDirection& other)
    : CVizadivaDiscerning(other) {
  *this = other;
}

CVizadivaStatisticsByBinAndDirection& CVizadivaStatisticsByBinAndDirection::operator=(
    const CVizadivaStatisticsByBinAndDirection& other) {
  if (this == &other) {
    return *this;
  }
  CVizadivaDiscerning::operator=(other);
  m_afBinEdges = other.m_afBinEdges;
  m_iValidCount = other.m_iValidCount;
  m_iPossibleCount = other.m_iPossibleCount;
  m_aafCount = other.m_aafCount;
  m_aafPercent = other.m_aafPercent;
  m_aafMean = other.m_aafMean;
  m_aafStdDev = other.m_aafStdDev;
  m_aafMin = other.m_aafMin;
  m_aafMax = other.m_aafMax;
  m_iSectors = other.m_iSectors;
  m_iValueDecimals = other.m_iValueDecimals;
  m_iBinEdgeDecimals = other.m_iBinEdgeDecimals;
  m_sValueLabel = other.m_sValueLabel;
  m_sBinLabel = other.m_sBinLabel;
  m_sDirectionLabel = other.m_sDirectionLabel;
  m_iValueUnitsID = other.m_iValueUnitsID;
  m_iBinUnitsID = other.m_iBinUnitsID;
  // The criteria are cloned, so each unit owns its own and either may be destroyed first.
  m_pLastCriteria = other.m_pLastCriteria != nullptr ? std::make_unique<CFilterCriteria>(*other.m_pLastCriteria)
                                                     : nullptr;
  m_kValueColumn = other.m_kValueColumn;
  m_kDirectionColumn = other.m_kDirectionColumn;
  m_kBinColumn = other.m_kBinColumn;
  m_BinSettings = other.m_BinSettings;
  m_iMinBinCount = other.m_iMinBinCount;
  m_iMaxBinCount = other.m_iMaxBinCount;
  return *this;
}

CVizadivaStatisticsByBinAndDirection::~CVizadivaStatisticsByBinAndDirection() = default;

float CVizadivaStatisticsByBinAndDirection::GetBinWidth() const {
  switch (m_afBinEdges.size()) {
    case 0:
      return 0.0f;
    case 1:
      return -1.0f;
    case 2:
      return m_afBinEdges[1] - m_afBinEdges[0];
    default:
      // Edges 0, 2, 4, 8 give 4 - 2 = 2; with uneven bins the later widths are not reflected.
      return m_afBinEdges[2] - m_afBinEdges[1];
  }
}

float CVizadivaStatisticsByBinAndDirection::GetFirstBinEdge() const {
  if (m_afBinEdges.empty()) {
    return 0.0f;
  }
  // A lone edge gives -1 whatever its value, so edge 5 is not reported as 5.
  return m_afBinEdges.size() == 1 ? -1.0f : m_afBinEdges[0];
}

bool CVizadivaStatisticsByBinAndDirection::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  return Compute(workbook, settings.m_FilterCriteria, settings.m_kValueColumn, settings.m_kWDColumn,
                 settings.m_iSectors, settings.m_kBinColumn, settings.m_BinSettings);
}

bool CVizadivaStatisticsByBinAndDirection::Compute(const CWorkbook& workbook, const CFilterCriteria& criteria,
                                                   const TriKey& valueKey, const TriKey& directionKey,
                                                   std::uint64_t sectors, const TriKey& binKey,
                                                   const CBinSettings& bins) {
  if (!AllResolve(workbook, {valueKey, directionKey, binKey})) {
    return false;
  }
  // The null test must precede the comparison, as there are no criteria before the first run. The
  // sector count compared here is the one Tabulate stored, which is why it is not among the inputs
  // recorded below.
  if (!IsDirty() && m_pLastCriteria != nullptr && *m_pLastCriteria == criteria && m_kValueColumn == valueKey &&
      m_kDirectionColumn == directionKey && m_kBinColumn == binKey && m_iSectors == sectors &&
      m_BinSettings == bins) {
    return true;
  }
  const CDataColumn& value = *workbook.GetDataColumn(valueKey);
  const CDataColumn& bin = *workbook.GetDataColumn(binKey);
  m_sValueLabel = value.GetLabel(false);
  m_sBinLabel = bin.GetLabel(false);
  m_sDirectionLabel = workbook.GetDataColumn(directionKey)->GetLabel(false);
  m_iValueUnitsID = value.GetUnits().m_iUnits;
  m_iBinUnitsID = bin.GetUnits().m_iUnits;

  // Only the bin column is read here, so the range may include steps at which the value or
  // direction is missing and which Tabulate then leaves out.
  std::vector<std::vector<float>> binValues;
  if (!ReadFilteredValues(workbook, {binKey}, criteria, GetReceiver(), binValues)) {
    // One empty list keeps binValues[0] valid when nothing could be read.
    binValues.assign(1, {});
  }
  float low = 0.0f;
  float high = 0.0f;
  utilities::GetMinMax(binValues[0].data(), binValues[0].size(), low, high);
  std::vector<float> edges;
  CalculateBinEdges(low, high, static_cast<std::uint64_t>(m_iMinBinCount), static_cast<std::uint64_t>(m_iMaxBinCount),
                    bins, edges);
  const bool tabulated = Tabulate(workbook, criteria, valueKey, directionKey, sectors, binKey, edges);

  m_pLastCriteria = std::make_unique<CFilterCriteria>(criteria);
  m_kValueColumn = valueKey;
  m_kDirectionColumn = directionKey;
  m_kBinColumn = binKey;
  m_BinSettings = bins;
  // Must follow Tabulate, which leaves the unit dirty on success; cleared any earlier, the next
  // identical call would calculate everything again.
  SetDirty(false);
  return tabulated;
}

bool CVizadivaStatisticsByBinAndDirection::Tabulate(const CWorkbook& workbook, const CFilterCriteria& criteria,
                                                    const TriKey& valueKey, const TriKey& directionKey,
                                                    std::uint64_t sectors, const TriKey& binKey,
                                                    const std::vector<float>& edges) {
  m_afBinEdges = edges;
  m_iSectors = sectors;
  // Fewer than two edges bound no bin. The new edges and sector count are already stored, but the
  // tables still hold the previous results.
  if (edges.size() < 2 || !AllResolve(workbook, {valueKey, directionKey, binKey})) {
    return false;
  }
  const std::size_t bins = edges.size() - 1;
  // The extra column is for all directions, as the extra row is for all bins: 4 edges and 16
  // sectors give 4 rows of 17.
  const std::size_t columns = static_cast<std::size_t>(sectors) + 1;
  for (CTable* table : {&m_aafCount, &m_aafPercent, &m_aafMean, &m_aafStdDev, &m_aafMin, &m_aafMax}) {
    table->assign(bins + 1, std::vector<float>(columns, 0.0f));
  }
  m_iValidCount = 0;
  m_iPossibleCount = 0;
  const CDataColumn& value = *workbook.GetDataColumn(valueKey);
  const CDataColumn& bin = *workbook.GetDataColumn(binKey);
  m_iValueUnitsID = value.GetUnits().m_iUnits;
  m_iBinUnitsID = bin.GetUnits().m_iUnits;
  m_sBinLabel = bin.GetLabel(false);
  const CDataFrame* frame = GetCurrentFrame(workbook, valueKey.m_sDatasetID);
  // The frame is needed for the possible count at the end. By now the tables have been zeroed, so
  // this failure does not keep the old results.
  if (frame == nullptr) {
    return false;
  }
  ReportStatus("Analyzing statistics by bin and direction for '" + value.GetLabel(true) + "'", false);

  std::vector<std::vector<float>> values;
  if (!ReadFilteredValues(workbook, {valueKey, directionKey, binKey}, criteria, GetReceiver(), values)) {
    // Three empty lists let the loops below run over nothing, so the tables stay zero and the call
    // still succeeds.
    values.assign(3, {});
  }
  // Taken before binning, so a step whose bin value lies outside the edges still counts in the
  // base of the percentages.
  m_iValidCount = values[0].size();
  // Plain averaging would put 350 and 10 degrees at 180, so the statistics are told when the
  // values are directions.
  const bool directional = IsDirectionMean(value);
  // Each step joins its cell, its bin's all-directions cell, its sector's
  // all-bins cell and the whole.
  std::vector<std::vector<float>> cells((bins + 1) * columns);
  for (std::size_t i = 0; i < values[0].size(); ++i) {
    std::size_t b = 0;
    std::size_t upper = 0;
    // An inner edge belongs to the bin above it and the last edge to the last bin: on 0, 2, 4, 8 a
    // value of 2 falls in bin 1 and 8 in bin 2.
    if (!utilities::FindBracketingIndices(edges, values[2][i], b, upper)) {
      continue;
    }
    const std::size_t s = sectors == 0 ? 0 : GetDirectionSectorOr<std::size_t>(values[1][i], sectors, 0);
    // With those edges and 16 sectors, a step with bin value 5 at 90 degrees has b = 2 and s = 4,
    // and joins cells (2, 4), (2, 16), (3, 4) and (3, 16).
    for (const std::size_t row : {b, bins}) {
      for (const std::size_t column : {s, columns - 1}) {
        cells[row * columns + column].push_back(values[0][i]);
      }
    }
  }
  for (std::size_t row = 0; row <= bins; ++row) {
    for (std::size_t column = 0; column < columns; ++column) {
      std::vector<float>& cell = cells[row * columns + column];
      // Skipped cells keep the zeros assigned above, so only the count tells an empty cell from
      // one whose mean is 0.
      if (cell.empty()) {
        continue;
      }
      CStatsBasic stats;
      stats.Calculate(cell, directional);
      m_aafCount[row][column] = static_cast<float>(cell.size());
      // A non-empty cell implies at least one valid step, so the divisor is not zero. If 7 of 8
      // valid steps lie in a bin, the cell for the whole holds 87.5, not 100.
      m_aafPercent[row][column] =
          static_cast<float>(static_cast<double>(cell.size()) * 100.0 / static_cast<double>(m_iValidCount));
      m_aafMean[row][column] = stats.m_fMean;
      m_aafStdDev[row][column] = stats.m_fSD;
      m_aafMin[row][column] = stats.m_fMin;
      m_aafMax[row][column] = stats.m_fMax;
      // Swapping with a temporary releases the memory, which clear() would keep; it matters
      // because each binned value is stored in several cells.
      std::vector<float>().swap(cell);  // each cell's values only while its statistics are made
    }
  }
  m_iValueDecimals = value.GetPreferredUnits();
  m_iBinEdgeDecimals = static_cast<std::int64_t>(utilities::GetDecimalPlacesNeededForValues(edges, kMostEdgeDecimals));
  std::uint64_t total = 0;
  // Counted for the value column alone, whereas the valid count needs all three columns; the total
  // is required by the call but not used.
  frame->CountValidValues({value.GetID()}, criteria, m_iPossibleCount, total, GetReceiver());
  // The keys, criteria and bin settings of this run are not recorded here, so a later Compute must
  // not take these tables for its own.
  SetDirty(true);
  return true;
}

}  // namespace aeolyx_engine_lib
