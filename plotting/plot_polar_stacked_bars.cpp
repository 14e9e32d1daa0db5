/*
 * Draws a rose whose sectors each hold one bar, stacked from the classes of that direction, and
 * exports the class table as text. Drawing renews the radial range before it lays down the grid,
 * the segments, the circles and the labels. Settings travel as one group: edited copies are
 * gathered into a group, compared with the plot's own and applied only if they differ.
 */
#include "plotting/plot_polar_stacked_bars.h"

#include <fstream>

#include "platform/wait_cursor.h"

namespace plotting {

MPlotPolarStackedBars::MPlotPolarStackedBars(QWidget* pParent) : MPlotPolarClassTable(pParent) {
  // Narrower than the record's default of 100 percent, so gaps remain between neighbouring bars.
  m_polarSettings.m_nBarWidthPercent = 70;
  m_nMargin = 0;
  m_bClassMode = true;
  m_nMinBlockHeight = 2;
  m_nMaxBlockHeight = 20;
  m_nClassGap = 3;
  m_nStepsPerLevel = 1;
}

MPlotPolarStackedBars::~MPlotPolarStackedBars() = default;

void MPlotPolarStackedBars::RecalcLayout() {
  // Set before the base class lays out the plot, so the layout works with the current state.
  m_bHidden = !IsLegendAvailable();
  MPlotPolarClassTable::RecalcLayout();
}

bool MPlotPolarStackedBars::IsLegendAvailable() const {
  const MPlotSettings::MPlotLegendSetting& legend = m_settings.m_legend;
  // A legend meant only for export counts as available only while rendering for output.
  return legend.m_bShown && (legend.m_nMode != MPlotSettings::LEGEND_ONLY_ON_EXPORT || m_bRenderingForOutput);
}

platform::SPixelRect MPlotPolarStackedBars::GetPlotAreaRect() const {
  platform::SPixelRect area = m_rcPlot;
  // The area extends to the region's right edge; its other sides are those of the plot rectangle.
  area.nRight = m_rcRegion.nRight;
  return area;
}

bool MPlotPolarStackedBars::GetDataRange(float& min, float& max) const {
  // One class needs two limits. With fewer, the range is a placeholder of 0 to 1 and the result is
  // false; otherwise the first and last limits are taken, which relies on ascending order.
  if (m_aClassLimits.size() < 2) {
    min = 0.0f;
    max = 1.0f;
    return false;
  }
  min = m_aClassLimits.front();
  max = m_aClassLimits.back();
  return true;
}

void MPlotPolarStackedBars::DrawPolarData(platform::CDrawContext& dc) {
  const std::size_t n = GetSectorCount();
  const std::size_t m = GetClassCount();
  // Leaves before the division by the sector count below; not even the grid is drawn.
  if (n == 0 || m == 0) {
    return;
  }
  RecomputeRadialRange();
  DrawPolarGrid(dc, static_cast<int>(n));
  const platform::SPen previousPen = dc.SelectPen(GridPen());
  const float sector = 360.0f / static_cast<float>(n);
  // With 12 sectors of 30 degrees and 70 percent, a bar is 21 degrees wide, so sector 3, centred
  // on 90, runs from 79.5 to 100.5.
  const float width = static_cast<float>(m_polarSettings.m_nBarWidthPercent) / 100.0f * sector;
  const int side = GetRangeSide();
  for (std::size_t i = 0; i < n; ++i) {
    const float centre = static_cast<float>(i) * sector;
    // The running total in data units, where the next segment starts. Values of 4, missing and 6
    // give segments from 0 to 4 and from 4 to 10.
    float r = 0.0f;
    for (std::size_t k = 0; k < m; ++k) {
      const float v = m_values(i, k);
      // A missing class adds nothing and the next is stacked where this
      // one would have started; an empty class has no segment to draw.
      if (v == kMissing || v == 0.0f) {
        continue;
      }
      FillAnnularSector(dc, centre - width / 2.0f, centre + width / 2.0f, r, r + v,
                        GetLevelColor(static_cast<int>(k), side), m_surfaceSettings.m_bShowGrid);
      r += v;
    }
  }
  dc.SelectPen(previousPen);
  // The circles follow the bars, which would otherwise cover their lines.
  DrawInnerCircle(dc);
  DrawOuterCircle(dc);
  DrawRadialLabels(dc);
}

bool MPlotPolarStackedBars::ExportDataToTextFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  file << GetTitle();
  const std::string& units = m_polarSettings.GetRadialUnitsText();
  if (!units.empty()) {
    file << " (" << units << ')';
  }
  file << '\n';
  WriteClassTable(file, m_surfaceSettings.m_strLegendTitle, "", 0);
  return static_cast<bool>(file);
}

CSettingsGroupMPlotPolarStackedBars MPlotPolarStackedBars::GetSettingsGroup() const {
  CSettingsGroupMPlotPolarStackedBars group;
  FillSettingsGroup(group);
  return group;
}

void MPlotPolarStackedBars::ApplySettingsGroup(const CSettingsGroupMPlotPolarStackedBars& group) {
  const platform::CWaitCursor wait;
  TakeSettingsGroup(group);
  // The sizes come from the plot's own settings and are set before the change is announced and the
  // plot refreshed.
  m_nTitleFontSize = m_settings.m_fontSizes.m_nLegendTitle;
  m_nLabelFontSize = m_settings.m_fontSizes.m_nLegendText;
  OnSettingsChanged();
  Refresh();
}

bool MPlotPolarStackedBars::ShowSettingsDialog() {
  // Seeds the axis limits with the range now in use, so editing starts from those numbers.
  m_polarSettings.m_radialAxis.minimum = m_fRadialMin;
  m_polarSettings.m_radialAxis.maximum = m_fRadialMax;
  return EditSettingsInDialog();
}

void MPlotPolarStackedBars::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  CSettingsGroupMPlotPolarStackedBars group;
  TakeSettingsCopies(copies, group);
  if (!(group == GetSettingsGroup())) {
    ApplySettingsGroup(group);
  }
  // Runs even when nothing differed and no group was applied.
  RecomputeRadialRange();
}

}  // namespace plotting
