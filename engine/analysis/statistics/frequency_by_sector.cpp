/*
 * Counts how many filtered steps fall into each direction sector and turns the counts into
 * percentages. Calculate validates the direction column, resets the sectors, walks directions and
 * speeds in step, and sets percentages only after the last step, when the total is known. Sectors
 * and total are updated together, so the total equals the sum over the sectors.
 */
#include "engine/analysis/statistics/frequency_by_sector.h"

#include "engine/model/data_frame.h"
#include "engine/model/data_column.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/filter_criterion_data.h"
#include "engine/vocabulary/measurement_units.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/model/filtered_segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kDirection = 5;
constexpr std::int32_t kMean = 1;
constexpr std::int32_t kMetresPerSecond = 2;

}  // namespace

// Both shares use the same total, so 30 windy and 10 calm steps out of 200 give 15 and 5 percent.
// The division is done in double and narrowed to float only at the end.
void CVizadivaFrequencyBySector::SSectorFrequency::SetPercentages(std::uint64_t total) {
  if (total == 0) {
    m_fFrequency = 0.0f;
    m_fCalmFrequency = 0.0f;
    return;
  }
  m_fFrequency = static_cast<float>(static_cast<double>(m_nCount) * 100.0 / static_cast<double>(total));
  m_fCalmFrequency = static_cast<float>(static_cast<double>(m_nCalmCount) * 100.0 / static_cast<double>(total));
}

// Constructors and destructor are defined here because the header only forward-declares the filter
// class, and the owning pointer needs the complete type to delete it.
CVizadivaFrequencyBySector::CVizadivaFrequencyBySector() = default;

// Assigns onto default-initialised members, so a new member has to be added to the assignment
// operator alone.
CVizadivaFrequencyBySector::CVizadivaFrequencyBySector(const CVizadivaFrequencyBySector& other) { *this = other; }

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
    // The filter is held by a unique pointer and must be cloned; each object then owns its own
    // copy.
    SetFilterCriteria(*other.m_pFilterCriteria);
  }
  return *this;
}

CVizadivaFrequencyBySector::~CVizadivaFrequencyBySector() = default;

void CVizadivaFrequencyBySector::SetFilterCriteria(const CFilterCriteria& filter) {
  m_pFilterCriteria = std::make_unique<CFilterCriteria>(filter);
}

void CVizadivaFrequencyBySector::ResetSectors(std::size_t sectors) {
  m_aSectors.assign(sectors, SSectorFrequency());
  m_Total = SSectorFrequency();
}

// Counts of steps that are not calm, in sector order; calm steps are left out.
std::vector<std::uint64_t> CVizadivaFrequencyBySector::GetSectorCounts() const {
  std::vector<std::uint64_t> counts;
  counts.reserve(m_aSectors.size());
  for (const SSectorFrequency& sector : m_aSectors) {
    counts.push_back(sector.m_nCount);
  }
  return counts;
}

// Without the calm share as well, so when there are calm steps the values add up to less than 100
// by the total's calm frequency.
std::vector<float> CVizadivaFrequencyBySector::GetSectorFrequencies() const {
  std::vector<float> frequencies;
  frequencies.reserve(m_aSectors.size());
  for (const SSectorFrequency& sector : m_aSectors) {
    frequencies.push_back(sector.m_fFrequency);
  }
  return frequencies;
}

bool CVizadivaFrequencyBySector::Calculate(const CDataFrame& frame, const std::string& directionColumnID,
                                           const CFilterCriteria& filter, std::size_t sectors) {
  const CDataColumn* direction = frame.FindColumnByID(directionColumnID);
  // Checked before any member is changed, which is what keeps the previous content on a false
  // return.
  if (direction == nullptr || direction->m_iType != kDirection || direction->m_iSubtype != kMean) {
    return false;
  }
  m_kWDColumn = direction->GetTriKey();
  m_sLabel = direction->GetLabel(false);
  m_iColor = static_cast<std::int32_t>(direction->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR)
                                           ? direction->GetAutomaticColor()
                                           : direction->GetCustomColor());
  SetFilterCriteria(filter);
  // The sector count given here must be the one used to find a step's sector below, since the
  // result indexes this vector.
  ResetSectors(sectors);

  const CDataColumn* speed = direction->GetAssociatedColumn();
  std::vector<std::string> ids{direction->m_idColumn};
  if (speed != nullptr) {
    ids.push_back(speed->m_idColumn);
  }
  // One chain is made for both columns and used to read both, which the pairing by index relies
  // on.
  const CSegmentChain chain = GetFilteredSegmentChain(frame, ids, filter);
  // Both series keep their missing values, so that value i of each belongs
  // to the same step and a gap in one never shifts the other.
  const std::vector<float> directions = direction->GetValues(chain, true);
  std::vector<float> speeds;
  float calmThreshold = 0.0f;
  if (speed != nullptr) {
    speeds = speed->GetValues(chain, true);
    // The frame's threshold is in metres per second and is converted to the speed column's units
    // once, so the loop can compare raw values.
    calmThreshold = utilities::ConvertUnitsOfValue(frame.m_metadata.m_fCalmThreshold, kMetresPerSecond, speed->m_units.m_iUnits);
  }
  for (std::size_t i = 0; i < directions.size(); ++i) {
    if (directions[i] == MissingValue) {
      continue;
    }
    const std::int64_t sector = GetDirectionSector(directions[i], sectors);
    // A negative sector means the direction belongs to none, and the step enters neither the
    // sectors nor the total.
    if (sector < 0) {
      continue;
    }
    SSectorFrequency& entry = m_aSectors[static_cast<std::size_t>(sector)];
    if (speed == nullptr) {
      // Without a speed column nothing can be called calm, so every step with a direction counts
      // here and the calm counts stay 0.
      ++entry.m_nCount;
      ++m_Total.m_nCount;
    } else if (i >= speeds.size() || speeds[i] == MissingValue) {
      continue;  // calm or not cannot be told without a speed
    } else if (speeds[i] >= calmThreshold) {
      // A speed exactly at the threshold is not calm.
      ++entry.m_nCount;
      ++m_Total.m_nCount;
    } else {
      ++entry.m_nCalmCount;
      ++m_Total.m_nCalmCount;
    }
  }
  // Skipped steps are not part of the base. With 6 windy and 2 calm steps in a sector and 40
  // counted overall, that sector gets 15 and 5 percent, however many steps had gaps.
  const std::uint64_t total = m_Total.m_nCount + m_Total.m_nCalmCount;
  for (SSectorFrequency& entry : m_aSectors) {
    entry.SetPercentages(total);
  }
  // The total's two shares add up to 100 percent, apart from rounding, unless nothing was counted;
  // then both are 0 and the call still returns true.
  m_Total.SetPercentages(total);
  return true;
}

}  // namespace aeolyx_engine_lib
