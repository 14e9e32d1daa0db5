/*
 * Counts the steps of a filtered chain by direction sector, keeping calm steps apart from the rest
 * when a speed is at hand, and turns the counts into percentages of all counted steps. A
 * calculation first resets the result for its column, filter and number of sectors, then counts,
 * then sets the percentages, since these need the final total. One entry point works from a
 * workbook key and can use cached counts; the other works from a frame. Results with equally many
 * sectors can then be compared sector by sector.
 */
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"

#include <cmath>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/model/column/column_values_on_grid.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/segment_chain_split.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Accepts null, so callers can pass a lookup's result straight in and treat a column not found
// like one of the wrong type.
bool IsMeanDirection(const CDataColumn* column) {
  return column != nullptr && column->GetMeasurementType() == EMeasurementType::WD &&
         column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
}

// The dataset's calm threshold (kept in m/s) in the speed column's units.
float GetCalmThresholdFor(const CDataColumn& direction, const CDataColumn& speed) {
  const CDataFrame* frame = direction.GetDataFrame();
  const float threshold = frame != nullptr ? frame->GetMetadata().m_fCalmThreshold : 0.0f;
  return utilities::ConvertUnitsOfValue(threshold, ToCode(EUnit::METRES_PER_SECOND), speed.GetUnits().m_iUnits);
}

}  // namespace

// Both shares use the same total, calm steps included: with 3 counted and 1 calm of 8 steps they
// are 37.5 and 12.5. A total of zero gives zeros instead of a division by zero.
void CVizadivaFrequencyBySector::SSectorFrequency::SetPercentages(std::uint64_t total) {
  if (total == 0) {
    m_fFrequency = 0.0f;
    m_fCalmFrequency = 0.0f;
    return;
  }
  m_fFrequency = static_cast<float>(static_cast<double>(m_nCount) * 100.0 / static_cast<double>(total));
  m_fCalmFrequency = static_cast<float>(static_cast<double>(m_nCalmCount) * 100.0 / static_cast<double>(total));
}

CVizadivaFrequencyBySector::CVizadivaFrequencyBySector() = default;

// The base is built afresh and the assignment copies only this class's own members, so the state
// of the base does not travel with a copy.
CVizadivaFrequencyBySector::CVizadivaFrequencyBySector(const CVizadivaFrequencyBySector& other) : CVizadiva() {
  *this = other;
}

CVizadivaFrequencyBySector& CVizadivaFrequencyBySector::operator=(const CVizadivaFrequencyBySector& other) {
  if (&other == this) {
    return *this;
  }
  m_kWDColumn = other.m_kWDColumn;
  m_sLabel = other.m_sLabel;
  m_iColor = other.m_iColor;
  m_aSectors = other.m_aSectors;
  m_Total = other.m_Total;
  if (other.m_pFilterCriteria != nullptr) {
    // The filter is held by a unique pointer, so the copy gets a filter of its own.
    SetFilterCriteria(*other.m_pFilterCriteria);
  }
  return *this;
}

CVizadivaFrequencyBySector::~CVizadivaFrequencyBySector() = default;

void CVizadivaFrequencyBySector::SetFilterCriteria(const CFilterCriteria& filter) {
  m_pFilterCriteria = std::make_unique<CFilterCriteria>(filter);
}

// The total is cleared with the sectors because counting adds to it; left over from an earlier
// run, it would lower every percentage.
void CVizadivaFrequencyBySector::ResetSectors(std::size_t sectors) {
  m_aSectors.assign(sectors, SSectorFrequency());
  m_Total = SSectorFrequency();
}

std::vector<std::uint64_t> CVizadivaFrequencyBySector::GetSectorCounts() const {
  std::vector<std::uint64_t> counts;
  counts.reserve(m_aSectors.size());
  for (const SSectorFrequency& sector : m_aSectors) {
    counts.push_back(sector.m_nCount);
  }
  return counts;
}

// Calm steps are included here, unlike in GetSectorCounts.
std::vector<std::uint64_t> CVizadivaFrequencyBySector::GetSectorTimeStepCounts() const {
  std::vector<std::uint64_t> counts;
  counts.reserve(m_aSectors.size());
  for (const SSectorFrequency& sector : m_aSectors) {
    counts.push_back(sector.m_nCount + sector.m_nCalmCount);
  }
  return counts;
}

std::vector<float> CVizadivaFrequencyBySector::GetSectorFrequencies() const {
  std::vector<float> frequencies;
  frequencies.reserve(m_aSectors.size());
  for (const SSectorFrequency& sector : m_aSectors) {
    frequencies.push_back(sector.m_fFrequency);
  }
  return frequencies;
}

// A result without counted steps has only zero percentages, and its difference from another would
// look like a real figure; such pairs are refused, as are different numbers of sectors.
bool CVizadivaFrequencyBySector::IsComparableWith(const CVizadivaFrequencyBySector& other) const {
  const auto counted = [](const SSectorFrequency& total) { return total.m_nCount + total.m_nCalmCount > 0; };
  return other.m_aSectors.size() == m_aSectors.size() && !m_aSectors.empty() && counted(m_Total) &&
         counted(other.m_Total);
}

std::vector<float> CVizadivaFrequencyBySector::GetSectorDifferences(const CVizadivaFrequencyBySector& other) const {
  std::vector<float> differences;
  if (!IsComparableWith(other)) {
    return differences;
  }
  differences.reserve(m_aSectors.size());
  for (std::size_t i = 0; i < m_aSectors.size(); ++i) {
    // The value is present: comparability was checked above and i stays below the number of
    // sectors.
    differences.push_back(*GetSectorDifference(other, i));
  }
  return differences;
}

// Sums absolute differences, so a shift between sectors counts twice: 60 and 40 percent against 50
// and 50 give 20, and two results with no sector in common give 200.
std::optional<float> CVizadivaFrequencyBySector::GetTotalDifference(const CVizadivaFrequencyBySector& other) const {
  if (!IsComparableWith(other)) {
    return std::nullopt;
  }
  float sum = 0.0f;
  for (const float difference : GetSectorDifferences(other)) {
    sum += difference;
  }
  return sum;
}

std::optional<float> CVizadivaFrequencyBySector::GetSectorDifference(const CVizadivaFrequencyBySector& other,
                                                                     std::size_t sector) const {
  if (!IsComparableWith(other) || sector >= m_aSectors.size()) {
    return std::nullopt;
  }
  const SSectorFrequency& mine = m_aSectors[sector];
  const SSectorFrequency& theirs = other.m_aSectors[sector];
  // Calm shares are added on both sides, so moving steps between calm and not calm within a sector
  // makes no difference.
  return std::fabs((mine.m_fFrequency + mine.m_fCalmFrequency) - (theirs.m_fFrequency + theirs.m_fCalmFrequency));
}

// Has to run before Count or SetCounts: both take the number of sectors from the entries made here
// and add to the total cleared here.
void CVizadivaFrequencyBySector::Begin(const CDataColumn& direction, const CFilterCriteria& filter,
                                       std::size_t sectors) {
  m_kWDColumn = direction.GetTriKey();
  m_sLabel = direction.GetLabel(false);
  m_iColor = GetDisplayColor(direction);
  SetFilterCriteria(filter);
  ResetSectors(sectors);
}

// Expects columns that can be read on the chain's grid; the callers look them up there first.
// Without a speed no step is calm and the threshold is not used.
void CVizadivaFrequencyBySector::Count(const CSegmentChain& chain, const CDataColumn& direction,
                                       const CDataColumn* speed, float calmThreshold) {
  if (speed == nullptr) {
    SetCounts(CountSegmentChainBySectors(direction, chain, m_aSectors.size()));
    return;
  }
  // Both columns are read in place at each step of the chain, so a gap in
  // one never shifts the other and nothing is copied.
  const CColumnValuesOnGrid directions(direction, chain);
  const CColumnValuesOnGrid speeds(*speed, chain);
  const std::size_t sectors = m_aSectors.size();
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      const float value = directions.At(i);
      // The missing marker is an ordinary number to the sector calculation, so it is sorted out
      // first.
      if (value == MissingValue) {
        continue;
      }
      const std::int64_t sector = GetDirectionSector(value, sectors);
      const float speedValue = speeds.At(i);
      // A negative sector means that the direction belongs to none; it must be dropped before the
      // cast to an unsigned index.
      if (sector < 0 || speedValue == MissingValue) {
        continue;  // calm or not cannot be told without a speed
      }
      SSectorFrequency& entry = m_aSectors[static_cast<std::size_t>(sector)];
      // A speed equal to the threshold is not calm: at a threshold of 0.5, 0.5 goes to the count
      // and 0.4 to the calm count.
      if (speedValue >= calmThreshold) {
        ++entry.m_nCount;
        ++m_Total.m_nCount;
      } else {
        ++entry.m_nCalmCount;
        ++m_Total.m_nCalmCount;
      }
    }
  }
  SetPercentages();
}

// Copies as many counts as both lists have; sectors beyond the given counts stay at zero. The
// total is added to, not replaced, so this may run only once after a reset.
void CVizadivaFrequencyBySector::SetCounts(const std::vector<std::uint64_t>& counts) {
  for (std::size_t k = 0; k < m_aSectors.size() && k < counts.size(); ++k) {
    m_aSectors[k].m_nCount = counts[k];
    m_Total.m_nCount += counts[k];
  }
  SetPercentages();
}

// The total includes calm steps, so the counted and calm shares of all sectors together come to
// 100, apart from rounding.
void CVizadivaFrequencyBySector::SetPercentages() {
  const std::uint64_t total = m_Total.m_nCount + m_Total.m_nCalmCount;
  for (SSectorFrequency& entry : m_aSectors) {
    entry.SetPercentages(total);
  }
  m_Total.SetPercentages(total);
}

// A key that is not a mean direction returns false with the previous result untouched; a failure
// after Begin returns false with the sectors reset to zero. The dirty flag is cleared on success
// only.
bool CVizadivaFrequencyBySector::CalculateForKey(const CWorkbook& workbook, const TriKey& directionKey,
                                                 const CFilterCriteria& filter, std::size_t sectors,
                                                 bool useCalmThreshold) {
  const CDataColumn* direction = workbook.GetDataColumn(directionKey);
  if (!IsMeanDirection(direction)) {
    return false;
  }
  Begin(*direction, filter, sectors);
  // Replaces the column's own key, set by Begin, with the key as the caller wrote it.
  m_kWDColumn = directionKey;
  // A direction without an associated speed takes the same path as a caller who wants no calm
  // threshold.
  const CDataColumn* speed = useCalmThreshold ? direction->GetAssociatedColumn() : nullptr;
  if (speed == nullptr) {
    // Without a speed the counts depend on the direction alone: its cache
    // keeps them.
    const std::shared_ptr<const std::vector<std::uint64_t>> counts =
        GetCachedSectorCountsForKey(workbook, directionKey, filter, sectors, GetReceiver());
    // Zero counts would pass for a rose of the filter's grid.
    if (counts == nullptr) {
      return false;
    }
    SetCounts(*counts);
    SetDirty(false);
    return true;
  }
  // The chain is filtered for both columns together, so the filter's data requirement applies to
  // the speed as well as to the direction.
  const std::vector<TriKey> keys{directionKey, speed->GetTriKey()};
  const auto onGrid = [&](const ITimeContext& grid) {
    return workbook.GetResampledDataColumn(directionKey, grid) != nullptr &&
           workbook.GetResampledDataColumn(keys[1], grid) != nullptr;
  };
  // Both columns must exist on the filter's grid before a chain is built for them.
  if (!onGrid(filter.GetTimeContext())) {
    return false;
  }
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, keys, filter, GetReceiver());
  // Looked up again on the chain itself, because its step numbers are the ones Count reads by.
  const CDataColumn* directionOnGrid = workbook.GetResampledDataColumn(directionKey, chain);
  const CDataColumn* speedOnGrid = workbook.GetResampledDataColumn(keys[1], chain);
  if (directionOnGrid == nullptr || speedOnGrid == nullptr) {
    return false;
  }
  // The threshold comes from the source columns, whose frame holds the metadata, while the values
  // come from the columns on the grid.
  Count(chain, *directionOnGrid, speedOnGrid, GetCalmThresholdFor(*direction, *speed));
  SetDirty(false);
  return true;
}

// Uses the associated speed whenever there is one; there is no switch for the calm threshold as in
// CalculateForKey.
bool CVizadivaFrequencyBySector::Calculate(const CDataFrame& frame, const std::string& directionColumnID,
                                           const CFilterCriteria& filter, std::size_t sectors) {
  const CDataColumn* direction = frame.FindColumnByID(directionColumnID);
  if (!IsMeanDirection(direction)) {
    return false;
  }
  Begin(*direction, filter, sectors);
  // Steps of another grid are read on the dataset's frame resampled onto it.
  const CDataFrame* onGrid = GetFrameOnFilterGrid(frame, filter, GetReceiver());
  const CDataColumn* directionOnGrid = onGrid != nullptr ? onGrid->FindColumnByID(directionColumnID) : nullptr;
  const CDataColumn* associated = direction->GetAssociatedColumn();
  const CDataColumn* speed =
      associated != nullptr && onGrid != nullptr ? onGrid->FindColumnByID(associated->GetID()) : nullptr;
  // An associated speed that is absent on the grid is a failure: going on without it would count
  // calm steps as ordinary ones.
  if (directionOnGrid == nullptr || (associated != nullptr && speed == nullptr)) {
    return false;
  }
  std::vector<std::string> ids{directionColumnID};
  if (speed != nullptr) {
    ids.push_back(speed->GetID());
  }
  const CSegmentChain chain = GetFilteredSegmentChain(*onGrid, ids, filter, GetReceiver());
  // The threshold of 0 only fills the argument, as Count does not read it without a speed.
  Count(chain, *directionOnGrid, speed, speed != nullptr ? GetCalmThresholdFor(*direction, *speed) : 0.0f);
  SetDirty(false);
  return true;
}

CVizadivaFrequencyBySector CountPossibleStepsBySector(const CWorkbook& workbook, const TriKey& directionKey,
                                                      const CFilterCriteria& filter, std::size_t sectors) {
  CFilterCriteria possibleSteps(filter);
  // The flags decide the valid steps, never the possible ones.
  possibleSteps.ClearFlagCriterion();
  CVizadivaFrequencyBySector frequency;
  // Calm steps are not told apart, so possible steps depend on the direction alone and a missing
  // speed removes none. If the calculation fails, the caller gets a result without counted steps.
  frequency.CalculateForKey(workbook, directionKey, possibleSteps, sectors, false);
  return frequency;
}

}  // namespace aeolyx_engine_lib
