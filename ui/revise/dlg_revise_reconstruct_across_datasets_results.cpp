/*
 * Shows the outcome of a reconstruction run, one view at a time, chosen from a display list that
 * holds a summary table, a time series graph and one entry per reconstructed column. Choosing an
 * entry goes through ShowSelection, which fills the widgets for that entry and then lets
 * UpdateVisibility reveal them and hide the rest. For a column, both its graphs and its detailed
 * table are filled, so the format buttons need only UpdateVisibility. The workbook and the results
 * are only read here, through pointers kept from construction.
 */
#include "ui/revise/dlg_revise_reconstruct_across_datasets_results.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/reconstruction_run_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/plots/plot_reconstruction_bar_charts.h"
#include "ui/plots/plot_reconstruction_data_coverage.h"

namespace ui {

using aeolyx_engine_lib::TriKey;

// Stores the addresses of both arguments without copying them, so the workbook and the results
// must outlive the dialog. Only the widgets and connections are built here; the grids and the list
// are filled in OnInitDialog.
CDlgReviseReconstructAcrossDatasetsResults::CDlgReviseReconstructAcrossDatasetsResults(
    const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CWorkbookResultsReconstruction& results,
    QWidget* pParent)
    : CHTMLHelpDialog(IDD_REVISE_RECONSTRUCT_ACROSS_DATASETS_RESULTS, pParent),
      m_pWorkbook(&workbook),
      m_pResults(&results) {
  setWindowTitle("Reconstruction Results");
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  pTop->addWidget(new QLabel("Display", this));
  m_pDisplay = MakeControlWithID<CComboBoxOfColumns>(this, IDC_RESULTS_DISPLAY);
  pTop->addWidget(m_pDisplay, 1);
  m_pFormatLabel = new QLabel("Format", this);
  m_pGraphs = MakeControlWithID<QRadioButton>(this, IDC_RESULTS_GRAPHS);
  m_pGraphs->setText("G");
  m_pTable = MakeControlWithID<QRadioButton>(this, IDC_RESULTS_TABLE);
  m_pTable->setText("T");
  // Checked before the clicked handlers are connected, so a column first appears as graphs.
  m_pGraphs->setChecked(true);
  m_ToolTip.AddTool(m_pGraphs, "Graphs");
  m_ToolTip.AddTool(m_pTable, "Table");
  pTop->addWidget(m_pFormatLabel);
  pTop->addWidget(m_pGraphs);
  pTop->addWidget(m_pTable);
  pLayout->addLayout(pTop);

  // The column's graphs: the two bar charts side by side over its coverage.
  auto* pViews = new QGridLayout;
  // Created without a parent and then attached to the dialog, which from then on deletes it along
  // with its other children.
  m_pCorrelation = new CPlotReconstructionCorrelationBarChart;
  m_pCorrelation->setParent(this);
  SetControlID(*m_pCorrelation, IDC_RESULTS_CORRELATION);
  m_pCorrelation->SetTitle("Correlation With Selected Sensor");
  m_pSources = new CPlotReconstructionSourcesBarChart;
  m_pSources->setParent(this);
  SetControlID(*m_pSources, IDC_RESULTS_SOURCES);
  m_pSources->SetTitle("Sources");
  m_pCoverage = MakeControlWithID<CPlotReconstructionDataCoverage>(this, IDC_RESULTS_COVERAGE);
  m_pDetailed = MakeControlWithID<CGridFormattedData>(this, IDC_RESULTS_DETAILED);
  m_pSummary = MakeControlWithID<CGridFormattedData>(this, IDC_RESULTS_SUMMARY);
  m_pTimeSeries = MakeControlWithID<plotting::CTripleTimeSeriesPlot>(this, IDC_RESULTS_TIME_SERIES);
  pViews->addWidget(m_pCorrelation, 0, 0);
  pViews->addWidget(m_pSources, 0, 1);
  pViews->addWidget(m_pCoverage, 1, 0, 1, 2);
  // These three each span all four cells that the graphs also occupy. The layout does not keep
  // them apart, so UpdateVisibility has to leave just one set visible or they would be drawn over
  // each other.
  for (QWidget* pWhole : std::initializer_list<QWidget*>{m_pDetailed, m_pSummary, m_pTimeSeries}) {
    pViews->addWidget(pWhole, 0, 0, 2, 2);
  }
  pViews->setRowStretch(0, 1);
  pViews->setRowStretch(1, 1);
  pLayout->addLayout(pViews, 1);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  QPushButton* pClose = MakeButton(this, IDCANCEL, "Close");
  pButtons->addWidget(pClose);
  pLayout->addLayout(pButtons);
  connect(pClose, &QPushButton::clicked, this, [this] { reject(); });
  setMinimumSize(720, 520);

  // The activated signal comes from a user's choice and not from setCurrentIndex, so filling the
  // list does not trigger ShowSelection; OnInitDialog has to call it for the first view.
  connect(m_pDisplay, QOverload<int>::of(&QComboBox::activated), this, [this] { ShowSelection(); });
  for (QRadioButton* pFormat : {m_pGraphs, m_pTable}) {
    connect(pFormat, &QRadioButton::clicked, this, [this] { UpdateVisibility(); });
  }
}

CDlgReviseReconstructAcrossDatasetsResults::~CDlgReviseReconstructAcrossDatasetsResults() = default;

bool CDlgReviseReconstructAcrossDatasetsResults::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  // Both grids are created before ShowSelection, which may display a formatter in them.
  m_pSummary->CreateGrid();
  m_pDetailed->CreateGrid();
  FillDisplayList();
  ShowSelection();
  return true;
}

// Puts the two fixed entries ahead of the columns, so the list is never empty and the first option
// is the summary. A column that the workbook no longer finds still gets an entry, with an empty
// label.
void CDlgReviseReconstructAcrossDatasetsResults::FillDisplayList() {
  std::vector<CComboBoxOfColumns::CColumnOption> options{{kResultsSummaryEntry, "<summary table>"},
                                                         {kResultsTimeSeriesEntry, "<time series graph>"}};
  for (const TriKey& key : m_pResults->GetDestinationColumnKeys()) {
    const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
    // The reference points into the vector and holds only until the next emplace_back, so the key
    // is set at once. ShowColumnViews later reads that key back from the selection.
    CComboBoxOfColumns::CColumnOption& option =
        options.emplace_back(0, pColumn != nullptr ? pColumn->GetLabel(true) : std::string());
    option.SetColumnKey(key);
  }
  m_pDisplay->SetOptions(m_pWorkbook, options);
  if (m_pDisplay->count() > 0) {
    m_pDisplay->setCurrentIndex(0);
  }
}

void CDlgReviseReconstructAcrossDatasetsResults::ShowSelection() {
  const platform::CWaitCursor wait;
  const CComboBoxOfColumns::CColumnOption selected = m_pDisplay->GetSelectedOption();
  if (!selected.IsSpecial()) {
    ShowColumnViews();
  } else if (selected.m_nID == kResultsSummaryEntry) {
    CGridFormatterReconstructionResultsSummary formatter(*m_pWorkbook, m_pResults);
    m_pSummary->DisplayFormatter(formatter, false);
    m_pSummary->FitShownColumns(formatter);
  } else {
    SetUpTimeSeriesGraph();
  }
  // Comes last, so that a view is filled before it is revealed.
  UpdateVisibility();
}

// Fills the graphs and the detailed table whichever format is checked, because switching format
// afterwards does not load data again.
void CDlgReviseReconstructAcrossDatasetsResults::ShowColumnViews() {
  const platform::CWaitCursor wait;
  const TriKey key = m_pDisplay->GetSelectedColumnKey();
  m_pCoverage->SetData(*m_pWorkbook, m_pResults, key);
  m_pCorrelation->SetData(*m_pWorkbook, m_pResults, key);
  m_pSources->SetData(*m_pWorkbook, m_pResults, key);
  for (QWidget* pView : std::initializer_list<QWidget*>{m_pCoverage, m_pCorrelation, m_pSources}) {
    pView->update();
  }
  CGridFormatterReconstructionResultsDetailed formatter(*m_pWorkbook, *m_pResults, key);
  m_pDetailed->DisplayFormatter(formatter, false);
  m_pDetailed->FitShownColumns(formatter);
}

// Rebuilds the graph from scratch at each selection. The visibility has to be read before
// ClearPanes and is handed back to ShowColumns with the new columns.
void CDlgReviseReconstructAcrossDatasetsResults::SetUpTimeSeriesGraph() {
  // The series the user hid stay hidden when the graph is shown again.
  const plotting::MPlotTripleTSVisibilitySettings visibility = m_pTimeSeries->GetPanel().GetVisibilitySettings();
  std::vector<const aeolyx_engine_lib::CDataColumn*> columns;
  // Looping over the datasets on the outside groups the columns in workbook order. With datasets 1
  // and 2 and keys from datasets 2, 1, 2, the result is the column of 1, then both of 2 in key
  // order. Keys without a matching dataset or column are left out.
  for (const auto& pDataset : m_pWorkbook->m_apDatasets) {
    for (const TriKey& key : m_pResults->GetDestinationColumnKeys()) {
      if (key.m_sDatasetID == pDataset->m_sDatasetID) {
        if (const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key)) {
          columns.push_back(pColumn);
        }
      }
    }
  }
  m_pTimeSeries->ClearPanes();
  m_pTimeSeries->ShowColumns(columns, visibility, true);
  m_pTimeSeries->GetPanel().RefreshPlots();
  m_pTimeSeries->UpdateScrollBar();
}

// Derives each widget's state from the selected entry and the checked format alone, so it can be
// called repeatedly. For the time series entry bColumn is false: the format controls are disabled,
// the graphs and both tables are hidden, and only the time series shows.
void CDlgReviseReconstructAcrossDatasetsResults::UpdateVisibility() {
  const CComboBoxOfColumns::CColumnOption selected = m_pDisplay->GetSelectedOption();
  const bool bColumn = !selected.IsSpecial();
  const bool bGraphs = m_pGraphs->isChecked();
  for (QWidget* pFormat : std::initializer_list<QWidget*>{m_pFormatLabel, m_pGraphs, m_pTable}) {
    // Disabling leaves the checked button as it is, so the chosen format applies again when a
    // column is next selected.
    pFormat->setEnabled(bColumn);
  }
  for (QWidget* pGraph : std::initializer_list<QWidget*>{m_pCoverage, m_pCorrelation, m_pSources}) {
    pGraph->setVisible(bColumn && bGraphs);
  }
  m_pDetailed->setVisible(bColumn && !bGraphs);
  m_pTimeSeries->setVisible(!bColumn && selected.m_nID == kResultsTimeSeriesEntry);
  m_pSummary->setVisible(!bColumn && selected.m_nID == kResultsSummaryEntry);
}

}  // namespace ui
