/*
 * Keeps a copy of the points with their value range, draws them as crosses over the polar grid and
 * writes them out as two tab-separated columns. SetData stores the range that the two radial
 * getters hand out, so it does this before recomputing the radial axis. Values and directions are
 * paired by index, and a missing value stays in the stored data but is skipped in the range and
 * the export.
 */
#include "plotting/plot_polar_scatter.h"

#include <fstream>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace plotting {

MPlotPolarScatterplot::MPlotPolarScatterplot(QWidget* pParent) : MPlotPolar(pParent) {}

MPlotPolarScatterplot::~MPlotPolarScatterplot() = default;

void MPlotPolarScatterplot::SetData(const std::vector<float>& values, const std::vector<float>& directions,
                                    platform::ColorRef color, const std::string& units) {
  m_values = values;
  m_directions = directions;
  m_crPoints = color;
  // One missing value would stretch the range to the marker.
  if (!GetValueRange(m_values, m_fMinimum, m_fMaximum)) {
    // Without a usable value the limits fall back to 0, so those of earlier data do not linger.
    m_fMinimum = m_fMaximum = 0.0f;
  }
  RecomputeRadialRange();
  CreateDrawingObjects();
  m_polarSettings.m_strRadialUnits = units;
}

void MPlotPolarScatterplot::DrawPolarData(platform::CDrawContext& dc) {
  // The grid goes first and the labels last, so that neither crosses nor lines cover the labels.
  DrawPolarGrid(dc, 24);
  DrawPolarCrosses(dc, m_values, m_directions, m_crPoints);
  DrawRadialLabels(dc);
}

void MPlotPolarScatterplot::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotPolar::GetSettingsCopies(copies);
  copies.placementName = "DlgMPlotPolarScatterplotSettings";
  copies.pointColor = m_crPoints;
}

void MPlotPolarScatterplot::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  // An unset colour means no change.
  if (copies.pointColor) {
    m_crPoints = *copies.pointColor;
  }
  MPlotPolar::ApplySettingsCopies(copies);
}

bool MPlotPolarScatterplot::ExportDataToTextFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  file << "Direction (\xC2\xB0)\tValue";
  const std::string& units = m_polarSettings.GetRadialUnitsText();
  if (!units.empty()) {
    file << " (" << units << " )";
  }
  file << '\n';
  // Value and direction are dropped together, which keeps the two columns aligned.
  std::vector<float> values;
  std::vector<float> directions;
  for (std::size_t i = 0; i < m_values.size() && i < m_directions.size(); ++i) {
    if (m_values[i] != kMissing) {
      values.push_back(m_values[i]);
      directions.push_back(m_directions[i]);
    }
  }
  // The decimals are worked out per column from the kept points alone, so the missing marker
  // cannot influence them.
  const int directionDigits = utilities::GetDecimalPlacesForSignificantDigits(directions, 4);
  const int valueDigits = utilities::GetDecimalPlacesForSignificantDigits(values, 4);
  for (std::size_t i = 0; i < values.size(); ++i) {
    file << FormatPolarNumber(directions[i], directionDigits) << '\t' << FormatPolarNumber(values[i], valueDigits)
         << '\n';
  }
  return static_cast<bool>(file);
}

}  // namespace plotting
