/*
 * Runs the single-dataset rose computation once per calendar month, each month keeping its own
 * results and inputs, so reuse is decided month by month.
 */
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"

#include "engine/model/filters/filter_criteria.h"

namespace aeolyx_engine_lib {

CVizadivaTotalWindEnergyBySectorAndMonth::CVizadivaTotalWindEnergyBySectorAndMonth(
    const CVizadivaTotalWindEnergyBySectorAndMonth& other)
    : CVizadiva(other) {
  // Assigned here rather than in the initialiser list because a rose unit's unique_ptr member
  // leaves it without a copy constructor.
  m_aMonths = other.m_aMonths;
}

CVizadivaTotalWindEnergyBySectorAndMonth& CVizadivaTotalWindEnergyBySectorAndMonth::operator=(
    const CVizadivaTotalWindEnergyBySectorAndMonth& other) {
  CVizadiva::operator=(other);
  m_aMonths = other.m_aMonths;
  return *this;
}

CVizadivaTotalWindEnergyBySectorAndMonth::~CVizadivaTotalWindEnergyBySectorAndMonth() = default;

bool CVizadivaTotalWindEnergyBySectorAndMonth::Generate(const CWorkbook& workbook, const std::string& datasetID,
                                                        const CFilterCriteria& filter, const TriKey& directionKey,
                                                        std::uint64_t sectors) {
  bool all = true;
  for (std::size_t month = 0; month < kMonths; ++month) {
    CFilterCriteria ofMonth(filter);
    // Array index 0 is month 1, so index 11 asks for month 12.
    ofMonth.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(month + 1));
    m_aMonths[month].SetCallbackReceiver(GetReceiver());
    // Generate stands left of && so that a failed month does not short-circuit the later ones; one
    // failure still makes the result false.
    all = m_aMonths[month].Generate(workbook, datasetID, ofMonth, directionKey, sectors) && all;
  }
  return all;
}

void CVizadivaTotalWindEnergyBySectorAndMonth::Reset() {
  for (CVizadivaTotalWindEnergyBySector& month : m_aMonths) {
    month.Reset();
  }
}

}  // namespace aeolyx_engine_lib
