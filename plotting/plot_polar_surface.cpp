/*
 * Draws a table of values by direction sector and radial class as coloured ring segments. Refresh
 * does the layout and then turns the values into colour indices, which DrawPolarData reads instead
 * of the values, so a change to the values shows after the next Refresh. Settings from a group or
 * from dialog copies meet in ApplySettingsGroup, which ends with a Refresh. The text export reads
 * the values themselves and needs no drawing first.
 */
#include "plotting/plot_polar_surface.h"

#include <fstream>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "platform/wait_cursor.h"

namespace plotting {

namespace {

const platform::SBrush kMissingHatch =
    platform::SBrush::Hatch(platform::EHatchStyle::DiagonalCross, platform::MakeColorRef(209, 209, 209));

}  // namespace

MPlotPolarSurface::MPlotPolarSurface(QWidget* pParent) : MPlotPolarClassTable(pParent) {
  m_bHidden = false;
  m_nMargin = 24;
}

MPlotPolarSurface::~MPlotPolarSurface() = default;

void MPlotPolarSurface::Refresh() {
  UpdateLayout();
  BuildColorIndices();
}

// The result is true even when no value is present, because the fallback range 0 to 1 then stands
// in. A caller can't tell from the result that the table is empty.
bool MPlotPolarSurface::GetDataRange(float& min, float& max) const {
  std::vector<float> values;
  m_values.ToVector(values);
  if (!GetValueRange(values, min, max)) {
    min = 0.0f;
    max = 1.0f;
  }
  return true;
}

// The index table takes the shape of the values, sectors as rows and classes as columns. It must
// be rebuilt whenever the values change shape.
void MPlotPolarSurface::BuildColorIndices() {
  const std::size_t rows = m_values.GetRowCount();
  const std::size_t columns = m_values.GetColumnCount();
  m_colorIndices.Resize(rows, columns);
  for (std::size_t j = 0; j < rows; ++j) {
    for (std::size_t i = 0; i < columns; ++i) {
      m_colorIndices(j, i) = ValueToColorIndex(m_values(j, i));
    }
  }
}

void MPlotPolarSurface::DrawPolarData(platform::CDrawContext& dc) {
  const std::size_t n = GetSectorCount();
  const std::size_t m = GetClassCount();
  // Class i lies between limits i and i + 1, so m classes need m + 1 limits. The row check catches
  // a sector count that has changed since the indices were built.
  if (n == 0 || m == 0 || m_aClassLimits.size() < m + 1 || m_colorIndices.GetRowCount() != n) {
    return;
  }
  RecomputeRadialRange();
  // The zero class has index -1. With a threshold of 0 it stays unfilled like a missing value;
  // with -1 it passes and gets a colour.
  const int threshold = m_bDrawZeroCells ? -1 : 0;
  // The hatch shows only through cells left unfilled; the cells tile the
  // ring without seams.
  bool bAnyUnfilled = false;
  for (std::size_t j = 0; j < n && !bAnyUnfilled; ++j) {
    for (std::size_t i = 0; i < m && !bAnyUnfilled; ++i) {
      bAnyUnfilled = m_colorIndices(j, i) < threshold;
    }
  }
  // The hatch goes down first over the whole ring, and the filled cells then cover it.
  if (bAnyUnfilled) {
    FillRing(dc, m_fRadialMin, m_fRadialMax, kMissingHatch);
  }
  DrawOuterCircle(dc);
  DrawPolarGrid(dc, static_cast<int>(n));
  const float sector = 360.0f / static_cast<float>(n);
  const int side = GetRangeSide();
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      const int k = m_colorIndices(j, i);
      if (k < threshold) {
        continue;
      }
      // Sectors are centred on their direction, so the edges lie half a sector to either side:
      // with n = 4, sector 0 runs from -45 to 45 degrees before normalizing.
      const float from = utilities::NormalizeDirection((static_cast<float>(j) - 0.5f) * sector);
      const float to = utilities::NormalizeDirection((static_cast<float>(j) + 0.5f) * sector);
      const platform::ColorRef color = GetSchemeColor(k, side);
      // A single sector runs from -180 to 180 degrees, which are the same direction, so it is
      // filled as a full ring rather than between two edges.
      if (n == 1) {
        FillRing(dc, m_aClassLimits[i], m_aClassLimits[i + 1], platform::SBrush::Solid(color));
      } else {
        FillAnnularSector(dc, from, to, m_aClassLimits[i], m_aClassLimits[i + 1], color, false);
      }
    }
  }
  if (m_surfaceSettings.m_bShowGrid) {
    const platform::SPen previousPen = dc.SelectPen(GridPen());
    const platform::SBrush previousBrush = dc.SelectBrush(platform::SBrush::Null());
    // The first and the last limit are skipped here, as the inner and outer circles are drawn
    // after the grid.
    for (std::size_t i = 1; i < m; ++i) {
      const int r = ValueToRadius(m_aClassLimits[i]);
      dc.Ellipse({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r});
    }
    const int r0 = ValueToRadius(m_fRadialMin);
    const int r1 = ValueToRadius(m_fRadialMax);
    for (std::size_t j = 0; j < n; ++j) {
      const float d = n == 1 ? 0.0f : utilities::NormalizeDirection((static_cast<float>(j) - 0.5f) * sector);
      DrawRadialLine(dc, r0, r1, d);
    }
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
  }
  DrawInnerCircle(dc);
  DrawOuterCircle(dc);
  DrawRadialLabels(dc);
}

bool MPlotPolarSurface::ExportDataToTextFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  file << GetTitle() << '\n';
  WriteClassTable(file, m_strTableCornerText, m_polarSettings.GetRadialUnitsText(), 3);
  // A write that has put the stream in a failed state makes the export fail, not just a file that
  // can't be opened.
  return static_cast<bool>(file);
}

CSettingsGroupMPlotPolarSurface MPlotPolarSurface::GetSettingsGroup() const {
  CSettingsGroupMPlotPolarSurface group;
  FillSettingsGroup(group);
  return group;
}

void MPlotPolarSurface::ApplySettingsGroup(const CSettingsGroupMPlotPolarSurface& group) {
  // Held as a local so that it lasts until the new settings are applied and the plot is refreshed.
  const platform::CWaitCursor wait;
  TakeSettingsGroup(group);
  OnSettingsChanged();
  Refresh();
}

void MPlotPolarSurface::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  CSettingsGroupMPlotPolarSurface group;
  TakeSettingsCopies(copies, group);
  ApplySettingsGroup(group);
  RecomputeRadialRange();
}

}  // namespace plotting
