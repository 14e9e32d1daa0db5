/*
 * Draws a fitted line and the quantile pairs it belongs to, both in the X column's colour. SetData
 * removes the old series without saving their settings, so changes made to them don't outlast a
 * rebuild. The line goes in first, which makes the points channel 1 when both are present.
 */
#include "ui/plots/plot_qq.h"

#include <QString>

#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The quantile points stand out from the line as joined circles.
constexpr std::int32_t kPointsMarkerType = 4;
constexpr std::int32_t kPointsMarkerSize = 5;

}  // namespace

CPlotQQ::CPlotQQ() {
  SetLibraryStyle();
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_LEFT;
  SetDoubleBuffered(true);
}

CPlotQQ::~CPlotQQ() = default;

void CPlotQQ::SetData(const aeolyx_engine_lib::CVizadivaQQ& unit) {
  RemoveAllSeries();
  SetTitle(::utilities::JoinWithCommaSpace("Q-Q Plot", QString::fromUtf8(unit.m_sDescription)).toStdString());
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = unit.m_seriesX.m_sLabel;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = unit.m_seriesX.m_sUnits;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = unit.m_seriesY.m_sLabel;
  // Hides the legend on each build, whatever mode the constructor chose.
  m_settings.m_legend.m_bShown = false;

  const auto color = static_cast<platform::ColorRef>(unit.m_seriesX.m_iColor);
  AddXYSeries(unit.m_afLineX, unit.m_afLineY, color, unit.m_seriesY.m_sLabel, unit.m_seriesY.m_sUnits, true, plotting::STYLE_LINE,
              false);
  AddScatterSeries(unit.m_afXQuantiles, unit.m_afYQuantiles, color, "", unit.m_seriesY.m_sUnits);
  // Channel 1 is the points only if both series were added. A unit without quantiles may leave
  // fewer, and the index would then be out of range.
  if (GetSeriesCount() > 1) {
    plotting::CChannelPropertiesMPlot& points = m_curvSettings.m_channels[1];
    points.m_eSeriesKind = plotting::STYLE_LINE_AND_MARKERS;
    points.m_iMarkerType = kPointsMarkerType;
    points.m_iMarkerSize = kPointsMarkerSize;
  }
  Refresh();
}

}  // namespace ui
