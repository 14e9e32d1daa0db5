/*
 * Fills one row of sub-plots, curves or roses, from the period results of a single sensor pair.
 * Both SetData methods run the same sequence: drop the old sub-plots, look the results up, make
 * one plot per period, hand them to the base class, add the series, then bring scales and layout
 * up to date and show the cells. A period's index in the results is also the index of its
 * sub-plot, so the two lists must keep the same length and order. Heading, colour and units are
 * worked out once and hold for the whole row.
 */
#include "ui/plots/plot_ratio_by_sector_aggregated.h"

#include <QString>
#include <string>

#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/foundation/display/colors.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_rose.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/sector_comparison_series.h"
#include "ui/plots/sub_plot_cells.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaTowerDistortion;
using SPeriodResults = CVizadivaTowerDistortion::SPeriodResults;

// With the time steps' points under it the median line turns dark and the
// points light, in the pair's hue.
constexpr int kLineOverPointsLightness = 60;
// On the same scale as the line's lightness, higher being lighter: 60 against 190 keeps line and
// points apart although both start from one base colour.
constexpr int kPointsLightness = 190;
constexpr int kPointMarkerSize = 2;

// The columns' names are read from the first period alone, so there has to be one; FindResults
// lets no empty list through to the callers.
std::string GetHeading(const SPeriodResults& first, bool ratioMode) {
  return ratioMode ? "Median Ratio of " + first.m_RatioBySector.GetComparisonText()
                   : "Median Difference between " + first.m_DifferenceBySector.GetComparisonText();
}

// "Median Ratio of A to B" with the qualifier "Mast 7" becomes "Median Ratio of A to B, Mast 7".
// The join works on QString, hence the way from UTF-8 and back.
std::string GetQualifiedHeading(const CVizadivaTowerDistortion& unit, const std::string& heading) {
  return ::utilities::JoinWithCommaSpace(QString::fromUtf8(heading), QString::fromUtf8(unit.m_sHeadingQualifier))
      .toStdString();
}

// The pair's periods; null when there are none to draw.
const std::vector<SPeriodResults>* FindResults(const aeolyx_engine_lib::CWorkbook& workbook,
                                               CVizadivaTowerDistortion& unit, std::size_t pairIndex,
                                               std::int32_t periodKind) {
  // An empty list is turned into null here, so callers test one condition and may use front()
  // afterwards.
  const std::vector<SPeriodResults>* pResults = unit.GetPeriodResults(workbook, pairIndex, periodKind);
  return pResults == nullptr || pResults->empty() ? nullptr : pResults;
}

// One sub-plot per period, each with what a row's sub-plots share: no
// legend of their own, thin margins, painting through an off-screen
// buffer; hidden until laid out in their cells.
template <class TPlot>
std::vector<std::shared_ptr<TPlot>> MakeSubPlots(QWidget* pParent, std::size_t count) {
  std::vector<std::shared_ptr<TPlot>> subPlots;
  for (std::size_t i = 0; i < count; ++i) {
    auto plot = std::make_shared<TPlot>(pParent);
    // An explicit hide also keeps Qt from showing the child together with its parent before it has
    // a place in the row.
    plot->hide();
    plot->SetAnalysisStyle();
    plot->GetSettings().m_legend.m_bShown = false;
    plot->SetRegionInsets(1, 1, 1, 0, 1);
    plot->SetDoubleBuffered(true);
    subPlots.push_back(plot);
  }
  return subPlots;
}

}  // namespace

CPlotRatioBySectorAggregated::CPlotRatioBySectorAggregated() { SetAnalysisStyle(); }

CPlotRatioBySectorAggregated::~CPlotRatioBySectorAggregated() = default;

void CPlotRatioBySectorAggregated::SetData(const aeolyx_engine_lib::CWorkbook& workbook,
                                           CVizadivaTowerDistortion& unit, std::size_t pairIndex,
                                           std::int32_t periodKind, bool ratioMode, bool withDataPoints) {
  // The axes are unlinked while the old sub-plots still exist; only then are they dropped, from
  // the base class and from the own list alike.
  UnlinkSubPlotAxes();
  ReplaceSubPlots({});
  m_apCurves.clear();
  const std::vector<SPeriodResults>* pResults = FindResults(workbook, unit, pairIndex, periodKind);
  // The previous periods are gone by now, so only a repaint is left to do.
  if (pResults == nullptr) {
    update();
    return;
  }
  m_apCurves = MakeSubPlots<plotting::MPlotCurvilinear>(this, pResults->size());
  for (std::size_t i = 0; i < pResults->size(); ++i) {
    // The axis titles are given by hand below, so the automatic ones are switched off first.
    m_apCurves[i]->SetAutoAxisTitles(false);
    plotting::MPlotRectangularSettings& settings = m_apCurves[i]->GetRectangularSettings();
    settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Sector Midpoint";
    settings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "\u00b0";
    settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = ratioMode ? "Ratio" : "Difference";
    settings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = (*pResults)[i].m_sLabel;
  }
  SetSubPlots(AsPlots(m_apCurves));
  // Kept apart from the title because the point series takes it as its label, without the
  // qualifier.
  const std::string heading = GetHeading(pResults->front(), ratioMode);
  SetTitleText(GetQualifiedHeading(unit, heading));
  // Indexed only now: for a pair index beyond the unit's, FindResults gave null and the method has
  // already returned.
  const platform::ColorRef base = static_cast<platform::ColorRef>(unit.m_aSensorPairs[pairIndex].m_iColor);
  const platform::ColorRef line = withDataPoints ? utilities::WithLightness(base, kLineOverPointsLightness) : base;
  const platform::ColorRef points = utilities::WithLightness(base, kPointsLightness);
  // The left axis takes its units from its series: the points share the
  // line's, or they would move to an axis of their own.
  const std::string units = ratioMode ? std::string() : unit.m_sDifferenceUnits;
  for (std::size_t i = 0; i < pResults->size(); ++i) {
    const SPeriodResults& result = (*pResults)[i];
    plotting::MPlotCurvilinear& curve = *m_apCurves[i];
    if (ratioMode) {
      AddRatioBySectorCurve(curve, result.m_RatioBySector, line, result.m_sLabel);
    } else {
      AddDifferenceBySectorCurve(curve, result.m_DifferenceBySector, line, result.m_sLabel, units);
    }
    if (withDataPoints) {
      // Ratios and differences each have their own direction list, and the lengths can differ, so
      // x and y must be chosen by the same mode.
      const std::vector<float>& x = ratioMode ? result.m_afRatioDirections : result.m_afDirections;
      const std::vector<float>& y = ratioMode ? result.m_afRatios : result.m_afDifferences;
      curve.AddScatterSeries(x, y, points, heading, units);
      // back() is the channel of the series just added, so the size has to be set before another
      // series follows.
      curve.GetCurvilinearSettings().m_channels.back().m_iMarkerSize = kPointMarkerSize;
    }
  }
  // Runs after the last series is in, since a later period may reach beyond the first and the
  // common scale has to cover both.
  RefreshSubPlots();
  // Shown once laid out in their cells.
  RecalcLayout();
  ShowSubPlots(m_apCurves, GetSubPlotRects());
  update();
}

CPlotRatioBySectorAggregatedRose::CPlotRatioBySectorAggregatedRose() { SetAnalysisStyle(); }

CPlotRatioBySectorAggregatedRose::~CPlotRatioBySectorAggregatedRose() = default;

void CPlotRatioBySectorAggregatedRose::SetData(const aeolyx_engine_lib::CWorkbook& workbook,
                                               CVizadivaTowerDistortion& unit, std::size_t pairIndex,
                                               std::int32_t periodKind, bool ratioMode) {
  UnlinkRoseScales();
  ReplaceSubPlots({});
  m_apRoses.clear();
  const std::vector<SPeriodResults>* pResults = FindResults(workbook, unit, pairIndex, periodKind);
  if (pResults == nullptr) {
    update();
    return;
  }
  m_apRoses = MakeSubPlots<plotting::MPlotRose>(this, pResults->size());
  for (std::size_t i = 0; i < pResults->size(); ++i) {
    plotting::MPlotPolarSettings& polar = m_apRoses[i]->GetPolarSettings();
    polar.m_strTitle.clear();
    // A ratio has no units, so the text is emptied for it.
    polar.m_strRadialUnits = ratioMode ? std::string() : unit.m_sDifferenceUnits;
    polar.m_strCornerHeading = (*pResults)[i].m_sLabel;
  }
  SetSubPlots(AsPlots(m_apRoses));
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  SetTitleText(GetQualifiedHeading(unit, GetHeading(pResults->front(), ratioMode)));
  const platform::ColorRef color = static_cast<platform::ColorRef>(unit.m_aSensorPairs[pairIndex].m_iColor);
  for (std::size_t i = 0; i < pResults->size(); ++i) {
    const SPeriodResults& result = (*pResults)[i];
    if (ratioMode) {
      AddRatioBySectorRoseSeries(*m_apRoses[i], result.m_RatioBySector, color, result.m_sLabel);
    } else {
      AddDifferenceBySectorRoseSeries(*m_apRoses[i], result.m_DifferenceBySector, color, result.m_sLabel);
    }
  }
  // A pass of its own, once every rose has its series: if the third period reaches 3.5 and the
  // first only 2.5, the first must still extend to 3.5.
  for (const std::shared_ptr<plotting::MPlotRose>& rose : m_apRoses) {
    rose->RecomputeRadialRange();
  }
  RecalcLayout();
  ShowSubPlots(m_apRoses, GetSubPlotRects());
  update();
}

}  // namespace ui
