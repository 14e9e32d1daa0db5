/*
 * Keeps a group of roses on one radial scale, spreads the settings edited on the selected rose and
 * writes the first series of the roses as columns of one table. Linking always starts from an
 * unlinked group and ties the others to the selected rose. The methods reach the roses through
 * SubPlot, so every slot must be filled first.
 */
#include "plotting/plot_aggregated_rose.h"

#include <algorithm>
#include <fstream>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "plotting/plot_polar_rose.h"

namespace plotting {

// The cast is unchecked, so slot i must exist and hold an MPlotRose.
MPlotRose& MPlotAggregatedRose::SubPlot(std::size_t i) const { return static_cast<MPlotRose&>(*m_subPlots[i]); }

void MPlotAggregatedRose::SetSubPlots(const std::vector<std::shared_ptr<MPlot>>& plots) {
  ReplaceSubPlots(plots);
  LinkRoseScales();
}

void MPlotAggregatedRose::AddRoseSubPlot(std::shared_ptr<MPlot> pPlot) {
  AddSubPlot(std::move(pPlot));
  // The whole group is linked anew after each addition, which brings the new rose into the shared
  // scale.
  LinkRoseScales();
}

void MPlotAggregatedRose::UnlinkRoseScales() {
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    SubPlot(i).UnshareRadialScale();
  }
}

void MPlotAggregatedRose::LinkRoseScales() {
  UnlinkRoseScales();
  if (GetSelectedPlot() == nullptr) {
    return;
  }
  MPlotRose& selected = SubPlot(static_cast<std::size_t>(m_nSelected));
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    if (&SubPlot(i) != &selected) {
      selected.ShareRadialScaleWith(SubPlot(i));
    }
  }
}

bool MPlotAggregatedRose::ShowSettingsDialog() {
  if (GetSelectedPlot() == nullptr) {
    return false;
  }
  MPlotRose& selected = SubPlot(static_cast<std::size_t>(m_nSelected));
  std::string& title = selected.GetPolarSettings().m_strTitle;
  const std::string ownTitle = selected.GetTitle();
  // This writes through a reference into the selected rose's own settings; the text saved in
  // ownTitle goes back after the dialog, on cancel as well as on OK.
  title = GetTitle();
  const bool bAccepted = selected.ShowSettingsDialog();
  m_strTitle = selected.GetTitle();
  title = ownTitle;
  if (!bAccepted) {
    return false;
  }
  TakeAppearanceOf(selected);
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    MPlotRose& other = SubPlot(i);
    if (&other == &selected) {
      continue;
    }
    const std::string otherTitle = other.GetTitle();
    const std::string heading = other.GetPolarSettings().GetCornerHeadingText();
    other.GetSettings().CopyValues(selected.GetSettings());
    // The whole block is assigned, title and corner heading included, which is why both texts were
    // read beforehand and are written back last. The radial range is recomputed only once the new
    // settings are in place.
    other.GetPolarSettings() = selected.GetPolarSettings();
    other.GetRoseSettings() = selected.GetRoseSettings();
    other.CreateDrawingObjects();
    other.RecomputeRadialRange();
    other.GetPolarSettings().m_strTitle = otherTitle;
    other.GetPolarSettings().m_strCornerHeading = heading;
  }
  return true;
}

bool MPlotAggregatedRose::ExportDataToTextFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  // The file has already been opened and truncated here, so a refusal leaves an empty file behind.
  if (GetSelectedPlot() == nullptr || SubPlot(static_cast<std::size_t>(m_nSelected)).GetSeriesCount() != 1) {
    return false;
  }
  // The roses whose first series is shown, each a column.
  std::vector<const MPlotRose*> columns;
  int decimals = 0;
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    const MPlotRose& rose = SubPlot(i);
    if (rose.GetSeriesCount() == 0) {
      continue;
    }
    const MPlotRoseData& first = rose.GetData().m_series.front();
    // The finest need sets the decimals for the whole table: a rose whose larger extreme has order
    // 2 asks for 1 decimal, one with order 0 asks for 3, and all print with 3. Starting from 0
    // keeps the count from going negative. A hidden first series counts too, since it is tested
    // for being shown only afterwards.
    decimals = std::max(decimals, 3 - std::max(utilities::GetOrderOfMagnitude(first.m_fMaximum),
                                               utilities::GetOrderOfMagnitude(first.m_fMinimum)));
    if (first.m_bShown) {
      columns.push_back(&rose);
    }
  }
  file << "Direction Sector Midpoint (\xC2\xB0)";
  for (const MPlotRose* pRose : columns) {
    const MPlotPolarSettings& settings = pRose->GetPolarSettings();
    const std::string& heading = settings.GetCornerHeadingText();
    file << '\t' << (heading.empty() ? pRose->GetTitle() : heading);
    if (!settings.GetRadialUnitsText().empty()) {
      file << " (" << settings.GetRadialUnitsText() << ')';
    }
  }
  file << '\n';
  // The selected rose sets the number of rows: 16 values give steps of 22.5 degrees. A longer
  // series in another rose is cut off at that count.
  const std::size_t n = SubPlot(static_cast<std::size_t>(m_nSelected)).GetData().m_series.front().m_values.size();
  const float step = 360.0f / static_cast<float>(n);
  for (std::size_t j = 0; j < n; ++j) {
    file << MPlotPolar::FormatFixed(static_cast<float>(j) * step, 1, 3);
    for (const MPlotRose* pRose : columns) {
      const std::vector<float>& values = pRose->GetData().m_series.front().m_values;
      file << '\t';
      // A missing value, or a series too short for this row, leaves the field empty; the tab
      // before it keeps later columns in place.
      if (j < values.size() && values[j] != MPlotPolar::kMissing) {
        file << MPlotPolar::FormatFixed(values[j], decimals, decimals > 0 ? static_cast<std::size_t>(decimals) + 2 : 1);
      }
    }
    file << '\n';
  }
  return static_cast<bool>(file);
}

}  // namespace plotting
