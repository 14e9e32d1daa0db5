/*
 * Draws wind direction against height, with the measured levels as markers and the fitted line
 * over them. SetData marks levels without a mean as gaps, unwraps the directions, clears the old
 * series, adds the new ones and finally puts back the settings it saved at the start. The missing
 * value marks a gap in both directions and heights, so it has to pass through the unwrapping
 * unchanged.
 */
#include "ui/plots/plot_wind_veer_profile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/plots/plot_wind_veer_rates.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

constexpr platform::ColorRef kVeerMeasuredColor = platform::MakeColorRef(0, 92, 49);
constexpr platform::ColorRef kVeerFitColor = platform::MakeColorRef(116, 10, 255);

}  // namespace

// One pass looks for a crossing and a second shifts the levels: 5, 355, 350 has a step of 350
// degrees and becomes 5, -5, -10. Steps of exactly 180 do not count as a crossing.
std::vector<float> UnwrapVeerDirections(std::vector<float> directions) {
  // A level of no mean (a vane without its weighting speed) neither
  // crosses north nor moves: the levels beside it are compared.
  const auto made = [](float direction) { return direction != aeolyx_engine_lib::MissingValue; };
  // If no level has a mean this is the end of the list; both loops are then skipped and the list
  // comes back as it was.
  const auto first = std::find_if(directions.begin(), directions.end(), made);
  bool crossesNorth = false;
  for (auto it = first, previous = first; it != directions.end(); ++it) {
    if (made(*it)) {
      crossesNorth = crossesNorth || std::fabs(*it - *previous) > 180.0f;
      // Moves on at levels with a mean only, so a gap between two levels does not hide a crossing.
      previous = it;
    }
  }
  // Needs its own pass, since the crossing may first show between the last two levels while lower
  // ones have to shift as well.
  if (crossesNorth) {
    for (auto it = first; it != directions.end(); ++it) {
      if (it != first && made(*it) && *it > 180.0f) {
        *it -= 360.0f;
      }
    }
  }
  return directions;
}

CPlotWindVeerProfile::CPlotWindVeerProfile() {
  SetAnalysisStyle();
  SetTitle("Wind Veer Profile");
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Vector Mean Wind Direction";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Height Above Ground";
  m_rectSettings.yAxis.fixedMinimum = true;
  m_rectSettings.yAxis.minimum = 0.0f;
  UpdatePlotSize();
}

CPlotWindVeerProfile::~CPlotWindVeerProfile() = default;

void CPlotWindVeerProfile::SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfile& profile) {
  // A level of no mean draws no point: its height is a gap.
  std::vector<float> heights = profile.GetHeights();
  std::vector<float> directions;
  for (const auto& level : profile.GetMeasurements()) {
    // The number of directions gathered so far is the index of this level. The size check guards
    // against fewer heights than measurements.
    if (level.m_fDirection == aeolyx_engine_lib::MissingValue && directions.size() < heights.size()) {
      heights[directions.size()] = aeolyx_engine_lib::MissingValue;
    }
    directions.push_back(level.m_fDirection);
  }
  directions = UnwrapVeerDirections(std::move(directions));
  // Taken before the series are removed, so the user's looks can be applied to the new ones at the
  // end.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  if (profile.GetMeasurements().empty()) {
    Refresh();
    return;
  }
  // The largest element of an empty list cannot be read, hence the fallback of 100. With a
  // preferred height of 150 the line ends at 150 for a highest level of 120, and at 180 for one of
  // 180.
  const float highest = heights.empty() ? 100.0f : *std::max_element(heights.begin(), heights.end());
  const float top = std::max(aeolyx_engine_lib::GetUserPreferences().GetVerticalWindShearProfileHeight(), highest);
  std::vector<float> lineHeights;
  std::vector<float> lineDirections;
  std::string fitName = "Linear fit";
  if (profile.IsFitValid()) {
    profile.GetFittedCurve(top, lineHeights, lineDirections);
    if (m_bShowSlope) {
      fitName += " (slope = " +
                 utilities::FloatToString(profile.GetVeerRate(), utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true) +
                 " " + kVeerRateUnits + ")";
    }
  }
  // The markers go in first, so their place does not depend on whether a fit follows.
  AddScatterSeries(directions, heights, kVeerMeasuredColor, "Measured data", "m");
  if (profile.IsFitValid()) {
    AddXYSeries(lineDirections, lineHeights, kVeerFitColor, fitName, "m", true, plotting::STYLE_LINE, false);
  }
  // The texts first: applying the group lays the plot out once with them.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = JoinTitle("Vertical Wind Veer Profile", profile.m_sText);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "\u00B0";
  ApplySettingsGroup(group, true, false);
}

}  // namespace ui
