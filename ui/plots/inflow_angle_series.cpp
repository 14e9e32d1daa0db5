/*
 * Turns a quantity code and the index of a sensor pair into what an inflow-angle plot shows:
 * texts, one value per bin, and the pair's name and colour. The functions share no state; the code
 * chooses the text or the list of a bin to read, and every code outside 0 to 2 falls to the count
 * of time steps. An index past the end is answered with a fallback, not an error.
 */
#include "ui/plots/inflow_angle_series.h"

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace ui {

namespace {

enum EInflowQuantity : std::int32_t { HORIZONTAL_SPEED = 0, VERTICAL_SPEED = 1, INFLOW_ANGLE = 2 };

// The lists of a bin may be shorter than the list of pairs, so the index is checked against each
// list by itself.
float ValueOf(const std::vector<float>& list, std::size_t pair) {
  return pair < list.size() ? list[pair] : aeolyx_engine_lib::MissingValue;
}

}  // namespace

std::string GetInflowQuantityTitle(std::int32_t quantity) {
  switch (quantity) {
    case HORIZONTAL_SPEED:
      return "Mean Horizontal Wind Speed";
    case VERTICAL_SPEED:
      return "Mean Vertical Wind Speed";
    case INFLOW_ANGLE:
      return "Mean Inflow Angle";
    default:
      return "Number of Time Steps";
  }
}

std::string GetInflowQuantityUnits(std::int32_t quantity) {
  switch (quantity) {
    case HORIZONTAL_SPEED:
    case VERTICAL_SPEED:
      return "m/s";
    case INFLOW_ANGLE:
      return "\u00b0";
    default:
      return {};
  }
}

std::string GetInflowQuantityAxisLabel(std::int32_t quantity) {
  const std::string units = GetInflowQuantityUnits(quantity);
  // Code 0 gives "Mean Horizontal Wind Speed (m/s)"; code 3 has no units and gives "Number of Time
  // Steps" without empty brackets.
  return units.empty() ? GetInflowQuantityTitle(quantity) : GetInflowQuantityTitle(quantity) + " (" + units + ")";
}

std::vector<float> GetInflowQuantityValues(const std::vector<const aeolyx_engine_lib::CVizadivaInflowAngleBin*>& bins,
                                           std::size_t pair, std::int32_t quantity) {
  std::vector<float> values;
  values.reserve(bins.size());
  // The bins are read without a null check, so the caller must pass valid pointers only.
  for (const aeolyx_engine_lib::CVizadivaInflowAngleBin* bin : bins) {
    switch (quantity) {
      case HORIZONTAL_SPEED:
        values.push_back(ValueOf(bin->m_afFirstMeans, pair));
        break;
      case VERTICAL_SPEED:
        values.push_back(ValueOf(bin->m_afSecondMeans, pair));
        break;
      case INFLOW_ANGLE:
        values.push_back(ValueOf(bin->m_afAngles, pair));
        break;
      default:
        values.push_back(pair < bin->m_anCounts.size() ? static_cast<float>(bin->m_anCounts[pair])
                                                       : aeolyx_engine_lib::MissingValue);
        break;
    }
  }
  return values;
}

std::size_t GetInflowPairCount(const aeolyx_engine_lib::CVizadivaInflowAngle& result) {
  return result.m_pSettings != nullptr ? result.m_pSettings->m_aSensorPairs.size() : 0;
}

std::string GetInflowPairLabel(const aeolyx_engine_lib::CVizadivaInflowAngle& result, std::size_t pair) {
  // Without settings the pair count is 0, so no index passes the test and m_pSettings is not
  // dereferenced.
  return pair < GetInflowPairCount(result) ? result.m_pSettings->m_aSensorPairs[pair].m_sVWSLabel : std::string();
}

platform::ColorRef GetInflowPairColor(const aeolyx_engine_lib::CVizadivaInflowAngle& result, std::size_t pair) {
  return pair < GetInflowPairCount(result)
             ? static_cast<platform::ColorRef>(result.m_pSettings->m_aSensorPairs[pair].m_iVWSColor)
             : platform::kBlack;
}

}  // namespace ui
