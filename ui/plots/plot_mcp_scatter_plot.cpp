/*
 * Plots reference values on x against on-site values on y as small markers without borders.
 * SetData replaces the series, then chooses between short and full texts by m_bShortAxisTitles. It
 * reads that flag only while it runs, so a change of the flag shows after the next SetData.
 */
#include "ui/plots/plot_mcp_scatter_plot.h"

#include "engine/analysis/statistics/longterm/concurrent_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {

namespace {

constexpr std::int32_t kPointSize = 2;

}  // namespace

CPlotMCPScatterPlot::CPlotMCPScatterPlot() {
  SetDoubleBuffered(true);
  SetAnalysisStyle();
}

CPlotMCPScatterPlot::~CPlotMCPScatterPlot() = default;

void CPlotMCPScatterPlot::SetData(const aeolyx_engine_lib::CLongTermAdjustment& adjustment,
                                  const aeolyx_engine_lib::CConcurrentData& concurrent, std::int32_t columnType,
                                  const std::string& units, platform::ColorRef color) {
  using aeolyx_engine_lib::CLongTermAdjustment;
  RemoveAllSeries();
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = units;
  // The column type picks the texts: type 3 gives "Spd" for the short axis titles and "Wind Speed"
  // for the series and the plot title.
  const aeolyx_engine_lib::SDisplayNames names =
      aeolyx_engine_lib::GetDefaultTypeNames(static_cast<aeolyx_engine_lib::EMeasurementType>(columnType));
  const std::string abbreviation(names.m_sShort);
  const std::string name(names.m_sName);
  // The border is touched only if a series was added, since only then is the last channel the new
  // one.
  if (AddXYSeries(concurrent.m_afReference, concurrent.m_afTarget, color, name, units, true, plotting::STYLE_MARKERS,
                  false)) {
    GetCurvilinearSettings().m_channels.back().m_bBorder = false;
  }
  // This runs after the series is added so that its channel takes the size too.
  GetCurvilinearSettings().SetAllChannelsMarkerSize(kPointSize);
  if (m_bShortAxisTitles) {
    SetTitle("");
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Reference " + abbreviation;
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Onsite " + abbreviation;
  } else {
    SetTitle("Onsite vs. Reference " + name);
    // The full labels name the column and its time step, as in "mast~Spd 80m A [10 min]".
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = adjustment.GetColumnLabelWithTimeStep(
        CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME, columnType);
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = adjustment.GetColumnLabelWithTimeStep(
        CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, columnType);
  }
  Refresh();
}

}  // namespace ui
