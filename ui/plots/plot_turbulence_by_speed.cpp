/*
 * Draws TI over wind speed bins, either as statistics of the columns or against the curves of the
 * IEC categories. SetData runs the whole sequence: it clears the plot, lets AddUnitSeries add each
 * column's lines, notes the largest bin edge on the way, adds the category areas up to that speed,
 * ends the x axis there and refreshes plot and legend last. The areas come after the columns
 * because they need that speed. Category table, colours and curves are matched by index, so their
 * orders must agree.
 */
#include "ui/plots/plot_turbulence_by_speed.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/foundation/display/colors.h"
#include "engine/vocabulary/statistics/turbulence_categories.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

constexpr const char* kTitle = "Turbulence Intensity";
constexpr platform::ColorRef kSpeedPeakColor = platform::MakeColorRef(240, 86, 32);
constexpr platform::ColorRef kSpeedRepresentativeColor = platform::MakeColorRef(60, 54, 142);
constexpr platform::ColorRef kSpeedMeanColor = platform::MakeColorRef(115, 192, 60);
constexpr platform::ColorRef kCategoryBaseColor = platform::MakeColorRef(219, 99, 52);
// By category index: the first, most turbulent one is darkened by 60 and the last lightened by 60,
// in steps of 40.
constexpr std::array<int, 4> kCategoryLightnessShifts = {-60, -20, 20, 60};
constexpr std::size_t kCategoryPoints = 500;
// One area per category of the engine's table, most turbulent first.
static_assert(std::tuple_size_v<decltype(CPlotTurbulenceBySpeed::m_aafCategoryTIs)> ==
              aeolyx_engine_lib::IECTurbulenceCategoryTable.size());
constexpr int kBandLightness = 220;

// The colour at the lightness, hue and saturation kept.
platform::ColorRef AtLightness(platform::ColorRef color, int lightness) {
  // The lightness sits in bits 16 to 23 of the packed value. The shift is the difference: a colour
  // at 120 is shifted by 100 to reach 220.
  const auto current = static_cast<int>((utilities::RGBToHSL(color) >> 16) & 0xFF);
  return utilities::ShiftLightness(color, lightness - current);
}

}  // namespace

CPlotTurbulenceBySpeed::CPlotTurbulenceBySpeed() {
  for (std::size_t k = 0; k < m_acrCategoryColors.size(); ++k) {
    m_acrCategoryColors[k] = utilities::ShiftLightness(kCategoryBaseColor, kCategoryLightnessShifts[k]);
  }
  SetAnalysisStyle();
  m_plot.SetAnalysisStyle();
  plotting::MPlotRectangularSettings& settings = m_plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Wind Speed";
  settings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "m/s";
  settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kTitle;
  m_plot.SetAutoAxisTitles(false);
  m_plot.SetTitle(kTitle);
  m_plot.UpdatePlotSize();
}

CPlotTurbulenceBySpeed::~CPlotTurbulenceBySpeed() = default;

void CPlotTurbulenceBySpeed::SetData(const aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& caboodle,
                                     bool bShowIECCategories) {
  m_plot.RemoveAllSeries();
  // Laid out once, with the series, by the legend's refresh.
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] =
      JoinTitle(kTitle, caboodle.GetDescription());
  const bool single = caboodle.m_aEntries.size() == 1;
  // Stays 0 if no unit has bins, and the x axis then ends at 0.
  float largestSpeed = 0.0f;
  for (const auto& entry : caboodle.m_aEntries) {
    AddUnitSeries(entry.m_turbulence, single, bShowIECCategories);
    if (!entry.m_turbulence.m_aBins.empty()) {
      // Takes the last bin's end as the unit's largest, so the bins must ascend. Columns ending at
      // 14 and 16 m/s give 16.
      largestSpeed = std::max(largestSpeed, entry.m_turbulence.m_aBins.back().m_fEnd);
    }
  }
  if (bShowIECCategories) {
    AddIECCategoryCurves(largestSpeed);
  }
  plotting::MPlotAxis& xAxis = m_plot.GetRectangularSettings().xAxis;
  xAxis.fixedMaximum = true;
  xAxis.maximum = largestSpeed;
  RefreshPlotAndLegend(*this);
}

void CPlotTurbulenceBySpeed::AddUnitSeries(const aeolyx_engine_lib::CVizadivaTurbulenceBySpeed& unit, bool single,
                                           bool bShowIECCategories) {
  if (unit.m_aBins.empty()) {
    return;
  }
  const std::vector<float> speeds = unit.GetBinPositions();
  std::string& yTitle = m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE];
  // Among several columns the category flag changes nothing here; label and colour are read from
  // the unit itself, not from its entry.
  if (!single) {
    m_plot.AddXYSeries(speeds, unit.GetRepresentativeTIs(), static_cast<platform::ColorRef>(unit.m_iColor),
                       unit.m_sLabel, "", true, plotting::STYLE_LINE, false);
    yTitle = "Representative TI";
    return;
  }
  // The category view leaves out peak, mean and band, so that the representative TI stands alone
  // against the areas.
  if (!bShowIECCategories) {
    m_plot.AddXYSeries(speeds, unit.GetMaxTIs(), kSpeedPeakColor, "Peak TI", "", false, plotting::STYLE_LINE, false);
  }
  m_plot.AddXYSeries(speeds, unit.GetRepresentativeTIs(), kSpeedRepresentativeColor, "Representative TI", "", true,
                     plotting::STYLE_LINE, false);
  if (!bShowIECCategories) {
    const std::vector<float> means = unit.GetMeanTIs();
    m_plot.AddXYSeries(speeds, means, kSpeedMeanColor, "Mean TI", "", true, plotting::STYLE_LINE, false);
    std::vector<float> lower;
    std::vector<float> upper;
    for (std::size_t i = 0; i < unit.m_aBins.size(); ++i) {
      const auto& bin = unit.m_aBins[i].m_Bin;
      // SD over the root of the count: an SD of 0.0516 from 4 values gives 0.0258, so a mean of
      // 0.16 gets a band from 0.134 to 0.186. An empty bin takes 0 to avoid dividing by zero.
      const float error = bin.m_nCount == 0 ? 0.0f : bin.m_fSD / std::sqrt(static_cast<float>(bin.m_nCount));
      lower.push_back(means[i] - error);
      upper.push_back(means[i] + error);
    }
    m_plot.AddBandSeries(speeds, lower, upper, AtLightness(kSpeedMeanColor, kBandLightness), "Std Error", "");
  }
  // Set at each fill, since an earlier one with several columns may have left the other title.
  yTitle = kTitle;
}

void CPlotTurbulenceBySpeed::ComputeIECCategoryCurves(float largestSpeed) {
  // The members keep the last result; without clearing, a second call would append to it.
  m_afCategorySpeeds.clear();
  for (std::vector<float>& curve : m_aafCategoryTIs) {
    curve.clear();
  }
  for (std::size_t i = 0; i < kCategoryPoints; ++i) {
    // Divides by the number of points, not of the gaps between them, so the last point stays one
    // step short: up to 25 m/s the step is 0.048 and the last speed 24.952.
    const float speed = 1.0f + static_cast<float>(i) * (largestSpeed - 1.0f) / static_cast<float>(kCategoryPoints);
    m_afCategorySpeeds.push_back(speed);
    for (std::size_t k = 0; k < m_aafCategoryTIs.size(); ++k) {
      m_aafCategoryTIs[k].push_back(aeolyx_engine_lib::GetIECRepresentativeTurbulenceIntensity(
          aeolyx_engine_lib::IECTurbulenceCategoryTable[k].m_eCategory, speed));
    }
  }
}

void CPlotTurbulenceBySpeed::AddIECCategoryCurves(float largestSpeed) {
  ComputeIECCategoryCurves(largestSpeed);
  plotting::MPlotAxis& yAxis = m_plot.GetRectangularSettings().yAxis;
  // At low speeds the model exceeds this axis: category A+ reaches 1.143 at 1 m/s.
  yAxis.fixedMaximum = true;
  yAxis.maximum = 1.0f;
  for (std::size_t k = 0; k < m_aafCategoryTIs.size(); ++k) {
    const std::string_view label = aeolyx_engine_lib::IECTurbulenceCategoryTable[k].m_sShortLabel;
    m_plot.AddAreaSeries(m_afCategorySpeeds, m_aafCategoryTIs[k], m_acrCategoryColors[k],
                         "IEC Category " + std::string(label), "");
    // The area just added owns the last channel, so the flag must be set before the next one is
    // added.
    m_plot.GetCurvilinearSettings().m_channels.back().m_bStandsWithoutData = true;
  }
}

}  // namespace ui
