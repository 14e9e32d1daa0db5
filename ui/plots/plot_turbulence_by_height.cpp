/*
 * Plots mean turbulence intensity against height for several datasets, with measured means as
 * points and the fitted profile as a line in the same colour. SetData saves the plot's settings,
 * rebuilds the series from the caboodle and applies the settings again at the end. A dataset
 * without means is skipped, and one without a valid fit keeps its points but gets no line.
 */
#include "ui/plots/plot_turbulence_by_height.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/foundation/display/number_format.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

constexpr std::size_t kCurvePoints = 500;

}  // namespace

CPlotTurbulenceByHeight::CPlotTurbulenceByHeight() {
  SetAnalysisStyle();
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Mean Turbulence Intensity";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Height Above Ground";
  // Neither quantity goes below zero, so both axes start there whatever the data.
  m_rectSettings.xAxis.fixedMinimum = true;
  m_rectSettings.xAxis.minimum = 0.0f;
  m_rectSettings.yAxis.fixedMinimum = true;
  m_rectSettings.yAxis.minimum = 0.0f;
  GetCartesianSettings().m_axis.fixedMinimum = true;
  GetCartesianSettings().m_axis.minimum = 0.0f;
  SetAutoAxisTitles(false);
  UpdatePlotSize();
}

CPlotTurbulenceByHeight::~CPlotTurbulenceByHeight() = default;

void CPlotTurbulenceByHeight::SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle& caboodle) {
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  for (const auto& dataset : caboodle.m_aDatasets) {
    const auto& unit = dataset.m_AllSpeeds;
    const std::vector<float> means = unit.GetMeanTIs();
    // Also protects the maximum taken further down, since max_element on an empty range gives an
    // end iterator that must not be dereferenced.
    if (means.empty()) {
      continue;
    }
    const std::vector<float> heights = unit.GetHeights();
    const auto color = static_cast<platform::ColorRef>(dataset.m_iColor);
    // The points carry an empty label; the nickname and the fitted alpha go on the curve.
    AddScatterSeries(means, heights, color, "", "m");
    if (!unit.m_TIProfileFit.m_bValid) {
      continue;
    }
    // The curve reaches at least 100 m, even when the highest sensor is lower.
    const float top = std::max(100.0f, *std::max_element(heights.begin(), heights.end()));
    // The fitted curve can grow very large near the ground, so values at or above 1.5 times the
    // largest mean are left out: with a largest mean of 0.16 the limit is 0.24.
    const float cutOff = 1.5f * *std::max_element(means.begin(), means.end());
    std::vector<float> curveTIs;
    std::vector<float> curveHeights;
    // Starts at 1 to leave out height zero. With a top of 100 m the points lie 0.2 m apart, and
    // the last one falls on the top.
    for (std::size_t i = 1; i <= kCurvePoints; ++i) {
      const float height = static_cast<float>(i) * top / static_cast<float>(kCurvePoints);
      const float ti = unit.EvaluateTIProfile(height);
      // The law has no value at and below its offset: no point there.
      if (std::isfinite(ti) && ti > 0.0f && ti < cutOff) {
        curveTIs.push_back(ti);
        curveHeights.push_back(height);
      }
    }
    AddXYSeries(curveTIs, curveHeights, color,
                dataset.m_sNickname + " (alpha = " +
                    utilities::FloatToString(unit.m_TIProfileFit.m_fParameter, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS,
                                             3, true) +
                    ")",
                "m", true, plotting::STYLE_LINE, false);
  }
  // The title first: applying the group lays the plot out once with it.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle("Mean Turbulence Intensity vs Height", caboodle.GetFilterDescription());
  ApplySettingsGroup(group, true, false);
}

}  // namespace ui
