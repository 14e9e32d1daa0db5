#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Per sector the power density's count times its mean, in single precision;
// 0 for a sector without valid values or without a record.
std::vector<float> GetSectorEnergies(const CVizadivaStatisticsBySector& stats, std::uint64_t sectors) {
  std::vector<float> energies(sectors, 0.0f);
  for (std::size_t k = 0; k < energies.size() && k < stats.m_aSectors.size(); ++k) {
    const CStatsDataColumn& sector = stats.m_aSectors[k];
    if (sector.m_nCount > 0) {
      energies[k] = static_cast<float>(sector.m_nCount) * sector.m_fMean;
    }
  }
  return energies;
}

// Each energy in percent of their sum; all 0 when the sum is not positive
// (no energy, or a value that is not a number).
void NormaliseToPercent(std::vector<float>& energies) {
  float total = 0.0f;
  for (const float energy : energies) {
    total += energy;
  }
  for (float& energy : energies) {
    energy = total > 0.0f ? energy * 100.0f / total : 0.0f;
  }
}

}  // namespace

CVizadivaTotalWindEnergyBySector::CVizadivaTotalWindEnergyBySectorObject::~CVizadivaTotalWindEnergyBySectorObject() =
    default;

CVizadivaTotalWindEnergyBySector::CVizadivaTotalWindEnergyBySector() { Reset(); }

CVizadivaTotalWindEnergyBySector::~CVizadivaTotalWindEnergyBySector() = default;

void CVizadivaTotalWindEnergyBySector::Reset() {
  m_aObjects.clear();
  m_pFilterCriteria.reset();
  m_kWDColumn = TriKey();
  m_iSectors = 0;
  m_sDatasetID.clear();
}

std::int32_t CVizadivaTotalWindEnergyBySector::GetObjectIndex(const TriKey& column) const {
  for (std::size_t i = 0; i < m_aObjects.size(); ++i) {
    if (m_aObjects[i].m_kColumn == column) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

CVizadivaTotalWindEnergyBySector& CVizadivaTotalWindEnergyBySector::operator=(
    const CVizadivaTotalWindEnergyBySector& other) {
  if (&other == this) {
    return *this;
  }
  m_aObjects = other.m_aObjects;
  m_pFilterCriteria =
      other.m_pFilterCriteria != nullptr ? std::make_unique<CFilterCriteria>(*other.m_pFilterCriteria) : nullptr;
  return *this;
}

bool CVizadivaTotalWindEnergyBySector::Generate(const CWorkbook& workbook, const std::string& datasetID,
                                                const CFilterCriteria& filter, const TriKey& directionKey,
                                                std::uint64_t sectors) {
  if (!IsDirty() && m_pFilterCriteria != nullptr && *m_pFilterCriteria == filter && directionKey == m_kWDColumn &&
      sectors == m_iSectors && datasetID == m_sDatasetID) {
    return true;
  }
  const CDataset* dataset = workbook.GetDataset(datasetID);
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  if (frame == nullptr) {
    return false;
  }
  const CColumnExpression speeds("", MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
                                 EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY,
                                 EColumnSortOrder::DISPLAY_ORDER);
  const std::vector<CDataColumn*> columns = CColumnFinderDF(frame).FindColumns(speeds);
  // Until the run completes its entries are no one's: a run that throws
  // must not leave them to pass for the previous inputs' results.
  m_pFilterCriteria.reset();
  m_aObjects.clear();
  m_aObjects.reserve(columns.size());

  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaTotalWindEnergyBySector", columns.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  for (const CDataColumn* speed : columns) {
    progress.Step();
    const CDataColumn* powerDensity = speed->GetLinkedColumn(LINK_TO_CALCULATED_WPD);
    if (powerDensity == nullptr) {
      continue;
    }
    CVizadivaTotalWindEnergyBySectorObject entry;
    entry.m_kColumn = speed->GetTriKey();
    entry.m_sWPDColumnID = powerDensity->GetID();
    entry.m_iColor = GetDisplayColor(*speed);
    CVizadivaStatisticsBySector stats;
    // Sectors that could not be made (no such direction column, more than
    // 360, columns not on the filter's grid) would read as a rose without
    // energy.
    if (!stats.GenerateForKeys(workbook, powerDensity->GetTriKey(), directionKey, filter, sectors, false) &&
        sectors > 0) {
      m_aObjects.clear();
      return false;
    }
    entry.m_afEnergyPercentBySector = GetSectorEnergies(stats, sectors);
    NormaliseToPercent(entry.m_afEnergyPercentBySector);
    m_aObjects.push_back(std::move(entry));
  }

  m_pFilterCriteria = std::make_unique<CFilterCriteria>(filter);
  m_kWDColumn = directionKey;
  m_iSectors = sectors;
  m_sDatasetID = datasetID;
  m_sFilterDescription = DescribeFilterCriteriaForWorkbook(filter, workbook, false);
  SetDirty(false);
  return true;
}

}  // namespace aeolyx_engine_lib
