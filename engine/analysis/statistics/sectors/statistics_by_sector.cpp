/*
 * Splits a filtered selection of time steps by direction and describes one column's values within
 * each sector, next to two descriptions over all sectors. Generate unpacks the settings for
 * GenerateForKeys, which checks its inputs, looks for a reusable result, counts the possible
 * steps, cuts the selection into one chain per sector and then computes the descriptions on the
 * thread pool. The filter, keys and sector count are recorded after a completed run, so a failed
 * or cancelled one is not reused. The getters and the unit conversion work on the stored
 * descriptions and need a successful run first.
 */
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"

#include <atomic>
#include <mutex>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

CVizadivaStatisticsBySector::CVizadivaStatisticsBySector() { Reset(); }

CVizadivaStatisticsBySector::CVizadivaStatisticsBySector(const CVizadivaStatisticsBySector& other)
    : CVizadivaDiscerning() {
  *this = other;
}

// The base class part is not assigned, so the target keeps its own dirty flag and callback
// receiver.
CVizadivaStatisticsBySector& CVizadivaStatisticsBySector::operator=(const CVizadivaStatisticsBySector& other) {
  if (&other == this) {
    return *this;
  }
  m_aSectors = other.m_aSectors;
  m_AllSectors = other.m_AllSectors;
  m_Unrestricted = other.m_Unrestricted;
  m_iDecimals = other.m_iDecimals;
  m_bSpeedMean = other.m_bSpeedMean;
  m_idColumn = other.m_idColumn;
  m_iUnits = other.m_iUnits;
  m_sDirectionLabel = other.m_sDirectionLabel;
  m_iDirectionColor = other.m_iDirectionColor;
  m_iColor = other.m_iColor;
  m_pLastFilter =
      other.m_pLastFilter != nullptr ? std::make_shared<const CFilterCriteria>(*other.m_pLastFilter) : nullptr;
  // The results are now another unit's: keys of this one's own last run
  // would let a later call take them for its own.
  m_kColumn = TriKey();
  m_kWDColumn = TriKey();
  // GenerateForKeys turns away 0 sectors, so this value can never match a request and the next run
  // has to compute.
  m_nSectors = 0;
  m_bWithDistribution = false;
  return *this;
}

CVizadivaStatisticsBySector::~CVizadivaStatisticsBySector() = default;

void CVizadivaStatisticsBySector::Reset() {
  m_aSectors.clear();
  m_AllSectors.Reset();
  m_Unrestricted.Reset();
  m_iDecimals = -1;
  m_bSpeedMean = false;
  // Without a stored filter the reuse test in GenerateForKeys fails, whatever the dirty flag says.
  m_pLastFilter.reset();
  m_kColumn = TriKey();
  m_kWDColumn = TriKey();
  m_iDirectionColor = 0;
  m_iColor = 0;
  m_nSectors = 0;
  m_bWithDistribution = false;
}

bool CVizadivaStatisticsBySector::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  return GenerateForKeys(workbook, settings.m_kValueColumn, settings.m_kWDColumn, settings.m_FilterCriteria,
                         settings.m_iSectors, true);
}

bool CVizadivaStatisticsBySector::GenerateForKeys(const CWorkbook& workbook, const TriKey& columnKey,
                                                  const TriKey& directionKey, const CFilterCriteria& filter,
                                                  std::uint64_t sectors, bool withDistribution) {
  const CDataColumn* column = workbook.GetDataColumn(columnKey);
  const CDataColumn* direction = workbook.GetDataColumn(directionKey);
  // Checked before any member is written, so earlier results survive a bad request. Zero sectors
  // must not pass, because the grid check further down takes the front of the sector list.
  if (column == nullptr || direction == nullptr || sectors == 0) {
    return false;
  }
  m_bSpeedMean = column->GetMeasurementType() == EMeasurementType::HWS &&
                 column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
  // The null test has to come before the comparison, which dereferences the stored filter. Filters
  // are compared by value, so an equal filter held in another object still reuses the results.
  if (!IsDirty() && m_pLastFilter != nullptr && *m_pLastFilter == filter && columnKey == m_kColumn &&
      directionKey == m_kWDColumn && sectors == m_nSectors && withDistribution == m_bWithDistribution) {
    return true;
  }
  m_idColumn = column->GetID();
  m_iUnits = column->GetUnits().m_iUnits;
  m_sDirectionLabel = direction->GetLabel(false);
  m_iDirectionColor = GetDisplayColor(*direction);
  m_iColor = GetDisplayColor(*column);
  // Until the run completes, nothing of an earlier one may be reused.
  m_pLastFilter.reset();
  // Sized before the pieces start: they write to their own elements at the same time, and a vector
  // that grew meanwhile would move those elements.
  m_aSectors.assign(sectors, CStatsDataColumn());
  for (CStatsDataColumn& sector : m_aSectors) {
    sector.Reset();
  }

  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  ReportStatus("Analyzing statistics by sector for '" + column->GetLabel(true) + "'", true);
  // One step for the frequency count, one for each sector and two for the overall descriptions: 4
  // sectors make 7 steps.
  callbacks::CProgressTask progress(receiver, "StatsBySector", sectors + 3, callbacks::kDefaultProgressIntervalMs);

  // Counted from the direction column, without the value column: a step with a direction but no
  // valid speed is still possible. Three steps from the east with one speed missing give 3
  // possible and 2 valid.
  const CVizadivaFrequencyBySector frequency = CountPossibleStepsBySector(workbook, directionKey, filter, sectors);
  const std::vector<std::uint64_t> possible = frequency.GetSectorTimeStepCounts();
  progress.Step();

  // The filter is resolved into time steps once, and the split by direction works on those. A
  // sector's chain therefore carries both conditions and serves as the whole filter of its piece.
  const CSegmentChain steps = GetFilteredSegmentChainForKeys(workbook, {columnKey}, filter, receiver);
  const std::vector<CSegmentChain> bySector =
      GetSegmentChainsBySectorForKey(workbook, directionKey, CFilterCriteria(steps), sectors, receiver);
  // Off the sectors' grid the column is read from the resampled frame
  // (made on a miss); without one it would give empty sectors.
  if (bySector.size() != sectors || workbook.GetResampledDataColumn(columnKey, bySector.front()) == nullptr) {
    m_aSectors.clear();
    ReportStatus("", false);
    return false;
  }
  // The sectors and the two overall descriptions are independent: they run
  // on the pool (the overall ones, the longest, first). Each piece writes
  // only its own description; the workbook does not change meanwhile.
  CFilterCriteria withDirection(filter);
  // Leaves out steps without a usable direction. Of seven valid speeds, one at 400 degrees and one
  // with the direction missing, five remain here while the unrestricted description keeps seven.
  withDirection.AddDataCriterionBetween(directionKey, 0.0f, 360.0f, true);
  CStatsDataColumn allSectors;
  CStatsDataColumn unrestricted;
  std::mutex progressMutex;
  std::atomic<bool> cancelled{false};
  // Pieces 0 and 1 are the overall descriptions and piece k + 2 is sector k, so 4 sectors give
  // pieces 0 to 5. The lambda holds locals by reference and their results are read right
  // afterwards, which requires the call to return after the last piece has finished.
  utilities::RunPieces(sectors + 2, true, [&](std::size_t piece) {
    // A cancellation is noticed as a piece starts; one already computing runs to its end. The
    // shared flag lets later pieces skip their work and makes the whole run count as cancelled.
    if (cancelled || IsCancelled()) {
      cancelled = true;
      return;
    }
    if (piece == 0) {
      allSectors = GetCachedStatsForKey(workbook, columnKey, withDirection, withDistribution, receiver);
      // Calm steps are kept in a count of their own and are possible steps too, so both counts are
      // added.
      allSectors.m_nPossibleTimeSteps = frequency.GetTotal().m_nCount + frequency.GetTotal().m_nCalmCount;
    } else if (piece == 1) {
      unrestricted = GetCachedStatsForKey(workbook, columnKey, filter, withDistribution, receiver);
    } else {
      const std::size_t k = piece - 2;
      m_aSectors[k] =
          GetCachedStatsForKey(workbook, columnKey, CFilterCriteria(bySector[k]), withDistribution, receiver);
      m_aSectors[k].m_nPossibleTimeSteps = k < possible.size() ? possible[k] : 0;
    }
    // Taken after the computation, so the pieces hold each other up just for the progress step
    // they share.
    const std::lock_guard lock(progressMutex);
    progress.Step();
  });
  if (cancelled) {
    m_aSectors.clear();
    ReportStatus("", false);
    return false;
  }
  m_AllSectors = allSectors;
  m_Unrestricted = unrestricted;
  m_iDecimals = column->GetPreferredUnits();

  // A copy, since the caller may change its filter before the next call. Recording the inputs
  // comes after the cancellation check, so the reuse test sees completed runs alone.
  m_pLastFilter = std::make_shared<const CFilterCriteria>(filter);
  m_kColumn = columnKey;
  m_kWDColumn = directionKey;
  m_nSectors = sectors;
  m_bWithDistribution = withDistribution;
  ReportStatus("", false);
  SetDirty(false);
  return true;
}

std::vector<std::uint64_t> CVizadivaStatisticsBySector::GetSectorCounts() const {
  std::vector<std::uint64_t> counts;
  counts.reserve(m_aSectors.size());
  for (const CStatsDataColumn& sector : m_aSectors) {
    counts.push_back(sector.m_nCount);
  }
  return counts;
}

float CVizadivaStatisticsBySector::GetSectorFrequency(std::size_t sector) const {
  if (sector >= m_aSectors.size() || m_AllSectors.m_nCount == 0) {
    return 0.0f;
  }
  // Worked out in double and narrowed at the end. With 2 of 5 valid values in the sector the
  // result is 40.
  return static_cast<float>(static_cast<double>(m_aSectors[sector].m_nCount) * 100.0 /
                            static_cast<double>(m_AllSectors.m_nCount));
}

std::vector<float> CVizadivaStatisticsBySector::GetSectorFrequencies() const {
  std::vector<float> frequencies;
  frequencies.reserve(m_aSectors.size());
  for (std::size_t k = 0; k < m_aSectors.size(); ++k) {
    frequencies.push_back(GetSectorFrequency(k));
  }
  return frequencies;
}

// The pointer to member picks the figure, so the four getters below share one loop and return
// their values in sector order.
std::vector<float> CVizadivaStatisticsBySector::Collect(float CStatsBasic::*figure) const {
  std::vector<float> values;
  values.reserve(m_aSectors.size());
  for (const CStatsDataColumn& sector : m_aSectors) {
    values.push_back(sector.*figure);
  }
  return values;
}

std::vector<float> CVizadivaStatisticsBySector::GetSectorMeans() const { return Collect(&CStatsBasic::m_fMean); }
std::vector<float> CVizadivaStatisticsBySector::GetSectorMinimums() const { return Collect(&CStatsBasic::m_fMin); }
std::vector<float> CVizadivaStatisticsBySector::GetSectorMaximums() const { return Collect(&CStatsBasic::m_fMax); }
std::vector<float> CVizadivaStatisticsBySector::GetSectorSDs() const { return Collect(&CStatsBasic::m_fSD); }

bool CVizadivaStatisticsBySector::ConvertToMetresPerSecond() {
  const std::int32_t metresPerSecond = ToCode(EUnit::METRES_PER_SECOND);
  // Converted on a copy first, so that units without a conversion leave the stored figures as they
  // were. The sectors describe the same column, which is why this one check decides for them too.
  CStatsDataColumn all = m_AllSectors;
  if (!all.ConvertToUnits(metresPerSecond)) {
    return false;
  }
  m_AllSectors = all;
  for (CStatsDataColumn& sector : m_aSectors) {
    sector.ConvertToUnits(metresPerSecond);
  }
  m_iUnits = metresPerSecond;
  return true;
}

}  // namespace aeolyx_engine_lib
