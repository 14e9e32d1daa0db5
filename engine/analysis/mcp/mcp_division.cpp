#include "engine/analysis/mcp/mcp_division.h"

#include <algorithm>
#include <limits>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/date_time.h"
#include "engine/foundation/time_of_day_bins.h"
#include "engine/model/filter_criterion_data.h"

namespace aeolyx_engine_lib {
namespace {

std::int32_t ToBinCount(std::uint64_t divisions) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(divisions, std::numeric_limits<std::int32_t>::max()));
}

// The sector of a usable direction, -1 for any other; with one sector (or
// none) every step takes sector 0, the direction being of no use.
std::int32_t GetSectorOfDirection(float direction, std::uint64_t sectors) {
  return sectors <= 1 ? 0 : static_cast<std::int32_t>(GetDirectionSector(direction, sectors));
}

}  // namespace

CMCPDivision::~CMCPDivision() = default;

CMCPDivisionData::~CMCPDivisionData() = default;

void CMCPDivisionData::Clear() {
  m_afReference.clear();
  m_afTarget.clear();
}

CMCPDivision CMCPAlgorithmSettings::GetDivision(float reference, float target, float direction,
                                                const SDateTime& time) const {
  const bool below = IsCutoffInEffect() && (reference < m_fCutoffSpeed || target < m_fCutoffSpeed);
  const std::int32_t sector = below && m_nDirectionSectors >= 1 && m_bSeparateDivisionBelowCutoff
                                   ? ToBinCount(m_nDirectionSectors)
                                   : GetSectorOfDirection(direction, m_nDirectionSectors);
  const std::int32_t year = date_time_functions::GetMonthBinIndex(time.m_tp, ToBinCount(m_nYearDivisions));
  const std::int32_t timeOfDay = date_time_functions::GetHourBinIndex(time.m_tp, ToBinCount(m_nTimeOfDayDivisions));
  return CMCPDivision(m_nDirectionSectors, sector, year, timeOfDay, below);
}

}  // namespace aeolyx_engine_lib
