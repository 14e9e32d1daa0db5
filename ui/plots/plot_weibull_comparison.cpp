/*
 * Turns one computed Weibull comparison into three plots. Each constructor sets the axis titles
 * and the look once. Each SetData then runs two steps in order: ReplaceSeries swaps the series
 * through a callback, and FinishPlot writes the texts and refreshes plot and legend. All three
 * take the fits' names and colours from one table, so a fit looks the same in each plot. The
 * comparison is only read here; its fits, curves and histogram must be filled before SetData.
 */
#include "ui/plots/plot_weibull_comparison.h"

#include <QString>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaWeibullComparison;

// The fits in the unit's order (CVizadivaWeibullComparison::EFit).
struct SFitCurve {
  const char* m_sName;
  // A pointer to a member, bound to a unit only at the call (unit.*m_pDensityCurve), so one loop
  // can read a differently named vector for each fit.
  std::vector<float> CVizadivaWeibullComparison::*m_pDensityCurve;
  platform::ColorRef m_crColor;
};
// The row number is also the index into m_aFittedCumulative and m_aWeibullPlotLines. Reordering
// the rows would therefore give the curves of those two plots wrong names and colours, while the
// density plot, which reads through the member pointer, would still match.
const SFitCurve kFitCurves[CVizadivaWeibullComparison::FIT_COUNT] = {
    {"Maximum likelihood", &CVizadivaWeibullComparison::m_afMaximumLikelihoodCurve, platform::MakeColorRef(180, 61, 63)},
    {"Least squares", &CVizadivaWeibullComparison::m_afLeastSquaresCurve, platform::MakeColorRef(164, 164, 164)},
    {"ZIdP", &CVizadivaWeibullComparison::m_afZIdPCurve, platform::MakeColorRef(54, 80, 124)},
    {"Layoutra", &CVizadivaWeibullComparison::m_afLayoutraCurve, platform::MakeColorRef(228, 186, 45)},
};
constexpr platform::ColorRef kDataColor = platform::MakeColorRef(199, 233, 192);
// For measured data drawn as a line or as markers; the bars take the paler kDataColor.
constexpr platform::ColorRef kDataMarkerColor = platform::MakeColorRef(46, 125, 50);

// The analysis look, with axis titles of the plot's own.
void SetUpPlot(plotting::MPlotCurvilinearWithLegend& host, const char* szX, const char* szY) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = szX;
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = szY;
  host.SetAnalysisStyle();
  plot.SetAutoAxisTitles(false);
}

// The title with the unit's filter caption, as every plot of the window
// has it; a plot over the speeds names the column and its units on its
// x axis.
void FinishPlot(plotting::MPlotCurvilinearWithLegend& host, const char* szTitle,
                const CVizadivaWeibullComparison& unit, bool bSpeedAxis) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  // The caption "No icing" gives "Wind Speed Frequency Distribution, No icing"; an empty caption
  // leaves the bare title without a comma.
  plot.SetTitle(
      ::utilities::JoinWithCommaSpace(QString::fromUtf8(szTitle), QString::fromUtf8(unit.m_sCaption)).toStdString());
  // The Weibull plot passes false: its x axis is a logarithm of speed, so the constructor's title
  // stays and no speed units are set.
  if (bSpeedAxis) {
    plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = unit.m_sColumnLabel;
    plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_UNITS] = GetSeriesUnitsText(unit.m_Histogram);
  }
  RefreshPlotAndLegend(host);
}

// The series replaced by `addSeries`, keeping the user's settings and the
// series the user hid while the series stay the same.
template <class TAddSeries>
void ReplaceSeries(plotting::MPlotCurvilinearWithLegend& host, const TAddSeries& addSeries) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  // Visibility and settings are both read before the series go, since they describe the series
  // about to be removed.
  const plotting::MPlotVisibilitySettings visibility = plot.GetVisibilitySettings();
  const plotting::CSettingsGroupMPlotCurvilinear group = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  addSeries(plot);
  // Put back only once the new series exist. Visibility goes by series name, so a hidden "Least
  // squares" is hidden again even though its values are new.
  plot.ApplySettingsGroup(group, true, false);
  plot.ApplyVisibilitySettings(visibility);
}

}  // namespace

CPlotWeibullComparison::CPlotWeibullComparison() {
  SetUpPlot(*this, "Wind Speed", "Frequency");
}

CPlotWeibullComparison::~CPlotWeibullComparison() = default;

void CPlotWeibullComparison::SetData(const CVizadivaWeibullComparison& unit) {
  // Taken outside the callback, which captures it by reference and runs before SetData returns.
  const std::vector<float> frequencies = unit.m_Histogram.GetFrequencies();
  ReplaceSeries(*this, [&](plotting::MPlotCurvilinear& plot) {
    // Of no value no fit is made and no bin holds a share.
    if (unit.m_nValueCount == 0) {
      return;
    }
    // Curves and bars are tested separately, so a unit with only one of them still gets a plot.
    // The fits come first and the bars last, which makes the bars series 4 when everything is
    // present.
    if (!unit.m_afCurveSpeeds.empty()) {
      for (const SFitCurve& curve : kFitCurves) {
        plot.AddXYSeries(unit.m_afCurveSpeeds, unit.*curve.m_pDensityCurve, curve.m_crColor, curve.m_sName, "%", true,
                         plotting::STYLE_LINE, false);
      }
    }
    if (!frequencies.empty()) {
      // The edges number one more than the frequencies: 30 bins come with 31 edges.
      plot.AddBinnedBarSeries(unit.m_Histogram.m_afEdges, frequencies, kDataColor, "Actual data", "%");
    }
  });
  FinishPlot(*this, "Wind Speed Frequency Distribution", unit, true);
}

CPlotWeibullCumulative::CPlotWeibullCumulative() {
  SetUpPlot(*this, "Wind Speed", "Cumulative Frequency");
}

CPlotWeibullCumulative::~CPlotWeibullCumulative() = default;

void CPlotWeibullCumulative::SetData(const CVizadivaWeibullComparison& unit) {
  ReplaceSeries(*this, [&](plotting::MPlotCurvilinear& plot) {
    for (std::size_t j = 0; j < CVizadivaWeibullComparison::FIT_COUNT; ++j) {
      // A fit whose curve does not match the speeds in length is left out and the others still
      // draw. The second test is needed because an empty curve matches empty speeds, 0 == 0.
      if (unit.m_aFittedCumulative[j].size() == unit.m_afCurveSpeeds.size() && !unit.m_afCurveSpeeds.empty()) {
        plot.AddXYSeries(unit.m_afCurveSpeeds, unit.m_aFittedCumulative[j], kFitCurves[j].m_crColor,
                         kFitCurves[j].m_sName, "%", true, plotting::STYLE_LINE, false);
      }
    }
    if (!unit.m_afObservedCumulative.empty()) {
      // The observed values are plotted at the bin edges, not at bin middles.
      plot.AddXYSeries(unit.m_Histogram.m_afEdges, unit.m_afObservedCumulative, kDataMarkerColor, "Actual data", "%",
                       true, plotting::STYLE_LINE_AND_MARKERS, false);
    }
  });
  FinishPlot(*this, "Wind Speed Cumulative Frequency Distribution", unit, true);
}

CPlotWeibullProbability::CPlotWeibullProbability() {
  // On these axes a Weibull distribution with shape k and scale A is the line y = k ln(v) - k
  // ln(A). With k = 2 and A = 8 it crosses y = 0 at x = ln(8), about 2.08.
  SetUpPlot(*this, "ln(Wind Speed)", "ln(-ln(1 - Cumulative Frequency))");
}

CPlotWeibullProbability::~CPlotWeibullProbability() = default;

void CPlotWeibullProbability::SetData(const CVizadivaWeibullComparison& unit) {
  ReplaceSeries(*this, [&](plotting::MPlotCurvilinear& plot) {
    if (unit.m_afWeibullPlotX.empty()) {
      return;
    }
    // Two points are enough for a straight line, so the fits span from the first to the last
    // measured point.
    const std::vector<float> ends{unit.m_afWeibullPlotX.front(), unit.m_afWeibullPlotX.back()};
    for (std::size_t j = 0; j < CVizadivaWeibullComparison::FIT_COUNT; ++j) {
      // A fit's line must hold exactly two values, one per end; a fit without them is skipped.
      if (unit.m_aWeibullPlotLines[j].size() == ends.size()) {
        plot.AddXYSeries(ends, unit.m_aWeibullPlotLines[j], kFitCurves[j].m_crColor, kFitCurves[j].m_sName, "", true,
                         plotting::STYLE_LINE, false);
      }
    }
    plot.AddXYSeries(unit.m_afWeibullPlotX, unit.m_afWeibullPlotY, kDataMarkerColor, "Actual data", "", true,
                     plotting::STYLE_MARKERS, false);
  });
  FinishPlot(*this, "Weibull Plot", unit, false);
}

}  // namespace ui
