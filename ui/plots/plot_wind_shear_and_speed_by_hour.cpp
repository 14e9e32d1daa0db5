/*
 * Draws two hourly lines over a fixed 24-hour axis: mean wind speed on the main axis and a shear
 * parameter on a second one. The constructor fixes the axis limits that do not depend on data.
 * SetData rebuilds both lines, puts the saved settings back, and only then writes what depends on
 * the kind and the data, ending with a single refresh. GetShearHeightsText supplies the heights
 * named in the shear line's legend entry.
 */
#include "ui/plots/plot_wind_shear_and_speed_by_hour.h"

#include <algorithm>

#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "ui/plots/period_middles.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

constexpr platform::ColorRef kHourlySpeedColor = platform::MakeColorRef(39, 113, 194);
constexpr platform::ColorRef kHourlyShearColor = platform::MakeColorRef(54, 176, 75);
constexpr std::int32_t kHourlyMarkerType = 5;
constexpr std::int32_t kHourlyLineWidth = 3;
constexpr std::int32_t kHourlyMarkerSize = 5;

// Three significant digits, so 83.46 reads "83.5"; the digit grouping is then inserted into the
// same string.
std::string HeightText(float height) {
  std::string text = utilities::FormatWithSignificantDigits(height, 3);
  utilities::InsertDigitGrouping(text);
  return text;
}

}  // namespace

// Collects the heights into groups in measurement order, then averages, sorts and formats them. If
// 40 and 41 count as equal within the tolerance, heights of 40, 41 and 80 give the sums 81 (of
// two) and 80 (of one), and so "40.5m / 80m".
std::string GetShearHeightsText(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile) {
  // Each distinct height with the sum and count of the heights it merged.
  std::vector<std::pair<float, int>> merged;
  for (const auto& measurement : profile.GetMeasurements()) {
    // Compares with the group's mean so far, not with its first height, so a group's centre can
    // shift as it grows. The first group that matches takes the height.
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const std::pair<float, int>& level) {
      return aeolyx_engine_lib::CompareWithTolerance(level.first / static_cast<float>(level.second),
                                                     measurement.m_fHeight, profile.GetHeightTolerance()) == 0;
    });
    if (same == merged.end()) {
      merged.emplace_back(measurement.m_fHeight, 1);
    } else {
      // Keeping sum and count gives each height equal weight in the mean, which averaging the old
      // mean with the new height would not.
      same->first += measurement.m_fHeight;
      ++same->second;
    }
  }
  std::vector<float> heights;
  for (const auto& [sum, count] : merged) {
    heights.push_back(sum / static_cast<float>(count));
  }
  // The groups stand in the order they were first measured; sorting puts the lowest height first
  // in both text forms.
  std::sort(heights.begin(), heights.end());
  if (heights.size() == 2) {
    return HeightText(heights[0]) + "m / " + HeightText(heights[1]) + "m";
  }
  std::string text;
  for (const float height : heights) {
    text += (text.empty() ? "" : ", ") + HeightText(height);
  }
  return text + "m";
}

CPlotWindShearAndSpeedByHour::CPlotWindShearAndSpeedByHour() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour";
  // The style comes before the limits and the legend placement, so that the plot's own values are
  // the last ones set.
  SetAnalysisStyle();
  m_rectSettings.xAxis.fixedMinimum = true;
  m_rectSettings.xAxis.minimum = 0.0f;
  m_rectSettings.xAxis.fixedMaximum = true;
  m_rectSettings.xAxis.maximum = 24.0f;
  m_rectSettings.yAxis.fixedMinimum = true;
  m_rectSettings.yAxis.minimum = 0.0f;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT;
  UpdatePlotSize();
}

CPlotWindShearAndSpeedByHour::~CPlotWindShearAndSpeedByHour() = default;

void CPlotWindShearAndSpeedByHour::SetData(const aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour& unit, int kind) {
  // Copied before the series are removed, so that the user's settings survive the rebuild.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  const bool exponent = kind != 0;
  const std::string heights = GetShearHeightsText(unit.m_ShearByHour.m_Profile);
  const std::vector<float> hours = GetPeriodMiddles(24);
  // A units code of 0 means the column has no coded unit, and its own text is used.
  const std::string speedUnits = unit.m_iSpeedColumnUnits != 0
                                     ? aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(unit.m_iSpeedColumnUnits)
                                     : unit.m_sSpeedColumnUnitsText;
  AddXYSeries(hours, unit.GetSpeedByHour(), kHourlySpeedColor, unit.m_sSpeedColumnLabel, speedUnits, true,
              plotting::STYLE_LINE_AND_MARKERS, false);
  const std::vector<float> shear =
      GetShearParameterValues(unit.m_ShearByHour, exponent ? kShearKindPowerLaw : kShearKindLogLaw);
  // The exponent has no dimension and gets no units; the roughness is a length in metres.
  AddXYSeries(hours, shear, kHourlyShearColor, (exponent ? "Shear Exponent " : "Surface Roughness ") + heights,
              exponent ? "" : "m", true, plotting::STYLE_LINE_AND_MARKERS, false);
  // The second axis from 0 to a nice bound over twice the largest shear.
  const float largest = shear.empty() ? 0.0f : *std::max_element(shear.begin(), shear.end());
  float lower = 0.0f;
  float upper = 0.0f;
  // With a largest shear of 0.3 the bound is sought for 0.6, which keeps the shear line in about
  // the lower half of the plot.
  utilities::GetNiceAxisRange(0.0f, 2.0f * largest, lower, upper);
  // Applied before the title, the second axis and the line looks are written, so that older values
  // in the group cannot replace the ones for the current kind and data.
  ApplySettingsGroup(group, true, false);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Wind Speed";
  plotting::MPlotCartesianSettings& second = GetCartesianSettings();
  second.m_axis.fixedMaximum = true;
  second.m_axis.maximum = upper;
  second.m_strAutoTitle = exponent ? "Power Law Exponent" : "Surface Roughness";
  plotting::MPlotCurvilinearSettings& channels = GetCurvilinearSettings();
  // Both lines get the same marker and width, whatever the applied group held.
  channels.SetAllChannelsMarkerType(kHourlyMarkerType);
  channels.SetAllChannelsLineWidth(kHourlyLineWidth);
  channels.SetAllChannelsMarkerSize(kHourlyMarkerSize);
  // Applying the group has just sized the plot; the axis and looks set
  // since need only the one layout.
  Refresh();
}

}  // namespace ui
