/*
 * Moves the plot's settings between its own members, one group that holds them all, and the copies
 * a dialog edits. Reading builds the group from the curvilinear one plus the time series part;
 * applying writes each part back and refreshes once at the end. The copies take the same way back
 * through the group.
 */
#include "plotting/plot_dialogs.h"
#include "plotting/plot_time_series.h"
#include "plotting/settings_copies.h"

namespace plotting {

CSettingsGroupTimeSeriesPlot MPlotTimeSeries::GetTimeSeriesSettingsGroup() const {
  const CSettingsGroupMPlotCurvilinear curvilinear = GetSettingsGroup();
  CSettingsGroupTimeSeriesPlot group;
  group.m_Plot.CopyValues(curvilinear.m_Plot);
  group.m_Rectangular = curvilinear.m_Rectangular;
  group.m_Cartesian = curvilinear.m_Cartesian;
  group.m_Curvilinear = curvilinear.m_Curvilinear;
  group.m_TimeSeries = m_tsSettings;
  return group;
}

void MPlotTimeSeries::ApplyTimeSeriesSettingsGroup(const CSettingsGroupTimeSeriesPlot& group, bool keepPlotTexts) {
  m_rectSettings.CopyFrom(group.m_Rectangular, keepPlotTexts);
  m_settings.CopyValues(group.m_Plot);
  m_cartSettings = group.m_Cartesian;
  MPlotCurvilinearSettings::ApplyGroupChannels(m_curvSettings, group.m_Curvilinear, keepPlotTexts, true);
  m_tsSettings = group.m_TimeSeries;
  // Called after every part is stored, so it and Refresh see the new settings together.
  OnSettingsChanged();
  Refresh();
}

void MPlotTimeSeries::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotCurvilinear::GetSettingsCopies(copies);
  copies.timeSeries = m_tsSettings;
  copies.placementName = "MPlotTimeSeries";
}

void MPlotTimeSeries::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  // Starts from the current settings, so a part missing from the copies keeps its present values.
  CSettingsGroupTimeSeriesPlot group = GetTimeSeriesSettingsGroup();
  group.m_Plot.CopyValues(copies.general);
  if (copies.rectangular) {
    group.m_Rectangular = *copies.rectangular;
  }
  if (copies.cartesian) {
    group.m_Cartesian = *copies.cartesian;
  }
  if (copies.curvilinear) {
    group.m_Curvilinear = *copies.curvilinear;
  }
  if (copies.timeSeries) {
    group.m_TimeSeries = *copies.timeSeries;
  }
  ApplyTimeSeriesSettingsGroup(group, true);
}

bool MPlotTimeSeries::ShowSettingsDialog() {
  if (GetPlotDialogs() == nullptr) {
    return false;
  }
  // Runs before the dialog's answer is known, so the stored ranges stay even after Cancel.
  StoreRangesInAxisSettings();
  if (!EditSettingsInDialog()) {
    return false;
  }
  if (m_pOwner != nullptr) {
    m_pOwner->OnPaneSettingsChanged();
  }
  return true;
}

}  // namespace plotting
