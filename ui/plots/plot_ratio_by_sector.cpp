/*
 * Plots how two columns compare by direction sector, as a ratio or as a difference. Both SetData
 * and SetDifferenceData save the settings, replace the series with sector lines, restore the
 * settings under a new title, set the reference value and refresh plot and legend. The two Add
 * methods put further named curves on the same plot without clearing it.
 */
#include "ui/plots/plot_ratio_by_sector.h"

#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/display/colors.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/sector_comparison_series.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

// The quartiles and the median, or the median alone.
void AddSectorLines(plotting::MPlotCurvilinear& plot, const SSectorComparisonSeries& series,
                    platform::ColorRef color, bool withQuartiles, const std::string& units) {
  // The lines go in as lower quartile, median, upper quartile, so the median is series 1 with
  // quartiles and series 0 without. Saved series settings may meet another line when that choice
  // changes.
  if (withQuartiles) {
    plot.AddXYSeries(series.m_afMidpoints, series.m_afPercentile25,
                     utilities::ShiftLightness(color, kLowerQuartileShade), "25th percentile", units, true,
                     plotting::STYLE_LINE, false);
  }
  plot.AddXYSeries(series.m_afMidpoints, series.m_afMedian, color, "Median", units, true, plotting::STYLE_LINE,
                   false);
  if (withQuartiles) {
    plot.AddXYSeries(series.m_afMidpoints, series.m_afPercentile75,
                     utilities::ShiftLightness(color, kUpperQuartileShade), "75th percentile", units, true,
                     plotting::STYLE_LINE, false);
  }
}

}  // namespace

CPlotRatioBySector::CPlotRatioBySector() : m_clrDefault(platform::MakeColorRef(235, 133, 90)) {
  plotting::MPlotRectangularSettings& settings = m_plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Sector Midpoint";
  settings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "\u00b0";
  SetAnalysisStyle();
  // Keeps the axis titles under this class's control; Retitle writes the Y title itself.
  m_plot.SetAutoAxisTitles(false);
  // Both ends are fixed, so the axis spans the full circle even if the sector midpoints stop short
  // of it.
  settings.xAxis.fixedMinimum = true;
  settings.xAxis.minimum = 0.0f;
  settings.xAxis.fixedMaximum = true;
  settings.xAxis.maximum = 360.0f;
}

CPlotRatioBySector::~CPlotRatioBySector() = default;

void CPlotRatioBySector::SetData(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio, platform::ColorRef color,
                                 bool withPercentiles) {
  // Taken before the series are removed, while their settings can still be read.
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  // The empty units fit a ratio, which has no dimension; the difference passes the units of its
  // columns.
  AddSectorLines(m_plot, GetSectorComparisonSeries(ratio, true), color, withPercentiles, {});
  Retitle(group, (withPercentiles ? "Ratio of " : "Median Ratio of ") + ratio.GetComparisonText());
  // A ratio of 1 means that both sides are equal; for differences the same role falls to 0.
  SetSectorReference(m_plot, 1.0f);
  RefreshPlotAndLegend(*this);
}

void CPlotRatioBySector::AddRatioSeries(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                                        platform::ColorRef color, const std::string& name) {
  // Leaves the title, the reference and the existing series alone, and doesn't call
  // RefreshPlotAndLegend here as SetData does.
  AddRatioBySectorCurve(m_plot, ratio, color, name);
}

void CPlotRatioBySector::SetDifferenceData(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                           platform::ColorRef color) {
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  // Quartiles are always drawn for differences; only the ratio offers the median alone.
  AddSectorLines(m_plot, GetSectorComparisonSeries(difference, true), color, true, GetSeriesUnitsText(difference));
  Retitle(group, "Difference Between " + difference.GetComparisonText());
  SetSectorReference(m_plot, 0.0f);
  RefreshPlotAndLegend(*this);
}

void CPlotRatioBySector::AddDifferenceSeries(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                             platform::ColorRef color, const std::string& name) {
  AddDifferenceBySectorCurve(m_plot, difference, color, name, GetSeriesUnitsText(difference));
}

void CPlotRatioBySector::Retitle(const plotting::CSettingsGroupMPlotCurvilinear& group, const std::string& title) {
  // Has to come before the title is set, or the saved texts could bring back the title of the
  // previous comparison.
  m_plot.ApplySettingsGroup(group, true, false);
  m_plot.SetTitle(title);
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = title;
}

}  // namespace ui
