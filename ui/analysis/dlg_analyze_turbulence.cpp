/*
 * Shows turbulence statistics of one dataset or of all of them as a plot or a table, broken down
 * by height, speed, direction, month or hour. Changes to the sensor, direction and sector choices
 * run through OnSettingsChanged, which saves the controls into one settings object, runs the
 * engine unit of the current display if its inputs differ from its last run, and refills the plot
 * or the grid. The display number is the shared index: it selects the unit, plot, grid, formatter
 * and remembered inputs. The settings object and its panel first come into being in
 * RefreshFromWorkbook, so code that can run earlier tests them for null.
 */
#include "ui/analysis/dlg_analyze_turbulence.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/turbulence_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dataset_scope.h"
#include "ui/analysis/panel_rows_fit.h"
#include "ui/analysis/turbulence_settings_factory.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/subdialogs/subdlg_turbulence_settings.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/plots/plot_turbulence_by_height.h"
#include "ui/plots/plot_turbulence_by_period.h"
#include "ui/plots/plot_turbulence_by_speed.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnExpression;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TriKey;

constexpr int kLeftWidth = 250;
// Stands in when the sector combo has no selection or yields a number that is not positive, so the
// engine settings get a positive sector count from this window.
constexpr std::int64_t kFallbackSectors = 12;

// The position in this array is the display number: CreateControls stores it as the item's data
// and UpdateData reads it back as m_nDisplay. A new order here must be matched in the ID arrays,
// m_apPlots and the switches.
const std::array<const char*, CDlgAnalyzeTurbulence::kDisplays> kDisplayTexts{"height", "wind speed",
                                                                               "wind direction", "month",
                                                                               "hour of day"};
// Control IDs of the plots and the grids, in display order.
constexpr std::array<int, CDlgAnalyzeTurbulence::kDisplays> kPlotIDs{105, 101, 102, 103, 104};
constexpr std::array<int, CDlgAnalyzeTurbulence::kDisplays> kGridIDs{4386, 4400, 4384, 4392, 4402};

// Describes the visible mean columns of one measurement type. Callers that search inside a frame
// pass an empty dataset ID, since the frame already limits the search; the direction combo, filled
// from the workbook, passes the ID of the selected dataset.
CColumnExpression MeanColumns(const std::string& datasetID, EMeasurementType type) {
  return CColumnExpression(datasetID, aeolyx_engine_lib::MakeTypeKey(type, EMeasurementSubtype::MEAN),
                           aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                           aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::NONE);
}

}  // namespace

// The controls must exist before the layout and state calls, which dereference them without a
// test. The turbulence settings panel does not exist yet at this point, so both calls skip it.
CDlgAnalyzeTurbulence::CDlgAnalyzeTurbulence(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_TURBULENCE, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  m_bOfferAllDatasetsEntry = true;
  // Without a profile application the flag keeps its initial value. Otherwise a stored value of
  // exactly 1 turns the mode on, which shows the export button and moves the filter panel below
  // it.
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_bMasterMode = utilities::ReadProfileInt(*pApplication, "Settings", "Master", 0) == 1;
  }
  SetMinimumSizeInTwips(11000, 9250);
  CreateControls();
  resize(1100, 750);
  LayoutControls();
  UpdateControlStates();
}

CDlgAnalyzeTurbulence::~CDlgAnalyzeTurbulence() = default;

// Builds the controls once, at provisional positions that LayoutControls later adjusts, then
// registers the left column's rows from top to bottom and connects the signals last, after the
// combos have their first entries.
void CDlgAnalyzeTurbulence::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(8, 8, kLeftWidth, 18);
  m_pcmbDatasets->setGeometry(8, 28, kLeftWidth, 24);
  m_plblDisplay = MakeAnalysisControl<QLabel>(*this, 3986, {8, 58, kLeftWidth, 18}, "Display turbulence vs.");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_TI_DISPLAY, {8, 78, kLeftWidth, 24});
  m_plblFormat = MakeAnalysisControl<QLabel>(*this, 4326, {8, 108, 60, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(70, 106, 40, 24);
  m_pradTabular->setGeometry(112, 106, 40, 24);
  m_plblSpeed = MakeAnalysisControl<QLabel>(*this, 2992, {8, 136, kLeftWidth, 18}, "Speed sensor");
  m_pcmbSpeed = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_TI_SPEED, {8, 156, kLeftWidth, 24});
  // The direction choice shares its place with the bin settings: only one
  // of them shows.
  m_plblDirection = MakeAnalysisControl<QLabel>(*this, 3424, {8, 186, kLeftWidth, 18}, "Direction sensor");
  m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_TI_DIRECTION, {8, 206, kLeftWidth, 24});
  m_pbevBins = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_TI_BIN_BEVEL, {8, 186, kLeftWidth, 16}, "Bin settings");
  m_pSubdlgBinSettings = new CSubdlgBinSettings(this);
  // The width starts as a value fixed by the user and the start as an open one. ShowBinsUsed
  // therefore leaves the width of 1 alone but replaces the start with the one the calculation
  // used.
  m_pSubdlgBinSettings->m_BinSettings.m_fBinWidth = aeolyx_engine_lib::COptionalFloat(1.0f, true);
  m_pSubdlgBinSettings->m_BinSettings.m_fBinStart = aeolyx_engine_lib::COptionalFloat(0.0f, false);
  m_pSubdlgBinSettings->m_BinSettings.m_bFirstBinHalfWidth = true;
  m_pSubdlgBinSettings->m_strUnits = "m/s";
  m_pSubdlgBinSettings->m_pCallback = this;
  m_pSubdlgBinSettings->CreateSubdialog();
  SetControlID(*m_pSubdlgBinSettings, IDD_SUBDLG_BIN_SETTINGS);
  m_pSubdlgBinSettings->move(9, 204);
  m_pSubdlgBinSettings->UpdateControlStates();
  m_plblSectors = MakeAnalysisControl<QLabel>(*this, 3192, {8, 238, 110, 18}, "Sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_TI_SECTORS, {130, 236, 80, 24});
  m_pchkShowIEC = MakeAnalysisControl<QCheckBox>(*this, IDC_TI_SHOW_IEC, {8, 300, kLeftWidth, 20},
                                                 "Show IEC turbulence categories in graph");
  m_pbtnExport = MakeAnalysisControl<QPushButton>(*this, IDC_TI_EXPORT_PREDICTED, {8, 326, 90, 24}, "Test");
  // This widget is never shown by the code here; it marks the place where LayoutControls puts the
  // filter panel, which may not be created yet.
  m_pFilterPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 356, kLeftWidth, 170});
  m_pFilterPlaceholder->hide();
  m_pFilterPlaceholder->setEnabled(false);

  m_pPlotByHeight = MakeAnalysisPlot<CPlotTurbulenceByHeight>(*this, kPlotIDs[BY_HEIGHT]);
  m_pPlotBySpeed = MakeAnalysisPlot<CPlotTurbulenceBySpeed>(*this, kPlotIDs[BY_SPEED]);
  m_pPlotBySector = MakeAnalysisPlot<CPlotTurbulenceBySector>(*this, kPlotIDs[BY_SECTOR]);
  m_pPlotByMonth = MakeAnalysisPlot<CPlotTurbulenceByMonth>(*this, kPlotIDs[BY_MONTH]);
  m_pPlotByHour = MakeAnalysisPlot<CPlotTurbulenceByHour>(*this, kPlotIDs[BY_HOUR]);
  // The order must follow the display numbers, because ShowPlotsAndGrids and the fill code address
  // the plots by index.
  m_apPlots = {m_pPlotByHeight, m_pPlotBySpeed, m_pPlotBySector, m_pPlotByMonth, m_pPlotByHour};
  for (int nDisplay = 0; nDisplay < kDisplays; ++nDisplay) {
    auto* pGrid = MakeAnalysisControl<CGridFormattedData>(*this, kGridIDs[static_cast<std::size_t>(nDisplay)], {});
    pGrid->CreateGrid();
    m_apGrids[static_cast<std::size_t>(nDisplay)] = pGrid;
    m_pcmbDisplay->AddItem(kDisplayTexts[static_cast<std::size_t>(nDisplay)], nDisplay);
  }
  m_pcmbDisplay->setCurrentIndex(m_nDisplay);
  m_pcmbSectors->Fill(36, false);

  m_leftColumn.AddRow({{m_pDatasetCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  m_leftColumn.AddRow({{m_plblDisplay}});
  m_leftColumn.AddRow({{m_pcmbDisplay}});
  m_leftColumn.AddRow({{m_plblFormat}, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({{m_plblSpeed}});
  m_leftColumn.AddRow({{m_pcmbSpeed}});
  m_leftColumn.AddRow({{m_plblDirection, m_pbevBins}});
  // The bin panel, wider than the column's template, is placed on its own.
  m_leftColumn.AddRow({{m_pcmbDirection}});
  m_leftColumn.AddRow({{m_plblSectors}, {m_pcmbSectors}});
  m_leftColumn.AddRow({{m_pchkShowIEC}});
  m_leftColumn.AddRow({{m_pbtnExport}}, false);
  m_leftColumn.AddRow({{m_pFilterPlaceholder}});

  // The activated signal is sent for a choice by the user and not for a selection made in code, so
  // refilling the combos in FillColumnCombos does not start a calculation.
  connect(m_pcmbDisplay, &QComboBox::activated, this, [this] { OnSelchangeDisplay(); });
  for (CCommonComboBox* pCombo : std::initializer_list<CCommonComboBox*>{m_pcmbSpeed, m_pcmbDirection, m_pcmbSectors}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      OnSettingsChanged();
      // The recalculation can disable, hide and move controls, so the focus is returned to the
      // combo the user was working with.
      pCombo->setFocus();
    });
  }
  connect(m_pchkShowIEC, &QCheckBox::clicked, this, [this] { OnShowIECCategories(); });
  connect(m_pbtnExport, &QPushButton::clicked, this, [this] { OnExportPredictedTI(); });
}

void CDlgAnalyzeTurbulence::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Works downwards: each control is placed under the one above it, then the left column is fitted
// to its texts, and what remains to the right goes to the plots and grids. The order matters
// because every step reads positions set by the steps before it.
void CDlgAnalyzeTurbulence::LayoutControls() {
  // The speed filter stands right above the IEC box.
  int nTop = m_pcmbSectors->geometry().bottom() + 8;
  // The panel is missing until the first RefreshFromWorkbook. Until then the IEC box moves up
  // directly under the sectors row.
  if (m_pSubdlgTurbulenceSettings != nullptr) {
    m_pSubdlgTurbulenceSettings->move(m_pchkShowIEC->x(), nTop);
    nTop = m_pSubdlgTurbulenceSettings->geometry().bottom() + 1;
  }
  m_pchkShowIEC->move(m_pchkShowIEC->x(), nTop);
  m_pbtnExport->move(m_pbtnExport->x(), m_pchkShowIEC->geometry().bottom() + 6);
  // The export button is hidden outside master mode, so the filter panel then starts under the IEC
  // box instead of leaving a gap.
  m_pFilterPlaceholder->move(m_pFilterPlaceholder->x(),
                             (m_bMasterMode ? m_pbtnExport : static_cast<QWidget*>(m_pchkShowIEC))->geometry().bottom() +
                                 8);
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    m_upSubdlgFilterSettings->move(m_pFilterPlaceholder->pos());
  }
  int nRight = FitLeftColumn();
  // The bin panel is not part of the fitted column, so it is attached to its bevel line after
  // FitLeftColumn, when the line has its final place. Its right edge, like that of the turbulence
  // panel, can push the plots further right.
  m_pSubdlgBinSettings->move(m_pbevBins->x() + 1, m_pbevBins->geometry().bottom() + 1);
  nRight = std::max(nRight, m_pSubdlgBinSettings->geometry().right() + 1);
  if (m_pSubdlgTurbulenceSettings != nullptr) {
    nRight = std::max(nRight, m_pSubdlgTurbulenceSettings->geometry().right() + 1);
  }
  ExtendFilterPanelToBottom();
  const int nLeft = std::max(nRight, m_pcmbDirection->geometry().right() + 1) + 10;
  // The clamps keep the rectangle valid in a tiny window. With nLeft at 268, a window of 1100 by
  // 750 gives an area of 828 by 742; a window 200 wide counts as 250, which would leave -22, so
  // the width becomes 1.
  const QRect area(nLeft, 4, std::max(std::max(width(), 250) - 4 - nLeft, 1), std::max(std::max(height(), 150) - 8, 1));
  for (QWidget* pPlot : m_apPlots) {
    pPlot->setGeometry(area);
  }
  for (CGridFormattedData* pGrid : m_apGrids) {
    pGrid->setGeometry(area.adjusted(4, 4, -4, -4));
  }
  update();
}

void CDlgAnalyzeTurbulence::PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) {
  StartWithinEachDataset(criteria);
}

void CDlgAnalyzeTurbulence::OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria& criteria) {
  KeepADatasetScope(criteria);
}

// Can be called repeatedly: the settings object and its panel are created on the first call and
// kept afterwards, while the dataset handler at the end refills the combos and displays each time.
void CDlgAnalyzeTurbulence::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // Forgetting the inputs forces a new run of each unit when it is next displayed. The workbook's
  // data may have changed while the settings still compare equal, and the old results would
  // otherwise stay.
  m_aLastInputs = {};
  if (m_pTurbulenceSettings == nullptr) {
    m_pTurbulenceSettings = MakeTurbulenceSettings(*m_pWorkbook);
    m_pSubdlgTurbulenceSettings = std::make_unique<CSubDlgTurbulenceSettings>(*m_pTurbulenceSettings, this);
    m_pSubdlgTurbulenceSettings->m_pCallback = this;
    m_pSubdlgTurbulenceSettings->CreateSubdialog();
    FitPanelRowsToTexts(*m_pSubdlgTurbulenceSettings);
    m_pSubdlgTurbulenceSettings->show();
    if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
      m_upSubdlgFilterSettings->m_bOfferWithinDataset = true;
      m_upSubdlgFilterSettings->FillScopeCombo();
      m_upSubdlgFilterSettings->UpdateControlStates();
    }
    // The new panel takes space between the sectors row and the IEC box, so everything below it
    // has to move.
    LayoutControls();
  }
  OnDatasetSelectionChanged();
}

// The column combos must be refilled before OnSettingsChanged, which reads the speed and direction
// keys back from them. Otherwise the calculation would combine the new dataset with the columns of
// the previous one.
void CDlgAnalyzeTurbulence::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  const platform::CWaitCursor wait;
  OfferDatasetScopes(GetFilterSubdialog(), m_nDatasetSelectionState == ALL_DATASETS);
  FillColumnCombos();
  UpdateData(false);
  ShowPlotsAndGrids();
  OnSettingsChanged();
}

// Refills the speed and direction combos for the selected dataset while remembering the choices
// made for each dataset. m_sCombosDataset names the dataset whose columns the combos hold now,
// which differs from the selected one while a switch is under way.
void CDlgAnalyzeTurbulence::FillColumnCombos() {
  // Saves under the old dataset before the entries are replaced. On a switch from A to B the
  // combos still hold the columns of A, so their keys go to A, and the choices of B are looked up
  // further down.
  if (!m_sCombosDataset.empty()) {
    m_mapSpeedChoices[m_sCombosDataset] = m_pcmbSpeed->GetSelectedColumnKey();
    m_mapDirectionChoices[m_sCombosDataset] = m_pcmbDirection->GetSelectedColumnKey();
  }
  // Stays empty when all datasets are selected or there is none, so the next refill does not store
  // a choice under a dataset it does not belong to.
  m_sCombosDataset.clear();
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    m_pcmbSpeed->SetOptions(m_pWorkbook, {});
    m_pcmbDirection->clear();
    return;
  }
  const bool bSingle = m_nDatasetSelectionState != ALL_DATASETS;
  const std::string datasetID = bSingle ? m_pcmbDatasets->GetSelectedDatasetID() : std::string();
  // The entry for all columns comes first and is the only one when all datasets are selected or
  // the frame is not found.
  std::vector<CComboBoxOfColumns::CColumnOption> options{{kAllSpeedColumns, "<all speed columns>"}};
  if (bSingle) {
    if (const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, datasetID)) {
      for (const aeolyx_engine_lib::CDataColumn* pColumn :
           pFrame->FindColumns(MeanColumns(std::string(), EMeasurementType::HWS))) {
        CComboBoxOfColumns::CColumnOption& option = options.emplace_back();
        option.m_strText = pColumn->GetLabel(false);
        option.SetColumnKey(pColumn->GetTriKey());
      }
    }
  }
  m_pcmbSpeed->SetOptions(m_pWorkbook, options);
  // Read before the refill, which replaces the entries. It serves as the fallback for a dataset
  // without a remembered direction.
  TriKey kept = m_pcmbDirection->GetSelectedColumnKey();
  m_pcmbDirection->FillFromWorkbook(*m_pWorkbook, MeanColumns(datasetID, EMeasurementType::WD), !bSingle);
  if (bSingle) {
    m_sCombosDataset = datasetID;
    // A dataset chosen before gets its own choices back.
    if (const auto speed = m_mapSpeedChoices.find(datasetID); speed != m_mapSpeedChoices.end()) {
      // An empty column ID means that no single column was chosen. That case, and a remembered
      // column that can no longer be selected, both end at the entry for all speed columns.
      if (speed->second.m_sColumnID.empty() || !m_pcmbSpeed->SelectColumnKey(m_pWorkbook, speed->second)) {
        m_pcmbSpeed->SelectSpecialOption(kAllSpeedColumns);
      }
    }
    if (const auto direction = m_mapDirectionChoices.find(datasetID); direction != m_mapDirectionChoices.end()) {
      kept = direction->second;
    }
  }
  // If the wanted direction column is not among the new entries, the first one is taken, so a
  // filled combo does not stay without a selection.
  if (!m_pcmbDirection->SelectColumnKey(m_pWorkbook, kept) && m_pcmbDirection->count() > 0) {
    m_pcmbDirection->setCurrentIndex(0);
  }
}

// Turns the speed choice into explicit keys: none for all datasets, one for a chosen column, and
// otherwise the key of each visible mean speed column. With three such columns and the entry for
// all selected, the result has three keys; a missing frame gives an empty list.
std::vector<TriKey> CDlgAnalyzeTurbulence::GetSpeedColumnKeys() const {
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    return {};
  }
  const TriKey selected = m_pcmbSpeed->GetSelectedColumnKey();
  // The entry for all columns has no data column behind its key, so the lookup fails and the code
  // goes on to collect the columns.
  if (m_pWorkbook->GetDataColumn(selected) != nullptr) {
    return {selected};
  }
  std::vector<TriKey> keys;
  if (const aeolyx_engine_lib::CDataFrame* pFrame =
          aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID())) {
    for (const aeolyx_engine_lib::CDataColumn* pColumn :
         pFrame->FindColumns(MeanColumns(std::string(), EMeasurementType::HWS))) {
      keys.push_back(pColumn->GetTriKey());
    }
  }
  return keys;
}

// With true, copies the controls into the members and the engine settings; with false, writes the
// display, format and IEC members back to the controls and updates the bin panel. It does not
// calculate anything itself.
void CDlgAnalyzeTurbulence::UpdateData(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
      m_upSubdlgFilterSettings->UpdateData(true);
    }
    std::int64_t nDisplay = BY_HEIGHT;
    // A combo without a selection counts as the display by height, which keeps m_nDisplay a valid
    // index for the arrays.
    m_nDisplay = m_pcmbDisplay->GetSelectedItemData(nDisplay) ? static_cast<int>(nDisplay) : BY_HEIGHT;
    m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
    m_bShowIECCategories = m_pchkShowIEC->isChecked();
    const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
    // The display, format and IEC members are already saved at this point. Without settings or
    // filter criteria, the engine settings keep their earlier values.
    if (m_pTurbulenceSettings == nullptr || pCriteria == nullptr) {
      return;
    }
    m_pTurbulenceSettings->m_idDataset =
        m_nDatasetSelectionState == ALL_DATASETS ? std::string() : m_pcmbDatasets->GetSelectedDatasetID();
    m_pTurbulenceSettings->m_akSpeedColumns = GetSpeedColumnKeys();
    m_pTurbulenceSettings->m_kWDColumn = m_pcmbDirection->GetSelectedColumnKey();
    std::int64_t nSectors = 0;
    m_pTurbulenceSettings->m_iSectors =
        m_pcmbSectors->GetSelectedItemData(nSectors) && nSectors > 0 ? nSectors : kFallbackSectors;
    m_pTurbulenceSettings->m_BinSettings = m_pSubdlgBinSettings->m_BinSettings;
    m_pTurbulenceSettings->m_FilterCriteria = *pCriteria;
    return;
  }
  m_pcmbDisplay->SelectItemData(m_nDisplay);
  m_pradGraphical->setChecked(m_nFormat == GRAPHICAL);
  m_pradTabular->setChecked(m_nFormat == TABULAR);
  // Setting the box in code does not send its clicked signal, so this does not call
  // OnShowIECCategories.
  m_pchkShowIEC->setChecked(m_bShowIECCategories);
  ShowBinsUsed();
}

// Completes the bin panel with the values the last speed calculation arrived at. Bins of 0 to 0.5,
// 0.5 to 1.5 and 1.5 to 2.5 give a width of 1 from the last bin and a start of 0 from the first.
// The set flags are left alone, so values the user left open remain open.
void CDlgAnalyzeTurbulence::ShowBinsUsed() {
  if (m_bySpeed.m_aEntries.empty()) {
    return;
  }
  // The panel shows the bins the first column used where the user fixed none.
  const std::vector<aeolyx_engine_lib::STurbulenceBinWithRange>& bins = m_bySpeed.m_aEntries.front().m_turbulence.m_aBins;
  aeolyx_engine_lib::CBinSettings& settings = m_pSubdlgBinSettings->m_BinSettings;
  if (!settings.m_fBinWidth.m_bIsSet) {
    // The first bin may be half as wide: the last one has the full width.
    settings.m_fBinWidth.m_fValue = bins.empty() ? 1.0f : bins.back().m_fEnd - bins.back().m_fStart;
  }
  if (!settings.m_fBinStart.m_bIsSet) {
    settings.m_fBinStart.m_fValue = bins.empty() ? 0.0f : bins.front().m_fStart;
  }
  m_pSubdlgBinSettings->UpdateData(false);
}

// The central step after a change: save the controls, run the current unit if needed, then refill
// and lay out. Without a settings object nothing is calculated, and the display is filled from the
// results the unit already holds.
void CDlgAnalyzeTurbulence::OnSettingsChanged() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  const std::string description = GetFilterDescription();
  // UpdateData has to come first because m_nDisplay selects the slot. Each display has its own, so
  // going from height to speed and back reuses the height results if the settings and the filter
  // description are equal again.
  std::optional<SUnitInputs>& last = m_aLastInputs[static_cast<std::size_t>(m_nDisplay)];
  // A unit whose inputs have not changed since its last run is not run again.
  const bool bUnchanged = last.has_value() && m_pTurbulenceSettings != nullptr &&
                          *last->m_pSettings == *m_pTurbulenceSettings && last->m_strDescription == description;
  if (m_pTurbulenceSettings != nullptr && !bUnchanged) {
    const aeolyx_engine_lib::CVizadivaSettingsTurbulence& settings = *m_pTurbulenceSettings;
    // Keeps a copy, not a pointer to the live object. UpdateData changes m_pTurbulenceSettings in
    // place, so a shared object would compare equal to itself after every change and the unit
    // would never run again.
    last = SUnitInputs{std::make_shared<const aeolyx_engine_lib::CVizadivaSettingsTurbulence>(settings), description};
    switch (m_nDisplay) {
      case BY_HEIGHT:
        m_byHeight.Generate(*m_pWorkbook, settings, description);
        break;
      case BY_SPEED:
        m_bySpeed.GenerateVizadivas(*m_pWorkbook, settings, description);
        break;
      case BY_SECTOR:
        m_bySector.GenerateVizadivas(*m_pWorkbook, settings, description);
        break;
      case BY_MONTH:
        m_byMonth.GenerateVizadivas(*m_pWorkbook, settings, description);
        break;
      default:
        m_byHour.GenerateVizadivas(*m_pWorkbook, settings, description);
        break;
    }
  }
  // Both calls are made regardless of the format; each returns at once unless its own format is
  // active, so one of them does the work.
  FillGraphs();
  FillGrids();
  UpdateControlStates();
  // The panels' rows may have changed with the display.
  LayoutControls();
}

// Reads which series are shown from the plot of the given display. The height plot answers
// directly, the others through the plot they contain.
plotting::MPlotVisibilitySettings CDlgAnalyzeTurbulence::GetVisibility(int nDisplay) const {
  switch (nDisplay) {
    case BY_HEIGHT:
      return m_pPlotByHeight->GetVisibilitySettings();
    case BY_SPEED:
      return m_pPlotBySpeed->GetCurvilinearPlot().GetVisibilitySettings();
    case BY_SECTOR:
      return m_pPlotBySector->GetRose().GetVisibilitySettings();
    case BY_MONTH:
      return m_pPlotByMonth->GetCurvilinearPlot().GetVisibilitySettings();
    default:
      return m_pPlotByHour->GetCurvilinearPlot().GetVisibilitySettings();
  }
}

// Redraws the current display from its stored results. The visibility is read before SetData
// replaces the contents and is applied afterwards.
void CDlgAnalyzeTurbulence::FillGraphs() {
  if (m_nFormat != GRAPHICAL) {
    return;
  }
  // The series the user hid or showed stay so across refills.
  const plotting::MPlotVisibilitySettings visibility = m_pendingVisibility.value_or(GetVisibility(m_nDisplay));
  // The pending value counts for one refill. After that, the state is again read from the plot
  // itself.
  m_pendingVisibility.reset();
  switch (m_nDisplay) {
    case BY_HEIGHT:
      m_pPlotByHeight->SetData(m_byHeight);
      m_pPlotByHeight->ApplyVisibilitySettings(visibility);
      m_pPlotByHeight->Refresh();
      break;
    case BY_SPEED: {
      // A recomputation keeps the user's axes; the IEC box lets the plot
      // choose ranges that hold the category curves.
      plotting::MPlotCurvilinear& plot = m_pPlotBySpeed->GetCurvilinearPlot();
      const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
      m_pPlotBySpeed->SetData(m_bySpeed, m_bShowIECCategories);
      // The saved axes are put back except on the refill that follows a click on the IEC box, for
      // which OnShowIECCategories sets the flag. Clearing it below makes later refills keep the
      // axes again.
      if (!m_bResetSpeedPlotLayout) {
        plot.ApplySettingsGroup(kept, true, false);
      }
      m_bResetSpeedPlotLayout = false;
      plot.ApplyVisibilitySettings(visibility);
      m_pPlotBySpeed->CreateLegendButtons();
      m_pPlotBySpeed->RecalcLayout();
      break;
    }
    case BY_SECTOR:
      m_pPlotBySector->SetData(m_bySector);
      m_pPlotBySector->GetRose().ApplyVisibilitySettings(visibility);
      m_pPlotBySector->CreateLegendButtons();
      m_pPlotBySector->RecalcLayout();
      break;
    case BY_MONTH:
      m_pPlotByMonth->SetData(m_byMonth);
      m_pPlotByMonth->GetCurvilinearPlot().ApplyVisibilitySettings(visibility);
      m_pPlotByMonth->CreateLegendButtons();
      m_pPlotByMonth->RecalcLayout();
      break;
    default:
      m_pPlotByHour->SetData(m_byHour);
      m_pPlotByHour->GetCurvilinearPlot().ApplyVisibilitySettings(visibility);
      m_pPlotByHour->CreateLegendButtons();
      m_pPlotByHour->RecalcLayout();
      break;
  }
  GetPlot(m_nDisplay)->update();
}

// Builds a new formatter over the results of the current display on each call, so the table
// reflects the latest run.
void CDlgAnalyzeTurbulence::FillGrids() {
  if (m_nFormat != TABULAR) {
    return;
  }
  std::unique_ptr<CGridFormatter> pFormatter;
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  switch (m_nDisplay) {
    case BY_HEIGHT:
      pFormatter = std::make_unique<CGridFormatterTurbulenceByHeight>(m_byHeight);
      break;
    case BY_SPEED:
      pFormatter = std::make_unique<CGridFormatterTurbulenceBySpeed>(m_bySpeed);
      break;
    case BY_SECTOR: {
      // Kept under its own type first, because the label options are set on the derived formatter
      // before it is handed over as the general one.
      auto pBySector = std::make_unique<CGridFormatterTurbulenceBySector>(m_bySector);
      pBySector->m_sectorLabelOptions = preferences.GetSectorLabelSettings();
      pFormatter = std::move(pBySector);
      break;
    }
    case BY_MONTH:
      pFormatter = std::make_unique<CGridFormatterTurbulenceByMonth>(m_byMonth);
      break;
    default:
      pFormatter = std::make_unique<CGridFormatterTurbulenceByHour>(m_byHour);
      break;
  }
  const auto nDisplay = static_cast<std::size_t>(m_nDisplay);
  m_apGrids[nDisplay]->DisplayFormatter(*pFormatter, false);
  m_apGrids[nDisplay]->FitShownColumns(*pFormatter);
  // Stored after the grid has received the new formatter, so the previous one is not destroyed
  // until its successor is on display.
  m_apFormatters[nDisplay] = std::move(pFormatter);
}

// Leaves one plot or one grid visible, the one matching both the current display and the format.
// m_nDisplay and m_nFormat must therefore be up to date before the call.
void CDlgAnalyzeTurbulence::ShowPlotsAndGrids() {
  for (int nDisplay = 0; nDisplay < kDisplays; ++nDisplay) {
    const auto n = static_cast<std::size_t>(nDisplay);
    m_apPlots[n]->setVisible(nDisplay == m_nDisplay && m_nFormat == GRAPHICAL);
    m_apGrids[n]->setVisible(nDisplay == m_nDisplay && m_nFormat == TABULAR);
  }
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  if (pFilter != nullptr && pFilter->IsCreated()) {
    // A display by month or by sector leaves no room for that criterion.
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP, m_nDisplay != BY_MONTH);
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP, m_nDisplay != BY_SECTOR);
    // The groups were just shown or hidden, so the panel is arranged again before its states are
    // updated.
    pFilter->ArrangeControls();
    pFilter->UpdateControlStates();
  }
}

void CDlgAnalyzeTurbulence::UpdateControlStates() {
  const bool bData = !m_pWorkbook->GetDatasetIDs(false).empty();
  const bool bSingle = m_nDatasetSelectionState != ALL_DATASETS && bData;
  // The count includes the entry for all speed columns. One real column gives 2 and enables the
  // speed combo, while a dataset without speed columns gives 1 and leaves it disabled.
  const int nSpeeds = m_pcmbSpeed->count();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pDatasetCaption, m_pcmbDatasets, m_plblDisplay,
                                                           m_pcmbDisplay, m_plblFormat, m_pradGraphical,
                                                           m_pradTabular}) {
    pControl->setEnabled(bData);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblSpeed, m_pcmbSpeed}) {
    pControl->setVisible(m_nDisplay != BY_HEIGHT && bSingle);
    pControl->setEnabled(bData && nSpeeds >= 2 && m_nDisplay != BY_HEIGHT);
  }
  m_pbevBins->setVisible(m_nDisplay == BY_SPEED);
  m_pSubdlgBinSettings->setVisible(m_nDisplay == BY_SPEED);
  if (m_nDisplay == BY_SPEED) {
    ShowBinsUsed();
    m_pSubdlgBinSettings->UpdateControlStates();
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblDirection, m_pcmbDirection}) {
    pControl->setVisible(m_nDisplay == BY_SECTOR && bSingle);
    pControl->setEnabled(bData && m_nDisplay == BY_SECTOR && nSpeeds >= 1 && m_pcmbDirection->count() >= 2);
  }
  // Unlike the direction sensor, the sector count stays visible when all datasets are selected,
  // since it does not depend on the columns of one dataset.
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblSectors, m_pcmbSectors}) {
    pControl->setVisible(m_nDisplay == BY_SECTOR);
    pControl->setEnabled(bData && m_nDisplay == BY_SECTOR && nSpeeds >= 1);
  }
  if (m_pSubdlgTurbulenceSettings != nullptr) {
    // The speeds of the speed display are binned: no threshold applies there.
    m_pSubdlgTurbulenceSettings->m_bEnabled = bData && m_nDisplay != BY_SPEED;
    m_pSubdlgTurbulenceSettings->setEnabled(m_pSubdlgTurbulenceSettings->m_bEnabled);
    m_pSubdlgTurbulenceSettings->UpdateControlStates();
  }
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    m_upSubdlgFilterSettings->setEnabled(bData);
    m_upSubdlgFilterSettings->UpdateControlStates();
  }
  m_pchkShowIEC->setEnabled(m_nDisplay == BY_SPEED && m_nFormat == GRAPHICAL);
  m_pbtnExport->setVisible(m_bMasterMode);
}

// Handles a new choice in the display combo. Results are brought up to date before the matching
// plot or grid is made visible.
void CDlgAnalyzeTurbulence::OnSelchangeDisplay() {
  // m_nDisplay still names the display being left, because UpdateData has not run yet. While a
  // table is showing, no plot is refilled, so the visibility is held until the next graphical
  // fill.
  if (m_nFormat == TABULAR) {
    m_pendingVisibility = GetVisibility(m_nDisplay);
  }
  UpdateData(true);
  // The display by height works on all speed columns, and its speed combo is hidden. The selection
  // must be reset before OnSettingsChanged reads it, and it remains at all columns when the user
  // moves on to another display.
  if (m_nDisplay == BY_HEIGHT) {
    m_pcmbSpeed->SelectSpecialOption(kAllSpeedColumns);
  }
  OnSettingsChanged();
  ShowPlotsAndGrids();
  UpdateControlStates();
  m_pcmbDisplay->setFocus();
}

// The categories affect the drawing of the speed plot and not the statistics, so the plot is
// refilled from the existing results without running a unit. The flag must be set before
// FillGraphs, which uses and clears it.
void CDlgAnalyzeTurbulence::OnShowIECCategories() {
  UpdateData(true);
  m_bResetSpeedPlotLayout = true;
  FillGraphs();
  FillGrids();
  UpdateControlStates();
}

// Switching between plot and table reuses the stored results. The format is saved first because
// the calls that follow choose what to show and fill by m_nFormat.
void CDlgAnalyzeTurbulence::OnFormatChanged() {
  UpdateData(true);
  ShowPlotsAndGrids();
  FillGraphs();
  FillGrids();
  UpdateControlStates();
  LayoutControls();
}

}  // namespace ui
