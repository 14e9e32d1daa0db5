/*
 * Works out the hub height of a turbine entry and builds the texts and lookups that depend on it.
 * GetHubHeight is the one place where the height is chosen; column IDs, labels, statistic titles
 * and speed-column matches go through it, so a change there shows in them together. Nothing is
 * cached, so a new index or custom height takes effect on the next call.
 */
#include "engine/analysis/statistics/turbine_output/turbine_output_entry.h"

#include <algorithm>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// The tolerance of 1e-4 lets a height that picked up float rounding still match its column.
bool NearlyEqual(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, 1e-4f); }

}  // namespace

float STurbineOutputEntry::GetHubHeight() const {
  if (m_nHubHeightIndex < 0) {
    return m_fCustomHubHeight;
  }
  const auto index = static_cast<std::size_t>(m_nHubHeightIndex);
  // An empty list has no valid index, so even index 0 gives 55.555.
  return index < m_properties.m_afHubHeights.size() ? m_properties.m_afHubHeights[index] : 55.555f;
}

std::string STurbineOutputEntry::GetPowerColumnID() const {
  return "Power_" + m_properties.m_strDescription + "_" +
         utilities::FloatToString(GetHubHeight(), utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true) + "m";
}

std::string STurbineOutputEntry::GetPowerColumnIDWithoutCurtailment() const {
  return GetPowerColumnID() + "_WithoutCurtailment";
}

std::string STurbineOutputEntry::GetLabel() const {
  return m_properties.m_strDescription + " (" + utilities::FormatWithDecimalsNeeded(GetHubHeight(), 2) + "m)";
}

std::string STurbineOutputEntry::GetStatisticTitle(int kind) const {
  std::string title = CVizadivaWindTurbineOutput::GetStatisticName(kind);
  switch (kind) {
    case STurbineOutputResults::GROSS_MEAN_POWER:
    case STurbineOutputResults::NET_MEAN_POWER:
      title += " (kW)";
      break;
    case STurbineOutputResults::GROSS_CAPACITY_FACTOR:
    case STurbineOutputResults::NET_CAPACITY_FACTOR:
    case STurbineOutputResults::PROPORTION_OF_NET_ENERGY:
      title += " (%)";
      break;
    case STurbineOutputResults::NET_ENERGY:
      title += " (kWh)";
      break;
    // Step counts carry no unit; an unknown kind has an empty name as well, so its title starts
    // with " for ".
    default:
      break;
  }
  return title + " for " + GetLabel();
}

bool STurbineOutputEntry::IsHubHeightNotInList(const std::vector<float>& heights) const {
  const float hubHeight = GetHubHeight();
  return std::none_of(heights.begin(), heights.end(), [hubHeight](float h) { return NearlyEqual(h, hubHeight); });
}

std::string STurbineOutputEntry::FindSpeedColumnID(const std::vector<SSpeedColumnAtHeight>& columns,
                                                   bool unscaled) const {
  const float hubHeight = GetHubHeight();
  for (const SSpeedColumnAtHeight& column : columns) {
    if (NearlyEqual(hubHeight, column.m_fHeight)) {
      // The condition groups as (unscaled || empty) ? plain : scaled, so a column without a scaled
      // copy still yields its own ID.
      return unscaled || column.m_sScaledColumnID.empty() ? column.m_sColumnID : column.m_sScaledColumnID;
    }
  }
  return {};
}

}  // namespace aeolyx_engine_lib
