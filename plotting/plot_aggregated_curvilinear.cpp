/*
 * Keeps a group of curvilinear plots in step: it links their axes to the selected plot, refreshes
 * them in two passes, spreads edited settings and writes their tables into one file. All of this
 * goes through SubPlot, so every slot must be filled before these methods run.
 */
#include "plotting/plot_aggregated_curvilinear.h"

#include <fstream>

#include "plotting/plot_curvilinear.h"

namespace plotting {

// The cast is unchecked: slot i must exist and hold an MPlotCurvilinear, not null or another kind
// of plot.
MPlotCurvilinear& MPlotAggregatedPlotCurvilinear::SubPlot(std::size_t i) const {
  return static_cast<MPlotCurvilinear&>(*m_subPlots[i]);
}

void MPlotAggregatedPlotCurvilinear::SetSubPlots(const std::vector<std::shared_ptr<MPlot>>& plots) {
  ReplaceSubPlots(plots);
  LinkSubPlotAxes();
}

void MPlotAggregatedPlotCurvilinear::UnlinkSubPlotAxes() {
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    SubPlot(i).UnlinkAll();
  }
}

void MPlotAggregatedPlotCurvilinear::LinkSubPlotAxes() {
  // Old links go first, so that after a change of selection no sub-plot stays tied to the former
  // one.
  UnlinkSubPlotAxes();
  MPlot* pSelected = GetSelectedPlot();
  if (pSelected == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    if (m_subPlots[i].get() != pSelected) {
      SubPlot(i).LinkToPlot(static_cast<MPlotCurvilinear*>(pSelected));
    }
  }
}

void MPlotAggregatedPlotCurvilinear::RefreshSubPlots() {
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    SubPlot(i).CalcSeriesRanges();
  }
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    SubPlot(i).Refresh();
  }
}

bool MPlotAggregatedPlotCurvilinear::ShowSettingsDialog() {
  if (GetSelectedPlot() == nullptr) {
    return false;
  }
  MPlotCurvilinear& selected = SubPlot(static_cast<std::size_t>(m_nSelected));
  std::string& defaultTitle = selected.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE];
  const std::string ownTitle = selected.GetTitle();
  // The common title is lent to the selected sub-plot as its default title while the dialog is
  // open, then read back.
  defaultTitle = GetTitle();
  selected.UpdatePlotSize();
  const bool bAccepted = selected.ShowSettingsDialog();
  m_strTitle = selected.GetTitle();
  defaultTitle = ownTitle;
  selected.UpdatePlotSize();
  if (!bAccepted) {
    return false;
  }
  TakeAppearanceOf(selected);
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    MPlotCurvilinear& other = SubPlot(i);
    if (&other == &selected) {
      continue;
    }
    // Read before the settings are copied and written back after, so the copy cannot replace it.
    const std::string corner = other.GetRectangularSettings().GetText(TEXT_CORNER_TOP_LEFT);
    other.CopySettingsFrom(selected);
    other.GetRectangularSettings().m_astrDefaultTexts[TEXT_CORNER_TOP_LEFT] = corner;
  }
  return true;
}

bool MPlotAggregatedPlotCurvilinear::ExportDataToTextFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  for (std::size_t i = 0; i < m_subPlots.size(); ++i) {
    const MPlotCurvilinear& plot = SubPlot(i);
    file << plot.GetSettingsGroup().m_Rectangular.GetText(TEXT_CORNER_TOP_LEFT) << "\n\n";
    plot.WriteDataText(file);
    file << '\n';
  }
  // Flushing first brings out write errors that would otherwise still sit in the buffer when the
  // stream is tested.
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace plotting
