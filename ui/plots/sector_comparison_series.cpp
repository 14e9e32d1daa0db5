/*
 * Turns the sector bins of a ratio or difference comparison into lists of equal order and adds
 * their medians to a curve plot or a rose. Both kinds of comparison go through the Collect
 * template and then through AddCurve or AddRoseSeries, differing only in units and reference
 * value. Curves ask for closing at north and roses do not. Each added series also sets the
 * reference anew, so several series on one plot still share a single line or circle.
 */
#include "ui/plots/sector_comparison_series.h"

#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_rose.h"
#include "ui/plots/close_at_north.h"

namespace ui {

namespace {

constexpr float kRatioReference = 1.0f;
constexpr float kDifferenceReference = 0.0f;

template <class TBin>
SSectorComparisonSeries Collect(const std::vector<TBin>& bins, bool closeAtNorth) {
  SSectorComparisonSeries series;
  for (std::vector<float>* pValues :
       {&series.m_afMidpoints, &series.m_afPercentile25, &series.m_afMedian, &series.m_afPercentile75}) {
    // One place more than there are bins, for the point that closing the line over north may add.
    pValues->reserve(bins.size() + 1);
  }
  for (const TBin& bin : bins) {
    // The count decides, not the figures: a bin without values may still hold numbers in its
    // percentile fields. Its midpoint is kept, so all four lists stay the same length and a sector
    // has the same index in each.
    const bool empty = bin.m_nCount == 0;
    series.m_afMidpoints.push_back(bin.m_fSectorMidpoint);
    series.m_afPercentile25.push_back(empty ? aeolyx_engine_lib::MissingValue : bin.m_fPercentile25);
    series.m_afMedian.push_back(empty ? aeolyx_engine_lib::MissingValue : bin.m_fMedian);
    series.m_afPercentile75.push_back(empty ? aeolyx_engine_lib::MissingValue : bin.m_fPercentile75);
  }
  if (closeAtNorth) {
    // The midpoints and the three value lists are passed together, since a closing point has to be
    // added to all of them alike.
    CloseAtNorth(series.m_afMidpoints, {&series.m_afPercentile25, &series.m_afMedian, &series.m_afPercentile75});
  }
  return series;
}

void AddCurve(plotting::MPlotCurvilinear& plot, const SSectorComparisonSeries& series, platform::ColorRef color,
              const std::string& name, const std::string& units, float reference) {
  // Only the median is drawn; the percentiles in the series are for callers that fetch it
  // themselves.
  plot.AddXYSeries(series.m_afMidpoints, series.m_afMedian, color, name, units, true, plotting::STYLE_LINE, false);
  SetSectorReference(plot, reference);
}

void AddRoseSeries(plotting::MPlotRose& rose, const SSectorComparisonSeries& series, platform::ColorRef color,
                   const std::string& name, float reference) {
  // No midpoints are passed, so a value's place in the list stands for its sector. That is why
  // empty sectors must be gaps and not be left out.
  rose.AddSeries(series.m_afMedian, color, name, true);
  SetSectorReference(rose, reference);
}

}  // namespace

SSectorComparisonSeries GetSectorComparisonSeries(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                                                  bool closeAtNorth) {
  return Collect(ratio.m_aBins, closeAtNorth);
}

SSectorComparisonSeries GetSectorComparisonSeries(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                                  bool closeAtNorth) {
  return Collect(difference.m_aBins, closeAtNorth);
}

void AddRatioBySectorCurve(plotting::MPlotCurvilinear& plot, const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                           platform::ColorRef color, const std::string& name) {
  // A ratio has no units, so the text stays empty; the difference takes its units from the caller.
  AddCurve(plot, GetSectorComparisonSeries(ratio, true), color, name, {}, kRatioReference);
}

void AddDifferenceBySectorCurve(plotting::MPlotCurvilinear& plot,
                                const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                platform::ColorRef color, const std::string& name, const std::string& units) {
  AddCurve(plot, GetSectorComparisonSeries(difference, true), color, name, units, kDifferenceReference);
}

void AddRatioBySectorRoseSeries(plotting::MPlotRose& rose, const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                                platform::ColorRef color, const std::string& name) {
  AddRoseSeries(rose, GetSectorComparisonSeries(ratio, false), color, name, kRatioReference);
}

void AddDifferenceBySectorRoseSeries(plotting::MPlotRose& rose,
                                     const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                     platform::ColorRef color, const std::string& name) {
  AddRoseSeries(rose, GetSectorComparisonSeries(difference, false), color, name, kDifferenceReference);
}

void SetUpSectorRose(plotting::MPlotRose& rose, const std::string& title) {
  rose.SetAnalysisStyle();
  rose.GetSettings().m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ONLY_ON_EXPORT;
  rose.GetPolarSettings().m_strTitle = title;
  rose.GetPolarSettings().m_strRadialUnits.clear();
}

void SetSectorReference(plotting::MPlotCurvilinear& plot, float value) {
  // Clearing first keeps repeated calls from piling up references, but it also removes any other
  // custom label the plot had on this axis.
  plot.ClearCustomAxisLabels();
  plot.AddCustomAxisLabel(value, {});
}

void SetSectorReference(plotting::MPlotRose& rose, float value) {
  rose.ClearCustomAxisLabels();
  rose.AddCustomAxisLabel(value, {});
}

}  // namespace ui
