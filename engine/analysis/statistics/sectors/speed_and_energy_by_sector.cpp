/*
 * Splits one mean wind speed column by the sectors of a mean direction column and works out how
 * much of the time and of the wind energy falls in each sector. Calculate does the work: it checks
 * both columns, counts the steps by sector, reads the cached speed and power-density statistics
 * under one filter per sector and turns them into energy shares. It stores its inputs only at the
 * end of a complete run, and a repeated call compares against them first. The getters only read
 * the finished records, so they need a successful Calculate or a CopyResultsFrom before them.
 */
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// A null column gives false, so a key that finds nothing and a column of another type or subtype
// fail in the same way.
bool IsMean(const CDataColumn* column, EMeasurementType type) {
  return column != nullptr && column->GetMeasurementType() == type &&
         column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
}

}  // namespace

CVizadivaSpeedAndEnergyBySector::CFascinatingData::CFascinatingData() {
  m_SpeedStats.Reset();
  m_WPDStats.Reset();
}

CVizadivaSpeedAndEnergyBySector::CFascinatingData::~CFascinatingData() = default;

CVizadivaSpeedAndEnergyBySector::CVizadivaSpeedAndEnergyBySector() { Reset(); }

CVizadivaSpeedAndEnergyBySector::~CVizadivaSpeedAndEnergyBySector() = default;

// Ends with no sectors and m_bResultsValid false, so the next Calculate cannot take its early
// return. Calculate also calls it on a late failure, after the sector records were made, so that
// no half-filled table is left.
void CVizadivaSpeedAndEnergyBySector::Reset() {
  m_bResultsValid = false;
  m_pFilterCriteria.reset();
  m_kSpeedColumn = TriKey();
  m_kDirectionColumn = TriKey();
  m_iSectors = 0;
  m_sDescription.clear();
  SetNumberOfSectors(0);
}

// resize keeps the records already there, so their statistics have to be reset one by one.
// Calculate calls this when Reset has just emptied the vector, so its records are all new and
// start with a share of 0.
void CVizadivaSpeedAndEnergyBySector::SetNumberOfSectors(std::size_t sectors) {
  m_aSectorData.resize(sectors);
  for (CFascinatingData& sector : m_aSectorData) {
    sector.m_SpeedStats.Reset();
    sector.m_WPDStats.Reset();
  }
  m_AllData.m_SpeedStats.Reset();
  m_AllData.m_WPDStats.Reset();
}

bool CVizadivaSpeedAndEnergyBySector::Calculate(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                const TriKey& speedKey, const TriKey& directionKey,
                                                std::size_t sectors) {
  // All inputs have to match the last complete run: going from 12 to 16 sectors alone computes the
  // table again.
  if (!IsDirty() && m_bResultsValid && m_pFilterCriteria != nullptr && *m_pFilterCriteria == filter &&
      speedKey == m_kSpeedColumn && directionKey == m_kDirectionColumn && sectors == m_iSectors) {
    return true;
  }
  Reset();
  if (sectors == 0) {
    return false;
  }
  const CDataColumn* speed = workbook.GetDataColumn(speedKey);
  if (!IsMean(speed, EMeasurementType::HWS)) {
    return false;
  }
  m_sSpeedColumnID = speed->GetID();
  m_sSpeedLabel = speed->GetLabel(false);
  m_sSpeedUnits = speed->GetUnitsText();
  const CDataColumn* direction = workbook.GetDataColumn(directionKey);
  // Taken before the check below, so a direction column of the wrong kind still leaves its name
  // here, while a missing one clears it.
  m_sDirectionLabel = direction != nullptr ? direction->GetLabel(false) : std::string();
  // Without a mean direction there are no sector counts.
  if (!IsMean(direction, EMeasurementType::WD)) {
    return false;
  }
  SetNumberOfSectors(sectors);

  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  // One step for the count by sector and one for each sector: 12 sectors make 13.
  callbacks::CProgressTask progress(receiver, "CVizadivaSpeedAndEnergyBySector", sectors + 1,
                                    callbacks::kDefaultProgressIntervalMs);

  progress.Step();
  const CVizadivaFrequencyBySector frequency = CountPossibleStepsBySector(workbook, directionKey, filter, sectors);
  const std::vector<std::uint64_t> possible = frequency.GetSectorTimeStepCounts();

  // May be null. The speeds are then still analysed, the power-density statistics stay reset and
  // the sectors' energy shares are 0.
  const CDataColumn* powerDensity = speed->GetLinkedColumn(LINK_TO_CALCULATED_WPD);
  // The direction's cache keeps the sector filters with their hashes, so a
  // warm run neither splits the directions nor hashes the sector chains.
  const std::shared_ptr<const std::vector<CFilterCriteria>> bySector =
      GetCachedSectorFiltersForKey(workbook, directionKey, filter, sectors, receiver);
  // Beyond 360 sectors there are no sector chains: a table of empty
  // sectors would pass for a result.
  if (possible.size() != sectors || bySector->size() != sectors) {
    Reset();
    return false;
  }
  // Off the sectors' grid the speed and power density are read from their
  // resampled frames (made on a miss); without them they would give empty
  // sectors.
  const CTimeContext& grid = bySector->front().GetTimeContext();
  if (workbook.GetResampledDataColumn(speedKey, grid) == nullptr ||
      (powerDensity != nullptr && workbook.GetResampledDataColumn(powerDensity->GetTriKey(), grid) == nullptr)) {
    Reset();
    return false;
  }

  std::vector<float> energies(sectors, 0.0f);
  std::uint64_t validSpeeds = 0;
  for (std::size_t k = 0; k < sectors; ++k) {
    progress.Step();
    const CFilterCriteria& inSector = (*bySector)[k];
    CFascinatingData& sector = m_aSectorData[k];
    sector.m_SpeedStats = GetCachedStatsForKey(workbook, speedKey, inSector, false, receiver);
    // Has to follow the assignment above, which replaces the whole record. The count comes from
    // the directions, so it includes steps where the speed is missing.
    sector.m_SpeedStats.m_nPossibleTimeSteps = possible[k];
    validSpeeds += sector.m_SpeedStats.m_nCount;
    if (powerDensity != nullptr) {
      sector.m_WPDStats = GetCachedStatsForKey(workbook, powerDensity->GetTriKey(), inSector, false, receiver);
      // Count times mean gives back the sum of the sector's power density, so frequent moderate
      // winds can outweigh rare strong ones: 30 steps with mean 100 give 3000, 10 steps with mean
      // 200 give 2000. A sector without valid power density stays at 0.
      if (sector.m_WPDStats.m_nCount > 0) {
        energies[k] = static_cast<float>(sector.m_WPDStats.m_nCount) * sector.m_WPDStats.m_fMean;
      }
    }
  }

  float total = 0.0f;
  for (const float energy : energies) {
    total += energy;
  }
  for (std::size_t k = 0; k < sectors; ++k) {
    // With 3000 and 2000 the shares are 300000 / 5000 = 60 and 40. The test on the total avoids a
    // division by zero when no sector has energy.
    m_aSectorData[k].m_fEnergyPercent = total > 0.0f ? energies[k] * 100.0f / total : 0.0f;
  }

  // A copy, so the caller's filter keeps its criteria. The added range holds the overall
  // statistics to steps that have a direction and so can belong to a sector.
  CFilterCriteria withDirection(filter);
  withDirection.AddDataCriterionBetween(directionKey, 0.0f, 360.0f, true);
  m_AllData.m_SpeedStats = GetCachedStatsForKey(workbook, speedKey, withDirection, false, receiver);
  // The frequency total keeps calm steps in a count of their own, so both are added for the
  // possible steps.
  m_AllData.m_SpeedStats.m_nPossibleTimeSteps = frequency.GetTotal().m_nCount + frequency.GetTotal().m_nCalmCount;
  // The sum over the sectors replaces the queried count, so the sector frequencies add up to 100
  // percent, apart from rounding. The mean stays as queried.
  m_AllData.m_SpeedStats.m_nCount = validSpeeds;
  if (powerDensity != nullptr) {
    m_AllData.m_WPDStats = GetCachedStatsForKey(workbook, powerDensity->GetTriKey(), withDirection, false, receiver);
  }
  m_AllData.m_fEnergyPercent = 100.0f;

  m_bResultsValid = true;
  // The filter as passed in, not withDirection, because the early return compares with the
  // caller's filter.
  m_pFilterCriteria = std::make_unique<CFilterCriteria>(filter);
  m_kSpeedColumn = speedKey;
  m_kDirectionColumn = directionKey;
  m_iSectors = sectors;
  SetDirty(false);
  return true;
}

float CVizadivaSpeedAndEnergyBySector::GetFrequency(std::size_t sector) const {
  const std::uint64_t total = m_AllData.m_SpeedStats.m_nCount;
  if (total == 0) {
    return 0.0f;
  }
  // Past the last sector the count is the total itself, which gives 100. Otherwise 30 of 120 valid
  // speeds give 3000 / 120 = 25.
  const std::uint64_t count = sector < m_aSectorData.size() ? m_aSectorData[sector].m_SpeedStats.m_nCount : total;
  return static_cast<float>(count * 100) / static_cast<float>(total);
}

std::vector<float> CVizadivaSpeedAndEnergyBySector::GetFrequencies() const {
  std::vector<float> frequencies;
  frequencies.reserve(m_aSectorData.size());
  for (std::size_t k = 0; k < m_aSectorData.size(); ++k) {
    frequencies.push_back(GetFrequency(k));
  }
  return frequencies;
}

std::vector<float> CVizadivaSpeedAndEnergyBySector::GetEnergyPercents() const {
  std::vector<float> shares;
  shares.reserve(m_aSectorData.size());
  for (const CFascinatingData& sector : m_aSectorData) {
    shares.push_back(sector.m_fEnergyPercent);
  }
  return shares;
}

void CVizadivaSpeedAndEnergyBySector::CopyResultsFrom(const CVizadivaSpeedAndEnergyBySector& other) {
  if (&other == this) {
    return;
  }
  m_aSectorData = other.m_aSectorData;
  m_AllData.m_SpeedStats = other.m_AllData.m_SpeedStats;
  m_AllData.m_WPDStats = other.m_AllData.m_WPDStats;
  // Cloned because each unit owns its filter through a unique_ptr; a source without one clears the
  // filter held here.
  m_pFilterCriteria =
      other.m_pFilterCriteria != nullptr ? std::make_unique<CFilterCriteria>(*other.m_pFilterCriteria) : nullptr;
  m_sSpeedColumnID = other.m_sSpeedColumnID;
  m_sSpeedLabel = other.m_sSpeedLabel;
  m_sSpeedUnits = other.m_sSpeedUnits;
  m_sDirectionLabel = other.m_sDirectionLabel;
  m_sDescription = other.m_sDescription;
  m_sName = other.m_sName;
  m_DateRange = other.m_DateRange;
}

}  // namespace aeolyx_engine_lib
