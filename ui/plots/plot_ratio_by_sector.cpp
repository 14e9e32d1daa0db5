#include "ui/plots/plot_ratio_by_sector.h"

#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/display/colors.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/plots/close_at_north.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CStatsWithPercentiles;

constexpr int kLighterShade = 70;
constexpr int kDarkerShade = -40;

// One figure per sector bin, a gap for a bin without values.
template <class TBin>
std::vector<float> Collect(const std::vector<TBin>& bins, float CStatsWithPercentiles::*figure) {
  std::vector<float> values;
  values.reserve(bins.size() + 1);
  for (const TBin& bin : bins) {
    values.push_back(bin.m_nCount == 0 ? aeolyx_engine_lib::MissingValue : bin.*figure);
  }
  return values;
}

template <class TBin>
std::vector<float> GetMidpoints(const std::vector<TBin>& bins) {
  std::vector<float> midpoints;
  midpoints.reserve(bins.size() + 1);
  for (const TBin& bin : bins) {
    midpoints.push_back(bin.m_fSectorMidpoint);
  }
  return midpoints;
}

// The quartiles and the median, or the median alone.
template <class TBin>
void AddSectorLines(plotting::MPlotCurvilinear& plot, const std::vector<TBin>& bins, platform::ColorRef color,
                    bool withQuartiles, const std::string& units) {
  std::vector<float> x = GetMidpoints(bins);
  std::vector<float> lower = Collect(bins, &CStatsWithPercentiles::m_fPercentile25);
  std::vector<float> median = Collect(bins, &CStatsWithPercentiles::m_fMedian);
  std::vector<float> upper = Collect(bins, &CStatsWithPercentiles::m_fPercentile75);
  CloseAtNorth(x, {&lower, &median, &upper});
  if (withQuartiles) {
    plot.AddXYSeries(x, lower, utilities::ShiftLightness(color, kLighterShade), "25th percentile", units, true,
                     plotting::STYLE_LINE, false);
  }
  plot.AddXYSeries(x, median, color, "Median", units, true, plotting::STYLE_LINE, false);
  if (withQuartiles) {
    plot.AddXYSeries(x, upper, utilities::ShiftLightness(color, kDarkerShade), "75th percentile", units, true,
                     plotting::STYLE_LINE, false);
  }
}

template <class TBin>
void AddMedianLine(plotting::MPlotCurvilinear& plot, const std::vector<TBin>& bins, platform::ColorRef color,
                   const std::string& name, const std::string& units) {
  std::vector<float> x = GetMidpoints(bins);
  std::vector<float> median = Collect(bins, &CStatsWithPercentiles::m_fMedian);
  CloseAtNorth(x, {&median});
  plot.AddXYSeries(x, median, color, name, units, true, plotting::STYLE_LINE, false);
}

}  // namespace

CPlotRatioBySector::CPlotRatioBySector() : m_clrDefault(platform::MakeColorRef(235, 133, 90)) {
  plotting::MPlotRectangularSettings& settings = m_plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Sector Midpoint";
  settings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "\u00b0";
  SetAnalysisStyle();
  m_plot.SetAutoAxisTitles(false);
  settings.xAxis.fixedMinimum = true;
  settings.xAxis.minimum = 0.0f;
  settings.xAxis.fixedMaximum = true;
  settings.xAxis.maximum = 360.0f;
}

CPlotRatioBySector::~CPlotRatioBySector() = default;

void CPlotRatioBySector::SetData(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio, platform::ColorRef color,
                                 bool withPercentiles) {
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  AddSectorLines(m_plot, ratio.m_aBins, color, withPercentiles, {});
  Retitle(group, (withPercentiles ? "Ratio of " : "Median Ratio of ") + ratio.GetComparisonText());
  SetReferenceLine(1.0f);
  RefreshPlotAndLegend(*this);
}

void CPlotRatioBySector::AddRatioSeries(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                                        platform::ColorRef color, const std::string& name) {
  AddMedianLine(m_plot, ratio.m_aBins, color, name, {});
  SetReferenceLine(1.0f);
}

void CPlotRatioBySector::SetDifferenceData(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                           platform::ColorRef color) {
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  AddSectorLines(m_plot, difference.m_aBins, color, true, GetSeriesUnitsText(difference));
  Retitle(group, "Difference Between " + difference.GetComparisonText());
  SetReferenceLine(0.0f);
  RefreshPlotAndLegend(*this);
}

void CPlotRatioBySector::AddDifferenceSeries(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                             platform::ColorRef color, const std::string& name) {
  AddMedianLine(m_plot, difference.m_aBins, color, name, GetSeriesUnitsText(difference));
  SetReferenceLine(0.0f);
}

void CPlotRatioBySector::Retitle(const plotting::CSettingsGroupMPlotCurvilinear& group, const std::string& title) {
  m_plot.ApplySettingsGroup(group, true, false);
  m_plot.SetTitle(title);
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = title;
}

void CPlotRatioBySector::SetReferenceLine(float y) {
  m_plot.ClearCustomAxisLabels();
  m_plot.AddCustomAxisLabel(y, {});
}

}  // namespace ui
