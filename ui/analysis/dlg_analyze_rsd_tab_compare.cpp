#include "ui/analysis/dlg_analyze_rsd_tab_compare.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdint>

#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/correlation_tables.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/monthly_means_caboodle_narrow_tables.h"
#include "grids/formatters/rsd_comparison_test_table.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "grids/formatters/wind_shear_valmerosa_table.h"
#include "grids/formatters/wind_speed_sensor_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/lists/column_type_collection.h"
#include "widgets/dialogs/dlg_rsd_thresholds.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_aggregated_means.h"
#include "ui/plots/plot_correlation_by_sector.h"
#include "ui/plots/plot_frequency_by_sector_with_legend.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/plot_multiple_pdf.h"
#include "ui/plots/plot_wind_shear_roses.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementType;
using EDisplay = CDlgAnalyzeRSDtabCompare::EDisplay;

bool IsOneOf(EDisplay display, std::initializer_list<EDisplay> displays) {
  return std::find(displays.begin(), displays.end(), display) != displays.end();
}

// Decimals of the test table's ratios (slope, R²).
constexpr int kRatioDecimals = 3;

}  // namespace

CDlgAnalyzeRSDtabCompare::CDlgAnalyzeRSDtabCompare(CDlgAnalyzeVMRRSDComparison* pHost)
    : CDlgAnalyzeRSDtab(IDD_RSD_TAB_COMPARE, pHost) {
  setWindowFlags(Qt::Widget);
  MakeAnalysisControl<QLabel>(*this, 3980, {4, 6, 50, 20}, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_RSD_COMPARE_DISPLAY, {58, 4, 260, 24});
  for (const auto& [display, szText] : {std::pair{SENSOR_SUMMARY, "Wind speed sensor summary"},
                                        std::pair{MONTHLY_DRR, "Data recovery rate by month of dataset"},
                                        std::pair{MONTHLY_MEANS, "Mean speed by month of dataset"},
                                        std::pair{SPEED_HISTOGRAM, "Wind speed histogram"},
                                        std::pair{FREQUENCY_ROSE, "Wind frequency rose"},
                                        std::pair{CORRELATION_BY_SECTOR, "Correlation by sector"},
                                        std::pair{COMPARISON_TEST, "Comparison test"},
                                        std::pair{SHEAR_BY_HEIGHT, "Shear by height comparison"},
                                        std::pair{SHEAR_BY_SECTOR, "Shear by sector - Valmerosa"}}) {
    m_pcmbDisplay->AddItem(szText, display);
  }
  m_pcmbDisplay->setCurrentIndex(0);
  m_pcmbDisplay->resize(std::max(m_pcmbDisplay->width(), m_pcmbDisplay->sizeHint().width()), 24);
  m_pbtnSetThresholds = MakeAnalysisControl<QPushButton>(*this, IDC_RSD_COMPARE_SET_THRESHOLDS,
                                                         {m_pcmbDisplay->geometry().right() + 9, 4, 130, 24},
                                                         "Set Thresholds....");
  m_pbtnSetThresholds->resize(std::max(130, m_pbtnSetThresholds->sizeHint().width()), 24);
  // The sectors share the place of the thresholds button, which only the
  // test shows.
  const int nSectorsLeft = m_pcmbDisplay->geometry().right() + 9;
  m_pSectorsLabel = MakeAnalysisControl<QLabel>(*this, 3192, {nSectorsLeft, 6, 50, 20}, "Sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_RSD_COMPARE_SECTORS, {nSectorsLeft + 54, 4, 60, 24});
  m_pcmbSectors->Fill(36, false);
  const int nFormatLeft = m_pbtnSetThresholds->geometry().right() + 9;
  m_pFormatLabel = MakeAnalysisControl<QLabel>(*this, 4326, {nFormatLeft, 6, 44, 20}, "Format");
  m_pradGraph = MakeAnalysisControl<QRadioButton>(*this, 5916, {nFormatLeft + 48, 6, 40, 20}, "G");
  m_pradTable = MakeAnalysisControl<QRadioButton>(*this, 5918, {nFormatLeft + 92, 6, 40, 20}, "T");
  m_pradGraph->setChecked(true);
  m_pplotMonthlyDRR = MakeAnalysisPlotWithLegend<CPlotAggregatedMonthlyMeans>(*this, 2001);
  m_pplotMonthlyMeans = MakeAnalysisPlotWithLegend<CPlotAggregatedMonthlyMeans>(*this, 2002);
  m_pplotFrequencyRose = MakeAnalysisPlotWithLegend<CPlotFrequencyBySectorWithLegend>(*this, 2003);
  m_pplotCorrelationRose = MakeAnalysisPlot<CPlotCorrelationBySectorRose>(*this, 2006);
  m_pplotHistogram = MakeAnalysisPlot<CPlotMultiplePDF>(*this, 2004);
  m_pplotShearBySector = MakeAnalysisPlotWithLegend<CPlotWindShearBySector>(*this, 2005);
  m_pGrid = new CGridFormattedData(this);
  SetControlID(*m_pGrid, 4238);
  m_pGrid->CreateGrid();
  connect(m_pcmbDisplay, &QComboBox::activated, this, [this] {
    m_pHost->UpdateControls();
    Recompute();
    m_pcmbDisplay->setFocus();
  });
  connect(m_pcmbSectors, &QComboBox::activated, this, [this] {
    Recompute();
    m_pcmbSectors->setFocus();
  });
  for (QRadioButton* pButton : {m_pradGraph, m_pradTable}) {
    connect(pButton, &QRadioButton::clicked, this, [this] {
      m_nFormat = m_pradTable->isChecked() ? 1 : 0;
      Redisplay();
    });
  }
  connect(m_pbtnSetThresholds, &QPushButton::clicked, this, [this] { OnSetThresholds(); });
  UpdateDisplayControls();
}

CDlgAnalyzeRSDtabCompare::~CDlgAnalyzeRSDtabCompare() = default;

CDlgAnalyzeRSDtabCompare::EDisplay CDlgAnalyzeRSDtabCompare::GetDisplay() const {
  std::int64_t display = NO_DISPLAY;
  if (m_pcmbDisplay == nullptr || !m_pcmbDisplay->GetSelectedItemData(display)) {
    return NO_DISPLAY;
  }
  return static_cast<EDisplay>(display);
}

void CDlgAnalyzeRSDtabCompare::SelectDisplay(EDisplay display) {
  m_pcmbDisplay->SelectItemData(display);
  emit m_pcmbDisplay->activated(m_pcmbDisplay->currentIndex());
}

bool CDlgAnalyzeRSDtabCompare::EnableSpeedSelection() const {
  return IsOneOf(GetDisplay(),
                 {SENSOR_SUMMARY, MONTHLY_DRR, MONTHLY_MEANS, SPEED_HISTOGRAM, CORRELATION_BY_SECTOR, COMPARISON_TEST});
}

bool CDlgAnalyzeRSDtabCompare::EnableRSDDirection() const {
  return IsOneOf(GetDisplay(), {FREQUENCY_ROSE, SHEAR_BY_SECTOR});
}

bool CDlgAnalyzeRSDtabCompare::EnableReferenceDirection() const {
  return IsOneOf(GetDisplay(), {FREQUENCY_ROSE, CORRELATION_BY_SECTOR, COMPARISON_TEST, SHEAR_BY_SECTOR});
}

bool CDlgAnalyzeRSDtabCompare::ShowSpeedColumnsOfInterest() const { return ShowsShear(); }

bool CDlgAnalyzeRSDtabCompare::ShowHeightPairs() const { return GetDisplay() == SHEAR_BY_HEIGHT; }

bool CDlgAnalyzeRSDtabCompare::ShowConcurrencyOption() const {
  return IsOneOf(GetDisplay(), {SENSOR_SUMMARY, MONTHLY_DRR, MONTHLY_MEANS, SPEED_HISTOGRAM, FREQUENCY_ROSE,
                                SHEAR_BY_HEIGHT, SHEAR_BY_SECTOR});
}

bool CDlgAnalyzeRSDtabCompare::OfferConcurrencyWithinDataset() const { return ShowsShear(); }

bool CDlgAnalyzeRSDtabCompare::OfferConcurrencyAcrossDatasets() const { return ShowConcurrencyOption(); }

bool CDlgAnalyzeRSDtabCompare::UsesShearBySector() const { return GetDisplay() == SHEAR_BY_SECTOR; }

bool CDlgAnalyzeRSDtabCompare::ShowsShear() const { return IsOneOf(GetDisplay(), {SHEAR_BY_HEIGHT, SHEAR_BY_SECTOR}); }

int CDlgAnalyzeRSDtabCompare::GetMaximumHeights() const { return GetDisplay() == SHEAR_BY_SECTOR ? 4 : 0; }

int CDlgAnalyzeRSDtabCompare::GetLeastWidth() const { return m_pradTable->geometry().right() + 5; }

bool CDlgAnalyzeRSDtabCompare::HasGraph(EDisplay display) {
  return IsOneOf(display,
                 {MONTHLY_DRR, MONTHLY_MEANS, SPEED_HISTOGRAM, FREQUENCY_ROSE, CORRELATION_BY_SECTOR, SHEAR_BY_SECTOR});
}

void CDlgAnalyzeRSDtabCompare::RefreshFromWorkbook() { Recompute(); }

void CDlgAnalyzeRSDtabCompare::Recompute() { FillDisplays(true); }

void CDlgAnalyzeRSDtabCompare::Redisplay() { FillDisplays(false); }

void CDlgAnalyzeRSDtabCompare::FillDisplays(bool bCompute) {
  const platform::CWaitCursor wait;
  UpdateDisplayControls();
  if (m_pHost->GetWorkbook().GetDatasetIDs(true).empty()) {
    return;
  }
  if (bCompute) {
    DoCalculations();
  }
  FillGrids();
  FillGraphs();
  UpdateDisplayControls();
}

void CDlgAnalyzeRSDtabCompare::UpdateDisplayControls() {
  const bool bUsable = m_pHost->IsUsable();
  const bool bShowResults = bUsable && m_pHost->GetWarningStatus().m_nLevel != CWarningStatus::ERROR;
  m_pcmbDisplay->setEnabled(bUsable);
  m_pcmbDisplay->setVisible(bUsable);
  m_pbtnSetThresholds->setVisible(GetDisplay() == COMPARISON_TEST);
  const bool bSectors = bUsable && IsOneOf(GetDisplay(), {FREQUENCY_ROSE, CORRELATION_BY_SECTOR, SHEAR_BY_SECTOR});
  m_pSectorsLabel->setVisible(bSectors);
  m_pcmbSectors->setVisible(bSectors);
  const EDisplay display = GetDisplay();
  const bool bFormat = bUsable && HasGraph(display);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFormatLabel, m_pradGraph, m_pradTable}) {
    pControl->setVisible(bFormat);
  }
  const bool bTable = display != NO_DISPLAY && (!HasGraph(display) || m_nFormat == 1);
  m_pGrid->setVisible(bShowResults && bTable);
  m_pGrid->setEnabled(bUsable && bTable);
  const bool bGraph = bShowResults && HasGraph(display) && !bTable;
  m_pplotMonthlyDRR->setVisible(bGraph && display == MONTHLY_DRR);
  m_pplotMonthlyMeans->setVisible(bGraph && display == MONTHLY_MEANS);
  m_pplotCorrelationRose->setVisible(bGraph && display == CORRELATION_BY_SECTOR);
  m_pplotHistogram->setVisible(bGraph && display == SPEED_HISTOGRAM);
  m_pplotShearBySector->setVisible(bGraph && display == SHEAR_BY_SECTOR);
  m_pplotFrequencyRose->setVisible(bGraph && display == FREQUENCY_ROSE);
}

void CDlgAnalyzeRSDtabCompare::DoCalculations() {
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, std::string(), false, 0);
  SetCallbackReceiver(pStatus);
  WriteToLog("CDlgAnalyzeRSDtabCompare::DoCalculations()");
  const aeolyx_engine_lib::CFilterCriteria* pFilter = m_pHost->GetFilterCriteria();
  if (pFilter == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CWorkbook& workbook = m_pHost->GetWorkbook();
  const auto sectors = static_cast<std::uint64_t>(m_pcmbSectors->GetNumberOfSectors());
  const aeolyx_engine_lib::SRSDComparisonSettings& settings = m_pHost->GetSettings();
  switch (GetDisplay()) {
    case SENSOR_SUMMARY:
      WriteToLog("creating and generating m_pnsWSSS");
      m_pnsWSSS = std::make_unique<aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary>();
      m_pnsWSSS->m_bAlwaysShowDatasetName = true;
      m_pnsWSSS->Analyze(workbook, m_pHost->GetSpeedColumnKeys(), settings.ForConcurrentSteps(workbook, *pFilter));
      break;
    case MONTHLY_DRR:
    case MONTHLY_MEANS:
      WriteToLog("creating and generating m_pnsMonthlyMeansCaboodle");
      m_pnsMonthlyMeansCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle>();
      m_pnsMonthlyMeansCaboodle->SetCallbackReceiver(pStatus);
      // Option 0: each month of the record.
      m_pnsMonthlyMeansCaboodle->GenerateVizadivas(
          workbook, m_pHost->GetSpeedColumnKeys(), settings.ForConcurrentSteps(workbook, *pFilter), 0,
          aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month());
      break;
    case SPEED_HISTOGRAM:
      WriteToLog("creating and generating m_pnsFrequencyByBinCaboodle");
      m_pnsFrequencyByBinCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle>();
      m_pnsFrequencyByBinCaboodle->SetCallbackReceiver(pStatus);
      m_pnsFrequencyByBinCaboodle->GenerateVizadivas(workbook, settings.ForConcurrentSteps(workbook, *pFilter),
                                                     m_pHost->GetSpeedColumnKeys(),
                                                     aeolyx_engine_lib::CBinSettings(), false);
      break;
    case FREQUENCY_ROSE:
      WriteToLog("creating and generating m_pnsFrequencyBySectorCaboodle");
      m_pnsFrequencyBySectorCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle>();
      m_pnsFrequencyBySectorCaboodle->SetCallbackReceiver(pStatus);
      m_pnsFrequencyBySectorCaboodle->GenerateVizadivas(workbook, m_pHost->GetDirectionColumnKeys(),
                                                        settings.ForConcurrentSteps(workbook, *pFilter), sectors, true);
      break;
    case CORRELATION_BY_SECTOR:
      WriteToLog("creating and generating m_pnsCorrelationBySector");
      m_pnsCorrelationBySector = std::make_unique<aeolyx_engine_lib::CVizadivaCorrelationBySector>();
      m_pnsCorrelationBySector->SetCallbackReceiver(pStatus);
      m_pnsCorrelationBySector->Generate(workbook, settings.m_ReferenceDataset.m_kSpeedColumn,
                                         settings.m_RSDDataset.m_kSpeedColumn,
                                         settings.m_ReferenceDataset.m_kDirectionColumn,
                                         settings.ForPairs(workbook, *pFilter), sectors);
      break;
    case COMPARISON_TEST:
      WriteToLog("creating and generating m_pnsComparisonRSD");
      m_pnsComparisonRSD = std::make_unique<aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest>();
      m_pnsComparisonRSD->Calculate(workbook, settings, *pFilter);
      break;
    case SHEAR_BY_HEIGHT: {
      WriteToLog("creating and generating m_pnsWindShearKandC");
      const std::shared_ptr<CDlgPopUpStatus> pShearStatus =
          CDlgPopUpStatus::Create(this, std::string(), false, 0);
      pShearStatus->SetStatusText("Analyzing shear...", false);
      const aeolyx_engine_lib::CVizadivaSettingsWindShear shear(workbook, *pFilter, false);
      m_pnsWindShearKandC = std::make_unique<aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle>();
      m_pnsWindShearKandC->SetCallbackReceiver(pShearStatus);
      m_pnsWindShearKandC->Generate(workbook, settings, shear.BuildFilterCriteria(workbook, settings.GetDatasetIDs()));
      break;
    }
    case SHEAR_BY_SECTOR: {
      WriteToLog("creating and generating m_pnsShearBySector");
      aeolyx_engine_lib::CVizadivaSettingsWindShear shear(workbook, settings.ForConcurrentSteps(workbook, *pFilter),
                                                          true);
      shear.m_akColumnsFromWhichToCalculate = settings.m_akColumns;
      shear.m_iSectors = sectors;
      const std::vector<std::string> datasetIDs = settings.GetDatasetIDs();
      if (datasetIDs.empty()) {
        m_pnsShearBySector.reset();
        break;
      }
      // The device by its own vane, the reference by its own.
      const std::vector<aeolyx_engine_lib::DatasetDirection> datasets{
          {datasetIDs.front(), settings.m_RSDDataset.m_kDirectionColumn},
          {datasetIDs.back(), settings.m_ReferenceDataset.m_kDirectionColumn}};
      m_pnsShearBySector = std::make_unique<aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle>();
      m_pnsShearBySector->SetCallbackReceiver(pStatus);
      m_pnsShearBySector->GenerateVizadivas(workbook, datasets, shear);
      break;
    }
    case NO_DISPLAY:
      break;
  }
}

void CDlgAnalyzeRSDtabCompare::FillGrids() {
  WriteToLog("starting CDlgAnalyzeRSDtabCompare::FillGrids()");
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  std::unique_ptr<CGridFormatter> upFormatter;
  switch (GetDisplay()) {
    case SENSOR_SUMMARY:
      if (m_pnsWSSS != nullptr) {
        upFormatter = std::make_unique<CGridFormatterWindSpeedSensorSummary>(
            *m_pnsWSSS, preferences.GetMoMMUseFractionalCompletenessFactors());
      }
      break;
    case MONTHLY_DRR:
      if (m_pnsMonthlyMeansCaboodle != nullptr) {
        upFormatter = std::make_unique<CGridFormatterMonthlyDRR>(*m_pnsMonthlyMeansCaboodle);
      }
      break;
    case MONTHLY_MEANS:
      if (m_pnsMonthlyMeansCaboodle != nullptr) {
        upFormatter = std::make_unique<CGridFormatterMonthlyMeansCaboodleRSD>(*m_pnsMonthlyMeansCaboodle);
      }
      break;
    case SPEED_HISTOGRAM:
      // Its bins are chosen for the table alone.
      if (m_pnsFrequencyByBinCaboodle != nullptr && m_nFormat == 1) {
        auto upHistogram = std::make_unique<CGridFormatterFrequencyByBinCaboodle>(*m_pnsFrequencyByBinCaboodle);
        upHistogram->PrepareBins();
        upFormatter = std::move(upHistogram);
      }
      break;
    case FREQUENCY_ROSE:
      if (m_pnsFrequencyBySectorCaboodle != nullptr) {
        auto upRose = std::make_unique<CGridFormatterFrequencyBySector>();
        for (const aeolyx_engine_lib::SFrequencyBySectorEntry& entry : m_pnsFrequencyBySectorCaboodle->m_aEntries) {
          upRose->AddUnit(entry.m_frequency, QString::fromStdString(entry.m_sLabel));
        }
        upFormatter = std::move(upRose);
      }
      break;
    case CORRELATION_BY_SECTOR:
      if (m_pnsCorrelationBySector != nullptr) {
        upFormatter = std::make_unique<CGridFormatterCorrelationBySector>(*m_pnsCorrelationBySector, true);
      }
      break;
    case COMPARISON_TEST:
      if (m_pnsComparisonRSD != nullptr) {
        upFormatter = std::make_unique<CGridFormatterVMRComparisonTest>(*m_pnsComparisonRSD, kRatioDecimals,
                                                                       preferences.GetDecimalsHWS());
      }
      break;
    case SHEAR_BY_HEIGHT:
      if (m_pnsWindShearKandC != nullptr) {
        upFormatter = std::make_unique<CGridFormatterWindShearKitAndCaboodle>(m_pnsWindShearKandC.get());
      }
      break;
    case SHEAR_BY_SECTOR:
      if (m_pnsShearBySector != nullptr) {
        upFormatter = std::make_unique<CGridFormatterWindShearProfileBySectorValmerosaCaboodle>(*m_pnsShearBySector);
      }
      break;
    case NO_DISPLAY:
      break;
  }
  // A display without its unit leaves the grid as it was.
  if (upFormatter != nullptr) {
    m_pGrid->DisplayFormatter(*upFormatter, false);
    // The row names stand whole in the grid's font ("Mean energy content
    // (kWh/m²/yr)"); the columns keep the formatter's widths.
    m_pGrid->FitRowHeadings(*upFormatter);
    m_upFormatter = std::move(upFormatter);
  }
  m_pGrid->update();
  WriteToLog("finished CDlgAnalyzeRSDtabCompare::FillGrids()");
}

void CDlgAnalyzeRSDtabCompare::FillGraphs() {
  WriteToLog("starting CDlgAnalyzeRSDtabCompare::FillGraphs()");
  const EDisplay display = GetDisplay();
  if ((display == MONTHLY_DRR || display == MONTHLY_MEANS) && m_pnsMonthlyMeansCaboodle != nullptr) {
    CPlotAggregatedMonthlyMeans& plot = display == MONTHLY_DRR ? *m_pplotMonthlyDRR : *m_pplotMonthlyMeans;
    // The series the user hid stay hidden across the refill.
    const plotting::MPlotVisibilitySettings visibility = plot.GetCurvilinearPlot().GetVisibilitySettings();
    plot.SetData(*m_pnsMonthlyMeansCaboodle, display == MONTHLY_DRR);
    plot.GetCurvilinearPlot().ApplyVisibilitySettings(visibility);
    plot.CreateLegendButtons();
    plot.RecalcLayout();
    plot.update();
  } else if (display == SPEED_HISTOGRAM && m_pnsFrequencyByBinCaboodle != nullptr) {
    const std::string type =
        CColumnTypeCollection().GetTypeNames(aeolyx_engine_lib::ToCode(EMeasurementType::HWS)).m_strLongName;
    m_pplotHistogram->RemoveAllSeries();
    m_pplotHistogram->SetTitle(m_pHost->AppendFilterDescription(type + " Distribution"));
    m_pplotHistogram->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = type;
    for (const auto& entry : m_pnsFrequencyByBinCaboodle->m_aVizadivas) {
      m_pplotHistogram->AddDistribution(entry.m_vizadiva, true, entry.m_sLabel,
                                        static_cast<platform::ColorRef>(entry.m_iColor));
    }
    m_pplotHistogram->Refresh();
    m_pplotHistogram->update();
  } else if (display == FREQUENCY_ROSE && m_pnsFrequencyBySectorCaboodle != nullptr) {
    // The series the user hid stay hidden across the refill.
    const plotting::MPlotVisibilitySettings visibility = m_pplotFrequencyRose->GetRose().GetVisibilitySettings();
    m_pplotFrequencyRose->SetFrequencyBySector(*m_pnsFrequencyBySectorCaboodle, false);
    m_pplotFrequencyRose->GetRose().ApplyVisibilitySettings(visibility);
    RefreshPlotAndLegend(*m_pplotFrequencyRose);
  } else if (display == CORRELATION_BY_SECTOR && m_pnsCorrelationBySector != nullptr) {
    m_pplotCorrelationRose->SetData(*m_pnsCorrelationBySector, "Label");
    m_pplotCorrelationRose->update();
  } else if (display == SHEAR_BY_SECTOR) {
    // Without datasets the rose shows nothing rather than the last result.
    m_pplotShearBySector->GetRose().ClearData();
    if (m_pnsShearBySector != nullptr) {
      m_pplotShearBySector->SetData(*m_pnsShearBySector);
    }
    RefreshPlotAndLegend(*m_pplotShearBySector);
  }
  WriteToLog("finished CDlgAnalyzeRSDtabCompare::FillGraphs()");
}

void CDlgAnalyzeRSDtabCompare::OnSetThresholds() {
  CDlgRSDTestThresholds dialog(this);
  dialog.m_Thresholds = m_pHost->GetSettings().m_Thresholds;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  m_pHost->SetThresholds(dialog.m_Thresholds);
  Recompute();
}

void CDlgAnalyzeRSDtabCompare::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyzeRSDtab::resizeEvent(pEvent);
  ArrangePlots();
}

void CDlgAnalyzeRSDtabCompare::ArrangePlots() {
  const QRect area = rect().adjusted(4, m_pcmbDisplay->geometry().bottom() + 4, -4, -4);
  for (QWidget* pArea : std::initializer_list<QWidget*>{m_pGrid, m_pplotMonthlyDRR, m_pplotMonthlyMeans,
                                                        m_pplotCorrelationRose, m_pplotHistogram,
                                                        m_pplotShearBySector, m_pplotFrequencyRose}) {
    pArea->setGeometry(area);
  }
}

}  // namespace ui
