/*
 * Moves settings between a curvilinear plot and a settings group, another plot or the copies that
 * a dialog edits. Values read from a plot are gathered in a group, and a group applied to it ends
 * in a single refresh; the dialog's copies take the same way back. The callback is told after a
 * dialog has been accepted, not when a group is applied by code.
 */
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_dialogs.h"

namespace plotting {

CSettingsGroupMPlotCurvilinear MPlotCurvilinear::GetSettingsGroup() const {
  CSettingsGroupMPlotCurvilinear group;
  group.m_Plot.CopyValues(m_settings);
  group.m_Rectangular = m_rectSettings;
  group.m_Cartesian = m_cartSettings;
  // The curvilinear settings are taken field by field, so a field added to them later must be
  // added here and in CopySettingsFrom to travel along.
  group.m_Curvilinear.m_bStackAreas = m_curvSettings.m_bStackAreas;
  group.m_Curvilinear.m_channels = m_curvSettings.m_channels;
  group.m_Curvilinear.m_strColorLegendTitle = m_curvSettings.m_strColorLegendTitle;
  return group;
}

// keepPlotTexts goes to both the rectangular and the curvilinear settings, so the two treat their
// texts by the same rule.
void MPlotCurvilinear::ApplySettingsGroup(const CSettingsGroupMPlotCurvilinear& group, bool keepPlotTexts,
                                          bool noCommonValues) {
  m_settings.CopyValues(group.m_Plot);
  m_cartSettings = group.m_Cartesian;
  m_rectSettings.CopyFrom(group.m_Rectangular, keepPlotTexts);
  MPlotCurvilinearSettings::ApplyGroupChannels(m_curvSettings, group.m_Curvilinear, keepPlotTexts, noCommonValues);
  RefreshWithNewSettings();
}

void MPlotCurvilinear::CopySettingsFrom(const MPlotCurvilinear& other) {
  m_settings.CopyValues(other.m_settings);
  // Unlike a group applied with its texts kept, this assignment takes over the other plot's axis
  // texts as well.
  m_rectSettings = other.m_rectSettings;
  m_cartSettings = other.m_cartSettings;
  m_curvSettings.m_bStackAreas = other.m_curvSettings.m_bStackAreas;
  m_curvSettings.m_channels = other.m_curvSettings.m_channels;
  m_curvSettings.m_strColorLegendTitle = other.m_curvSettings.m_strColorLegendTitle;
  RefreshWithNewSettings();
}

void MPlotCurvilinear::RefreshWithNewSettings() {
  // Refresh lays the plot out with the new settings, so the layout the
  // settings change would make on its own is held back: it was thrown away
  // at once and cost as much as the one kept.
  m_bLayoutHeld = true;
  OnSettingsChanged();
  // Must be cleared before Refresh, or the layout that Refresh asks for would be held back too.
  m_bLayoutHeld = false;
  Refresh();
}

void MPlotCurvilinear::GetSettingsCopies(SPlotSettingsCopies& copies) const {
  MPlotCartesian::GetSettingsCopies(copies);
  const CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  copies.general.CopyValues(group.m_Plot);
  copies.curvilinear = group.m_Curvilinear;
  GetColorSchemeNames(copies.colorSchemeNames);
  copies.bColorSchemeMarkers = false;
  for (std::size_t i = 0; i < GetSeriesCount(); ++i) {
    // One colour-coded series is enough to set the flag.
    copies.bColorSchemeMarkers = copies.bColorSchemeMarkers || IsColorSchemeMarkerSeries(i);
  }
  // Stacked bars, point indices, months or years on the x axis each rule out a numeric one.
  copies.bNumericXAxis = !m_bStackedBars && !m_bXIsPointIndex && !m_bMonthAxis && !m_bYearAxis;
  copies.shownOrder = m_shownOrder;
  copies.placementName = "PlotSettingsDialog";
}

void MPlotCurvilinear::ApplySettingsCopies(const SPlotSettingsCopies& copies) {
  // The dialog's values as a group, applied with the plot's own default
  // texts kept.
  CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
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
  ApplySettingsGroup(group, true, false);
}

bool MPlotCurvilinear::ShowSettingsDialog() {
  if (GetPlotDialogs() == nullptr) {
    return false;
  }
  // Done before the dialog opens, so that it starts from the ranges stored in the axis settings.
  StoreRangesInAxisSettings();
  if (!EditSettingsInDialog()) {
    return false;
  }
  if (m_pCallback != nullptr) {
    // A negative index means the plot has no number to report, so the plain callback is used.
    if (m_nCallbackIndex >= 0) {
      m_pCallback->OnPlotSettingsChangedAt(m_nCallbackIndex);
    } else {
      m_pCallback->OnPlotSettingsChanged();
    }
  }
  return true;
}

}  // namespace plotting
