// What the wind shear window shows: in format "G" the plot of the current
// choice, in format "T" its stack of tables, each over the unit that
// AnalyzeShear ran.
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <algorithm>
#include <array>
#include <sstream>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/wind_shear_2d_tables.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "grids/formatters/wind_shear_fit_results_tables.h"
#include "grids/formatters/wind_shear_profile_tables.h"
#include "grids/formatters/wind_shear_sector_height_pairs_table.h"
#include "grids/formatters/wind_shear_valmerosa_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_polar_rose.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/plot_refill.h"
#include "ui/analysis/wind_shear_choices.h"
#include "ui/plots/plot_cdf.h"
#include "ui/plots/plot_hodograph.h"
#include "ui/plots/plot_single_pdf.h"
#include "ui/plots/plot_wind_shear_and_speed_by_hour.h"
#include "ui/plots/plot_wind_shear_by_bin.h"
#include "ui/plots/plot_wind_shear_by_bin_and_sector.h"
#include "ui/plots/plot_wind_shear_by_hour.h"
#include "ui/plots/plot_wind_shear_by_month_and_hour.h"
#include "ui/plots/plot_wind_shear_by_month_of_dataset.h"
#include "ui/plots/plot_wind_shear_by_month_of_year.h"
#include "ui/plots/plot_wind_shear_by_year_and_month.h"
#include "ui/plots/plot_wind_shear_profile.h"
#include "ui/plots/plot_wind_shear_profile_by_month_of_year.h"
#include "ui/plots/plot_wind_shear_roses.h"
#include "ui/plots/plot_wind_veer_profile.h"
#include "ui/plots/plot_wind_veer_rates.h"

namespace ui {
namespace {

constexpr int kLayerResultsColumnWidth = 100;

// The grid rows' height with their margin, as the stacks size them.
constexpr int kRowHeight = 17;
constexpr int kStackGap = 20;
constexpr int kCaboodleResultsHeight = 180;

bool IsTimeSeriesMethod(std::int32_t method) { return method == 0 || method == 1; }

// The table of a breakdown of the speed set; the speed deviations' is the
// next one. -1: none.
int GetSpeedBreakdownGrid(int nVersus, bool bAcrossDatasets) {
  using Window = CDlgAnalyzeWindShear;
  switch (nVersus) {
    case VS_MONTH_OF_YEAR:
      return bAcrossDatasets ? Window::SPEED_BY_MONTH_OF_YEAR_CABOODLE : Window::SPEED_BY_MONTH_OF_YEAR;
    case VS_MONTH_OF_DATASET:
      return bAcrossDatasets ? Window::SPEED_BY_MONTH_OF_DATASET_CABOODLE : Window::SPEED_BY_MONTH_OF_DATASET;
    case VS_HOUR_OF_DAY:
      return bAcrossDatasets ? Window::SPEED_BY_HOUR_CABOODLE : Window::SPEED_BY_HOUR;
    case VS_SECTOR:
    case VS_SECTOR_VALMEROSA:
      return bAcrossDatasets ? Window::SPEED_BY_SECTOR_CABOODLE : Window::SPEED_BY_SECTOR;
    case VS_DATA_COLUMN:
      return bAcrossDatasets ? -1 : Window::SPEED_BY_BIN;
    case VS_DATA_COLUMN_AND_SECTOR:
      return bAcrossDatasets ? -1 : Window::SPEED_BY_BIN_AND_SECTOR;
    case VS_MONTH_AND_HOUR:
      return bAcrossDatasets ? -1 : Window::SPEED_BY_MONTH_AND_HOUR;
    case VS_YEAR_AND_MONTH:
      return bAcrossDatasets ? -1 : Window::SPEED_BY_YEAR_AND_MONTH;
    case VS_SECTOR_AND_MONTH:
      return bAcrossDatasets ? -1 : Window::SPEED_BY_SECTOR_AND_MONTH;
    case VS_SECTOR_AND_HOUR:
    case VS_SECTOR_AND_HOUR_VALMEROSA:
      return bAcrossDatasets ? -1 : Window::SPEED_BY_SECTOR_AND_HOUR;
    case VS_HEIGHT_AND_MONTH:
      return bAcrossDatasets ? -1 : Window::SPEED_BY_MONTH_OF_YEAR;
    default:
      return -1;
  }
}

// Every plot of the set, in one list.
std::vector<QWidget*> GetPlots(const SWindShearSet& set) {
  return {set.m_pPlotProfile,          set.m_pPlotByMonthOfYear,   set.m_pPlotByMonthOfDataset,
          set.m_pPlotByHour,           set.m_pPlotBySector,        set.m_pPlotByBin,
          set.m_pPlotByBinAndSector,   set.m_pPlotByMonthAndHour,  set.m_pPlotByYearAndMonth,
          set.m_pPlotBySectorAndMonth, set.m_pPlotBySectorAndHour, set.m_pPlotProfileByMonthOfYear};
}

}  // namespace

void CDlgAnalyzeWindShear::CreatePlotsAndGrids() {
  constexpr std::array<std::array<int, 12>, 2> kPlotIDs{{{104, 105, 106, 107, 108, 109, 110, 111, 114, 112, 113, 115},
                                                         {116, 117, 118, 119, 120, 121, 122, 123, 126, 124, 125, 127}}};
  for (std::size_t n = 0; n < m_aSets.size(); ++n) {
    SWindShearSet& set = m_aSets[n];
    set.m_pPlotProfile = MakeAnalysisPlot<CPlotWindShearProfile>(*this, kPlotIDs[n][0]);
    // The graph names each fit with its exponent or roughness, as the table shows them.
    set.m_pPlotProfile->m_bShowFitParameters = true;
    set.m_pPlotByMonthOfYear = MakeAnalysisPlot<CPlotWindShearByMonthOfYear>(*this, kPlotIDs[n][1]);
    set.m_pPlotByMonthOfDataset = MakeAnalysisPlot<CPlotWindShearByMonthOfDataset>(*this, kPlotIDs[n][2]);
    set.m_pPlotByHour = MakeAnalysisPlot<CPlotWindShearByHour>(*this, kPlotIDs[n][3]);
    set.m_pPlotBySector = MakeAnalysisPlot<CPlotWindShearBySector>(*this, kPlotIDs[n][4]);
    set.m_pPlotByBin = MakeAnalysisPlot<CPlotWindShearByBin>(*this, kPlotIDs[n][5]);
    set.m_pPlotByBinAndSector = MakeAnalysisPlot<CPlotWindShearByBinAndSector>(*this, kPlotIDs[n][6]);
    set.m_pPlotByMonthAndHour = MakeAnalysisPlot<CPlotWindShearByMonthAndHour>(*this, kPlotIDs[n][7]);
    set.m_pPlotByYearAndMonth = MakeAnalysisPlot<CPlotWindShearByYearAndMonth>(*this, kPlotIDs[n][8]);
    set.m_pPlotBySectorAndMonth = MakeAnalysisPlot<CPlotWindShearBySectorAndMonth>(*this, kPlotIDs[n][9]);
    set.m_pPlotBySectorAndHour = MakeAnalysisPlot<CPlotWindShearBySectorAndHour>(*this, kPlotIDs[n][10]);
    set.m_pPlotProfileByMonthOfYear = MakeAnalysisPlot<CPlotWindShearProfileByMonthOfYear>(*this, kPlotIDs[n][11]);
  }
  m_plblDebug = MakeAnalysisControl<QLabel>(*this, IDC_SHEAR_DEBUG, {}, "Debug");
  m_plblDebug->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_plblDebug->setWordWrap(true);
  m_plblDebug->setVisible(m_bShowDebugText);
  m_pPlotShearAndSpeedByHour = MakeAnalysisPlot<CPlotWindShearAndSpeedByHour>(*this, 103);
  CreateVeerPlots();
  CreateFrequencyPlots();
  constexpr std::array<int, kGrids> kGridIDs{
      4660, 4666, 4668, 4702, 4706, 4708, 4662, 4670, 4704, 4710, 4632, 4676, 4638, 4682, 4636, 4680, 4640,
      4684, 4628, 4672, 4650, 4694, 4654, 4698, 4652, 4696, 4656, 4700, 4630, 4674, 4634, 4678, 4646, 4690,
      4644, 4688, 4642, 4686, 4614, 4468, 4470, 4460, 4458, 4464, 4456, 4462, 4504, 4648, 4692, 4466};
  // The breakdowns by sector, by bin and by two things at once, and the
  // speed shear distribution, of the speeds and of the deviations, stand on
  // the button face.
  constexpr std::array<int, 16> kOnButtonFace{4640, 4628, 4630, 4634, 4646, 4644, 4642, 4648,
                                              4684, 4672, 4674, 4678, 4690, 4688, 4686, 4692};
  const QColor face = palette().color(QPalette::Button);
  for (std::size_t n = 0; n < kGridIDs.size(); ++n) {
    auto* pGrid = MakeAnalysisControl<CGridFormattedData>(*this, kGridIDs[n], {});
    pGrid->CreateGrid();
    if (std::ranges::find(kOnButtonFace, kGridIDs[n]) != kOnButtonFace.end()) {
      pGrid->SetEmptyAreaColor(platform::MakeColorRef(face.red(), face.green(), face.blue()));
    }
    pGrid->hide();
    m_apGrids[n] = pGrid;
  }
}

std::vector<int> CDlgAnalyzeWindShear::GetShownGrids() const {
  const int nDisplay = GetDisplay();
  if (IsWindShearFrequencyDisplay(nDisplay)) {
    return m_nFormat == TABULAR && m_pSettingsSpeed != nullptr && !IsAcrossDatasets()
               ? std::vector<int>{SPEED_SHEAR_FREQUENCY_TABLE + nDisplay - SPEED_SHEAR_FREQUENCY}
               : std::vector<int>();
  }
  if (nDisplay == DIRECTION_SHEAR || nDisplay == SPEED_AND_DIRECTION_SHEAR) {
    return GetShownVeerGrids();
  }
  if (nDisplay == SHEAR_AND_SPEED_BY_HOUR && m_nFormat == TABULAR && m_pSettingsSpeed != nullptr) {
    return {HOURLY_SHEAR_AND_SPEED};
  }
  if (m_nFormat != TABULAR || m_pSettingsSpeed == nullptr ||
      (nDisplay != SPEED_SHEAR && nDisplay != SPEED_SD_SHEAR && nDisplay != SPEED_SHEAR_BY_LAYER)) {
    return {};
  }
  const bool bSD = nDisplay == SPEED_SD_SHEAR;
  const int nVersus = GetVersus();
  if (nVersus != VS_HEIGHT) {
    const int nGrid = GetSpeedBreakdownGrid(nVersus, IsShownSideBySide());
    return nGrid < 0 ? std::vector<int>() : std::vector<int>{nGrid + (bSD ? 1 : 0)};
  }
  if (IsShownSideBySide()) {
    return bSD ? std::vector<int>{SD_CABOODLE, SD_CABOODLE_RESULTS}
               : std::vector<int>{SPEED_CABOODLE, SPEED_CABOODLE_RESULTS};
  }
  // The fits on height pairs belong to the aggregate profiles only; both
  // stacks follow the speed settings' method.
  std::vector<int> grids =
      bSD ? std::vector<int>{SD_PROFILE, SD_RESULTS} : std::vector<int>{SPEED_PROFILE, SPEED_RESULTS};
  if (!IsTimeSeriesMethod(m_pSettingsSpeed->m_eShearAggregationMethod)) {
    grids.push_back(bSD ? SD_HEIGHT_PAIRS : SPEED_HEIGHT_PAIRS);
  }
  return grids;
}

std::vector<QWidget*> CDlgAnalyzeWindShear::GetAllPlots() const {
  std::vector<QWidget*> plots{m_pPlotShearAndSpeedByHour,   m_veer.m_pPlotProfile,  m_veer.m_pPlotByMonth,
                              m_veer.m_pPlotByHour,         m_veer.m_pPlotBySector, m_veer.m_pPlotByBin,
                              m_veer.m_pPlotByMonthAndHour, m_veer.m_pPlotHodograph};
  for (const SWindShearSet& set : m_aSets) {
    const std::vector<QWidget*> own = GetPlots(set);
    plots.insert(plots.end(), own.begin(), own.end());
  }
  for (const SFrequencyPlots& frequency : m_aFrequencyPlots) {
    plots.insert(plots.end(), {frequency.m_pBelow, frequency.m_pAbove, frequency.m_pHistogram});
  }
  return plots;
}

QWidget* CDlgAnalyzeWindShear::GetShownPlot() const {
  const int nDisplay = GetDisplay();
  if (IsWindShearFrequencyDisplay(nDisplay)) {
    return m_nFormat == GRAPHICAL && m_pSettingsSpeed != nullptr && !IsAcrossDatasets()
               ? GetFrequencyPlots(nDisplay).m_pHistogram
               : nullptr;
  }
  if (nDisplay == DIRECTION_SHEAR || nDisplay == SPEED_AND_DIRECTION_SHEAR) {
    return GetShownVeerPlot();
  }
  if (nDisplay == SHEAR_AND_SPEED_BY_HOUR && m_nFormat == GRAPHICAL && m_pSettingsSpeed != nullptr) {
    return m_pPlotShearAndSpeedByHour;
  }
  if (m_nFormat != GRAPHICAL || m_pSettingsSpeed == nullptr ||
      (nDisplay != SPEED_SHEAR && nDisplay != SPEED_SD_SHEAR && nDisplay != SPEED_SHEAR_BY_LAYER)) {
    return nullptr;
  }
  const SWindShearSet& set = GetSet(nDisplay == SPEED_SD_SHEAR);
  switch (GetVersus()) {
    case VS_HEIGHT:
      return set.m_pPlotProfile;
    case VS_MONTH_OF_YEAR:
      return set.m_pPlotByMonthOfYear;
    case VS_MONTH_OF_DATASET:
      return set.m_pPlotByMonthOfDataset;
    case VS_HOUR_OF_DAY:
      return set.m_pPlotByHour;
    case VS_SECTOR:
    case VS_SECTOR_VALMEROSA:
      return set.m_pPlotBySector;
    case VS_DATA_COLUMN:
      return IsShownSideBySide() ? nullptr : set.m_pPlotByBin;
    case VS_DATA_COLUMN_AND_SECTOR:
      return IsShownSideBySide() ? nullptr : set.m_pPlotByBinAndSector;
    case VS_MONTH_AND_HOUR:
      return IsShownSideBySide() ? nullptr : set.m_pPlotByMonthAndHour;
    case VS_YEAR_AND_MONTH:
      return IsShownSideBySide() ? nullptr : set.m_pPlotByYearAndMonth;
    case VS_SECTOR_AND_MONTH:
      return IsShownSideBySide() ? nullptr : set.m_pPlotBySectorAndMonth;
    case VS_SECTOR_AND_HOUR:
    case VS_SECTOR_AND_HOUR_VALMEROSA:
      return IsShownSideBySide() ? nullptr : set.m_pPlotBySectorAndHour;
    case VS_HEIGHT_AND_MONTH:
      return IsShownSideBySide() ? nullptr : set.m_pPlotProfileByMonthOfYear;
    default:
      return nullptr;
  }
}

void CDlgAnalyzeWindShear::ShowHideDisplays() {
  const QWidget* pShown = GetShownPlot();
  for (QWidget* pPlot : GetAllPlots()) {
    pPlot->setVisible(pPlot == pShown);
  }
  if (IsWindShearFrequencyDisplay(GetDisplay()) && pShown != nullptr) {
    // The histogram stands for its group of three.
    const SFrequencyPlots& plots = GetFrequencyPlots(GetDisplay());
    plots.m_pBelow->show();
    plots.m_pAbove->show();
  }
  const std::vector<int> shown = GetShownGrids();
  for (int nGrid = 0; nGrid < kGrids; ++nGrid) {
    m_apGrids[static_cast<std::size_t>(nGrid)]->setVisible(std::ranges::find(shown, nGrid) != shown.end());
  }
}

void CDlgAnalyzeWindShear::WriteDebugText() {
  std::ostringstream text;
  if (m_pSettingsSpeed != nullptr) {
    m_pSettingsSpeed->Describe(nullptr, text);
    text << "\n\n--------------------------------------------------\n\n"
         << "m_akColumnsFromWhichToCalculateSpeed = " << aeolyx_engine_lib::TriKeysToText(m_akColumnsSpeed) << "\n\n"
         << "m_akColumnsFromWhichToCalculateSpeedSD = " << aeolyx_engine_lib::TriKeysToText(m_akColumnsSpeedSD);
  }
  m_plblDebug->setText(QString::fromStdString(text.str()));
  m_plblDebug->setVisible(m_bShowDebugText);
}

void CDlgAnalyzeWindShear::FillGraphs() {
  WriteDebugText();
  QWidget* pShown = GetShownPlot();
  if (pShown == nullptr) {
    return;
  }
  if (GetShownVeerPlot() != nullptr) {
    FillVeerGraph();
    return;
  }
  if (IsWindShearFrequencyDisplay(GetDisplay())) {
    FillFrequencyGraphs();
    return;
  }
  if (pShown == m_pPlotShearAndSpeedByHour) {
    m_pPlotShearAndSpeedByHour->SetData(m_shearAndSpeedByHour, m_iShearLawSpeed);
    m_pPlotShearAndSpeedByHour->Refresh();
    m_pPlotShearAndSpeedByHour->update();
    return;
  }
  const bool bSD = GetDisplay() == SPEED_SD_SHEAR;
  SWindShearSet& set = m_aSets[bSD ? 1 : 0];
  // The speed deviations are fitted by the power law only.
  const int nLaw = bSD ? 1 : m_iShearLawSpeed;
  if (IsShownSideBySide()) {
    // Each dataset's entry in its colour, of the law.
    switch (GetVersus()) {
      case VS_HEIGHT:
        set.m_pPlotProfile->m_iFitLaw = nLaw;
        set.m_pPlotProfile->SetData(set.m_caboodle);
        set.m_pPlotProfile->Refresh();
        break;
      case VS_MONTH_OF_YEAR:
        set.m_pPlotByMonthOfYear->m_iFitLaw = nLaw;
        set.m_pPlotByMonthOfYear->SetData(set.m_byMonthOfYearCaboodle);
        set.m_pPlotByMonthOfYear->Refresh();
        break;
      case VS_MONTH_OF_DATASET:
        set.m_pPlotByMonthOfDataset->m_iFitLaw = nLaw;
        set.m_pPlotByMonthOfDataset->SetData(set.m_byMonthOfDatasetCaboodle);
        set.m_pPlotByMonthOfDataset->Refresh();
        break;
      case VS_HOUR_OF_DAY:
        set.m_pPlotByHour->SetFitLaw(nLaw);
        set.m_pPlotByHour->SetData(set.m_byHourCaboodle);
        set.m_pPlotByHour->Refresh();
        break;
      case VS_SECTOR:
        set.m_pPlotBySector->SetQuantity(nLaw == 1);
        set.m_pPlotBySector->SetData(set.m_bySectorCaboodle);
        set.m_pPlotBySector->CreateLegendButtons();
        set.m_pPlotBySector->RecalcLayout();
        break;
      default:
        set.m_pPlotBySector->SetQuantity(nLaw == 1);
        if (bSD) {
          set.m_pPlotBySector->SetData(set.m_bySectorTimeSeriesCaboodle);
        } else {
          set.m_pPlotBySector->SetData(set.m_bySectorValmerosaCaboodle);
        }
        set.m_pPlotBySector->CreateLegendButtons();
        set.m_pPlotBySector->RecalcLayout();
        break;
    }
    pShown->update();
    return;
  }
  switch (GetVersus()) {
    case VS_HEIGHT:
      // The profile draws the law of its own fit.
      set.m_pPlotProfile->SetData(set.m_profile);
      set.m_pPlotProfile->Refresh();
      break;
    case VS_MONTH_OF_YEAR:
      RefillKeepingHiddenSeries(*set.m_pPlotByMonthOfYear,
                                [&] { set.m_pPlotByMonthOfYear->SetData(set.m_byMonthOfYear, nLaw); });
      set.m_pPlotByMonthOfYear->Refresh();
      break;
    case VS_MONTH_OF_DATASET:
      RefillKeepingHiddenSeries(*set.m_pPlotByMonthOfDataset,
                                [&] { set.m_pPlotByMonthOfDataset->SetData(set.m_byMonthOfDataset, nLaw); });
      set.m_pPlotByMonthOfDataset->Refresh();
      break;
    case VS_HOUR_OF_DAY:
      RefillKeepingHiddenSeries(*set.m_pPlotByHour, [&] { set.m_pPlotByHour->SetData(set.m_byHour, nLaw); });
      set.m_pPlotByHour->Refresh();
      break;
    case VS_SECTOR:
      RefillWithLegend(*set.m_pPlotBySector, set.m_pPlotBySector->GetRose(),
                       [&] { set.m_pPlotBySector->SetData(set.m_bySector, nLaw == 1); });
      break;
    case VS_DATA_COLUMN:
      RefillKeepingHiddenSeries(*set.m_pPlotByBin, [&] { set.m_pPlotByBin->SetData(set.m_byBin, nLaw); });
      set.m_pPlotByBin->Refresh();
      break;
    case VS_DATA_COLUMN_AND_SECTOR:
      // One surface: nothing to hide.
      set.m_pPlotByBinAndSector->SetData(set.m_byBinAndSector, nLaw);
      set.m_pPlotByBinAndSector->Refresh();
      break;
    case VS_MONTH_AND_HOUR:
      RefillWithLegend(*set.m_pPlotByMonthAndHour, set.m_pPlotByMonthAndHour->GetCurvilinearPlot(), [&] {
        set.m_pPlotByMonthAndHour->SetData(set.m_byMonthAndHour, set.m_byMonthAndHour.m_ByHour, nLaw);
      });
      break;
    case VS_YEAR_AND_MONTH:
      RefillWithLegend(*set.m_pPlotByYearAndMonth, set.m_pPlotByYearAndMonth->GetCurvilinearPlot(), [&] {
        set.m_pPlotByYearAndMonth->SetData(set.m_byYearAndMonth, set.m_byYearAndMonth.m_ByMonthOfYear, nLaw == 1);
      });
      break;
    case VS_SECTOR_AND_MONTH:
      RefillWithLegend(*set.m_pPlotBySectorAndMonth, set.m_pPlotBySectorAndMonth->GetRose(),
                       [&] { set.m_pPlotBySectorAndMonth->SetData(set.m_bySectorAndMonth, nLaw == 1); });
      break;
    case VS_SECTOR_AND_HOUR:
      RefillWithLegend(*set.m_pPlotBySectorAndHour, set.m_pPlotBySectorAndHour->GetRose(),
                       [&] { set.m_pPlotBySectorAndHour->SetData(set.m_bySectorAndHour, nLaw == 1); });
      break;
    case VS_SECTOR_VALMEROSA:
      RefillWithLegend(*set.m_pPlotBySector, set.m_pPlotBySector->GetRose(),
                       [&] { set.m_pPlotBySector->SetData(set.m_bySectorValmerosa.m_BySector, nLaw == 1); });
      break;
    case VS_SECTOR_AND_HOUR_VALMEROSA:
      RefillWithLegend(*set.m_pPlotBySectorAndHour, set.m_pPlotBySectorAndHour->GetRose(), [&] {
        set.m_pPlotBySectorAndHour->SetData(set.m_bySectorAndHourValmerosa.m_BySectorAndHour, nLaw == 1);
      });
      break;
    default:
      RefillWithLegend(*set.m_pPlotProfileByMonthOfYear, set.m_pPlotProfileByMonthOfYear->GetCurvilinearPlot(),
                       [&] { set.m_pPlotProfileByMonthOfYear->SetData(set.m_byMonthOfYear, nLaw == 1); });
      break;
  }
  pShown->update();
}

std::unique_ptr<CGridFormatter> CDlgAnalyzeWindShear::MakeTwoWayFormatter(int nGrid, const SWindShearSet& set) const {
  std::unique_ptr<CGridFormatterWindShear2D> pFormatter;
  switch (nGrid) {
    case SPEED_BY_BIN_AND_SECTOR:
    case SD_BY_BIN_AND_SECTOR:
      pFormatter = std::make_unique<CGridFormatterWindShearProfileByBinAndSector>(&set.m_byBinAndSector);
      break;
    case SPEED_BY_MONTH_AND_HOUR:
    case SD_BY_MONTH_AND_HOUR:
      pFormatter = std::make_unique<CGridFormatterWindShearProfileByMonthOfYearAndHour>(&set.m_byMonthAndHour);
      break;
    case SPEED_BY_YEAR_AND_MONTH:
    case SD_BY_YEAR_AND_MONTH:
      pFormatter = std::make_unique<CGridFormatterWindShearProfileByYearAndMonth>(&set.m_byYearAndMonth);
      break;
    case SPEED_BY_SECTOR_AND_MONTH:
    case SD_BY_SECTOR_AND_MONTH:
      pFormatter = std::make_unique<CGridFormatterWindShearProfileBySectorAndMonth>(&set.m_bySectorAndMonth);
      break;
    default:
      // The time-series mean's breakdown shows its own sector-and-hour unit.
      pFormatter = std::make_unique<CGridFormatterWindShearProfileBySectorAndHour>(
          GetVersus() == VS_SECTOR_AND_HOUR_VALMEROSA ? &set.m_bySectorAndHourValmerosa.m_BySectorAndHour
                                                      : &set.m_bySectorAndHour);
      break;
  }
  // The chosen law's parameter; the speed deviations' is the exponent.
  pFormatter->m_eShownParameter = &set == &m_aSets[1] ? 1 : m_iShearLawSpeed;
  return pFormatter;
}

void CDlgAnalyzeWindShear::FillGrids() {
  const bool bValmerosa = IsWindShearValmerosaVariant(GetDisplay(), GetVersus());
  for (const int nGrid : GetShownGrids()) {
    std::unique_ptr<CGridFormatter> pFormatter;
    if (nGrid >= SPEED_SHEAR_FREQUENCY_TABLE) {
      const aeolyx_engine_lib::CVizadivaFrequencyByBin& frequency =
          m_aFrequencies[static_cast<std::size_t>(nGrid - SPEED_SHEAR_FREQUENCY_TABLE)];
      pFormatter = std::make_unique<CGridFormatterFrequencyByBin>(
          frequency, static_cast<int>(utilities::GetDecimalPlacesNeededForValues(frequency.m_afEdges, 7)));
    } else if (nGrid >= VEER_PROFILE) {
      pFormatter = MakeVeerFormatter(nGrid);
    }
    if (pFormatter != nullptr) {
      m_apGrids[static_cast<std::size_t>(nGrid)]->DisplayFormatter(*pFormatter, false);
      m_apGrids[static_cast<std::size_t>(nGrid)]->FitShownColumns(*pFormatter);
      m_apFormatters[static_cast<std::size_t>(nGrid)] = std::move(pFormatter);
      continue;
    }
    // The stacks by set, then the breakdowns in (speed, deviation) pairs.
    const bool bSD = nGrid >= SPEED_BY_HOUR ? (nGrid - SPEED_BY_HOUR) % 2 == 1
                                            : (nGrid >= SD_PROFILE && nGrid <= SD_HEIGHT_PAIRS) || nGrid >= SD_CABOODLE;
    const SWindShearSet& set = GetSet(bSD);
    switch (nGrid) {
      case SPEED_PROFILE:
      case SD_PROFILE:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileSpeeds>(set.m_profile);
        break;
      case SPEED_RESULTS:
      case SD_RESULTS:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileResults>(set.m_profile);
        break;
      case SPEED_HEIGHT_PAIRS:
      case SD_HEIGHT_PAIRS:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileResultsHeightPairs>(set.m_profile);
        break;
      case SPEED_CABOODLE:
      case SD_CABOODLE: {
        auto pSpeeds = std::make_unique<CGridFormatterWindShearProfileCaboodleSpeeds>(
            &set.m_caboodle, GetDisplay() == SPEED_SHEAR_BY_LAYER);
        pSpeeds->m_bSpeedSD = bSD;
        pFormatter = std::move(pSpeeds);
        break;
      }
      case SPEED_CABOODLE_RESULTS:
      case SD_CABOODLE_RESULTS:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileCaboodleResults>(&set.m_caboodle);
        break;
      case SPEED_BY_HOUR:
      case SD_BY_HOUR:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileByHour>(&set.m_byHour);
        break;
      case HOURLY_SHEAR_AND_SPEED:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileByHour>(&m_shearAndSpeedByHour.m_ShearByHour);
        break;
      case SPEED_BY_MONTH_OF_YEAR:
      case SD_BY_MONTH_OF_YEAR:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileByMonthOfYear>(&set.m_byMonthOfYear);
        break;
      case SPEED_BY_MONTH_OF_DATASET:
      case SD_BY_MONTH_OF_DATASET:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileByMonthOfDataset>(&set.m_byMonthOfDataset);
        break;
      case SPEED_BY_SECTOR:
      case SD_BY_SECTOR:
        if (bValmerosa) {
          pFormatter = std::make_unique<CGridFormatterWindShearProfileBySectorValmerosa>(&set.m_bySectorValmerosa);
        } else {
          pFormatter = std::make_unique<CGridFormatterWindShearProfileBySector>(&set.m_bySector);
        }
        break;
      case SPEED_BY_BIN:
      case SD_BY_BIN:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileByBin>(&set.m_byBin);
        break;
      case SPEED_BY_HOUR_CABOODLE:
      case SD_BY_HOUR_CABOODLE:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileByHourCaboodle>(&set.m_byHourCaboodle);
        break;
      case SPEED_BY_MONTH_OF_YEAR_CABOODLE:
      case SD_BY_MONTH_OF_YEAR_CABOODLE:
        pFormatter =
            std::make_unique<CGridFormatterWindShearProfileByMonthOfYearCaboodle>(&set.m_byMonthOfYearCaboodle);
        break;
      case SPEED_BY_MONTH_OF_DATASET_CABOODLE:
      case SD_BY_MONTH_OF_DATASET_CABOODLE:
        pFormatter =
            std::make_unique<CGridFormatterWindShearProfileByMonthOfDatasetCaboodle>(&set.m_byMonthOfDatasetCaboodle);
        break;
      case SPEED_BY_SECTOR_CABOODLE:
        if (bValmerosa) {
          pFormatter = std::make_unique<CGridFormatterWindShearProfileBySectorValmerosaCaboodle>(
              set.m_bySectorValmerosaCaboodle);
        } else {
          pFormatter = std::make_unique<CGridFormatterWindShearProfileBySectorCaboodle>(&set.m_bySectorCaboodle);
        }
        break;
      case SD_BY_SECTOR_CABOODLE:
        pFormatter = std::make_unique<CGridFormatterWindShearProfileBySectorCaboodle>(
            bValmerosa ? &set.m_bySectorTimeSeriesCaboodle : &set.m_bySectorCaboodle);
        break;
      default:
        pFormatter = MakeTwoWayFormatter(nGrid, set);
        break;
    }
    const auto n = static_cast<std::size_t>(nGrid);
    m_apGrids[n]->DisplayFormatter(*pFormatter, false);
    m_apGrids[n]->FitShownColumns(*pFormatter);
    m_apFormatters[n] = std::move(pFormatter);
    if (nGrid == SPEED_CABOODLE_RESULTS && GetDisplay() == SPEED_SHEAR_BY_LAYER) {
      // The layers' results, one column each, side by side at one width.
      for (int nColumn = 0; nColumn < m_apGrids[n]->GetNumberOfColumns(); ++nColumn) {
        m_apGrids[n]->SetColumnWidth(nColumn, kLayerResultsColumnWidth);
      }
    }
  }
}

void CDlgAnalyzeWindShear::ArrangeDisplays() {
  // The debug text takes 400 pixels before the displays.
  constexpr int kDebugWidth = 400;
  m_plblDebug->setGeometry(m_nDisplaysLeft, 4, kDebugWidth, std::max(std::max(height(), 500) - 8, 1));
  const int nLeft = m_nDisplaysLeft + (m_bShowDebugText ? kDebugWidth + 5 : 0);
  const QRect area(nLeft, 4, std::max(std::max(width(), 700) - 4 - nLeft, 1), std::max(std::max(height(), 500) - 8, 1));
  for (QWidget* pPlot : GetAllPlots()) {
    pPlot->setGeometry(area);
  }
  ArrangeFrequencyPlots(area);
  const QRect inset = area.adjusted(4, 4, -4, -4);
  const std::vector<int> shown = GetShownGrids();
  if (shown.size() == 2 && (shown.front() == SPEED_CABOODLE || shown.front() == SD_CABOODLE)) {
    // The side-by-side results take the bottom part.
    const int nResults = std::min(inset.height() / 2, kCaboodleResultsHeight);
    GetGrid(shown[0])->setGeometry(inset.adjusted(0, 0, 0, -nResults - kStackGap));
    GetGrid(shown[1])->setGeometry(inset.adjusted(0, inset.height() - nResults, 0, 0));
    return;
  }
  if (shown.size() == 1) {
    GetGrid(shown.front())->setGeometry(inset);
    return;
  }
  // Each table of a stack as tall as its rows.
  int nTop = inset.top();
  for (const int nGrid : shown) {
    const CGridFormatter* pFormatter = m_apFormatters[static_cast<std::size_t>(nGrid)].get();
    const int nRows = pFormatter != nullptr ? pFormatter->GetNumberOfRows() + pFormatter->GetNumberOfHeadingRows() : 1;
    const int nHeight = nRows * kRowHeight + 10;
    GetGrid(nGrid)->setGeometry(inset.left(), nTop, inset.width(), nHeight);
    nTop += nHeight + kStackGap;
  }
}

}  // namespace ui
