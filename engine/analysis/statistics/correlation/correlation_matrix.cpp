/*
 * Builds a full matrix of r^2 between columns of one type, with the distance between their sites,
 * and answers questions about it. Generate puts the columns on one common grid, computes the pairs
 * that cannot be mirrored in parallel, then writes one entry for each cell, row by row. The
 * lookups read only the stored lists. Those for pairs build on each other: GetMatrixColumns cleans
 * the keys, GetKeyPairs combines them, GetPairEntries finds their entries and
 * GetRSquaredVersusDistance turns these into two plot series.
 */
#include "engine/analysis/statistics/correlation/correlation_matrix.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/analysis/statistics/correlation/correlation_pairs.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The first dataset's grid, or the filter's own when it has one.
CTimeContext GetComparisonGrid(const CWorkbook& workbook, const CFilterCriteria& filter) {
  // A filter's grid counts only with both a valid reference date and a positive step; with just
  // one of them the first dataset's grid is used.
  const CTimeContext& own = filter.GetTimeContext();
  if (own.GetReferenceDate().IsValid() && own.GetTimeStep() > 0) {
    return own;
  }
  return CWorkbookQuery(&workbook).GetFirstDatasetTimeContext();
}

// One compared column on the common grid.
struct SFetched {
  // The label here carries the frame's name and goes into the entries; the one in m_aColumns goes
  // without it.
  std::string m_sLabel;
  const CDataColumn* m_pColumn = nullptr;
  bool m_bDirectionMean = false;
  const CDataFrame* m_pFrame = nullptr;  // the dataset's current frame, for its site
};

}  // namespace

CVizadivaCorrelationMatrix::CVizadivaCorrelationMatrix() { Reset(); }

// The unique_ptr member needs the complete SDescribedFilter to delete it, which the header does
// not provide.
CVizadivaCorrelationMatrix::~CVizadivaCorrelationMatrix() = default;

void CVizadivaCorrelationMatrix::Reset() {
  m_pFilter.reset();
  m_lEntries.clear();
  m_lDatasets.clear();
  m_aColumns.clear();
  m_TypeSubtype = STypeSubtypeKey();
  m_TimeContext = CTimeContext();
}

bool CVizadivaCorrelationMatrix::Generate(const CWorkbook& workbook, const STypeSubtypeKey& typeSubtype,
                                          const CFilterCriteria& filter) {
  const CTimeContext grid = GetComparisonGrid(workbook, filter);
  // The grid is compared as well because, when the filter has none of its own, it comes from the
  // first dataset and can change while type and filter stay equal.
  if (!IsDirty() && typeSubtype == m_TypeSubtype && m_pFilter != nullptr && m_pFilter->m_Filter == filter &&
      date_time_functions::AreTimeContextsIdentical(m_TimeContext, grid)) {
    return true;
  }
  Reset();
  const std::vector<std::string> datasetIDs = workbook.GetDatasetIDs(true);
  if (datasetIDs.empty()) {
    return false;
  }
  m_pFilter = DescribeFilter(filter, workbook);
  m_TypeSubtype = typeSubtype;
  m_TimeContext = grid;
  ReportStatus("Generating cross-correlation matrix", false);
  callbacks::CProgressTask progress(GetReceiver(), "Building correlation matrix", datasetIDs.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  const CWorkbookQuery spy(&workbook);
  const std::vector<TriKey> keys = spy.GetColumnKeysOfType(datasetIDs, typeSubtype);
  for (const std::string& id : datasetIDs) {
    m_lDatasets.emplace_back(id, spy.GetDatasetNickname(id));
  }
  m_aColumns.reserve(keys.size());
  // Each chain covers one column by itself; the common steps of a pair are formed later by
  // intersection. The elements follow the order of keys, so one index serves keys, m_aColumns and
  // fetched alike.
  for (const TriKey& key : keys) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    m_aColumns.push_back({key, column != nullptr ? column->GetLabel(false) : std::string(),
                          GetFilteredSegmentChainForKeys(workbook, {key}, filter, GetReceiver())});
  }
  if (keys.empty()) {
    return false;
  }
  // Each column fetched once on the grid; every pair reads the same ones.
  std::vector<SFetched> fetched(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SFetched& f = fetched[i];
    if (const CDataColumn* column = workbook.GetDataColumn(keys[i])) {
      f.m_sLabel = column->GetLabel(true);
      f.m_bDirectionMean = IsDirectionMean(*column);
    }
    // All columns are resampled to the same grid, so that step k means the same time in both
    // series of a pair.
    f.m_pColumn = workbook.GetResampledDataColumn(keys[i], m_TimeContext, GetReceiver());
    f.m_pFrame = GetCurrentFrame(workbook, keys[i].m_sDatasetID);
  }
  // Pearson's r is symmetric: below the diagonal a pair reuses the entry
  // above it. Two vanes are not, as the second series of a pair is moved
  // around north towards the first. The pairs computed only read the
  // columns and chains: they run side by side, each writing only its own
  // entry.
  const std::size_t n = keys.size();
  // Both columns must be direction means; a single one in a pair leaves it symmetric and open to
  // mirroring.
  const auto isDirectionPair = [&](std::size_t i, std::size_t j) {
    return fetched[i].m_bDirectionMean && fetched[j].m_bDirectionMean;
  };
  std::vector<std::size_t> toCompute;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      // The diagonal is computed too. For 3 columns without directions this lists cells 0, 1, 2,
      // 4, 5 and 8, six of nine; if columns 0 and 1 are both direction means, cell 3, which is row
      // 1 and column 0, joins them.
      if (j >= i || isDirectionPair(i, j)) {
        toCompute.push_back(i * n + j);
      }
    }
  }
  // Sized in full before the parallel run, so that no piece can make the vector grow while others
  // write to it.
  std::vector<CRSquared> computed(n * n);
  utilities::RunPieces(toCompute.size(), true, [&](std::size_t piece) {
    // Undoes i * n + j: with 3 columns, cell 5 is row 1, column 2.
    const std::size_t i = toCompute[piece] / n;
    const std::size_t j = toCompute[piece] % n;
    // A copy, because And changes the chain in place while other pieces read the same column's
    // chain.
    CSegmentChain chain = m_aColumns[i].m_Chain;
    chain.And(m_aColumns[j].m_Chain);
    computed[i * n + j] =
        GetRSquaredOnChain(fetched[i].m_pColumn, fetched[j].m_pColumn, chain, isDirectionPair(i, j));
  });
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      // The mirrored cell lies on or above the diagonal and was filled by the run above, so the
      // order of these loops does not matter for it: with 3 columns, cell 6 takes the value of
      // cell 2.
      if (j < i && !isDirectionPair(i, j)) {
        computed[i * n + j] = computed[j * n + i];
      }
      SCorrelationMatrixEntry entry;
      entry.m_kRow = keys[i];
      entry.m_sRowLabel = fetched[i].m_sLabel;
      entry.m_kColumn = keys[j];
      entry.m_sColumnLabel = fetched[j].m_sLabel;
      entry.m_RSquared = computed[i * n + j];
      // The distance keeps its not-a-number default unless both sites are known; the r^2 is stored
      // either way.
      if (fetched[i].m_pFrame != nullptr && fetched[j].m_pFrame != nullptr) {
        const CLocation& from = fetched[i].m_pFrame->GetMetadata().m_location;
        const CLocation& to = fetched[j].m_pFrame->GetMetadata().m_location;
        if (from.IsKnown() && to.IsKnown()) {
          entry.m_fDistanceKm = from.GetDistanceTo(to);
        }
      }
      m_lEntries.push_back(std::move(entry));
    }
  }
  return true;
}

// The order of the arguments matters for two directions, whose mirrored entries may differ. The
// pointer leads into m_lEntries, so it must not be kept across Reset or a Generate that starts
// anew; null means that the pair is not in the matrix.
const CRSquared* CVizadivaCorrelationMatrix::FindEntry(const TriKey& row, const TriKey& column) const {
  for (const SCorrelationMatrixEntry& entry : m_lEntries) {
    if (entry.m_kRow == row && entry.m_kColumn == column) {
      return &entry.m_RSquared;
    }
  }
  return nullptr;
}

// The caller's order wins over the matrix order, and a repeated key keeps its first place: with
// rows a and b, the keys b, a, b, x give b, a.
std::vector<TriKey> CVizadivaCorrelationMatrix::GetMatrixColumns(const std::vector<TriKey>& keys) const {
  std::vector<TriKey> columns;
  for (const TriKey& key : keys) {
    if (std::find(columns.begin(), columns.end(), key) != columns.end()) {
      continue;
    }
    const bool isRow = std::any_of(m_lEntries.begin(), m_lEntries.end(),
                                   [&](const SCorrelationMatrixEntry& entry) { return entry.m_kRow == key; });
    if (isRow) {
      columns.push_back(key);
    }
  }
  return columns;
}

// Each unordered pair comes once and no column is paired with itself: 3 columns give 3 pairs,
// fewer than 2 give none. The key named earlier becomes the row.
std::vector<std::vector<TriKey>> CVizadivaCorrelationMatrix::GetKeyPairs(const std::vector<TriKey>& keys) const {
  const std::vector<TriKey> columns = GetMatrixColumns(keys);
  std::vector<std::vector<TriKey>> pairs;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (std::size_t j = i + 1; j < columns.size(); ++j) {
      pairs.push_back({columns[i], columns[j]});
    }
  }
  return pairs;
}

// Returns copies, which stay valid after the matrix is rebuilt. For two directions the order of
// the keys decides which of the two mirrored entries is taken.
std::vector<SCorrelationMatrixEntry> CVizadivaCorrelationMatrix::GetPairEntries(
    const std::vector<TriKey>& keys) const {
  std::vector<SCorrelationMatrixEntry> entries;
  for (const std::vector<TriKey>& pair : GetKeyPairs(keys)) {
    const auto found = std::find_if(m_lEntries.begin(), m_lEntries.end(), [&](const SCorrelationMatrixEntry& entry) {
      return entry.m_kRow == pair[0] && entry.m_kColumn == pair[1];
    });
    if (found != m_lEntries.end()) {
      entries.push_back(*found);
    }
  }
  return entries;
}

// The two outputs are cleared first and then grow together, so that index k in both belongs to one
// pair.
void CVizadivaCorrelationMatrix::GetRSquaredVersusDistance(const std::vector<TriKey>& keys,
                                                           std::int64_t minimumCount, std::vector<float>& distances,
                                                           std::vector<float>& rSquared) const {
  distances.clear();
  rSquared.clear();
  // A minimum of 0 or less sets no limit. It is tested before the cast, since a negative number
  // would turn into a huge unsigned one and exclude every pair.
  for (const SCorrelationMatrixEntry& entry : GetPairEntries(keys)) {
    // A pair whose distance is not known has no place on the distance axis.
    if (std::isfinite(entry.m_fDistanceKm) &&
        (minimumCount <= 0 || entry.m_RSquared.m_iCount >= static_cast<std::uint64_t>(minimumCount))) {
      distances.push_back(entry.m_fDistanceKm);
      rSquared.push_back(entry.m_RSquared.m_fRSquared);
    }
  }
}

// An ID that was not among the datasets of the last run gives an empty string.
std::string CVizadivaCorrelationMatrix::GetDatasetNickname(const std::string& datasetID) const {
  for (const auto& [id, nickname] : m_lDatasets) {
    if (id == datasetID) {
      return nickname;
    }
  }
  return {};
}

// Gives the label without the frame's name. An empty result can mean an unknown key or a column
// that could not be found when the matrix was built.
std::string CVizadivaCorrelationMatrix::GetColumnLabel(const TriKey& key) const {
  for (const SCorrelationMatrixColumn& column : m_aColumns) {
    if (column.m_kColumn == key) {
      return column.m_sLabel;
    }
  }
  return {};
}

// Only neighbours are joined: keys from datasets X, X, Y, X give lengths 2, 1, 1, with X listed
// twice. The lengths add up to the number of keys, so they can serve as spans over the same key
// list.
std::list<std::pair<std::string, std::int64_t>> CVizadivaCorrelationMatrix::GetDatasetGroups(
    const std::vector<TriKey>& keys) const {
  std::list<std::pair<std::string, std::int64_t>> groups;
  for (std::size_t i = 0; i < keys.size();) {
    // Starting one past i gives each run at least one key, so the outer loop moves on every time.
    std::size_t end = i + 1;
    while (end < keys.size() && keys[end].m_sDatasetID == keys[i].m_sDatasetID) {
      ++end;
    }
    groups.emplace_back(GetDatasetNickname(keys[i].m_sDatasetID), static_cast<std::int64_t>(end - i));
    i = end;
  }
  return groups;
}

}  // namespace aeolyx_engine_lib
