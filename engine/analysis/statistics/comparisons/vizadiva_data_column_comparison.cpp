/*
 * Reads two columns and a direction at the steps where all three hold a value, and sorts the
 * ratios or differences into one list per direction sector. SetSettings has to come first:
 * ReadValues takes its keys from the copy kept in m_pSettings and returns false without one. The
 * lists it fills are those SplitBySector expects, and CloseAtNorth later prepares the finished
 * curves for a rose. Settings and values can come from a workbook, by full key, or from a single
 * frame, by column ID.
 */
#include "engine/analysis/statistics/comparisons/vizadiva_data_column_comparison.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/model/column/concurrent_column_values.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// A first midpoint this close to 0 closes a rose curve at north.
constexpr float kNorthTolerance = 0.0001f;

std::string LabelOf(const CWorkbook& workbook, const TriKey& key) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  return column != nullptr ? column->GetLabel(false) : std::string();
}

// The sector of each triple (`sectors` for none) is written once, counted,
// and the values go straight into lists of exactly their sector's size. The
// index type is the narrowest that holds every sector and the mark for none.
template <CVizadivaDataColumnComparison::EComparison comparison, typename TIndex>
std::vector<std::vector<float>> Split(const std::vector<float>& a, const std::vector<float>& b,
                                      const std::vector<float>& directions, std::uint64_t sectors) {
  using EComparison = CVizadivaDataColumnComparison::EComparison;
  // The shortest list sets the number of triples, so surplus values of a longer one are ignored.
  const std::size_t n = std::min({a.size(), b.size(), directions.size()});
  // One past the last sector, so it doubles as an index: the arrays below have sectors + 1
  // entries, the last for triples that do not count.
  const auto none = static_cast<TIndex>(sectors);
  // Allocated without initial values, since the first loop writes every entry before one is read.
  const std::unique_ptr<TIndex[]> sectorOf(new TIndex[n]);
  // Neighbouring steps mostly share a sector: counting them in separate
  // lanes keeps one count from waiting on the previous.
  constexpr std::size_t kLanes = 4;
  // The lanes lie one after another. With 72 sectors each has 73 counts, so step 6 in sector 10 is
  // counted in lane 2, at 2 * 73 + 10 = 156.
  std::vector<std::size_t> laneCounts(kLanes * (sectors + 1), 0);
  // Masks instead of choices keep this loop free of branches, so that it is
  // vectorised.
  const auto noneIndex = static_cast<std::int32_t>(none);
  for (std::size_t i = 0; i < n; ++i) {
    const bool compared = (a[i] != MissingValue) & (b[i] != MissingValue) &
                          ((comparison != EComparison::RATIO) | (b[i] != 0.0f));
    const std::int32_t sector = GetDirectionSectorOr<std::int32_t>(directions[i], sectors, noneIndex);
    // -1 has all bits set and 0 has none, so the next line picks one of two numbers. For sector 5
    // of 72, a compared triple gives (5 & -1) | (72 & 0) = 5 and any other gives 0 | 72 = 72.
    const std::int32_t keep = -static_cast<std::int32_t>(compared);
    sectorOf[i] = static_cast<TIndex>((sector & keep) | (noneIndex & ~keep));
  }
  for (std::size_t i = 0; i < n; ++i) {
    ++laneCounts[(i % kLanes) * (sectors + 1) + sectorOf[i]];
  }
  std::vector<std::size_t> counts(sectors + 1, 0);
  for (std::size_t k = 0; k <= sectors; ++k) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      counts[k] += laneCounts[lane * (sectors + 1) + k];
    }
  }
  std::vector<std::vector<float>> lists(sectors);
  // A triple in no sector is written to a slot that never moves on.
  float discarded = 0.0f;
  // All pointers start at the discard slot, and only those of real sectors are redirected; the
  // last one stays there.
  std::vector<float*> ends(sectors + 1, &discarded);
  for (std::size_t k = 0; k < sectors; ++k) {
    // The size must be final before the pointer is taken, because a later resize could move the
    // values. A sector without triples keeps an empty list, whose pointer is never written
    // through.
    lists[k].resize(counts[k]);
    ends[k] = lists[k].data();
  }
  for (std::size_t i = 0; i < n; ++i) {
    const TIndex index = sectorOf[i];
    *ends[index] = comparison == EComparison::RATIO ? a[i] / b[i] : a[i] - b[i];
    // The counts came from the same sectorOf entries, so each pointer ends exactly at the end of
    // its list, with the values in step order.
    ends[index] += index != none ? 1 : 0;
  }
  return lists;
}

template <CVizadivaDataColumnComparison::EComparison comparison>
std::vector<std::vector<float>> Split(const std::vector<float>& a, const std::vector<float>& b,
                                      const std::vector<float>& directions, std::uint64_t sectors) {
  // The mark for none equals the sector count and has to fit as well: 72 sectors use one byte per
  // step, 360 need two.
  return sectors < std::numeric_limits<std::uint8_t>::max()
             ? Split<comparison, std::uint8_t>(a, b, directions, sectors)
             : Split<comparison, std::uint16_t>(a, b, directions, sectors);
}

}  // namespace

bool ReadConcurrentValuesForKeys(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                 const CFilterCriteria& filter,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                                 std::vector<std::vector<float>>& values) {
  // One chain is built for all keys, and both the resampling and the reading use it, so that the
  // lists line up step by step.
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, keys, filter, receiver);
  std::vector<const CDataColumn*> columns;
  for (const TriKey& key : keys) {
    // Each key adds an entry even if it finds no column, which keeps the columns, and later the
    // lists, in key order.
    columns.push_back(workbook.GetResampledDataColumn(key, chain));
  }
  return ReadConcurrentValues(columns, chain, values);
}

CVizadivaSettingsDataColumnComparison::~CVizadivaSettingsDataColumnComparison() = default;

void CVizadivaSettingsDataColumnComparison::Reset() {
  m_kFirstColumn = TriKey();
  m_kSecondColumn = TriKey();
  m_kDirectionColumn = TriKey();
  m_iSectors = 72;
}

bool CVizadivaDataColumnComparison::IsSectorCountAccepted(std::uint64_t sectors) {
  return sectors >= kFewestSectors && sectors <= kMostSectors;
}

CVizadivaDataColumnComparison::~CVizadivaDataColumnComparison() = default;

void CVizadivaDataColumnComparison::SetSettings(const CWorkbook& workbook,
                                                const CVizadivaSettingsDataColumnComparison& settings) {
  m_pSettings = std::make_unique<CVizadivaSettingsDataColumnComparison>(settings);
  // Read from the new copy and not from the argument, which would be gone by now if it referred to
  // the settings just replaced.
  m_sFirstLabel = LabelOf(workbook, m_pSettings->m_kFirstColumn);
  m_sSecondLabel = LabelOf(workbook, m_pSettings->m_kSecondColumn);
}

void CVizadivaDataColumnComparison::SetSettings(const CDataFrame& frame,
                                                const CVizadivaSettingsDataColumnComparison& settings) {
  m_pSettings = std::make_unique<CVizadivaSettingsDataColumnComparison>(settings);
  const CDataFrameQuery query(&frame);
  m_sFirstLabel = query.GetColumnLabelOfKey(m_pSettings->m_kFirstColumn, false);
  m_sSecondLabel = query.GetColumnLabelOfKey(m_pSettings->m_kSecondColumn, false);
}

std::vector<std::vector<float>> CVizadivaDataColumnComparison::SplitBySector(const std::vector<float>& a,
                                                                             const std::vector<float>& b,
                                                                             const std::vector<float>& directions,
                                                                             std::uint64_t sectors,
                                                                             EComparison comparison) {
  // Checked before anything is allocated. A refused count returns no lists at all, while an
  // accepted one returns a list for every sector, empty or not.
  if (!IsSectorCountAccepted(sectors)) {
    return {};
  }
  return comparison == EComparison::RATIO ? Split<EComparison::RATIO>(a, b, directions, sectors)
                                          : Split<EComparison::DIFFERENCE>(a, b, directions, sectors);
}

void CVizadivaDataColumnComparison::CloseAtNorth(std::vector<float>& midpoints,
                                                 const std::vector<std::vector<float>*>& curves) {
  // Midpoints 0, 90, 180, 270 gain a 360, and every curve repeats its first value there. Midpoints
  // that start at 45 are left as they are.
  if (midpoints.empty() || std::fabs(midpoints.front()) > kNorthTolerance) {
    return;
  }
  midpoints.push_back(360.0f);
  for (std::vector<float>* values : curves) {
    // A curve without values has no first value to repeat and stays empty.
    if (!values->empty()) {
      values->push_back(values->front());
    }
  }
}

CFilterCriteria CVizadivaDataColumnComparison::GetFilterWithoutSectors() const {
  CFilterCriteria filter = m_pSettings != nullptr ? m_pSettings->m_Criteria : CFilterCriteria();
  // Only the returned copy loses its sectors; the stored settings keep theirs.
  filter.m_sectorCriteria.m_aSectors.clear();
  return filter;
}

bool CVizadivaDataColumnComparison::ReadValues(const CWorkbook& workbook, const CFilterCriteria& filter,
                                               std::vector<float>& a, std::vector<float>& b,
                                               std::vector<float>& directions) const {
  // Cleared before the first return, so a failed read never leaves values of an earlier one
  // behind.
  a.clear();
  b.clear();
  directions.clear();
  if (m_pSettings == nullptr) {
    return false;
  }
  std::vector<std::vector<float>> values;
  if (!ReadConcurrentValuesForKeys(
          workbook, {m_pSettings->m_kFirstColumn, m_pSettings->m_kSecondColumn, m_pSettings->m_kDirectionColumn},
          filter, GetReceiver(), values)) {
    return false;
  }
  // The lists come back in the order the keys were passed: first, second, direction. Swapping
  // hands them over without copying.
  a.swap(values[0]);
  b.swap(values[1]);
  directions.swap(values[2]);
  return true;
}

bool CVizadivaDataColumnComparison::ReadValues(const CDataFrame& frame, const CFilterCriteria& filter,
                                               std::vector<float>& a, std::vector<float>& b,
                                               std::vector<float>& directions) const {
  a.clear();
  b.clear();
  directions.clear();
  // Null when the frame cannot be had on the filter's grid, so it is tested before any column is
  // looked up.
  const CDataFrame* onGrid = GetFrameOnFilterGrid(frame, filter);
  if (m_pSettings == nullptr || onGrid == nullptr) {
    return false;
  }
  const std::vector<std::string> ids = {m_pSettings->m_kFirstColumn.m_sColumnID,
                                        m_pSettings->m_kSecondColumn.m_sColumnID,
                                        m_pSettings->m_kDirectionColumn.m_sColumnID};
  std::vector<const CDataColumn*> columns;
  for (const std::string& id : ids) {
    // The columns come from the frame on the filter's grid, while the chain below is built from
    // the frame that was passed in. Only the keys' column IDs count here.
    columns.push_back(onGrid->FindColumnByID(id));
  }
  std::vector<std::vector<float>> values;
  if (!ReadConcurrentValues(columns, GetFilteredSegmentChain(frame, ids, filter, GetReceiver()), values)) {
    return false;
  }
  a.swap(values[0]);
  b.swap(values[1]);
  directions.swap(values[2]);
  return true;
}

}  // namespace aeolyx_engine_lib
