#include "ui/plots/plot_jpd_surface.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "ui/plots/series_units.h"

namespace ui {
namespace {

using Dimension = aeolyx_engine_lib::CVizadivaStatisticsByTwoBins::CDimension;

std::size_t BinCount(const std::vector<float>& edges) { return edges.size() >= 2 ? edges.size() - 1 : 0; }

// The edges, the texts and a range fixed to the edges (0 to 1 without a
// bin).
void SetAxis(const Dimension& dimension, std::vector<float>& edges, plotting::MPlotAxis& axis, std::string& title,
             std::string& units) {
  edges = dimension.m_afEdges;
  title = dimension.m_sLabel;
  units = GetSeriesUnitsText(dimension);
  axis.fixedMinimum = true;
  axis.fixedMaximum = true;
  axis.minimum = edges.size() >= 2 ? edges.front() : 0.0f;
  axis.maximum = edges.size() >= 2 ? edges.back() : 1.0f;
}

// More than one bin: fixed to the edges whatever the saved settings say;
// one bin or none: scaled automatically.
void FixAxisToEdges(const std::vector<float>& edges, plotting::MPlotAxis& axis) {
  const bool fixed = edges.size() > 2;
  axis.fixedMinimum = fixed;
  axis.fixedMaximum = fixed;
  if (fixed) {
    axis.minimum = edges.front();
    axis.maximum = edges.back();
  } else {
    axis.fixedInterval = false;
  }
}

}  // namespace

void CPlotJPDSurface::SetData(const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins& statistics, int mode) {
  const plotting::CSettingsGroupMPlotSurface group = GetSettingsGroup();
  std::string* texts = m_rectSettings.m_astrDefaultTexts;
  SetAxis(statistics.m_Primary, m_aXEdges, m_rectSettings.xAxis, texts[plotting::TEXT_X_TITLE],
          texts[plotting::TEXT_X_UNITS]);
  SetAxis(statistics.m_Secondary, m_aYEdges, m_rectSettings.yAxis, texts[plotting::TEXT_Y_TITLE],
          texts[plotting::TEXT_Y_UNITS]);

  // Row j, column i: y bin j of x bin i.
  // Of no step counted no cell: a table of zeros would read as counted.
  const bool counted = statistics.m_Totals.m_Total.m_nCount > 0;
  const std::size_t xBins = counted ? BinCount(m_aXEdges) : 0;
  const std::size_t yBins = counted ? BinCount(m_aYEdges) : 0;
  const auto total = static_cast<float>(statistics.m_Totals.m_Total.m_nCount);
  const bool percentages = mode == MODE_PERCENTAGES;
  m_values.Resize(yBins, xBins);
  for (std::size_t i = 0; i < xBins && i < statistics.m_aRows.size(); ++i) {
    const std::vector<aeolyx_engine_lib::CStatsBasic>& cells = statistics.m_aRows[i].m_aCells;
    for (std::size_t j = 0; j < yBins && j < cells.size(); ++j) {
      const auto count = static_cast<float>(cells[j].m_nCount);
      m_values(j, i) = !percentages ? count : total != 0.0f ? count * 100.0f / total : 0.0f;
    }
  }
  const std::string zUnits = percentages ? "%" : "";

  ApplySettingsGroup(group);
  // The saved group holds the units of the build before; the legend must
  // name what the cells now show.
  m_surfaceSettings.m_strLegendTitle = zUnits;
  FixAxisToEdges(m_aXEdges, m_rectSettings.xAxis);
  FixAxisToEdges(m_aYEdges, m_rectSettings.yAxis);
  Refresh();
}

}  // namespace ui
