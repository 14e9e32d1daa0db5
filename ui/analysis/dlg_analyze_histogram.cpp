/*
 * Shows how often values fall into bins, as a plot or a table, for five analyses: the primary
 * columns of a type, one column, one column by month or by hour, and two columns against each
 * other. ReadControls copies the controls into m_settings, Recalculate fills the one result unit
 * the analysis needs, and ShowResults draws from that unit. WriteBinPanels then returns the bin
 * width and start in use to the panels, so it has to follow Recalculate. Plots and grids lie on
 * top of each other in one area, and UpdateControlStates decides which one is visible.
 */
#include "ui/analysis/dlg_analyze_histogram.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

#include "engine/vocabulary/units/measurement_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "ui/analysis/bin_edges_in_use.h"
#include "ui/analysis/column_choice.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/filter_months.h"
#include "ui/analysis/filter_reach.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/lists/column_type_collection.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_jpd_surface.h"
#include "ui/plots/plot_multiple_pdf.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaFrequencyByBin;

// The index into both tables is the value stored in m_nAnalysis, so their order must match the
// analysis enumerators.
constexpr int kAnalysisIDs[CDlgAnalyzeHistogram::kAnalyses] = {6072, 6074, 6062, 6060, 6076};
constexpr const char* kAnalysisTexts[CDlgAnalyzeHistogram::kAnalyses] = {
    "primary columns of type", "selected data column(s)", "one data column by month",
    "one data column by hour of day", "two data columns"};
// A twip is 1/1440 inch, so the smallest window is about 8.7 by 5.6 inches.
constexpr int kMinimumWidthTwips = 12500;
constexpr int kMinimumHeightTwips = 8000;
// Used by ShowSingleHistogram when the workbook no longer has the column.
constexpr platform::ColorRef kMissingColumnColor = platform::MakeColorRef(255, 0, 0);
// The hours' greys run from light at midnight to dark at 23:00.
constexpr int kFirstHourLightness = 220;
constexpr int kLastHourLightness = 35;

// Unit code 0 means the units are given as text, which is returned as it is; other codes are
// looked up.
std::string UnitsLabel(std::int32_t nUnits, const std::string& strUnitsText) {
  return nUnits == 0 ? strUnitsText : utilities::GetUnitText(nUnits);
}

}  // namespace

// The layout is called outright because Qt holds back the resize event of a hidden window until it
// is shown. UpdateControlStates comes last and hides the plots and grids the starting analysis
// does not use.
CDlgAnalyzeHistogram::CDlgAnalyzeHistogram(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_HISTOGRAM, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  ConnectControls();
  SetMinimumSizeInTwips(kMinimumWidthTwips, kMinimumHeightTwips);
  resize(980, 680);
  LayoutControls();
  UpdateControlStates();
}

// The formatters, declared after the units, go first.
CDlgAnalyzeHistogram::~CDlgAnalyzeHistogram() = default;

// Builds everything from top to bottom, with nTop as the running height. Each control is also
// entered in a row of the left column, apart from the two bin panels, which are only moved into
// place.
void CDlgAnalyzeHistogram::CreateControls() {
  auto* pDisplay = MakeAnalysisControl<QLabel>(*this, 6568, {8, 8, 60, 20}, "Display");
  m_pradFrequency = MakeAnalysisControl<QRadioButton>(*this, IDC_HISTOGRAM_FREQUENCY, {70, 8, 90, 20}, "frequency");
  m_pradOccurrences =
      MakeAnalysisControl<QRadioButton>(*this, IDC_HISTOGRAM_OCCURRENCES, {160, 8, 110, 20}, "occurrences");
  // Radio buttons with the same parent exclude each other in Qt. The display and the analysis
  // buttons therefore get a group each, or choosing "occurrences" would clear the chosen analysis.
  auto* pDisplayGroup = new QButtonGroup(this);
  pDisplayGroup->addButton(m_pradFrequency, FREQUENCY);
  pDisplayGroup->addButton(m_pradOccurrences, OCCURRENCES);
  m_pradFrequency->setChecked(true);
  auto* pFormat = MakeAnalysisControl<QLabel>(*this, 4328, {8, 34, 60, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(70, 32, 40, 24);
  m_pradTabular->setGeometry(112, 32, 40, 24);
  auto* pOf = MakeAnalysisControl<QLabel>(*this, 5564, {8, 62, 30, 20}, "of");
  auto* pAnalysisGroup = new QButtonGroup(this);
  int nTop = 62;
  m_leftColumn.AddRow({{pDisplay}, {m_pradFrequency}, {m_pradOccurrences}});
  m_leftColumn.AddRow({{pFormat}, {m_pradGraphical}, {m_pradTabular}});
  for (int i = 0; i < kAnalyses; ++i) {
    m_aradAnalysis[i] =
        MakeAnalysisControl<QRadioButton>(*this, kAnalysisIDs[i], {40, nTop, 232, 20}, kAnalysisTexts[i]);
    pAnalysisGroup->addButton(m_aradAnalysis[i], i);
    if (i == 0) {
      m_leftColumn.AddRow({{pOf}, {m_aradAnalysis[i]}});
      m_pcmbType = MakeAnalysisControl<CComboBoxOfColumnTypes>(*this, IDC_HISTOGRAM_TYPE, {40, nTop + 22, 232, 24});
      m_leftColumn.AddRow({{m_pcmbType}});
      // The extra step leaves room for the type combo under the first button: that button stands
      // at 62, the combo at 84 and the second button at 62 + 26 + 22 = 110.
      nTop += 26;
    } else {
      m_leftColumn.AddRow({{m_aradAnalysis[i]}});
    }
    nTop += 22;
  }
  // setChecked does not emit clicked, so marking the starting analysis does not count as a choice
  // by the user.
  m_aradAnalysis[m_nAnalysis]->setChecked(true);

  m_pPrimaryCaption = MakeAnalysisControl<QLabel>(*this, 6974, {8, nTop + 4, 264, 18}, "Primary bins");
  CreateDatasetCombo();
  m_pDatasetCaption->hide();
  m_pcmbDatasets->setGeometry(8, nTop + 24, 264, 24);
  nTop += 28;
  m_pcmbPrimary = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_HISTOGRAM_PRIMARY_COLUMN, {8, nTop + 24, 264, 24});
  m_pPrimaryBins = new CSubdlgBinSettings(this);
  m_pPrimaryBins->m_pCallback = this;
  // The panel is created before its height is used to place the controls beneath it.
  m_pPrimaryBins->CreateSubdialog();
  m_pPrimaryBins->move(8, nTop + 52);
  nTop += 56 + m_pPrimaryBins->height();
  m_pchkSeasonalBias =
      MakeAnalysisControl<QCheckBox>(*this, IDC_HISTOGRAM_SEASONAL_BIAS, {8, nTop, 264, 20}, "Remove seasonal bias");
  m_pSecondaryCaption = MakeAnalysisControl<QLabel>(*this, 6976, {8, nTop + 24, 264, 18}, "Secondary bins");
  m_pcmbSecondaryDataset =
      MakeAnalysisControl<CComboBoxOfDatasets>(*this, IDC_HISTOGRAM_SECONDARY_DATASET, {8, nTop + 44, 264, 24});
  nTop += 28;
  m_pcmbSecondary =
      MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_HISTOGRAM_SECONDARY_COLUMN, {8, nTop + 44, 264, 24});
  m_pSecondaryBins = new CSubdlgBinSettings(this);
  m_pSecondaryBins->m_pCallback = this;
  m_pSecondaryBins->CreateSubdialog();
  m_pSecondaryBins->move(8, nTop + 72);
  nTop += 76 + m_pSecondaryBins->height();
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, nTop, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{m_pPrimaryCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  m_leftColumn.AddRow({{m_pcmbPrimary}});
  m_leftColumn.AddRow({{m_pchkSeasonalBias}});
  m_leftColumn.AddRow({{m_pSecondaryCaption}});
  m_leftColumn.AddRow({{m_pcmbSecondaryDataset}});
  m_leftColumn.AddRow({{m_pcmbSecondary}});
  m_leftColumn.AddRow({{pPlaceholder}});

  // These plots are constructed without a parent; setParent hands them to the dialog, which then
  // deletes them.
  m_pSinglePlot = new CPlotSinglePDF();
  m_pSinglePlot->setParent(this);
  SetControlID(*m_pSinglePlot, 1001);
  m_pByMonthPlot = new plotting::MPlotCurvilinearWithLegend(this);
  SetControlID(*m_pByMonthPlot, 1002);
  m_pByHourPlot = new plotting::MPlotCurvilinearWithLegend(this);
  SetControlID(*m_pByHourPlot, 1003);
  m_pSurfacePlot = new CPlotJPDSurface();
  m_pSurfacePlot->setParent(this);
  SetControlID(*m_pSurfacePlot, 1004);
  m_pMultiplePlot = new CPlotMultiplePDF();
  m_pMultiplePlot->setParent(this);
  SetControlID(*m_pMultiplePlot, 1005);
  m_pSinglePlot->GetSettings().m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_RIGHT;
  m_pMultiplePlot->GetSettings().m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_RIGHT;
  // ShowByPeriod writes the axis titles of these two plots itself.
  for (plotting::MPlotCurvilinearWithLegend* pPlot : {m_pByMonthPlot, m_pByHourPlot}) {
    pPlot->GetCurvilinearPlot().SetAutoAxisTitles(false);
  }
  // The table holds the addresses of the member pointers, so the loop can create each grid and
  // store it in its member.
  const std::pair<CGridFormattedData**, int> grids[] = {
      {&m_pCaboodleGrid, 4488}, {&m_pByMonthGrid, 4492}, {&m_pByHourGrid, 4490}, {&m_pTwoBinsGrid, 4714}};
  for (const auto& [ppGrid, nID] : grids) {
    *ppGrid = new CGridFormattedData(this);
    SetControlID(**ppGrid, nID);
    (*ppGrid)->CreateGrid();
  }
  m_pFilterNote = MakeFilterNote(*this, IDC_HISTOGRAM_FILTER_NOTE);
}

// The handlers hang on clicked and activated, which only a user's action emits. Filling combos or
// checking buttons from code therefore starts no calculation.
void CDlgAnalyzeHistogram::ConnectControls() {
  const auto recalculateAndShow = [this] {
    const platform::CWaitCursor wait;
    ReadControls();
    Recalculate();
    ShowResults();
    LayoutControls();
    WriteBinPanels();
    UpdateControlStates();
  };
  for (QRadioButton* pButton : m_aradAnalysis) {
    connect(pButton, &QRadioButton::clicked, this, [this, recalculateAndShow] {
      // From now on RefreshFromWorkbook keeps the analysis instead of choosing its default.
      m_bAnalysisChosen = true;
      recalculateAndShow();
    });
  }
  connect(m_pchkSeasonalBias, &QCheckBox::clicked, this, recalculateAndShow);
  // Only a redraw from the units' results.
  for (QRadioButton* pButton : {m_pradFrequency, m_pradOccurrences}) {
    connect(pButton, &QRadioButton::clicked, this, [this] { OnFormatChanged(); });
  }
  connect(m_pcmbType, &QComboBox::activated, this, [this] {
    const platform::CWaitCursor wait;
    ReadControls();
    Recalculate();
    ShowResults();
    UpdateControlStates();
  });
  connect(m_pcmbPrimary, &QComboBox::activated, this, [this] {
    m_bAnalysisChosen = true;
    // The flag holds for this one refresh only. It makes ShowSingleHistogram drop the settings
    // kept from the previous column's plot, whose axes need not suit the new one.
    m_bNewColumn = true;
    RefreshAll();
    m_bNewColumn = false;
    m_pcmbPrimary->setFocus();
  });
  connect(m_pcmbSecondaryDataset, &QComboBox::activated, this, [this] {
    // The column list depends on the dataset, so it is refilled before RefreshAll reads the
    // selected column.
    FillColumnCombos();
    RefreshAll();
    m_pcmbSecondaryDataset->setFocus();
  });
  connect(m_pcmbSecondary, &QComboBox::activated, this, [this] {
    RefreshAll();
    m_pcmbSecondary->setFocus();
  });
}

void CDlgAnalyzeHistogram::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  FillColumnCombos();
  RefreshAll();
}

// The analyses of a type and of one column share the grid returned by default.
CGridFormattedData* CDlgAnalyzeHistogram::GetGrid(int nAnalysis) const {
  switch (nAnalysis) {
    case BY_MONTH:
      return m_pByMonthGrid;
    case BY_HOUR:
      return m_pByHourGrid;
    case TWO_COLUMNS:
      return m_pTwoBinsGrid;
    default:
      return m_pCaboodleGrid;
  }
}

void CDlgAnalyzeHistogram::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// The filter note is placed first because its height decides where the results begin. All nine
// plots and grids get the same rectangle, hidden ones too, so that switching between them needs no
// new geometry. The limits at zero keep a very small window from giving a negative size.
void CDlgAnalyzeHistogram::LayoutControls() {
  const int nLeft = FitLeftColumn() + 1;
  const int nWidth = std::max(0, width() - nLeft);
  const int nTop = PlaceFilterNote(*m_pFilterNote, nLeft, 0, nWidth);
  const QRect area(nLeft, nTop, nWidth, std::max(0, height() - nTop));
  for (QWidget* pResult : std::initializer_list<QWidget*>{m_pSinglePlot, m_pByMonthPlot, m_pByHourPlot, m_pSurfacePlot,
                                                          m_pMultiplePlot, m_pCaboodleGrid, m_pByMonthGrid,
                                                          m_pByHourGrid, m_pTwoBinsGrid}) {
    pResult->setGeometry(area);
  }
  ExtendFilterPanelToBottom();
}

// Refills both combos from their datasets, even when only one dataset changed, which is why each
// tries to keep its column. A combo without a dataset stays empty.
void CDlgAnalyzeHistogram::FillColumnCombos() {
  const std::pair<CComboBoxOfColumns*, std::string> combos[] = {
      {m_pcmbPrimary, m_pcmbDatasets->GetSelectedDatasetID()},
      {m_pcmbSecondary, m_pcmbSecondaryDataset->GetSelectedDatasetID()}};
  for (const auto& [pCombo, datasetID] : combos) {
    const aeolyx_engine_lib::CColumnExpression visible(
        datasetID, aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
        aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
    // Read before clear(), which would lose the selection.
    const aeolyx_engine_lib::TriKey kept = pCombo->GetSelectedColumnKey();
    pCombo->clear();
    if (datasetID.empty()) {
      continue;
    }
    pCombo->FillFromWorkbook(*m_pWorkbook, visible, false);
    // When the kept column is not in the new list, the primary combo takes the first column and
    // the secondary the second. With a single column in the list both take that one.
    if (!pCombo->SelectColumnKey(m_pWorkbook, kept) && pCombo->count() > 0) {
      // The second column differs from the first where it can.
      pCombo->setCurrentIndex(pCombo == m_pcmbSecondary && pCombo->count() > 1 ? 1 : 0);
    }
  }
}

void CDlgAnalyzeHistogram::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // The settings are drawn from the workbook once only; later refreshes keep what the user has set
  // since.
  if (!m_bSettingsMade) {
    m_settings = aeolyx_engine_lib::CVizadivaSettings(*m_pWorkbook);
    m_bSettingsMade = true;
  }
  RefillTypesKeepingChoice(*m_pcmbType, aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetTypesWithPrimaryColumn(), 1,
                           aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
  m_pcmbSecondaryDataset->FillFromWorkbook(*m_pWorkbook, true, false, false);
  // Taken before the refill, so that the test below can tell whether the column survived.
  const aeolyx_engine_lib::TriKey chosen = m_pcmbPrimary->GetSelectedColumnKey();
  FillColumnCombos();
  // A choice made on a column that is gone goes with it.
  if (m_bAnalysisChosen && m_nAnalysis != TYPE_PRIMARIES && m_pcmbPrimary->GetSelectedColumnKey() != chosen) {
    m_bAnalysisChosen = false;
  }
  if (!m_bAnalysisChosen) {
    // With fewer than two datasets there is little to compare by type, so a single column is
    // shown. The button is checked as well as the field set, because ReadControls takes
    // m_nAnalysis from the buttons and would undo a change of the field alone.
    m_nAnalysis = m_pWorkbook->GetDatasetIDs(true).size() < 2 ? SELECTED_COLUMN : TYPE_PRIMARIES;
    m_aradAnalysis[m_nAnalysis]->setChecked(true);
  }
  // This refreshes everything, so the analysis must be settled before it.
  OnDatasetSelectionChanged();
}

// Copies the panels, the buttons and the combos into the fields and m_settings. The choice of
// analysis, display and format is read in any case; m_settings is filled only once it has been
// made from the workbook and filter criteria exist.
void CDlgAnalyzeHistogram::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  m_pPrimaryBins->UpdateData(true);
  m_pSecondaryBins->UpdateData(true);
  for (int i = 0; i < kAnalyses; ++i) {
    if (m_aradAnalysis[i]->isChecked()) {
      m_nAnalysis = i;
    }
  }
  m_nDisplay = m_pradOccurrences->isChecked() ? OCCURRENCES : FREQUENCY;
  m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
  m_bRemoveSeasonalBias = m_pchkSeasonalBias->isChecked();
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (!m_bSettingsMade || pCriteria == nullptr) {
    return;
  }
  m_settings.m_kValueColumn = m_pcmbPrimary->GetSelectedColumnKey();
  // A histogram bins a column by its own values, so the value column and the bin column are the
  // same.
  m_settings.m_kBinColumn = m_settings.m_kValueColumn;
  m_settings.m_kSecondBinColumn = m_pcmbSecondary->GetSelectedColumnKey();
  m_settings.m_BinSettings = m_pPrimaryBins->m_BinSettings;
  m_settings.m_SecondBinSettings = m_pSecondaryBins->m_BinSettings;
  m_settings.m_FilterCriteria = *pCriteria;
}

// The full path after a change of column or dataset. The bin panels are written after the
// calculation, because an automatic width or start is known only from the edges of the results.
void CDlgAnalyzeHistogram::RefreshAll() {
  const platform::CWaitCursor wait;
  ReadControls();
  LayoutControls();
  Recalculate();
  WriteBinPanels();
  UpdateControlStates();
  ShowResults();
}

// Lists the columns the current analysis draws on. The analyses by month and by hour get an empty
// list, for which GetDatasetIDsCounted falls back to the datasets to analyze.
std::vector<aeolyx_engine_lib::TriKey> CDlgAnalyzeHistogram::GetServedKeys() const {
  std::vector<aeolyx_engine_lib::TriKey> served;
  if (m_nAnalysis == TYPE_PRIMARIES) {
    for (const aeolyx_engine_lib::CDataColumn* pColumn :
         aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
             .GetPrimaryColumns(m_pWorkbook->GetDatasetIDs(true), m_pcmbType->GetSelectedType())) {
      served.push_back(pColumn->GetTriKey());
    }
  } else if (m_nAnalysis == SELECTED_COLUMN) {
    // A list of columns in the settings takes precedence over the primary combo, which counts only
    // while that list is empty.
    served = m_settings.m_akColumns.empty() ? std::vector<aeolyx_engine_lib::TriKey>{m_settings.m_kValueColumn}
                                            : m_settings.m_akColumns;
  } else if (m_nAnalysis == TWO_COLUMNS) {
    served = {m_settings.m_kValueColumn, m_settings.m_kSecondBinColumn};
  }
  return served;
}

std::vector<std::string> CDlgAnalyzeHistogram::GetDatasetIDsCounted() const {
  std::vector<std::string> served;
  // GetServedKeys reads the type combo, so it cannot be asked before that combo exists.
  if (m_pcmbType != nullptr) {
    for (const std::string& id : aeolyx_engine_lib::GetDatasetIDsOfKeys(GetServedKeys())) {
      // A key can name a dataset the workbook no longer has; such IDs are left out.
      if (m_pWorkbook->GetDataset(id) != nullptr) {
        served.push_back(id);
      }
    }
  }
  return served.empty() ? GetDatasetIDsToAnalyze() : served;
}

// Reads the controls, empties all results and fills the unit of the current analysis. When it
// returns early the units stay empty, so results of an earlier choice are not shown as current.
void CDlgAnalyzeHistogram::Recalculate() {
  ReadControls();
  if (!m_bSettingsMade) {
    return;
  }
  // The formatters are built on the units below and must be gone before those are replaced.
  for (std::unique_ptr<CGridFormatter>& upFormatter : m_aupFormatters) {
    upFormatter.reset();
  }
  m_caboodle = aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle();
  m_byMonth = aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth();
  m_byHour = aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay();
  m_twoBins = aeolyx_engine_lib::CVizadivaStatisticsByTwoBins();
  const std::vector<aeolyx_engine_lib::TriKey> served = GetServedKeys();
  // The note may have changed its height, which moves the top of the results.
  if (ShowFilterReach(*m_pFilterNote, *m_pWorkbook, m_settings.m_FilterCriteria, served)) {
    LayoutControls();
  }
  // The type analysis takes its columns from the workbook, so it alone goes on without a primary
  // column.
  if (m_pWorkbook->GetDataColumn(m_settings.m_kValueColumn) == nullptr && m_nAnalysis != TYPE_PRIMARIES) {
    return;
  }
  ++m_nCalculations;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  pStatus->SetStatusText("Analyzing data...", false);
  // The units share this base, which lets one pointer connect whichever of them is about to run to
  // the status window.
  callbacks::CCallbackTransmitter* pUnit = &m_caboodle;
  if (m_nAnalysis == BY_MONTH) {
    pUnit = &m_byMonth;
  } else if (m_nAnalysis == BY_HOUR) {
    pUnit = &m_byHour;
  } else if (m_nAnalysis == TWO_COLUMNS) {
    pUnit = &m_twoBins;
  }
  // The unit is handed the status window without becoming its owner; pStatus keeps the window
  // alive until this method returns.
  pUnit->SetCallbackReceiver(pStatus);
  switch (m_nAnalysis) {
    case TYPE_PRIMARIES:
    case SELECTED_COLUMN:
      m_caboodle.GenerateVizadivas(*m_pWorkbook, m_settings.m_FilterCriteria, served, m_settings.m_BinSettings,
                                   m_bRemoveSeasonalBias);
      break;
    case BY_MONTH:
      m_byMonth.Generate(*m_pWorkbook, m_settings);
      break;
    case BY_HOUR:
      m_byHour.Generate(*m_pWorkbook, m_settings);
      break;
    default:
      m_twoBins.Generate(*m_pWorkbook, m_settings);
      break;
  }
  // The units are members and outlive the status window, so the link is cut once the calculation
  // is over.
  pUnit->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
}

void CDlgAnalyzeHistogram::OnFormatChanged() {
  ReadControls();
  ShowResults();
  LayoutControls();
  UpdateControlStates();
}

// Draws the current results without calculating. Plots are filled directly, while tables go
// through a new formatter that is handed to the grid at the end.
void CDlgAnalyzeHistogram::ShowResults() {
  const platform::CWaitCursor wait;
  const std::int32_t nValueKind = m_nDisplay == OCCURRENCES ? CGridFormatterFrequencyByBinAndPeriod::OCCURRENCES
                                                            : CGridFormatterFrequencyByBinAndPeriod::FREQUENCY;
  std::unique_ptr<CGridFormatter> upFormatter;
  if (m_nAnalysis == TYPE_PRIMARIES || m_nAnalysis == SELECTED_COLUMN) {
    if (m_nFormat == GRAPHICAL) {
      if (m_nAnalysis == TYPE_PRIMARIES) {
        ShowTypeDistributions();
      } else {
        ShowSingleHistogram();
      }
    } else if (m_nAnalysis == TYPE_PRIMARIES || !m_caboodle.m_aVizadivas.empty()) {
      auto upCaboodle = std::make_unique<CGridFormatterFrequencyByBinCaboodle>(m_caboodle);
      upCaboodle->PrepareBins();
      upFormatter = std::move(upCaboodle);
    }
  } else if (m_nAnalysis == BY_MONTH) {
    if (m_nFormat == GRAPHICAL) {
      std::vector<const CVizadivaFrequencyByBin*> months;
      std::vector<QString> labels;
      std::vector<platform::ColorRef> colors;
      for (std::size_t i = 0; i < aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth::kMonths; ++i) {
        months.push_back(&m_byMonth.m_aMonths[i]);
        labels.push_back(utilities::GetMonthAbbreviation(i));
        colors.push_back(utilities::GetMonthColor(i));
      }
      // The last entry of m_aMonths, after the twelve months, holds all data together and becomes
      // the reference curve.
      ShowByPeriod(*m_pByMonthPlot, m_byMonth.m_aMonths.back(), months, labels, colors);
    } else {
      upFormatter = std::make_unique<CGridFormatterFrequencyByBinAndMonth>(m_byMonth, nValueKind);
    }
  } else if (m_nAnalysis == BY_HOUR) {
    if (m_nFormat == GRAPHICAL) {
      std::vector<const CVizadivaFrequencyByBin*> hours;
      std::vector<platform::ColorRef> colors;
      const std::size_t nHours = aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay::kHours;
      for (std::size_t i = 0; i < nHours && i < m_byHour.m_aHourOfDay.size(); ++i) {
        hours.push_back(&m_byHour.m_aHourOfDay[i]);
        // With 24 hours the grey falls by 185 over 23 steps. Hour 1 gives 220 - 185 / 23 = 212,
        // hour 12 gives 220 - 96 = 124 and hour 23 gives 35. Multiplying before the integer
        // division lets the last hour reach the dark end exactly.
        const int nLightness = kFirstHourLightness - static_cast<int>(i) * (kFirstHourLightness - kLastHourLightness) /
                                                         static_cast<int>(nHours - 1);
        colors.push_back(platform::MakeColorRef(nLightness, nLightness, nLightness));
      }
      ShowByPeriod(*m_pByHourPlot, m_byHour.m_AllHours, hours, utilities::GetHourOfDayLabels(), colors);
    } else {
      upFormatter = std::make_unique<CGridFormatterFrequencyByBinAndHourOfDay>(m_byHour, nValueKind);
    }
  } else if (m_nFormat == GRAPHICAL) {
    m_pSurfacePlot->SetData(m_twoBins, m_nDisplay == FREQUENCY ? CPlotJPDSurface::MODE_PERCENTAGES
                                                               : CPlotJPDSurface::MODE_COUNTS);
    m_pSurfacePlot->update();
  } else {
    upFormatter = std::make_unique<CGridFormatterStatisticsByTwoBins>(
        m_twoBins, m_nDisplay == OCCURRENCES ? CGridFormatterStatisticsByTwoBins::OCCURRENCES
                                             : CGridFormatterStatisticsByTwoBins::FREQUENCY);
  }
  if (upFormatter != nullptr) {
    // The first two analyses share slot 0, while month, hour and two columns take slots 1, 2 and
    // 3. This has to agree with GetGrid.
    const int nGrid = std::max(0, m_nAnalysis - 1);
    CGridFormattedData* pGrid = GetGrid(m_nAnalysis);
    pGrid->DisplayFormatter(*upFormatter, false);
    // The formatter previously in this slot is destroyed here, after the grid has been given the
    // new one.
    m_aupFormatters[nGrid] = std::move(upFormatter);
    pGrid->update();
  }
}

// Draws one distribution for each column of the type, with the label and color the calculation
// gave it. The series are removed first, or each redraw would add them again.
void CDlgAnalyzeHistogram::ShowTypeDistributions() {
  const std::string strType = CColumnTypeCollection().GetTypeNames(m_pcmbType->GetSelectedType()).m_strLongName;
  m_pMultiplePlot->RemoveAllSeries();
  m_pMultiplePlot->SetTitle(AppendFilterDescription(strType + " Distribution"));
  m_pMultiplePlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = strType;
  for (const auto& entry : m_caboodle.m_aVizadivas) {
    m_pMultiplePlot->AddDistribution(entry.m_vizadiva, m_nDisplay == FREQUENCY, entry.m_sLabel,
                                     static_cast<platform::ColorRef>(entry.m_iColor));
  }
  m_pMultiplePlot->Refresh();
  m_pMultiplePlot->update();
}

void CDlgAnalyzeHistogram::ShowSingleHistogram() {
  // Settings such as those the user changed on the plot are saved before the series go, and put
  // back below unless the column is new.
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pSinglePlot->GetSettingsGroup();
  m_pSinglePlot->RemoveAllSeries();
  m_pSinglePlot->m_iDisplayMode =
      m_nDisplay == OCCURRENCES ? CPlotSinglePDF::DISPLAY_COUNTS : CPlotSinglePDF::DISPLAY_PERCENT;
  if (!m_caboodle.m_aVizadivas.empty()) {
    const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_settings.m_kValueColumn);
    platform::ColorRef color = kMissingColumnColor;
    if (pColumn != nullptr) {
      color = pColumn->GetBoolProperty(2) ? pColumn->GetAutomaticColor() : pColumn->GetCustomColor();
    }
    m_pSinglePlot->SetData(m_caboodle.m_aVizadivas.front().m_vizadiva, color, false);
  }
  if (!m_bNewColumn) {
    m_pSinglePlot->ApplySettingsGroup(kept, true, false);
  }
  // Set after the kept settings are applied, so that the title describes the current filter.
  m_pSinglePlot->SetTitle(AppendFilterDescription("Frequency Histogram"));
  m_pSinglePlot->Refresh();
  m_pSinglePlot->update();
}

// Draws the curve of all data and one curve for each period. The parts must share the bins of
// "all", since all curves use its centres, and labels and colors need an entry for each part.
void CDlgAnalyzeHistogram::ShowByPeriod(plotting::MPlotCurvilinearWithLegend& plotWindow,
                                        const CVizadivaFrequencyByBin& all,
                                        const std::vector<const CVizadivaFrequencyByBin*>& parts,
                                        const std::vector<QString>& labels,
                                        const std::vector<platform::ColorRef>& colors) {
  plotting::MPlotCurvilinear& plot = plotWindow.GetCurvilinearPlot();
  const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  std::vector<float> centres;
  // N edges give N - 1 centres: edges 0, 1, 2 give 0.5 and 1.5. Comparing i + 1 with the size
  // keeps an empty list from wrapping round, as size() - 1 would.
  for (std::size_t i = 0; i + 1 < all.m_afEdges.size(); ++i) {
    centres.push_back((all.m_afEdges[i] + all.m_afEdges[i + 1]) / 2.0f);
  }
  const bool bFrequency = m_nDisplay == FREQUENCY;
  const std::string strSuffix = bFrequency ? "%" : "";
  const auto values = [bFrequency](const CVizadivaFrequencyByBin& unit) {
    return bFrequency ? unit.GetFrequencies() : unit.GetCounts();
  };
  // Added first so that it becomes the first channel, which is made thicker below.
  plot.AddXYSeries(centres, values(all), platform::MakeColorRef(0, 0, 0), "All data", strSuffix, true,
                   plotting::STYLE_LINE, false);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    plot.AddXYSeries(centres, values(*parts[i]), colors[i], labels[i].toStdString(), strSuffix, true,
                     plotting::STYLE_LINE, false);
  }
  // The kept settings go on before the texts and line widths, so those always follow the current
  // display and column.
  plot.ApplySettingsGroup(kept, true, false);
  plot.SetTitle(AppendFilterDescription(bFrequency ? "Frequency by Bin" : "Occurrences by Bin"));
  plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = bFrequency ? "Frequency" : "Occurrences";
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = all.m_sLabel;
  texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = UnitsLabel(all.m_iUnits, all.m_sUnits);
  plot.GetCurvilinearSettings().SetAllChannelsLineWidth(1);
  std::vector<plotting::CChannelPropertiesMPlot>& channels = plot.GetCurvilinearSettings().m_channels;
  if (!channels.empty()) {
    // Only the curve of all data is drawn 3 wide; the periods stay at 1, whatever widths were
    // kept.
    channels.front().m_iLineWidth = 3;
  }
  plot.Refresh();
  plotWindow.CreateLegendButtons();
  plotWindow.RecalcLayout();
  plotWindow.update();
}

// Gives the width the results really used, for a panel where the user set none. The type analysis
// returns the value already in the settings, so the panel stays as it is; a single column without
// results gives 1.
float CDlgAnalyzeHistogram::GetAutomaticBinWidth() const {
  switch (m_nAnalysis) {
    case TYPE_PRIMARIES:
      return m_settings.m_BinSettings.m_fBinWidth.m_fValue;
    case SELECTED_COLUMN:
      return m_caboodle.m_aVizadivas.empty() ? 1.0f
                                             : GetBinWidthInUse(m_caboodle.m_aVizadivas.front().m_vizadiva.m_afEdges);
    case BY_MONTH:
      return GetBinWidthInUse(m_byMonth.m_aMonths.back().m_afEdges);
    case BY_HOUR:
      return GetBinWidthInUse(m_byHour.m_AllHours.m_afEdges);
    default:
      return m_twoBins.GetPrimaryBinWidth();
  }
}

// Unlike the width, the start for the type analysis does come from the results, namely from the
// edges of the first column. Without results it is 0.
float CDlgAnalyzeHistogram::GetAutomaticBinStart() const {
  switch (m_nAnalysis) {
    case TYPE_PRIMARIES:
    case SELECTED_COLUMN:
      return m_caboodle.m_aVizadivas.empty() ? 0.0f
                                             : GetBinStartInUse(m_caboodle.m_aVizadivas.front().m_vizadiva.m_afEdges);
    case BY_MONTH:
      return GetBinStartInUse(m_byMonth.m_aMonths.back().m_afEdges);
    case BY_HOUR:
      return GetBinStartInUse(m_byHour.m_AllHours.m_afEdges);
    default:
      return GetBinStartInUse(m_twoBins.m_Primary.m_afEdges);
  }
}

// Shows the user which bins were used. A value the user has set is left alone; one not set is
// replaced, so an unset width showing 1 becomes 0.5 when the results used 0.5. m_bIsSet is not
// touched, so the value stays automatic.
void CDlgAnalyzeHistogram::WriteBinPanels() {
  const struct {
    CSubdlgBinSettings* m_pPanel;
    float m_fWidth;
    float m_fStart;
  } panels[] = {{m_pPrimaryBins, GetAutomaticBinWidth(), GetAutomaticBinStart()},
                {m_pSecondaryBins, m_twoBins.GetSecondaryBinWidth(), GetBinStartInUse(m_twoBins.m_Secondary.m_afEdges)}};
  for (const auto& panel : panels) {
    aeolyx_engine_lib::CBinSettings& bins = panel.m_pPanel->m_BinSettings;
    if (!bins.m_fBinWidth.m_bIsSet) {
      bins.m_fBinWidth.m_fValue = panel.m_fWidth;
    }
    if (!bins.m_fBinStart.m_bIsSet) {
      bins.m_fBinStart.m_fValue = panel.m_fStart;
    }
    panel.m_pPanel->UpdateData(false);
  }
}

// The type analysis covers several columns, so its units come from the results and are empty while
// there are none. The other analyses ask the selected column directly.
std::string CDlgAnalyzeHistogram::GetPrimaryUnitsText() const {
  if (m_nAnalysis == TYPE_PRIMARIES) {
    if (m_caboodle.m_aVizadivas.empty()) {
      return std::string();
    }
    std::int32_t nUnits = 0;
    std::string strUnits;
    m_caboodle.GetUnits(nUnits, strUnits);
    return UnitsLabel(nUnits, strUnits);
  }
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbPrimary->GetSelectedColumnKey());
  return pColumn == nullptr ? std::string() : pColumn->GetUnitsText();
}

// Brings visibility and enabling in line with the analysis and the format. It changes neither
// settings nor results of the calculation, so it can run before or after ShowResults.
void CDlgAnalyzeHistogram::UpdateControlStates() {
  const bool bType = m_nAnalysis == TYPE_PRIMARIES;
  const bool bTwo = m_nAnalysis == TWO_COLUMNS;
  const bool bGraph = m_nFormat == GRAPHICAL;
  // Each dataset list goes with the column it names.
  for (QWidget* pPrimaryControl : std::initializer_list<QWidget*>{m_pPrimaryCaption, m_pcmbDatasets, m_pcmbPrimary}) {
    pPrimaryControl->setVisible(!bType);
  }
  // The units are assigned before the panel updates itself, so that it shows the current ones.
  m_pPrimaryBins->m_strUnits = QString::fromStdString(GetPrimaryUnitsText());
  m_pPrimaryBins->UpdateControlStates();
  const aeolyx_engine_lib::CDataColumn* pSecondary =
      m_pWorkbook->GetDataColumn(m_pcmbSecondary->GetSelectedColumnKey());
  m_pSecondaryBins->m_strUnits =
      QString::fromStdString(pSecondary == nullptr ? std::string() : pSecondary->GetUnitsText());
  m_pSecondaryBins->UpdateControlStates();
  // Months of a filter that keeps one month alone would be empty.
  m_aradAnalysis[BY_MONTH]->setEnabled(!SelectsOneMonth(GetFilterCriteria()));
  m_pcmbType->setEnabled(bType);
  // The comparison relies on the type and single-column analyses being the first two enumerators.
  // Only their calculation is given the seasonal bias option.
  m_pchkSeasonalBias->setVisible(m_nAnalysis <= SELECTED_COLUMN);
  for (QWidget* pSecondaryControl :
       std::initializer_list<QWidget*>{m_pSecondaryCaption, m_pcmbSecondaryDataset, m_pcmbSecondary, m_pSecondaryBins}) {
    pSecondaryControl->setVisible(bTwo);
  }
  // This table's formatter takes no kind of value, unlike those of the other tables, so the choice
  // between frequency and occurrences would have no effect on it.
  const bool bCaboodleTable = m_nAnalysis <= SELECTED_COLUMN && !bGraph;
  m_pradFrequency->setEnabled(!bCaboodleTable);
  m_pradOccurrences->setEnabled(!bCaboodleTable);
  // The nine conditions from here on exclude one another: for each pair of analysis and format
  // exactly one plot or grid is visible.
  m_pMultiplePlot->setVisible(bType && bGraph);
  m_pSinglePlot->setVisible(m_nAnalysis == SELECTED_COLUMN && bGraph);
  m_pCaboodleGrid->setVisible(bCaboodleTable);
  m_pByMonthPlot->setVisible(m_nAnalysis == BY_MONTH && bGraph);
  m_pByMonthGrid->setVisible(m_nAnalysis == BY_MONTH && !bGraph);
  m_pByHourPlot->setVisible(m_nAnalysis == BY_HOUR && bGraph);
  m_pByHourGrid->setVisible(m_nAnalysis == BY_HOUR && !bGraph);
  m_pSurfacePlot->setVisible(bTwo && bGraph);
  m_pTwoBinsGrid->setVisible(bTwo && !bGraph);
  // Concurrency ties the datasets' columns together: only the primaries of
  // a type come from several.
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  // Comparing first keeps the panel from being read and arranged again on each call; that happens
  // only when the analysis changes to or from the type analysis.
  if (pFilter != nullptr && pFilter->IsCreated() &&
      pFilter->GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible != bType) {
    pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, bType);
    pFilter->UpdateData(true);
    pFilter->ArrangeControls();
    pFilter->UpdateControlStates();
    pFilter->update();
  }
}

}  // namespace ui
