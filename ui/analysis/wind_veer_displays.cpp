// What the wind shear window shows of the direction change with height and
// of the mean speeds and directions: the plot of the versus choice or the
// hodograph, or their tables.
#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/hodograph_data_table.h"
#include "grids/formatters/wind_veer_profile_tables.h"
#include "plotting/plot_polar_rose.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/plot_refill.h"
#include "ui/analysis/wind_shear_choices.h"
#include "ui/plots/plot_hodograph.h"
#include "ui/plots/plot_wind_veer_profile.h"
#include "ui/plots/plot_wind_veer_rates.h"

namespace ui {
namespace {

bool IsVeerDisplay(int nDisplay) { return nDisplay == DIRECTION_SHEAR || nDisplay == SPEED_AND_DIRECTION_SHEAR; }

// Read from the preferences on each call, so a changed setting takes effect with the next
// formatter made.
int GetDirectionDecimals() { return aeolyx_engine_lib::GetUserPreferences().GetDecimalsWindDirection(); }

}  // namespace

// Must run before FillVeerGraph, which recognises the shown plot by comparing it with these
// pointers and then dereferences the match. The numbers 128 to 134 differ from plot to plot.
void CDlgAnalyzeWindShear::CreateVeerPlots() {
  m_veer.m_pPlotProfile = MakeAnalysisPlot<CPlotWindVeerProfile>(*this, 128);
  m_veer.m_pPlotByMonth = MakeAnalysisPlot<CPlotWindVeerByMonth>(*this, 129);
  m_veer.m_pPlotByHour = MakeAnalysisPlot<CPlotWindVeerByHour>(*this, 130);
  m_veer.m_pPlotBySector = MakeAnalysisPlot<CPlotWindVeerBySector>(*this, 131);
  m_veer.m_pPlotByBin = MakeAnalysisPlot<CPlotWindVeerByBin>(*this, 132);
  m_veer.m_pPlotByMonthAndHour = MakeAnalysisPlot<CPlotWindVeerByMonthAndHour>(*this, 133);
  m_veer.m_pPlotHodograph = MakeAnalysisPlot<CPlotHodograph>(*this, 134);
  // Its title until the first fill names the filter; the arrows' lengths are
  // speeds.
  m_veer.m_pPlotHodograph->GetPolarSettings().m_strTitle = "Hodograph";
  m_veer.m_pPlotHodograph->GetPolarSettings().m_strRadialUnits = "m/s";
}

// Returns null when no veer plot belongs on screen: in the tabular format, without veer settings,
// across datasets, or for a display that shows no directions. GetShownVeerGrids applies the same
// conditions with the format reversed, so the two never both name something to show.
QWidget* CDlgAnalyzeWindShear::GetShownVeerPlot() const {
  if (m_nFormat != GRAPHICAL || m_pSettingsVeer == nullptr || IsAcrossDatasets() || !IsVeerDisplay(GetDisplay())) {
    return nullptr;
  }
  // The hodograph is independent of the versus choice, so it is settled before the switch.
  if (GetDisplay() == SPEED_AND_DIRECTION_SHEAR) {
    return m_veer.m_pPlotHodograph;
  }
  switch (GetVersus()) {
    case VS_HEIGHT:
      return m_veer.m_pPlotProfile;
    case VS_MONTH_OF_YEAR:
      return m_veer.m_pPlotByMonth;
    case VS_HOUR_OF_DAY:
      return m_veer.m_pPlotByHour;
    case VS_SECTOR:
      return m_veer.m_pPlotBySector;
    case VS_DATA_COLUMN:
      return m_veer.m_pPlotByBin;
    case VS_MONTH_AND_HOUR:
      return m_veer.m_pPlotByMonthAndHour;
    default:
      // The sector breakdown of the time-series mean has no veer display.
      return nullptr;
  }
}

// An empty list means that no veer table is shown. The choice by height is the one that fills two
// grids, the directions and the results, both from the same profile unit.
std::vector<int> CDlgAnalyzeWindShear::GetShownVeerGrids() const {
  if (m_nFormat != TABULAR || m_pSettingsVeer == nullptr || IsAcrossDatasets() || !IsVeerDisplay(GetDisplay())) {
    return {};
  }
  if (GetDisplay() == SPEED_AND_DIRECTION_SHEAR) {
    return {HODOGRAPH};
  }
  switch (GetVersus()) {
    case VS_HEIGHT:
      return {VEER_PROFILE, VEER_RESULTS};
    case VS_MONTH_OF_YEAR:
      return {VEER_BY_MONTH};
    case VS_HOUR_OF_DAY:
      return {VEER_BY_HOUR};
    case VS_SECTOR:
      return {VEER_BY_SECTOR};
    case VS_DATA_COLUMN:
      return {VEER_BY_BIN};
    case VS_MONTH_AND_HOUR:
      return {VEER_BY_MONTH_AND_HOUR};
    default:
      return {};
  }
}

// Fills just the plot now shown, from the units in m_veer, and calculates nothing. AnalyzeVeer
// must have run for the current choice first, or the plot gets the results of an earlier run. A
// plot that is hidden keeps its old contents until it is shown and filled.
void CDlgAnalyzeWindShear::FillVeerGraph() {
  QWidget* pShown = GetShownVeerPlot();
  // With all the plots created, a null pShown matches no branch and the function does nothing.
  // Before that, null would equal the null hodograph pointer and be dereferenced.
  if (pShown == m_veer.m_pPlotHodograph) {
    m_veer.m_pPlotHodograph->SetData(m_veer.m_hodograph);
  } else if (pShown == m_veer.m_pPlotProfile) {
    RefillKeepingHiddenSeries(*m_veer.m_pPlotProfile, [this] { m_veer.m_pPlotProfile->SetData(m_veer.m_profile); });
  } else if (pShown == m_veer.m_pPlotByMonth) {
    RefillKeepingHiddenSeries(*m_veer.m_pPlotByMonth, [this] { m_veer.m_pPlotByMonth->SetData(m_veer.m_byMonth); });
  } else if (pShown == m_veer.m_pPlotByHour) {
    RefillKeepingHiddenSeries(*m_veer.m_pPlotByHour, [this] { m_veer.m_pPlotByHour->SetData(m_veer.m_byHour); });
  } else if (pShown == m_veer.m_pPlotByBin) {
    RefillKeepingHiddenSeries(*m_veer.m_pPlotByBin, [this] { m_veer.m_pPlotByBin->SetData(m_veer.m_byBin); });
  } else if (pShown == m_veer.m_pPlotBySector) {
    // The sector plot and the month-and-hour plot below contain an inner plot, so the refill is
    // given both the outer widget and that inner plot.
    RefillWithLegend(*m_veer.m_pPlotBySector, m_veer.m_pPlotBySector->GetRose(),
                     [this] { m_veer.m_pPlotBySector->SetData(m_veer.m_bySector); });
  } else if (pShown == m_veer.m_pPlotByMonthAndHour) {
    RefillWithLegend(*m_veer.m_pPlotByMonthAndHour, m_veer.m_pPlotByMonthAndHour->GetCurvilinearPlot(),
                     [this] { m_veer.m_pPlotByMonthAndHour->SetData(m_veer.m_byMonthAndHour); });
  }
  // update() only schedules a repaint, so the new data appears when Qt next handles paint events.
  if (pShown != nullptr) {
    pShown->update();
  }
}

// The formatters made in the numbered cases receive the address of a unit inside m_veer, so keep
// them no longer than this window. The caller owns the returned formatter.
std::unique_ptr<CGridFormatter> CDlgAnalyzeWindShear::MakeVeerFormatter(int nGrid) const {
  const int nDecimals = GetDirectionDecimals();
  switch (nGrid) {
    case VEER_PROFILE:
      return std::make_unique<CGridFormatterWindVeerProfileDirections>(&m_veer.m_profile, nDecimals);
    case VEER_RESULTS:
      return std::make_unique<CGridFormatterWindVeerProfileResults>(&m_veer.m_profile, nDecimals);
    case VEER_BY_MONTH:
      return std::make_unique<CGridFormatterWindVeerProfileByMonth>(&m_veer.m_byMonth, nDecimals);
    case VEER_BY_HOUR:
      return std::make_unique<CGridFormatterWindVeerProfileByHour>(&m_veer.m_byHour, nDecimals);
    case VEER_BY_SECTOR:
      return std::make_unique<CGridFormatterWindVeerProfileBySector>(&m_veer.m_bySector, nDecimals);
    case VEER_BY_BIN:
      return std::make_unique<CGridFormatterWindVeerProfileByBin>(&m_veer.m_byBin, nDecimals);
    case VEER_BY_MONTH_AND_HOUR:
      return std::make_unique<CGridFormatterWindVeerProfileByMonthAndHour>(&m_veer.m_byMonthAndHour, nDecimals);
    // HODOGRAPH arrives here, as does any number not listed above, so a new veer grid needs its
    // own case or it would show the hodograph table. This table takes two precisions, one for
    // speeds and one for directions.
    default:
      return std::make_unique<CGridFormatterHodographData>(
          m_veer.m_hodograph, aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS(), nDecimals);
  }
}

}  // namespace ui
