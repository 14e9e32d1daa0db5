/*
 * Turns a table of values into coloured cells between class edges, with grid and marker lines on
 * top. Refresh lays out the axes and colour scale and then stores one colour index per value; Draw
 * only reads those stored indices. Owners must therefore call Refresh after changing edges or
 * values, or the picture mixes new edges with old colours. Settings travel as a group: the
 * dialog's copies are merged into the current group, and applying a group ends in a Refresh.
 */
#include "plotting/plot_surface.h"

#include <algorithm>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "platform/wait_cursor.h"

namespace plotting {
namespace {

// The edges' first and last value; 0 to 1 when they make no class.
void EdgeRange(const std::vector<float>& edges, float& min, float& max) {
  // A class needs two edges. With fewer, the axis still gets a range of non-zero width to scale
  // by.
  if (edges.size() < 2) {
    min = 0.0f;
    max = 1.0f;
    return;
  }
  // Taking the ends is enough because the edges ascend; nothing here sorts or searches them.
  min = edges.front();
  max = edges.back();
}

// The empty case is tested first because size() is unsigned: 0 - 1 would wrap to a huge count.
// Four edges make three classes, one edge makes none.
std::size_t ClassCount(const std::vector<float>& edges) { return edges.empty() ? 0 : edges.size() - 1; }

// How far the marker lines reach beyond the plot area.
constexpr int kMarkerOverhang = 4;

}  // namespace

MPlotSurface::MPlotSurface(QWidget* pParent) : MPlotRectangularColorMap(pParent) { m_nRegionRightInset = 5; }

// Saves when the plot goes, provided it was given a settings name. During destruction the virtual
// call resolves to this class's SaveSettings, so a derived class that stores more has to save it
// in its own destructor.
MPlotSurface::~MPlotSurface() {
  if (m_bHasSettingsName) {
    SaveSettings();
  }
}

// ---- Layout ----

void MPlotSurface::Refresh() {
  // The layout comes first because it updates the colour scale, and the indices are looked up
  // after that.
  UpdateLayout();
  BuildColorIndices();
}

void MPlotSurface::UpdateLayout() {
  // Ranges and ticks precede the measuring of their labels, and the scale is updated before
  // RecalcLayout divides the space. The scale itself is placed last, once the plot area is known.
  CalcXRangeAndTicks();
  CalcYRangeAndTicks();
  MeasureTickLabels();
  UpdateColorSchemeLegend();
  RecalcLayout();
  LayoutColorSchemeLegend();
}

void MPlotSurface::GetDataXRange(float& min, float& max) const { EdgeRange(m_aXEdges, min, max); }

void MPlotSurface::GetDataYRange(float& min, float& max) const { EdgeRange(m_aYEdges, min, max); }

bool MPlotSurface::GetDataRange(float& min, float& max) const {
  std::vector<float> values;
  m_values.ToVector(values);
  utilities::GetMinMax(values.data(), values.size(), min, max);
  return true;
}

void MPlotSurface::BuildColorIndices() {
  const std::size_t rows = m_values.GetRowCount();
  const std::size_t columns = m_values.GetColumnCount();
  // Sized from the values, not from the edges, so the two tables agree with each other even when
  // the edges do not match them.
  m_colorIndices.Resize(rows, columns);
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      m_colorIndices(i, j) = ValueToColorIndex(m_values(i, j));
    }
  }
}

// ---- Drawing ----

void MPlotSurface::Draw(platform::CDrawContext& dc) {
  // The order is the stacking order. The cells are filled over whatever the axes' step drew inside
  // the plot area, so the surface's own grid and the marker lines have to follow them.
  DrawAxesAndGrid(dc, false);
  DrawTickLabels(dc);
  DrawTitles(dc);
  DrawCells(dc);
  if (m_surfaceSettings.m_bShowGrid) {
    DrawGrid(dc);
  }
  DrawPlotAreaBackground(dc, true);
  DrawMarkerLines(dc);
  if (m_bCopyHintShown) {
    DrawCopyHint(dc);
  }
  DrawColorSchemeLegend(dc);
}

void MPlotSurface::DrawCells(platform::CDrawContext& dc) {
  const int side = GetRangeSide();
  // A table smaller than the edges ask for loses its missing cells rather
  // than throwing out of a paint event.
  const std::size_t rows = std::min(ClassCount(m_aYEdges), m_colorIndices.GetRowCount());
  const std::size_t columns = std::min(ClassCount(m_aXEdges), m_colorIndices.GetColumnCount());
  for (std::size_t i = 0; i < rows; ++i) {
    // Values grow upwards while pixel rows grow downwards, so the upper edge i + 1 gives the top.
    // With y edges 10, 20, 30, row 0 runs from the pixel of 20 down to that of 10.
    const int top = YToPixel(m_aYEdges[i + 1]);
    const int bottom = YToPixel(m_aYEdges[i]);
    for (std::size_t j = 0; j < columns; ++j) {
      // Neighbours convert the same edge value, so one cell's right side is the next one's left
      // side and rounding opens no gap.
      const platform::SPixelRect cell{XToPixel(m_aXEdges[j]), top, XToPixel(m_aXEdges[j + 1]), bottom};
      dc.FillSolidRect(cell, GetLevelColor(m_colorIndices(i, j), side));
    }
  }
}

void MPlotSurface::DrawGrid(platform::CDrawContext& dc) {
  const platform::SPen previous = dc.SelectPen({platform::EPenStyle::Solid, 0, m_surfaceSettings.m_crGrid});
  // The vertical lines run between the outer y edges, so they need at least two of those, and
  // likewise the other way round below.
  if (m_aYEdges.size() >= 2) {
    const int top = YToPixel(m_aYEdges.back());
    const int bottom = YToPixel(m_aYEdges.front());
    // Starting at 1 and testing j + 1 skips both outer edges and avoids subtracting from an
    // unsigned size. Edges 0, 1, 2, 3 give lines at 1 and 2; two edges or fewer give none.
    for (std::size_t j = 1; j + 1 < m_aXEdges.size(); ++j) {
      const int x = XToPixel(m_aXEdges[j]);
      dc.MoveTo(x, top);
      dc.LineTo(x, bottom);
    }
  }
  if (m_aXEdges.size() >= 2) {
    const int left = XToPixel(m_aXEdges.front());
    const int right = XToPixel(m_aXEdges.back());
    for (std::size_t i = 1; i + 1 < m_aYEdges.size(); ++i) {
      const int y = YToPixel(m_aYEdges[i]);
      dc.MoveTo(left, y);
      dc.LineTo(right, y);
    }
  }
  dc.SelectPen(previous);
}

void MPlotSurface::DrawMarkerLines(platform::CDrawContext& dc) {
  const platform::SPen previous = dc.SelectPen(
      {platform::EPenStyle::Solid, m_surfaceSettings.m_nMarkerLineWidth, m_surfaceSettings.m_crMarkerLine});
  // A single marker is no reference to read the cells against.
  if (m_aXMarkers.size() >= 2) {
    for (float value : m_aXMarkers) {
      const int x = XToPixel(value);
      // Strict comparison drops markers that fall on the border of the plot area as well as those
      // outside it. The test is made in pixels, so a value just inside that rounds to the border
      // is dropped too.
      if (x > m_rcPlot.nLeft && x < m_rcPlot.nRight) {
        dc.MoveTo(x, m_rcPlot.nTop - kMarkerOverhang);
        dc.LineTo(x, m_rcPlot.nBottom + kMarkerOverhang);
      }
    }
  }
  if (m_aYMarkers.size() >= 2) {
    for (float value : m_aYMarkers) {
      const int y = YToPixel(value);
      if (y > m_rcPlot.nTop && y < m_rcPlot.nBottom) {
        dc.MoveTo(m_rcPlot.nLeft - kMarkerOverhang, y);
        dc.LineTo(m_rcPlot.nRight + kMarkerOverhang, y);
      }
    }
  }
  dc.SelectPen(previous);
}

// ---- Settings ----

void MPlotSurface::LoadSettings() {
  LoadColorSchemeSettings();
  // The present value is passed as the default, so a profile without the entry leaves the switch
  // as it is.
  m_surfaceSettings.m_bShowGrid = ReadSettingSwitch("ShowGrid", m_surfaceSettings.m_bShowGrid);
}

void MPlotSurface::SaveSettings() {
  SaveColorSchemeSettings();
  WriteSettingInt("ShowGrid", m_surfaceSettings.m_bShowGrid ? 1 : 0);
}

CSettingsGroupMPlotSurface MPlotSurface::GetSettingsGroup() const {
  CSettingsGroupMPlotSurface group;
  // CopyValues leaves the group's font presets as its constructor made them.
  group.m_Plot.CopyValues(m_settings);
  group.m_Rectangular = m_rectSettings;
  group.m_Surface = m_surfaceSettings;
  return group;
}

void MPlotSurface::ApplySettingsGroup(const CSettingsGroupMPlotSurface& group) {
  // Shows the wait cursor until the function returns, the Refresh included.
  const platform::CWaitCursor wait;
  m_settings.CopyValues(group.m_Plot);
  m_rectSettings.CopyFrom(group.m_Rectangular, true);
  m_surfaceSettings = group.m_Surface;
  // The new settings are all in place before this notification, and the Refresh after it rebuilds
  // layout and colour indices from them.
  OnSettingsChanged();
  Refresh();
}

void MPlotSurface::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  // The base class fills its part first; the surface's options and placement name are then set on
  // top.
  MPlotRectangularColorMap::GetSettingsCopies(copies);
  copies.surface = m_surfaceSettings;
  copies.placementName = "MPlotSurface";
}

void MPlotSurface::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  // Starts from the plot's present settings, so an optional part missing from the copies keeps its
  // current values.
  CSettingsGroupMPlotSurface group = GetSettingsGroup();
  group.m_Plot.CopyValues(copies.general);
  if (copies.rectangular) {
    group.m_Rectangular = *copies.rectangular;
  }
  if (copies.surface) {
    group.m_Surface = *copies.surface;
  }
  ApplySettingsGroup(group);
}

}  // namespace plotting
