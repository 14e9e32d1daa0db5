/*
 * Turns a discontinuity test into quarterly series and a fit line on the inherited plot. SetData
 * clears the plot, then adds the measured means, the adjusted means and the differences; this
 * order must hold because the differences are restyled through channel index 2. The axis title and
 * the refresh come last and do not depend on any series having been added.
 */
#include "ui/plots/plot_mcp_discontinuity_analysis.h"

#include <vector>

#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/foundation/display/colors.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

constexpr char kUnits[] = "m/s";
constexpr platform::ColorRef kAdjustedColor = platform::MakeColorRef(44, 160, 44);
constexpr platform::ColorRef kDifferenceBase = platform::MakeColorRef(214, 39, 40);
constexpr int kDifferenceLightness = 210;
constexpr std::int32_t kDifferenceMarkerSize = 5;

}  // namespace

CPlotMCPDiscontinuityAnalysis::CPlotMCPDiscontinuityAnalysis() { SetLibraryStyle(); }

CPlotMCPDiscontinuityAnalysis::~CPlotMCPDiscontinuityAnalysis() = default;

void CPlotMCPDiscontinuityAnalysis::SetData(const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest& test) {
  m_plot.RemoveAllSeries();
  const aeolyx_engine_lib::CVizadivaPeriodStatsQuarterly& quarters = test.m_target.m_quarterly;
  AddPeriodMeansSeries(quarters, "Onsite Measured", kUnits, test.m_fMinCoverage);
  const std::vector<float> positions = quarters.GetPositions();
  AddQuarterlySeries(positions, test.GetAdjustedForDisplay(), "Onsite Adjusted", kUnits, kAdjustedColor);
  // One index list selects both positions and differences, so the pairs stay aligned and a sparse
  // quarter is absent instead of a gap. If quarter 2 is dropped, position 3.5 follows 1.5.
  const std::vector<std::size_t> valid = test.m_target.GetValidQuarters(test.m_fMinCoverage);
  AddQuarterlySeries(aeolyx_engine_lib::SelectByIndex(positions, valid),
                     aeolyx_engine_lib::SelectByIndex(test.m_afDifferences, valid), "Measured minus Adjusted", kUnits,
                     ::utilities::WithLightness(kDifferenceBase, kDifferenceLightness));
  // A test without quarters adds no series, so channel 2 may not exist.
  if (m_plot.GetSeriesCount() > 2) {
    plotting::CChannelPropertiesMPlot& differences = m_plot.GetCurvilinearSettings().m_channels[2];
    differences.m_eSeriesKind = plotting::STYLE_MARKERS;
    differences.m_iMarkerSize = kDifferenceMarkerSize;
  }
  AddEasterlingPetersonFit(test.m_easterlingPeterson, kUnits);
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Quarterly Means";
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
