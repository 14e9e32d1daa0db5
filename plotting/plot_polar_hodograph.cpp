/*
 * Holds wind vectors as parallel lists of lengths, directions and channel records, then draws,
 * lists and exports them by one shared index. AddVector extends the three lists together. Drawing
 * and export loop over the lengths and index the channels unchecked, so whoever changes the
 * channels must keep their number equal to the vectors'.
 */
#include "plotting/plot_polar_hodograph.h"

#include <algorithm>
#include <fstream>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace plotting {

MPlotHodograph::MPlotHodograph(QWidget* pParent) : MPlotPolar(pParent) {}

MPlotHodograph::~MPlotHodograph() = default;

void MPlotHodograph::AddVector(float value, float direction, platform::ColorRef color, const std::string& label) {
  m_values.push_back(value);
  m_directions.push_back(direction);
  CChannelProperties& channel = m_hodographSettings.m_channels.emplace_back();
  channel.m_sName = label;
  channel.m_crDefaultColor = color;
  // The push above guarantees a non-empty list, so the iterator can be dereferenced.
  // GetRadialMaximum hands out this field, hence the update before the range is recomputed.
  m_fMaximum = *std::max_element(m_values.begin(), m_values.end());
  RecomputeRadialRange();
}

void MPlotHodograph::DrawPolarData(platform::CDrawContext& dc) {
  DrawPolarGrid(dc, 24);
  DrawRadialLabels(dc);
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    // Equal directions at both points make the shaft radial, from value 0 out to the vector's
    // length.
    DrawPolarPolyline(dc, {0.0f, m_values[i]}, {m_directions[i], m_directions[i]}, m_hodographSettings.m_channels[i],
                      true);
  }
}

void MPlotHodograph::GetLegendEntries(std::vector<CLegendEntry>& entries, std::vector<int>& listed) const {
  entries.clear();
  listed.clear();
  for (std::size_t i = 0; i < m_hodographSettings.m_channels.size(); ++i) {
    CLegendEntry& entry = entries.emplace_back();
    entry.m_strLabel = m_hodographSettings.m_channels[i].GetText();
    entry.m_crColor = m_hodographSettings.m_channels[i].GetColor();
    entry.m_nSymbol = CLegendEntry::SYMBOL_LINE;
    entry.m_bShown = true;
    listed.push_back(static_cast<int>(i));
  }
}

void MPlotHodograph::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotPolar::GetSettingsCopies(copies);
  copies.hodograph = m_hodographSettings;
  copies.placementName = "DlgMPlotHodographSettings";
}

void MPlotHodograph::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  // A copy with another channel count is ignored, since vectors could be left without a record;
  // the base class still gets its part.
  if (copies.hodograph && copies.hodograph->m_channels.size() == m_hodographSettings.m_channels.size()) {
    m_hodographSettings = *copies.hodograph;
  }
  MPlotPolar::ApplySettingsCopies(copies);
}

bool MPlotHodograph::ExportDataToTextFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  // The two hex escapes are the degree sign in UTF-8.
  file << "Label\tDirection (\xC2\xB0)\tValue";
  const std::string& units = m_polarSettings.GetRadialUnitsText();
  if (!units.empty()) {
    file << " (" << units << ')';
  }
  file << '\n';
  // Decimal places are worked out once for the whole column, not per row.
  const int directionDigits = utilities::GetDecimalPlacesForSignificantDigits(m_directions, 4);
  const int valueDigits = utilities::GetDecimalPlacesForSignificantDigits(m_values, 4);
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    file << m_hodographSettings.m_channels[i].GetText() << '\t' << FormatPolarNumber(m_directions[i], directionDigits)
         << '\t' << FormatPolarNumber(m_values[i], valueDigits) << '\n';
  }
  return static_cast<bool>(file);
}

}  // namespace plotting
