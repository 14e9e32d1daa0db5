#include "ui/analysis/dlg_analyze_basic_site_suitability.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/foundation/files/file_functions.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/dialogs/dlg_alert_checkbox_menu.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/effective_turbulence_table.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/turbine_spacing_table.h"
#include "grids/formatters/turbulence_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "platform/window_messages.h"
#include "plotting/visibility_settings.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/extreme_winds_host.h"
#include "ui/analysis/panel_rows_fit.h"
#include "ui/analysis/turbulence_column_combos.h"
#include "ui/analysis/turbulence_settings_factory.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/combos/column_combos.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_extreme_wind_settings.h"
#include "widgets/subdialogs/subdlg_turbine_spacing_settings.h"
#include "widgets/subdialogs/subdlg_turbulence_settings.h"
#include "widgets/utilities/text_fitted_rows.h"
#include "ui/plots/plot_effective_turbulence_by_speed.h"
#include "ui/plots/plot_frequency_distribution_bss.h"
#include "ui/plots/plot_turbine_spacing_by_sector.h"
#include "ui/plots/plot_turbulence_by_period.h"
#include "ui/plots/plot_turbulence_by_speed.h"

namespace ui {
namespace {

const char* const kReportNotCreated = "Aeolyte failed to create the report.";
constexpr double kFastestSpeed = 100.0;

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDataFrameQuery;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;

constexpr int kLeftWidth = 250;
constexpr int kResultsLeft = 280;
constexpr int kHeadingGap = 5;
// The Rayleigh distribution of the reference speed has a fifth of it as
// its annual mean.
constexpr float kAnnualMeanPerVref = 0.2f;
constexpr std::int32_t kDefaultSectors = 12;

const std::array<const char*, CDlgAnalyzeBasicSiteSuitability::kDisplays> kDisplayTexts{
    "TI versus speed",       "TI versus sector", "Required upwind spacing by sector",
    "Effective TI by speed", "Extreme winds",    "Frequency distribution"};

}  // namespace

CDlgAnalyzeBasicSiteSuitability::CDlgAnalyzeBasicSiteSuitability(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                 QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_BASIC_SITE_SUITABILITY, pParent) {
  m_binSettings.m_fBinWidth = aeolyx_engine_lib::COptionalFloat(1.0f, true);
  m_binSettings.m_fBinStart = aeolyx_engine_lib::COptionalFloat(0.0f, false);
  m_binSettings.m_bFirstBinHalfWidth = true;
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  SetMinimumSizeInTwips(13500, 10000);
  CreateControls();
  CreateTabs();
  resize(1200, 800);
  LayoutControls();
}

CDlgAnalyzeBasicSiteSuitability::~CDlgAnalyzeBasicSiteSuitability() = default;

void CDlgAnalyzeBasicSiteSuitability::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(10, 10, kLeftWidth, 18);
  m_pcmbDatasets->setGeometry(10, 30, kLeftWidth, 24);
  m_pbevCommon =
      MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_BSS_COMMON_BEVEL, {10, 60, kLeftWidth, 16}, "Common settings");
  m_plblSpeed = MakeAnalysisControl<QLabel>(*this, IDC_BSS_SPEED_CAPTION, {10, 80, kLeftWidth, 18}, "Hub height speed");
  m_pcmbSpeed = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_BSS_SPEED_COLUMN, {10, 100, kLeftWidth, 24});
  m_plblNoSpeed = MakeAnalysisControl<QLabel>(*this, IDC_BSS_NO_SPEED_COLUMNS, {10, 100, kLeftWidth, 24},
                                              "<no speed columns with TI data>");
  m_plblDirection =
      MakeAnalysisControl<QLabel>(*this, IDC_BSS_DIRECTION_CAPTION, {10, 130, kLeftWidth, 18}, "Direction");
  m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_BSS_DIRECTION_COLUMN, {10, 150, kLeftWidth, 24});
  m_plblSectors = MakeAnalysisControl<QLabel>(*this, IDC_BSS_SECTORS_CAPTION, {10, 182, 110, 18}, "Direction sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_BSS_SECTORS, {130, 180, 80, 24});
  m_pchkRequireValidData = MakeAnalysisControl<QCheckBox>(*this, IDC_BSS_REQUIRE_VALID_DATA, {10, 208, 160, 20},
                                                          "Also require valid data in ");
  m_pcmbRequiredType = MakeAnalysisControl<CComboBoxOfColumnTypes>(*this, IDC_BSS_REQUIRED_TYPE, {10, 230, kLeftWidth, 24});
  m_pcmbRequiredType->m_bPrimaryColumnsWording = true;
  m_pbevTurbulence = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_BSS_TURBULENCE_BEVEL, {10, 210, kLeftWidth, 16},
                                                           "Turbulence settings");
  m_pbevSpacing = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_BSS_SPACING_BEVEL, {10, 230, kLeftWidth, 16},
                                                        "Turbine spacing settings");
  m_pbevExtreme = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_BSS_EXTREME_BEVEL, {10, 250, kLeftWidth, 16},
                                                        "Extreme wind settings");
  m_pbevFrequency = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_BSS_FREQUENCY_BEVEL, {10, 270, kLeftWidth, 16},
                                                          "Frequency distribution settings");
  m_plblVref =
      MakeAnalysisControl<QLabel>(*this, IDC_BSS_VREF_CAPTION, {10, 292, 190, 18}, "Reference wind speed Vref (m/s)");
  m_pedtVref = MakeAnalysisControl<CSmartEdit>(*this, IDC_BSS_VREF, {200, 290, 60, 22});
  m_pchkScaleToMean = MakeAnalysisControl<QCheckBox>(*this, IDC_BSS_SCALE_TO_MEAN, {10, 318, 190, 20},
                                                     "Scale Weibull distribution to mean of");
  m_pedtMean = MakeAnalysisControl<CSmartEdit>(*this, IDC_BSS_MEAN, {200, 316, 36, 22});
  m_plblMeanUnits = MakeAnalysisControl<QLabel>(*this, IDC_BSS_MEAN_UNITS, {240, 318, 20, 18}, "m/s");
  m_pFilterPlaceholder = new QWidget(this);
  SetControlID(*m_pFilterPlaceholder, IDC_FILTER_PLACEHOLDER);
  m_pFilterPlaceholder->setGeometry(10, 346, kLeftWidth, 200);
  m_pFilterPlaceholder->hide();

  m_plblDisplay = MakeAnalysisControl<QLabel>(*this, IDC_BSS_DISPLAY_CAPTION, {kResultsLeft, 10, 50, 20}, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_BSS_DISPLAY, {kResultsLeft + 55, 8, 230, 24});
  m_plblFormat = MakeAnalysisControl<QLabel>(*this, IDC_BSS_FORMAT_CAPTION, {kResultsLeft + 295, 10, 45, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(kResultsLeft + 345, 10, 40, 20);
  m_pradTabular->setGeometry(kResultsLeft + 390, 10, 40, 20);
  // The report generator lies above the windows: the button works once the
  // application installed its writer.
  m_pbtnCreateReport = MakeAnalysisControl<QPushButton>(*this, IDC_BSS_CREATE_REPORT, {kResultsLeft + 440, 8, 110, 24},
                                                        "Create Report...");
  m_pbtnCreateReport->setEnabled(GetSiteSuitabilityReportWriter() != nullptr);
  m_pcmbSector = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_BSS_SECTOR, {kResultsLeft + 560, 8, 100, 24});
  m_pchkShowDetails =
      MakeAnalysisControl<QCheckBox>(*this, IDC_BSS_SHOW_DETAILS, {kResultsLeft + 560, 10, 110, 20}, "Show details");

  m_pPlotBySpeed = MakeAnalysisPlot<CPlotTurbulenceBySpeed>(*this, IDC_BSS_TI_BY_SPEED_PLOT);
  m_pPlotBySector = MakeAnalysisPlot<CPlotTurbulenceBySector>(*this, IDC_BSS_TI_BY_SECTOR_PLOT);
  m_pPlotSpacing = MakeAnalysisPlot<CPlotTurbineSpacingBySector>(*this, IDC_BSS_SPACING_PLOT);
  m_pPlotEffectiveTI = MakeAnalysisPlot<CPlotEffectiveTurbulenceBySpeed>(*this, IDC_BSS_EFFECTIVE_TI_PLOT);
  m_pPlotFrequency = MakeAnalysisPlot<CPlotFrequencyDistributionBSS>(*this, IDC_BSS_FREQUENCY_PLOT);
  const std::array<std::pair<int, int>, 5> grids{{{TI_VERSUS_SPEED, IDC_BSS_TI_BY_SPEED_GRID},
                                                  {TI_VERSUS_SECTOR, IDC_BSS_TI_BY_SECTOR_GRID},
                                                  {SPACING_BY_SECTOR, IDC_BSS_SPACING_GRID},
                                                  {EFFECTIVE_TI_BY_SPEED, IDC_BSS_EFFECTIVE_TI_GRID},
                                                  {FREQUENCY_DISTRIBUTION, IDC_BSS_FREQUENCY_GRID}}};
  for (const auto& [nDisplay, nID] : grids) {
    CGridFormattedData* pGrid = MakeAnalysisControl<CGridFormattedData>(*this, nID, {kResultsLeft, 40, 400, 300});
    pGrid->CreateGrid();
    pGrid->setFrameShape(QFrame::NoFrame);
    m_apSectionGrids[static_cast<std::size_t>(nDisplay)] = pGrid;
  }
  m_pbevObservations = MakeAnalysisControl<cdxCRotBevelLine>(
      *this, IDC_BSS_OBSERVATIONS_BEVEL, {kResultsLeft, 40, kLeftWidth, 16}, "Observed wind speed data");
  m_pgridObservations =
      MakeAnalysisControl<CGridFormattedData>(*this, IDC_BSS_OBSERVATIONS_GRID, {kResultsLeft, 60, kLeftWidth, 140});
  m_pbevResults = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_BSS_RESULTS_BEVEL,
                                                        {kResultsLeft, 208, kLeftWidth, 16}, "Results");
  m_pgridResults =
      MakeAnalysisControl<CGridFormattedData>(*this, IDC_BSS_RESULTS_GRID, {kResultsLeft, 228, kLeftWidth, 130});
  m_pgridObservations->CreateGrid();
  m_pgridResults->CreateGrid();
  m_ptabMethods = new CSmartTabCtrl(this);
  SetControlID(*m_ptabMethods, IDC_BSS_METHOD_TABS);
  m_ptabMethods->setExpanding(false);
  m_ptabMethods->setFocusPolicy(Qt::StrongFocus);

  for (int nDisplay = 0; nDisplay < kDisplays; ++nDisplay) {
    m_pcmbDisplay->AddItem(kDisplayTexts[static_cast<std::size_t>(nDisplay)], nDisplay);
  }
  m_pcmbDisplay->setCurrentIndex(0);
  m_pcmbSectors->Fill(360, false);

  m_leftColumn.AddRow({{m_pDatasetCaption, m_pcmbDatasets, m_pbevCommon, m_plblSpeed, m_pcmbSpeed, m_plblNoSpeed,
                        m_plblDirection, m_pcmbDirection}});
  m_leftColumn.AddRow({{m_plblSectors}, {m_pcmbSectors}});
  m_leftColumn.AddRow({{m_pchkRequireValidData}});
  m_leftColumn.AddRow({{m_pcmbRequiredType}});
  m_leftColumn.AddRow({{m_pbevTurbulence, m_pbevSpacing, m_pbevExtreme, m_pbevFrequency}});
  m_leftColumn.AddRow({{m_plblVref}, {m_pedtVref}});
  m_leftColumn.AddRow({{m_pchkScaleToMean}, {m_pedtMean}, {m_plblMeanUnits}});
  m_leftColumn.AddRow({{m_pFilterPlaceholder}});

  const auto onChange = [this](QWidget* pFocus) {
    OnSettingsChanged(false);
    pFocus->setFocus();
  };
  connect(m_pcmbSpeed, &QComboBox::activated, this, [this] {
    OnSettingsChanged(true);
    m_pcmbSpeed->setFocus();
  });
  connect(m_pcmbDirection, &QComboBox::activated, this, [this, onChange] { onChange(m_pcmbDirection); });
  for (CCommonComboBox* pCombo : std::initializer_list<CCommonComboBox*>{m_pcmbDisplay, m_pcmbSector}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      OnDisplayChanged();
      pCombo->setFocus();
    });
  }
  connect(m_pcmbSectors, &QComboBox::activated, this, [this, onChange] {
    UpdateData(true);
    FillSectorCombo();
    onChange(m_pcmbSectors);
  });
  connect(m_pchkShowDetails, &QCheckBox::clicked, this, [this] {
    OnDisplayChanged();
    m_pchkShowDetails->setFocus();
  });
  for (QCheckBox* pBox : {m_pchkScaleToMean, m_pchkRequireValidData}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnSettingsChanged(false); });
  }
  connect(m_pcmbRequiredType, &QComboBox::activated, this, [this] { OnSettingsChanged(false); });
  SetNumberField(*m_pedtVref, QStringLiteral("Reference wind speed Vref (m/s)"), 0.0, kFastestSpeed);
  SetNumberField(*m_pedtMean, QStringLiteral("Mean of the Weibull distribution (m/s)"), 0.0, kFastestSpeed);
  for (CSmartEdit* pEdit : {m_pedtVref, m_pedtMean}) {
    // The notice comes as the user types; the change waits for a number.
    connect(pEdit, &QLineEdit::textEdited, this, [this] { NumberFieldsKeepTheirRules(*this); });
    pEdit->SetChangeHandler([this, onChange, pEdit] {
      if (NumberFieldsKeepTheirRules(*this)) {
        onChange(pEdit);
      }
    });
  }
  connect(m_ptabMethods, &QTabBar::currentChanged, this, [this](int nIndex) { OnSelchangeTab(nIndex); });
  connect(static_cast<QPushButton*>(m_pbtnCreateReport), &QPushButton::clicked, this, [this] { OnCreateReport(); });
  UpdateData(false);
}

void CDlgAnalyzeBasicSiteSuitability::CreateTabs() {
  m_pPages = std::make_unique<CExtremeWindPages>(m_pWorkbook, this, this, *m_ptabMethods);
  m_vecTabs = m_pPages->GetPages();
}

const CDataFrame* CDlgAnalyzeBasicSiteSuitability::GetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(m_pcmbDatasets->GetSelectedDatasetID());
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

int CDlgAnalyzeBasicSiteSuitability::GetDisplay() const {
  std::int64_t nDisplay = -1;
  return m_pcmbDisplay->GetSelectedItemData(nDisplay) ? static_cast<int>(nDisplay) : -1;
}

void CDlgAnalyzeBasicSiteSuitability::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  UpdateControlStates();
  const CDataFrame* pFrame = GetFrame();
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pFrame == nullptr) {
    return;
  }
  // Fresh settings and panels: nothing the user set in them survives.
  m_pTurbulenceSettings = MakeTurbulenceSettings(*m_pWorkbook);
  m_pSubdlgTurbulence = std::make_unique<CSubDlgTurbulenceSettings>(*m_pTurbulenceSettings, this);
  m_pSubdlgTurbulence->m_pCallback = &m_panelsCallback;
  m_pSubdlgTurbulence->CreateSubdialog();
  FitPanelRowsToTexts(*m_pSubdlgTurbulence);
  m_pSubdlgTurbulence->show();

  // The panels start again, but the columns and sectors the user chose
  // stay while the frame still holds them.
  const std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing> pChosen =
      std::move(m_pTurbineSpacingSettings);
  m_pTurbineSpacingSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing>(*pFrame);
  if (pChosen != nullptr) {
    m_pTurbineSpacingSettings->m_nSectors = pChosen->m_nSectors;
    for (auto [pKey, key] : {std::pair{&m_pTurbineSpacingSettings->m_kSpeedColumn, pChosen->m_kSpeedColumn},
                             std::pair{&m_pTurbineSpacingSettings->m_kDirectionColumn, pChosen->m_kDirectionColumn}}) {
      if (pFrame->FindColumnByTriKey(key) != nullptr) {
        *pKey = key;
      }
    }
  }
  m_pSubdlgSpacing = std::make_unique<CSubDlgTurbineSpacingSettings>(*m_pTurbineSpacingSettings, this);
  m_pSubdlgSpacing->m_pCallback = &m_panelsCallback;
  m_pSubdlgSpacing->CreateSubdialog();
  FitPanelRowsToTexts(*m_pSubdlgSpacing);
  m_pSubdlgSpacing->show();

  m_pExtremeWindSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsExtremeWind>(*m_pWorkbook);
  m_pSubdlgExtremeWind = std::make_unique<CSubDlgExtremeWindSettings>(this);
  m_pSubdlgExtremeWind->CreateSubdialog();
  m_pSubdlgExtremeWind->m_pCallback = this;
  m_pSubdlgExtremeWind->m_pSettings = m_pExtremeWindSettings.get();
  FitPanelRowsToTexts(*m_pSubdlgExtremeWind);
  m_pSubdlgExtremeWind->UpdateData(false);
  m_pSubdlgExtremeWind->show();

  for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
    platform::SendWindowMessage(pTab, platform::WMU_DATASET_LIST_CHANGED);
  }
  LayoutControls();
  OnDatasetSelectionChanged();
}

void CDlgAnalyzeBasicSiteSuitability::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  ConfigureFilterScope();
  FillColumnCombos();
  UpdateData(false);
  UpdateData(true);
  Calculate(true);
  UpdateData(false);
  FillGrids();
  FillGraphs();
  UpdateControlStates();
}

void CDlgAnalyzeBasicSiteSuitability::ConfigureFilterScope() {
  if (m_upSubdlgFilterSettings == nullptr || !m_upSubdlgFilterSettings->IsCreated()) {
    return;
  }
  m_upSubdlgFilterSettings->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, true);
  m_upSubdlgFilterSettings->ArrangeControls();
  m_upSubdlgFilterSettings->m_bOfferWithinDataset = true;
  m_upSubdlgFilterSettings->FillScopeCombo();
  m_upSubdlgFilterSettings->m_bOfferAcrossDatasets = false;
  m_upSubdlgFilterSettings->FillScopeCombo();
}

void CDlgAnalyzeBasicSiteSuitability::FillColumnCombos() {
  const CDataFrame* pFrame = GetFrame();
  FillTurbulenceColumnCombos(pFrame, *m_pcmbSpeed, *m_pcmbDirection);
  m_pcmbSectors->clear();
  if (pFrame != nullptr) {
    m_pcmbSectors->Fill(360, false);
  }
  m_pcmbRequiredType->FillFromTypes(aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetTypesWithPrimaryColumn(), 1);
  FillSectorCombo();
}

aeolyx_engine_lib::CFilterCriteria CDlgAnalyzeBasicSiteSuitability::GetFilterCriteria() const {
  const aeolyx_engine_lib::CFilterCriteria* pPanel = CDlgWorkbookFiltered::GetFilterCriteria();
  aeolyx_engine_lib::CFilterCriteria criteria =
      pPanel != nullptr ? *pPanel : aeolyx_engine_lib::CFilterCriteria(*m_pWorkbook);
  if (m_bRequireValidData) {
    std::vector<aeolyx_engine_lib::TriKey> keys;
    for (const CDataColumn* pColumn : aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
                                          .GetPrimaryColumns(m_pWorkbook->GetDatasetIDs(true), m_nRequiredType)) {
      keys.push_back(pColumn->GetTriKey());
    }
    criteria.SetRequiredValidDataColumns(keys);
  }
  return criteria;
}

void CDlgAnalyzeBasicSiteSuitability::FillSectorCombo() {
  RefillSectorChoice(*m_pcmbSector,
                     m_pTurbineSpacingSettings != nullptr ? static_cast<std::int32_t>(m_pTurbineSpacingSettings->m_nSectors) : 0);
}

void CDlgAnalyzeBasicSiteSuitability::UpdateData(bool bSaveAndValidate) {
  if (!bSaveAndValidate) {
    if (m_pTurbineSpacingSettings != nullptr) {
      m_pcmbSpeed->SelectColumnKey(m_pWorkbook, m_pTurbineSpacingSettings->m_kSpeedColumn);
      m_pcmbDirection->SelectColumnKey(m_pWorkbook, m_pTurbineSpacingSettings->m_kDirectionColumn);
      m_pcmbSectors->SelectItemData(static_cast<std::int64_t>(m_pTurbineSpacingSettings->m_nSectors));
    }
    m_pradGraphical->setChecked(m_nFormat == GRAPHICAL);
    m_pradTabular->setChecked(m_nFormat == TABULAR);
    m_pchkShowDetails->setChecked(m_bShowDetails);
    m_pchkScaleToMean->setChecked(m_ofScaleToMean.m_bIsSet);
    m_pchkRequireValidData->setChecked(m_bRequireValidData);
    m_pcmbRequiredType->SelectType(m_nRequiredType);
    ShowEditNumber(*m_pedtMean, m_ofScaleToMean.m_fValue);
    ShowEditNumber(*m_pedtVref, m_fVref);
    LayoutControls();  // a longer number widens its edit
    return;
  }
  m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
  m_bRequireValidData = m_pchkRequireValidData->isChecked();
  m_nRequiredType = m_pcmbRequiredType->GetSelectedType();
  const aeolyx_engine_lib::CFilterCriteria criteria = GetFilterCriteria();
  const CDataFrame* pFrame = GetFrame();
  if (m_pTurbulenceSettings != nullptr) {
    m_pTurbulenceSettings->m_FilterCriteria = criteria;
    m_pTurbulenceSettings->m_idDataset = m_pcmbDatasets->GetSelectedDatasetID();
    // Turbulence by sector bins by the direction the spacing uses.
    m_pTurbulenceSettings->m_kWDColumn = m_pcmbDirection->GetSelectedColumnKey();
    m_pTurbulenceSettings->m_akSpeedColumns.clear();
    if (pFrame != nullptr) {
      for (const CDataColumn* pColumn : CDataFrameQuery(pFrame).GetColumnsOfTypeAndSubtype(
               ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN),
               aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER)) {
        m_pTurbulenceSettings->m_akSpeedColumns.push_back(pColumn->GetTriKey());
      }
    }
    std::int64_t nSectors = 0;
    m_pTurbulenceSettings->m_iSectors =
        m_pcmbSectors->GetSelectedItemData(nSectors) && nSectors > 0 ? nSectors : kDefaultSectors;
    m_pTurbulenceSettings->m_BinSettings = m_binSettings;
  }
  if (m_pTurbineSpacingSettings != nullptr) {
    m_pTurbineSpacingSettings->m_filterCriteria = criteria;
    m_pTurbineSpacingSettings->m_kSpeedColumn = m_pcmbSpeed->GetSelectedColumnKey();
    m_pTurbineSpacingSettings->m_kDirectionColumn = m_pcmbDirection->GetSelectedColumnKey();
    const int nSectors = m_pcmbSectors->GetNumberOfSectors();
    m_pTurbineSpacingSettings->m_nSectors = static_cast<std::uint64_t>(nSectors > 0 ? nSectors : kDefaultSectors);
  }
  if (m_pExtremeWindSettings != nullptr) {
    bool bChanged = false;
    if (!(criteria == m_pExtremeWindSettings->m_filterCriteria)) {
      m_pExtremeWindSettings->m_filterCriteria = criteria;
      bChanged = true;
    }
    const aeolyx_engine_lib::TriKey key = m_pcmbSpeed->GetSelectedColumnKey();
    if (!(key == m_pExtremeWindSettings->m_kSpeedColumn)) {
      m_pExtremeWindSettings->m_kSpeedColumn = key;
      bChanged = true;
    }
    if (bChanged) {
      OnSettingsChanged();
    }
  }
  // A number that breaks its field's rule keeps the one computed with.
  m_ofScaleToMean.m_fValue = ReadEditNumberOr(*m_pedtMean, m_ofScaleToMean.m_fValue);
  m_ofScaleToMean.m_bIsSet = m_pchkScaleToMean->isChecked();
  m_fVref = ReadEditNumberOr(*m_pedtVref, m_fVref);
  m_bShowDetails = m_pchkShowDetails->isChecked();
}

void CDlgAnalyzeBasicSiteSuitability::OnSettingsChanged(bool bResetMean) {
  const platform::CWaitCursor wait;
  UpdateData(true);
  Calculate(bResetMean);
  UpdateData(false);
  FillGrids();
  FillGraphs();
  UpdateControlStates();
}

void CDlgAnalyzeBasicSiteSuitability::OnDisplayChanged() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  // The extreme winds are computed only while their section shows; the
  // other units hold their results.
  if (GetDisplay() == EXTREME_WINDS) {
    for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
      pTab->OnSettingChanged();
    }
  }
  FillGrids();
  FillGraphs();
  UpdateControlStates();
}

void CDlgAnalyzeBasicSiteSuitability::Calculate(bool bResetMean) {
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::string description = GetFilterDescription();
  const CDataFrame* pFrame = GetFrame();
  const float fMean = m_ofScaleToMean.m_bIsSet ? m_ofScaleToMean.m_fValue : -1.0f;
  const float fAnnualMean = kAnnualMeanPerVref * m_fVref;
  const aeolyx_engine_lib::CFilterCriteria criteria = GetFilterCriteria();
  const aeolyx_engine_lib::TriKey speedKey = m_pcmbSpeed->GetSelectedColumnKey();
  // The four units only read the workbook, which does not change meanwhile,
  // and each writes only its own results (none reports to the window): they
  // run side by side.
  utilities::RunPieces(4, true, [&](std::size_t unit) {
    if (unit == 0 && m_pTurbulenceSettings != nullptr) {
      m_nsBySpeed.GenerateVizadivas(*m_pWorkbook, *m_pTurbulenceSettings, description);
    } else if (unit == 1 && m_pTurbulenceSettings != nullptr) {
      m_nsBySector.GenerateVizadivas(*m_pWorkbook, *m_pTurbulenceSettings, description);
    } else if (unit == 2 && m_pTurbineSpacingSettings != nullptr && pFrame != nullptr) {
      if (m_pTurbineSpacingSettings->m_fMinSpeed < 0.0f || m_pTurbineSpacingSettings->m_fMaxSpeed < 0.0f ||
          !(m_pTurbineSpacingSettings->m_fMinSpeed < m_pTurbineSpacingSettings->m_fMaxSpeed)) {
        m_nsSpacing.Reset();
      } else {
        m_nsSpacing.GenerateTurbineSpacing(*pFrame, *m_pTurbineSpacingSettings);
      }
    } else if (unit == 3 && !m_nsFrequency.Generate(*m_pWorkbook, criteria, speedKey, fMean, fAnnualMean)) {
      // Without a column the distribution of the dataset before must not
      // stay on show under this one's name.
      m_nsFrequency = aeolyx_engine_lib::CVizadivaFrequencyByBinBSS();
    }
  });
  if (m_pExtremeWindSettings != nullptr) {
    const CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pExtremeWindSettings->m_kSpeedColumn);
    if (pColumn == nullptr || pColumn->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX)) == nullptr) {
      m_pExtremeWindSettings->m_eMode = aeolyx_engine_lib::CVizadivaModeBase::MEAN_SPEEDS;
    }
  }
  if (bResetMean) {
    m_ofScaleToMean.m_fValue = m_nsFrequency.m_Stats.m_fMean;
    if (m_ofScaleToMean.m_bIsSet) {
      m_nsFrequency.UpdateCurves(m_ofScaleToMean.m_fValue, fAnnualMean);
    }
  }
  if (GetDisplay() == EXTREME_WINDS) {
    for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
      pTab->OnSettingChanged();
    }
  }
}

void CDlgAnalyzeBasicSiteSuitability::OnSettingsChanged() {
  // A full refresh hands over fresh settings equal to those of the last
  // run: on unchanged data the pages and tables already show its results.
  if (m_pExtremeWindSettings != nullptr && !m_nsExtremeWind.HoldsResultsFor(*m_pWorkbook, *m_pExtremeWindSettings)) {
    m_nsExtremeWind.Generate(*m_pWorkbook, *m_pExtremeWindSettings);
    for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
      pTab->OnResultsChanged();
    }
    FillExtremeWindGrids();
  }
  UpdateControlStates();
}

void CDlgAnalyzeBasicSiteSuitability::FillGrids() {
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  const int nDisplay = GetDisplay();
  if (nDisplay == EXTREME_WINDS) {
    FillExtremeWindGrids();  // in both formats
    return;
  }
  if (m_nFormat != TABULAR || nDisplay < 0) {
    return;
  }
  const aeolyx_engine_lib::SSectorLabelOptions labels =
      aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  std::unique_ptr<CGridFormatter> pFormatter;
  switch (nDisplay) {
    case TI_VERSUS_SPEED:
      pFormatter = std::make_unique<CGridFormatterTurbulenceBySpeed>(m_nsBySpeed);
      break;
    case TI_VERSUS_SECTOR: {
      auto pBySector = std::make_unique<CGridFormatterTurbulenceBySector>(m_nsBySector);
      pBySector->m_sectorLabelOptions = labels;
      pFormatter = std::move(pBySector);
      break;
    }
    case SPACING_BY_SECTOR: {
      auto pSpacing = std::make_unique<CGridFormatterTurbineSpacingBySector>(m_nsSpacing);
      pSpacing->m_sectorLabelStyle = labels;
      pFormatter = std::move(pSpacing);
      break;
    }
    case EFFECTIVE_TI_BY_SPEED:
      pFormatter = std::make_unique<CGridFormatterEffectiveTurbulenceBySpeed>(m_nsSpacing, m_bShowDetails);
      break;
    default:
      pFormatter = std::make_unique<CGridFormatterFrequencyByBin>(
          m_nsFrequency.m_FrequencyByBin,
          static_cast<int>(utilities::GetDecimalPlacesNeededForValues(m_nsFrequency.m_FrequencyByBin.m_afEdges, 7)));
      break;
  }
  const auto nIndex = static_cast<std::size_t>(nDisplay);
  m_apFormatters[nIndex] = std::move(pFormatter);
  m_apSectionGrids[nIndex]->DisplayFormatter(*m_apFormatters[nIndex], true);
}

void CDlgAnalyzeBasicSiteSuitability::FillExtremeWindGrids() {
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  FillExtremeWindTables(m_nsExtremeWind, *m_pgridObservations, *m_pgridResults, m_apExtremeFormatters);
}

void CDlgAnalyzeBasicSiteSuitability::FillGraphs() {
  if (m_pWorkbook->GetDatasetIDs(false).empty() || m_nFormat != GRAPHICAL) {
    return;
  }
  switch (GetDisplay()) {
    // The series the user hid or showed stay so across refills.
    case TI_VERSUS_SPEED: {
      const plotting::MPlotVisibilitySettings visibility = m_pPlotBySpeed->GetCurvilinearPlot().GetVisibilitySettings();
      m_pPlotBySpeed->SetData(m_nsBySpeed, false);
      m_pPlotBySpeed->GetCurvilinearPlot().ApplyVisibilitySettings(visibility);
      m_pPlotBySpeed->CreateLegendButtons();
      m_pPlotBySpeed->RecalcLayout();
      m_pPlotBySpeed->update();
      break;
    }
    case TI_VERSUS_SECTOR: {
      const plotting::MPlotVisibilitySettings visibility = m_pPlotBySector->GetRose().GetVisibilitySettings();
      m_pPlotBySector->SetData(m_nsBySector);
      m_pPlotBySector->GetRose().ApplyVisibilitySettings(visibility);
      m_pPlotBySector->CreateLegendButtons();
      m_pPlotBySector->RecalcLayout();
      m_pPlotBySector->update();
      break;
    }
    case SPACING_BY_SECTOR:
      m_pPlotSpacing->SetData(m_nsSpacing);
      m_pPlotSpacing->update();
      break;
    case EFFECTIVE_TI_BY_SPEED: {
      std::int64_t nSector = -1;
      if (!m_pcmbSector->GetSelectedItemData(nSector)) {
        nSector = -1;
      }
      m_pPlotEffectiveTI->SetData(m_nsSpacing, static_cast<std::int32_t>(nSector));
      m_pPlotEffectiveTI->update();
      break;
    }
    case FREQUENCY_DISTRIBUTION:
      m_pPlotFrequency->SetData(m_nsFrequency, m_ofScaleToMean.m_bIsSet, m_fVref);
      m_pPlotFrequency->update();
      break;
    default:
      break;
  }
}

void CDlgAnalyzeBasicSiteSuitability::UpdateControlStates() {
  const bool bData = m_pcmbDatasets->count() > 0 && !m_pWorkbook->GetDatasetIDs(false).empty();
  const int d = GetDisplay();
  const bool bGraphical = m_nFormat == GRAPHICAL;
  const bool bHubHeight = bData && d != TI_VERSUS_SPEED && d != TI_VERSUS_SECTOR;
  m_plblSpeed->setEnabled(bHubHeight);
  m_pcmbSpeed->setEnabled(bHubHeight);
  m_pcmbSpeed->setVisible(m_pcmbSpeed->count() > 0);
  m_plblNoSpeed->setVisible(m_pcmbSpeed->count() == 0);
  const bool bDirection = bData && (d == TI_VERSUS_SECTOR || d == SPACING_BY_SECTOR || d == EFFECTIVE_TI_BY_SPEED);
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_plblDirection, m_pcmbDirection, m_plblSectors, m_pcmbSectors}) {
    pControl->setEnabled(bDirection);
  }
  // The requirement is not offered to users: the box and its types stay
  // hidden, so the sections run under the panel's filter alone.
  m_pchkRequireValidData->setVisible(false);
  m_pcmbRequiredType->setVisible(false);
  m_pcmbRequiredType->setEnabled(m_pchkRequireValidData->isChecked());
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblFormat, m_pradGraphical, m_pradTabular}) {
    pControl->setVisible(bData && d != EXTREME_WINDS);
  }
  m_pchkShowDetails->setVisible(d == EFFECTIVE_TI_BY_SPEED && !bGraphical);
  m_pbevTurbulence->setEnabled(d == TI_VERSUS_SPEED || d == TI_VERSUS_SECTOR);
  if (m_pSubdlgTurbulence != nullptr) {
    m_pSubdlgTurbulence->setEnabled(bData && d == TI_VERSUS_SECTOR);
  }
  const bool bSpacing = d == SPACING_BY_SECTOR || d == EFFECTIVE_TI_BY_SPEED;
  m_pbevSpacing->setEnabled(bSpacing);
  if (m_pSubdlgSpacing != nullptr) {
    m_pSubdlgSpacing->setEnabled(bData && bSpacing);
  }
  m_pbevExtreme->setEnabled(d == EXTREME_WINDS);
  if (m_pSubdlgExtremeWind != nullptr) {
    m_pSubdlgExtremeWind->setEnabled(bData && d == EXTREME_WINDS);
    // Gusts only from a hub-height column with a linked maximum.
    const CDataColumn* pColumn = m_pExtremeWindSettings != nullptr && bData
                                     ? m_pWorkbook->GetDataColumn(m_pExtremeWindSettings->m_kSpeedColumn)
                                     : nullptr;
    m_pSubdlgExtremeWind->m_bEnabled =
        pColumn != nullptr && pColumn->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX)) != nullptr;
    m_pSubdlgExtremeWind->UpdateControlStates();
  }
  const bool bFrequency = d == FREQUENCY_DISTRIBUTION;
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pbevFrequency, m_pchkScaleToMean, m_plblVref, m_pedtVref}) {
    pControl->setEnabled(bFrequency);
  }
  m_pedtMean->setEnabled(bFrequency && m_pchkScaleToMean->isChecked());
  m_plblMeanUnits->setEnabled(m_pedtMean->isEnabled());
  m_pcmbDisplay->setEnabled(bData);
  m_pcmbSector->setVisible(bData && d == EFFECTIVE_TI_BY_SPEED && bGraphical);
  const std::array<QWidget*, kDisplays> plots{m_pPlotBySpeed,     m_pPlotBySector, m_pPlotSpacing,
                                              m_pPlotEffectiveTI, nullptr,         m_pPlotFrequency};
  for (int i = 0; i < kDisplays; ++i) {
    if (QWidget* pPlot = plots[static_cast<std::size_t>(i)]) {
      pPlot->setVisible(bData && bGraphical && d == i);
    }
    if (QWidget* pGrid = m_apSectionGrids[static_cast<std::size_t>(i)]) {
      pGrid->setVisible(bData && !bGraphical && d == i);
    }
  }
  const bool bExtreme = bData && d == EXTREME_WINDS;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pbevObservations, m_pbevResults, m_pgridObservations,
                                                           m_pgridResults, m_ptabMethods}) {
    pControl->setVisible(bExtreme);
  }
  for (std::size_t i = 0; i < m_vecTabs.size(); ++i) {
    m_vecTabs[i]->setVisible(bExtreme && static_cast<int>(i) == m_nCurrentTab);
  }
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    const bool bScope = d == TI_VERSUS_SPEED || d == TI_VERSUS_SECTOR || d < 0;
    if (m_upSubdlgFilterSettings->GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible != bScope) {
      m_upSubdlgFilterSettings->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, bScope);
      m_upSubdlgFilterSettings->ArrangeControls();
    }
    m_upSubdlgFilterSettings->UpdateControlStates();
  }
}

void CDlgAnalyzeBasicSiteSuitability::OnCreateReport() {
  const SSiteSuitabilityReportWriter* pWriter = GetSiteSuitabilityReportWriter();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pWriter == nullptr || pPrompts == nullptr) {
    return;
  }
  const auto tell = [this, pPrompts](const std::string& text) {
    platform::SMessageBoxRequest request;
    request.pParent = this;
    request.strText = text;
    pPrompts->ShowMessageBox(request);
  };
  const std::unique_ptr<aeolyx_engine_lib::CReportDefinition> pDefinition = pWriter->loadDefinition();
  if (pDefinition == nullptr) {
    tell(kReportNotCreated);
    return;
  }
  CDlgAlertCheckboxMenu sections("Create Basic Site Suitability Report", "Choose the sections to include in the report",
                                 pDefinition->GetSectionChoices(), this);
  if (!pPrompts->RunModalDialog(sections)) {
    return;
  }
  std::vector<std::string> ticked;
  for (const auto& [title, bChecked] : sections.GetItems()) {
    if (bChecked) {
      ticked.push_back(title);
    }
  }
  pDefinition->SetSelectedSections(ticked);
  std::string name = "BasicSiteSuitability";
  if (m_pTurbulenceSettings != nullptr) {
    const std::string nickname = m_pWorkbook->GetSpy().GetDatasetNickname(m_pTurbulenceSettings->m_idDataset);
    if (!nickname.empty()) {
      name += "_" + nickname;
    }
  }
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  platform::SFileDialogRequest request;
  request.pParent = this;
  request.strFilter = std::string("Word Documents (*.doc)|*.doc|") + kWebReportFileType + "All Files (*.*)|*.*||";
  request.strDefaultExtension = "doc";
  request.strInitialPath = file_functions::MakeValidFileName(name);
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(request);
  if (!path) {
    return;
  }
  std::string whyNotWritten;
  switch (WriteReport(*pDefinition, *path, whyNotWritten)) {
    case ESiteSuitabilityReportResult::WRITTEN:
      break;
    case ESiteSuitabilityReportResult::NOT_WRITTEN:
      tell(MakeReportNotWrittenText(*path, whyNotWritten));
      break;
    default:
      tell(kReportNotCreated);
      break;
  }
}

ESiteSuitabilityReportResult CDlgAnalyzeBasicSiteSuitability::WriteReport(
    aeolyx_engine_lib::CReportDefinition& definition, const std::string& path, std::string& whyNotWritten) {
  const SSiteSuitabilityReportWriter* pWriter = GetSiteSuitabilityReportWriter();
  if (pWriter == nullptr || m_pExtremeWindSettings == nullptr) {
    return ESiteSuitabilityReportResult::NOTHING_TO_REPORT;
  }
  const std::vector<std::string> datasetIDs = GetDatasetIDsToAnalyze();
  const SSiteSuitabilityReport report{*m_pWorkbook,
                                      datasetIDs,
                                      m_pExtremeWindSettings->m_kSpeedColumn,
                                      m_pExtremeWindSettings->m_filterCriteria,
                                      m_nsBySpeed,
                                      m_nsBySector,
                                      m_nsSpacing,
                                      m_nsExtremeWind};
  const platform::CWaitCursor wait;
  return pWriter->writeReport(report, definition, path, whyNotWritten);
}

void CDlgAnalyzeBasicSiteSuitability::OnSelchangeTab(int nIndex) {
  m_nCurrentTab = nIndex;
  UpdateControlStates();
  GetTab(m_nCurrentTab).OnTabSelected(m_nCurrentTab);
}

void CDlgAnalyzeBasicSiteSuitability::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeBasicSiteSuitability::LayoutControls() {
  if (m_ptabMethods == nullptr) {
    return;
  }
  // The settings column: each panel right under its heading.
  int nBottom = m_pcmbSectors->geometry().bottom() + 1;
  const auto placeBelow = [&nBottom](QWidget* pHeading, QWidget* pPanel) {
    pHeading->move(pHeading->x(), nBottom + kHeadingGap);
    nBottom = pHeading->geometry().bottom() + 1;
    if (pPanel != nullptr) {
      pPanel->move(pHeading->x() + 1, nBottom);
      nBottom = pPanel->geometry().bottom() + 1;
    }
  };
  placeBelow(m_pbevTurbulence, m_pSubdlgTurbulence.get());
  placeBelow(m_pbevSpacing, m_pSubdlgSpacing.get());
  placeBelow(m_pbevExtreme, m_pSubdlgExtremeWind.get());
  const int nShift = nBottom + kHeadingGap - m_pbevFrequency->y();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pbevFrequency, m_pchkScaleToMean, m_pedtMean,
                                                           m_plblMeanUnits, m_plblVref, m_pedtVref}) {
    pControl->move(pControl->x(), pControl->y() + nShift);
  }
  nBottom = std::max(m_pchkScaleToMean->geometry().bottom(), m_pedtVref->geometry().bottom()) + 1;
  m_pFilterPlaceholder->move(10, nBottom + kHeadingGap);
  QWidget* pFilter = m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()
                         ? static_cast<QWidget*>(m_upSubdlgFilterSettings.get())
                         : m_pFilterPlaceholder;
  pFilter->move(10, nBottom + kHeadingGap);
  const int nColumnRight = FitLeftColumn();
  int nPanelsRight = nColumnRight;
  for (QWidget* pPanel : std::initializer_list<QWidget*>{m_pSubdlgTurbulence.get(), m_pSubdlgSpacing.get(),
                                                         m_pSubdlgExtremeWind.get(), pFilter}) {
    if (pPanel != nullptr) {
      nPanelsRight = std::max(nPanelsRight, pPanel->geometry().right() + 1);
    }
  }

  // The display area, right of the settings column and under the Display row.
  const int nLeft = std::max(kResultsLeft, nPanelsRight + 10);
  int nX = nLeft;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblDisplay, m_pcmbDisplay, m_plblFormat, m_pradGraphical,
                                                           m_pradTabular, m_pbtnCreateReport, m_pchkShowDetails}) {
    const int nWidth = std::max(pControl->width(), utilities::GetWidthForText(*pControl));
    pControl->setGeometry(nX, pControl->y(), nWidth, pControl->height());
    nX += nWidth + 6;
  }
  setMinimumWidth(std::max(minimumWidth(), nX));
  m_pcmbSector->move(m_pchkShowDetails->x(), m_pcmbSector->y());
  const int nTop = m_pcmbDisplay->geometry().bottom() + 5;
  const QRect area(nLeft, nTop, std::max(std::max(width(), 250) - 4 - nLeft, 1),
                   std::max(std::max(height(), 150) - 4 - nTop, 1));
  for (QWidget* pPlot : std::initializer_list<QWidget*>{m_pPlotBySpeed, m_pPlotBySector, m_pPlotSpacing,
                                                        m_pPlotEffectiveTI, m_pPlotFrequency}) {
    pPlot->setGeometry(area);
  }
  for (CGridFormattedData* pGrid : m_apSectionGrids) {
    if (pGrid != nullptr) {
      pGrid->setGeometry(area);
    }
  }
  m_pbevObservations->move(area.left(), area.top());
  m_pgridObservations->move(area.left(), m_pbevObservations->geometry().bottom() + 4);
  m_pbevResults->move(area.left(), m_pgridObservations->geometry().bottom() + 8);
  m_pgridResults->move(area.left(), m_pbevResults->geometry().bottom() + 4);
  const int nTabsLeft = m_pbevObservations->geometry().right() + 1 + 4;
  const int nBarHeight = m_ptabMethods->sizeHint().height();
  m_ptabMethods->setGeometry(nTabsLeft, area.top(), std::max(area.right() + 1 - nTabsLeft, 1), nBarHeight);
  const QRect display(QPoint(nTabsLeft, area.top() + nBarHeight),
                      QPoint(std::max(area.right(), nTabsLeft), std::max(area.bottom(), area.top() + nBarHeight)));
  for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
    pTab->setGeometry(display);
  }
  update();
}

}  // namespace ui
