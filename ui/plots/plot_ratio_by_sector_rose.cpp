/*
 * Shows a sector comparison as a single rose with a legend. The Set methods turn the comparison
 * into values per sector and pass them to FillRose, which replaces all series and refreshes plot
 * and legend. The Add methods put one more median on the rose and do not refresh, so that is left
 * to the caller after the last one. Ratios go without radial units and are read against 1,
 * differences carry their units and are read against 0.
 */
#include "ui/plots/plot_ratio_by_sector_rose.h"

#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/display/colors.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/sector_comparison_series.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

// Fills the rose from the series under the title, the user's looks of the
// previous series put back.
void FillRose(plotting::MPlotRoseWithLegend& host, const SSectorComparisonSeries& series, platform::ColorRef color,
              bool withQuartiles, const std::string& title, const std::string& units, float reference) {
  plotting::MPlotRose& rose = host.GetRose();
  // A copy and not a reference, because clearing and refilling the rose may change the settings it
  // holds.
  const plotting::MPlotRoseSettings kept = rose.GetRoseSettings();
  rose.ClearData();
  // A comparison without medians leaves the rose cleared, and the refresh at the end still runs.
  if (!series.m_afMedian.empty()) {
    plotting::MPlotPolarSettings& polar = rose.GetPolarSettings();
    polar.m_strRadialUnits = units;
    // The series go in from the lower quartile to the upper, so the median is the second one with
    // quartiles and the first without.
    if (withQuartiles) {
      rose.AddSeries(series.m_afPercentile25, utilities::ShiftLightness(color, kLowerQuartileShade),
                     "25th percentile", true);
    }
    rose.AddSeries(series.m_afMedian, color, "Median", true);
    if (withQuartiles) {
      rose.AddSeries(series.m_afPercentile75, utilities::ShiftLightness(color, kUpperQuartileShade),
                     "75th percentile", true);
    }
    polar.m_strTitle = title;
    // Put back once the new series are in, before the reference for this comparison is set.
    rose.SetRoseSettings(kept);
    SetSectorReference(rose, reference);
  }
  RefreshPlotAndLegend(host);
}

}  // namespace

CPlotRatioBySectorRose::CPlotRatioBySectorRose() { SetUpSectorRose(m_rose, "Ratio"); }

CPlotRatioBySectorRose::~CPlotRatioBySectorRose() = default;

void CPlotRatioBySectorRose::SetRatioData(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                                          platform::ColorRef color, bool withQuartiles) {
  FillRose(*this, GetSectorComparisonSeries(ratio, false), color, withQuartiles,
           (withQuartiles ? "Ratio of " : "Median Ratio of ") + ratio.GetComparisonText(), {}, 1.0f);
}

void CPlotRatioBySectorRose::SetDifferenceData(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                               platform::ColorRef color) {
  FillRose(*this, GetSectorComparisonSeries(difference, false), color, true,
           "Difference Between " + difference.GetComparisonText(), GetSeriesUnitsText(difference), 0.0f);
}

void CPlotRatioBySectorRose::AddRatioSeries(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                                            platform::ColorRef color, const std::string& name) {
  // Without bins nothing is added and the units on the rose stay as they are.
  if (!ratio.m_aBins.empty()) {
    m_rose.GetPolarSettings().m_strRadialUnits.clear();
    AddRatioBySectorRoseSeries(m_rose, ratio, color, name);
  }
}

void CPlotRatioBySectorRose::AddDifferenceSeries(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                                 platform::ColorRef color, const std::string& name) {
  if (!difference.m_aBins.empty()) {
    // The units belong to the rose and not to a series, so those of the difference added last
    // stand for all.
    m_rose.GetPolarSettings().m_strRadialUnits = GetSeriesUnitsText(difference);
    AddDifferenceBySectorRoseSeries(m_rose, difference, color, name);
  }
}

}  // namespace ui
