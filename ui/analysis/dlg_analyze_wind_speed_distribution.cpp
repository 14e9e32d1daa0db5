/*
 * Shows the measured distribution of one wind speed column next to its fitted Weibull curves, as a
 * grid and as one of three plots. User edits, filter changes and workbook refreshes lead to
 * Recalculate, which reads the panels, regenerates m_unit and hands it to the grid and the plots.
 * The plots share one rectangle and m_nPlotChoice decides which is visible, so a switch of plot
 * needs no calculation. The constructor creates the controls, but the column list stays empty
 * until RefreshFromWorkbook fills it.
 */
#include "ui/analysis/dlg_analyze_wind_speed_distribution.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_weibull_algorithm_comparison.h"
#include "platform/profile_store.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "ui/plots/plot_weibull_comparison.h"

namespace ui {
namespace {

// A twip is 1/1440 inch, so at 96 dots per inch the minimum is about 833 by 533 pixels, less than
// the opening size of 980 by 640.
constexpr int kDistributionMinimumWidthTwips = 12500;
constexpr int kDistributionMinimumHeightTwips = 8000;
constexpr int kGridHeight = 190;
const char* const kProfileSection = "FrequencyDistributionAnalysis";
const char* const kProfilePlotChoice = "PDFOrCDFOrWeibullPlot";

}  // namespace

// The bin panel has to be created before the plot choice is placed, because the buttons and the
// filter placeholder are positioned from its height. The stored choice is read before the buttons
// exist and applied once all three are made.
CDlgAnalyzeWindSpeedDistribution::CDlgAnalyzeWindSpeedDistribution(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                   QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_WIND_SPEED_DISTRIBUTION, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  auto* pCaption = MakeAnalysisControl<QLabel>(*this, 3456, {8, 8, 160, 18}, "Wind speed sensor");
  m_pcmbColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_SPEED_DISTRIBUTION_COLUMN, {8, 28, 264, 24});
  auto* pBinHeading = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_SPEED_DISTRIBUTION_BIN_HEADING, {8, 60, 264, 18},
                                                            "Bin settings");
  m_pBinPanel = new CSubdlgBinSettings(this);
  // Through this pointer the panel's edits arrive at OnSettingsChanged and its switches at
  // OnOptionsToggled.
  m_pBinPanel->m_pCallback = this;
  m_pBinPanel->m_strUnits = QStringLiteral("m/s");
  m_pBinPanel->CreateSubdialog();
  m_pBinPanel->move(8, 82);
  m_pPlot = MakeAnalysisPlotWithLegend<CPlotWeibullComparison>(*this, IDC_SPEED_DISTRIBUTION_PLOT);
  m_pGrid = new CGridWeibullAlgorithmComparison(this);
  SetControlID(*m_pGrid, IDC_SPEED_DISTRIBUTION_GRID);
  m_pGrid->CreateGrid();
  m_pCumulativePlot =
      MakeAnalysisPlotWithLegend<CPlotWeibullCumulative>(*this, IDC_SPEED_DISTRIBUTION_CUMULATIVE_PLOT);
  m_pWeibullPlot = MakeAnalysisPlotWithLegend<CPlotWeibullProbability>(*this, IDC_SPEED_DISTRIBUTION_WEIBULL_PLOT);
  if (const platform::CProfileStore* pProfile = GetApplicationProfile()) {
    const int nChoice = pProfile->ReadProfileInt(kProfileSection, kProfilePlotChoice, FREQUENCY_PLOT);
    // The value indexes m_aradPlotChoice below, so a stored number outside 0 to 2, such as 3 or
    // -1, falls back to the frequency plot.
    m_nPlotChoice = nChoice >= 0 && nChoice < kPlotChoices ? nChoice : FREQUENCY_PLOT;
  }
  // The plot choice under the bin panel, the filter panel under it.
  const int nChoiceTop = 86 + m_pBinPanel->height();
  auto* pChoiceCaption = MakeAnalysisControl<QLabel>(*this, 4880, {8, nChoiceTop, 160, 18}, "Plot");
  m_leftColumn.AddRow({{pCaption}});
  m_leftColumn.AddRow({{m_pcmbColumn}});
  m_leftColumn.AddRow({{pBinHeading}});
  m_leftColumn.AddRow({{pChoiceCaption}});
  const struct {
    int m_nID;
    const char* m_szText;
  } choices[kPlotChoices] = {{IDC_SPEED_DISTRIBUTION_FREQUENCY_CHOICE, "Frequency"},
                             {IDC_SPEED_DISTRIBUTION_CUMULATIVE_CHOICE, "Cumulative frequency"},
                             {IDC_SPEED_DISTRIBUTION_WEIBULL_CHOICE, "Weibull plot"}};
  auto* pChoiceGroup = new QButtonGroup(this);
  for (int i = 0; i < kPlotChoices; ++i) {
    // The buttons sit 20, 40 and 60 pixels below nChoiceTop. The last ends at 78 and the
    // placeholder starts at 24 + 60 = 84, which leaves a gap of 6.
    m_aradPlotChoice[i] = MakeAnalysisControl<QRadioButton>(*this, choices[i].m_nID,
                                                            {16, nChoiceTop + 20 + 20 * i, 200, 18}, choices[i].m_szText);
    m_leftColumn.AddRow({{m_aradPlotChoice[i]}}, false);
    pChoiceGroup->addButton(m_aradPlotChoice[i], i);
    connect(m_aradPlotChoice[i], &QRadioButton::clicked, this, [this, i] {
      m_nPlotChoice = i;
      ShowSelectedPlot();
    });
  }
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER,
                                                    {8, nChoiceTop + 24 + 20 * kPlotChoices, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pPlaceholder}});
  // setChecked does not emit clicked, so the handler above does not run and the plot has to be
  // shown explicitly.
  m_aradPlotChoice[m_nPlotChoice]->setChecked(true);
  ShowSelectedPlot();

  // activated is emitted only for a choice by the user. The clear and setCurrentIndex calls in
  // RefreshFromWorkbook therefore do not start a calculation from here.
  connect(m_pcmbColumn, &QComboBox::activated, this, [this] {
    Recalculate(true);
    OnDatasetSelectionChanged();
    m_pcmbColumn->setFocus();
  });
  SetMinimumSizeInTwips(kDistributionMinimumWidthTwips, kDistributionMinimumHeightTwips);
  resize(980, 640);
  // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
  // done directly.
  LayoutControls();
}

CDlgAnalyzeWindSpeedDistribution::~CDlgAnalyzeWindSpeedDistribution() {
  // Without an application profile the choice is simply not kept, as the constructor also allows.
  if (platform::CProfileStore* pProfile = GetApplicationProfile()) {
    pProfile->WriteProfileInt(kProfileSection, kProfilePlotChoice, m_nPlotChoice);
  }
}

// Any number other than the cumulative or Weibull choice gives the frequency plot, so a caller
// gets a plot for every input.
plotting::MPlotCurvilinearWithLegend* CDlgAnalyzeWindSpeedDistribution::GetPlotWindow(int nChoice) const {
  switch (nChoice) {
    case CUMULATIVE_PLOT:
      return m_pCumulativePlot;
    case WEIBULL_PLOT:
      return m_pWeibullPlot;
    default:
      return m_pPlot;
  }
}

void CDlgAnalyzeWindSpeedDistribution::ShowSelectedPlot() {
  for (int i = 0; i < kPlotChoices; ++i) {
    GetPlotWindow(i)->setVisible(i == m_nPlotChoice);
  }
}

std::string CDlgAnalyzeWindSpeedDistribution::GetFilterDatasetID() const {
  return m_pcmbColumn->GetSelectedColumnKey().m_sDatasetID;
}

void CDlgAnalyzeWindSpeedDistribution::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Places the grid and plots to the right of the fitted left column. At a height of 640 the grid
// ends at 194 and the plots run from 198 for 640 - 194 - 33 = 413 pixels, down to 611. The floors
// of 250 and 0 keep a very small window from giving negative sizes.
void CDlgAnalyzeWindSpeedDistribution::LayoutControls() {
  const int nLeft = FitLeftColumn() + 1;
  const int nRight = std::max(width(), 250);
  const int nBottom = std::max(height(), 250);
  m_pGrid->setGeometry(nLeft, 4, std::max(0, nRight - nLeft - 5), kGridHeight);
  const int nGridBottom = 4 + kGridHeight;
  // Hidden plots are placed too, so ShowSelectedPlot can reveal one without a new layout.
  for (int i = 0; i < kPlotChoices; ++i) {
    GetPlotWindow(i)->setGeometry(nLeft, nGridBottom + 4, std::max(0, nRight - nLeft - 5),
                                  std::max(0, nBottom - nGridBottom - 33));
  }
  ExtendFilterPanelToBottom();
}

void CDlgAnalyzeWindSpeedDistribution::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // Copied before clear(), which drops the selection that is to be restored.
  const aeolyx_engine_lib::TriKey kept = m_pcmbColumn->GetSelectedColumnKey();
  m_pcmbColumn->clear();
  const aeolyx_engine_lib::CColumnExpression speeds(
      std::string(),
      aeolyx_engine_lib::STypeSubtypeKey{aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
                                         aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)},
      aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  m_pcmbColumn->FillFromWorkbook(*m_pWorkbook, speeds, true);
  // If the kept column is no longer in the list, the first one is taken; an empty list leaves
  // nothing selected.
  if (!m_pcmbColumn->SelectColumnKey(m_pWorkbook, kept) && m_pcmbColumn->count() > 0) {
    m_pcmbColumn->setCurrentIndex(0);
  }
  // GetFilterDatasetID reads the combo box, so the column must be settled before this call.
  OnDatasetSelectionChanged();
  Recalculate(true);
  LayoutControls();
}

void CDlgAnalyzeWindSpeedDistribution::OnFilterSettingsChanged() { Recalculate(true); }

// Pulls the panels' edits, regenerates the unit and passes it to every view. bWriteControls is
// false while the user types, because writing the bins back would replace a half-typed number.
void CDlgAnalyzeWindSpeedDistribution::Recalculate(bool bWriteControls) {
  const platform::CWaitCursor wait;
  // The filter panel may not exist. When it does, its edits are taken over before the criteria are
  // fetched below.
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  m_pBinPanel->UpdateData(true);
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  // Without a dataset or criteria Generate is skipped and m_unit keeps its contents, so
  // m_nCalculations counts only the runs that reached Generate.
  if (!m_pWorkbook->GetDatasetIDs(false).empty() && pCriteria != nullptr) {
    ++m_nCalculations;
    m_unit.Generate(*m_pWorkbook, m_pcmbColumn->GetSelectedColumnKey(), *pCriteria, m_pBinPanel->m_BinSettings,
                    GetFilterDescription());
  }
  // The hidden plots get the data as well, which lets the plot choice change without
  // recalculating.
  m_pPlot->SetData(m_unit);
  m_pPlot->update();
  m_pCumulativePlot->SetData(m_unit);
  m_pWeibullPlot->SetData(m_unit);
  m_pGrid->SetResults(m_unit);
  if (bWriteControls) {
    WriteBinPanel();
  }
}

// Shows the edges of the last calculation; a switch in the panel comes here without starting a new
// one. Edges of 0, 0.5, 1.5 and 2.5 give a width of 1 and a start of 0.
void CDlgAnalyzeWindSpeedDistribution::WriteBinPanel() {
  m_pBinPanel->ShowUnitBins(m_unit.m_Histogram.m_afEdges);
  m_pBinPanel->UpdateControlStates();
}

}  // namespace ui
