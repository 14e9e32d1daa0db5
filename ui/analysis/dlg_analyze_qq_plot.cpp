/*
 * Takes two columns, each of its own dataset, through one CVizadivaQQ unit and shows the result as
 * a plot and as a table in the same rectangle. A changed choice first goes to the filter panel
 * (SetAnalysisColumns), is then read back with the panel's settings (ReadControls), and ends in
 * Calculate, which fills both views. Only after that does the format decide which view is seen.
 * The table's formatter reads the unit held by the window, so it is dropped before the unit
 * generates again and built anew from the new result.
 */
#include "ui/analysis/dlg_analyze_qq_plot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/qq_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/filter_reach.h"
#include "ui/analysis/partner_column_choice.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/program_icons.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_qq.h"

namespace ui {
namespace {

using aeolyx_engine_lib::TriKey;

// The decimals follow the series' own type and subtype, so the x and the y side of the table may
// show different numbers of them.
int PreferredDecimals(const aeolyx_engine_lib::CVizadivaQQ::SSeries& series) {
  return aeolyx_engine_lib::GetDomainPreferences().GetPreferredDecimals({series.m_iType, series.m_iSubtype});
}

}  // namespace

// CreateControls comes first because LayoutControls places the plot, the grid and the note without
// testing for null. Qt holds back the resize event of a window not yet shown, so the call to
// LayoutControls is what arranges the controls here.
CDlgAnalyzeQQPlot::CDlgAnalyzeQQPlot(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_QQ_PLOT, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  resize(900, 640);
  LayoutControls();
}

CDlgAnalyzeQQPlot::~CDlgAnalyzeQQPlot() = default;

void CDlgAnalyzeQQPlot::CreateControls() {
  auto* pXCaption = MakeAnalysisControl<QLabel>(*this, 3930, {8, 10, 80, 20}, "X variable");
  m_pcmbXDataset = MakeAnalysisControl<CComboBoxOfDatasets>(*this, IDC_QQ_X_DATASET, {40, 30, 200, 24});
  m_pcmbXColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_QQ_X_COLUMN, {40, 58, 200, 24});
  auto* pYCaption = MakeAnalysisControl<QLabel>(*this, 5700, {8, 88, 80, 20}, "Y variable");
  m_pcmbYDataset = MakeAnalysisControl<CComboBoxOfDatasets>(*this, IDC_QQ_Y_DATASET, {40, 108, 200, 24});
  m_pcmbYColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_QQ_Y_COLUMN, {40, 136, 200, 24});
  m_pbtnSwap = MakeAnalysisControl<QPushButton>(*this, IDC_QQ_SWAP, {246, 82, 26, 26});
  m_pbtnSwap->setToolTip(QStringLiteral("S"));
  m_pbtnSwap->setIcon(LoadProgramIcon(IDI_SWAP_COLUMNS));
  m_pchkConcurrency = MakeAnalysisControl<QCheckBox>(*this, IDC_QQ_CONCURRENCY, {8, 168, 264, 20},
                                                     "Require concurrency in X and Y variables");
  auto* pFormat = MakeAnalysisControl<QLabel>(*this, 3976, {8, 196, 60, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(70, 194, 40, 24);
  m_pradTabular->setGeometry(112, 194, 40, 24);
  // Holds a row of the left column for the filter panel; hidden and disabled, it takes no click
  // and no focus itself.
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 226, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pXCaption}});
  m_leftColumn.AddRow({{pYCaption}});
  // The swap stands right of the four choices, as wide as drawn.
  m_leftColumn.AddRow({{m_pcmbXDataset, m_pcmbXColumn, m_pcmbYDataset, m_pcmbYColumn}, {m_pbtnSwap}}, false);
  m_leftColumn.AddRow({{m_pchkConcurrency}});
  m_leftColumn.AddRow({{pFormat}, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({{pPlaceholder}});

  m_pPlot = new CPlotQQ();
  m_pPlot->setParent(this);
  SetControlID(*m_pPlot, IDC_QQ_PLOT);
  m_pPlot->SetDoubleBuffered(true);
  m_pGrid = new CGridFormattedData(this);
  SetControlID(*m_pGrid, IDC_QQ_GRID);
  m_pGrid->CreateGrid();
  m_pFilterNote = MakeFilterNote(*this, IDC_QQ_FILTER_NOTE);
  // The plot and the grid lie on the same rectangle, so one of them has to be hidden from the
  // start.
  OnFormatChanged();

  const auto datasetChanged = [this](CComboBoxOfDatasets* pCombo) {
    // Qt sends activated only when the user chooses an item. The fills and selections made in
    // code, as in OnSwap, therefore do not come back here and start further calculations.
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      ReadControls();
      // Both column combos are refilled though one dataset changed, because the fallback of each
      // looks at the other's selection. The untouched side keeps its column as long as it is still
      // listed.
      FillColumnCombos();
      OnColumnsChanged();
      pCombo->setFocus();
    });
  };
  datasetChanged(m_pcmbXDataset);
  datasetChanged(m_pcmbYDataset);
  for (CComboBoxOfColumns* pCombo : {m_pcmbXColumn, m_pcmbYColumn}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      OnColumnsChanged();
      pCombo->setFocus();
    });
  }
  connect(m_pchkConcurrency, &QCheckBox::clicked, this, [this] { OnColumnsChanged(); });
  connect(m_pbtnSwap, &QPushButton::clicked, this, [this] { OnSwap(); });
}

void CDlgAnalyzeQQPlot::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeQQPlot::LayoutControls() {
  // The results begin 3 pixels right of the left column and below the filter note, whose bottom
  // PlaceFilterNote returns. If FitLeftColumn gives 280 in a window 900 wide, they start at 283
  // and are 617 wide. The limits at 0 keep a window smaller than the left column from giving
  // negative sizes.
  const int nLeft = FitLeftColumn() + 3;
  const int nWidth = std::max(0, width() - nLeft);
  const int nTop = PlaceFilterNote(*m_pFilterNote, nLeft, 0, nWidth);
  const QRect results(nLeft, nTop, nWidth, std::max(0, height() - nTop));
  m_pPlot->setGeometry(results);
  m_pGrid->setGeometry(results);
  ExtendFilterPanelToBottom();
}

// Only the visibility changes. Calculate fills the plot and the grid together, so a switch of
// format needs no new calculation.
void CDlgAnalyzeQQPlot::OnFormatChanged() {
  m_pPlot->setVisible(m_nFormat == GRAPHICAL);
  m_pGrid->setVisible(m_nFormat == TABULAR);
}

void CDlgAnalyzeQQPlot::FillColumnCombo(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets,
                                        const CComboBoxOfColumns& other) {
  // Read before the clear, which drops the selection.
  const TriKey kept = combo.GetSelectedColumnKey();
  combo.clear();
  const std::string datasetID = datasets.GetSelectedDatasetID();
  if (m_pWorkbook->GetDatasetIDs(true).empty()) {
    return;
  }
  const aeolyx_engine_lib::CColumnExpression visible(
      datasetID, aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
      aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  combo.FillFromWorkbook(*m_pWorkbook, visible, false);
  // Being in the workbook is not enough: after a change of dataset the kept column still exists
  // but is not in the new list, so selecting it has to succeed too. Otherwise the fallbacks below
  // choose.
  if (m_pWorkbook->GetDataColumn(kept) != nullptr && combo.SelectColumnKey(m_pWorkbook, kept)) {
    return;
  }
  const TriKey primary =
      aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
          .GetPrimaryColumnKey(datasetID, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
  if (!primary.m_sColumnID.empty() && !(primary == other.GetSelectedColumnKey()) &&
      combo.SelectColumnKey(m_pWorkbook, primary)) {
    return;
  }
  // Never the other column again: its partner of the same kind.
  SelectPartnerColumn(combo, *m_pWorkbook, other.GetSelectedColumnKey());
}

void CDlgAnalyzeQQPlot::FillColumnCombos() {
  // The order matters. The x combo looks at y's earlier selection, then the y combo looks at x's
  // new one, so when both need a fallback on the same dataset, x can take the primary speed and y
  // takes its partner.
  FillColumnCombo(*m_pcmbXColumn, *m_pcmbXDataset, *m_pcmbYColumn);
  FillColumnCombo(*m_pcmbYColumn, *m_pcmbYDataset, *m_pcmbXColumn);
}

void CDlgAnalyzeQQPlot::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // The lists are filled only when stale, but the unit runs in either case. The layout comes last,
  // because the note set during the calculation changes the room left for the results.
  if (AreListsStale()) {
    for (CComboBoxOfDatasets* pCombo : {m_pcmbXDataset, m_pcmbYDataset}) {
      pCombo->FillFromWorkbook(*m_pWorkbook, true, false, false);
    }
    FillColumnCombos();
    SetAnalysisColumns();
  }
  ReadControls();
  Calculate();
  LayoutControls();
}

void CDlgAnalyzeQQPlot::SetAnalysisColumns() {
  if (m_upSubdlgFilterSettings == nullptr) {
    return;
  }
  m_upSubdlgFilterSettings->m_akAnalysedColumns = {m_pcmbXColumn->GetSelectedColumnKey(),
                                                   m_pcmbYColumn->GetSelectedColumnKey()};
  // The x column's dataset is the panel's: its sensors and period.
  m_upSubdlgFilterSettings->SetDatasetID(m_pcmbXColumn->GetSelectedColumnKey().m_sDatasetID);
  // The columns and the dataset are set before this, so that the refilled entries and the states
  // of the controls are those of the new choice.
  m_upSubdlgFilterSettings->RefillEntryCombo();
  m_upSubdlgFilterSettings->UpdateControlStates();
}

void CDlgAnalyzeQQPlot::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    // Moves the panel's controls into its settings. Calculate takes its criteria from the panel,
    // so an edit there counts only after this call.
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  m_bRequireConcurrency = m_pchkConcurrency->isChecked();
}

void CDlgAnalyzeQQPlot::OnColumnsChanged() {
  SetAnalysisColumns();
  ReadControls();
  Calculate();
  OnFormatChanged();
}

void CDlgAnalyzeQQPlot::OnFilterSettingsChanged() {
  ReadControls();
  Calculate();
  OnFormatChanged();
  repaint();
}

// All four choices are read before the first one is changed. The column combos then have to be
// refilled from the swapped datasets before the swapped keys can be selected, and those keys
// replace whatever FillColumnCombos chose. With speed of dataset A on x and speed of dataset B on
// y, x ends with B's speed and y with A's.
void CDlgAnalyzeQQPlot::OnSwap() {
  const std::string xDataset = m_pcmbXDataset->GetSelectedDatasetID();
  const std::string yDataset = m_pcmbYDataset->GetSelectedDatasetID();
  const TriKey xKey = m_pcmbXColumn->GetSelectedColumnKey();
  const TriKey yKey = m_pcmbYColumn->GetSelectedColumnKey();
  m_pcmbXDataset->SelectDatasetID(yDataset);
  m_pcmbYDataset->SelectDatasetID(xDataset);
  FillColumnCombos();
  m_pcmbXColumn->SelectColumnKey(m_pWorkbook, yKey);
  m_pcmbYColumn->SelectColumnKey(m_pWorkbook, xKey);
  SetAnalysisColumns();
  ReadControls();
  Calculate();
  OnFormatChanged();
  repaint();
}

void CDlgAnalyzeQQPlot::Calculate() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  // Without a dataset or criteria the earlier results stay as they are and the count of
  // calculations does not rise.
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  ++m_nCalculations;
  m_unit = aeolyx_engine_lib::CVizadivaQQ();
  m_unit.SetCallbackReceiver(pStatus);
  // The grid reads the unit: its formatter goes before the unit changes.
  m_upFormatter.reset();
  // True asks for a new layout, since the note takes its height from the results.
  if (ShowFilterReach(*m_pFilterNote, *m_pWorkbook, *pCriteria,
                      {m_pcmbXColumn->GetSelectedColumnKey(), m_pcmbYColumn->GetSelectedColumnKey()})) {
    LayoutControls();
  }
  if (m_unit.Generate(*m_pWorkbook, *pCriteria, m_pcmbXColumn->GetSelectedColumnKey(),
                      m_pcmbYColumn->GetSelectedColumnKey(), m_bRequireConcurrency, GetFilterDescription())) {
    // The plot's settings are taken before the new data go in and put back after, so that a new
    // calculation does not lose what was set on the plot.
    const plotting::CSettingsGroupMPlotCurvilinear kept = m_pPlot->GetSettingsGroup();
    m_pPlot->SetData(m_unit);
    m_pPlot->ApplySettingsGroup(kept, true, false);
    m_upFormatter = std::make_unique<CGridFormatterQQ>(m_unit, PreferredDecimals(m_unit.m_seriesX),
                                                       PreferredDecimals(m_unit.m_seriesY));
    m_pGrid->DisplayFormatter(*m_upFormatter, false);
  } else {
    // Both views are emptied, so that the former columns' results do not stand under the new
    // choices. The formatter stays null until a run succeeds.
    m_pPlot->RemoveAllSeries();
    m_pGrid->SetNumberOfRows(0);
    m_pGrid->SetNumberOfColumns(0);
  }
  // The unit lives on as a member while this method's hold on the status window ends, so the
  // receiver is detached here.
  m_unit.SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  m_pPlot->Refresh();
  m_pPlot->update();
  m_pGrid->update();
}

}  // namespace ui
