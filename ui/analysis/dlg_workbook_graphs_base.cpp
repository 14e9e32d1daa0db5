/*
 * Creates, shows, arranges and fills the five summary graphs, and leaves the computing of their
 * data to derived classes. The graphs are hidden children of the pane until ShowGraphs finds an
 * active dataset and readiness. LayoutGraphs puts the coverage strip on top and the other four in
 * a two by two arrangement below it. Because the strip's height follows its rows, the layout has
 * to be repeated after coverage is loaded.
 */
#include "ui/analysis/dlg_workbook_graphs_base.h"

#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "engine/model/workbook/workbook.h"
#include "plotting/data_coverage.h"
#include "ui/analysis/workbook_summary_units.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_frequency_by_sector.h"
#include "ui/plots/plot_monthly_means_profile.h"
#include "ui/plots/plot_wind_shear_profile.h"

namespace ui {

namespace {

// Rows of the strip beyond the columns' (its date labels), and the room a
// row takes with its gaps.
constexpr int kCoverageExtraRows = 3;
constexpr double kCoverageRowSpacing = 1.3;
// A divisor: the strip gets at most one fifth of the pane's height.
constexpr int kMostCoverageShare = 5;

template <class TGraph>
TGraph* MakeGraph(QWidget& parent, int nID) {
  // The parent widget owns the graph and deletes it, so the pane's plain pointers need no delete.
  // The geometry is provisional until LayoutGraphs runs.
  auto* graph = new TGraph();
  graph->setParent(&parent);
  graph->setGeometry(0, 0, 200, 200);
  graph->hide();
  // Each graph paints every pixel of its window: the pane's background
  // is not painted under it first.
  graph->setAttribute(Qt::WA_OpaquePaintEvent);
  SetControlID(*graph, nID);
  return graph;
}

// Moved and marked for painting at the next turn of the event loop.
void Place(QWidget& graph, const platform::SPixelRect& rect) {
  graph.setGeometry(rect.nLeft, rect.nTop, rect.Width(), rect.Height());
  graph.update();
}

}  // namespace

CDlgWorkbookGraphsBase::CDlgWorkbookGraphsBase(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID,
                                               QWidget* pParent)
    : CDlgWorkbookBase(pWorkbook, nTemplateID, pParent),
      m_pCoverage(MakeGraph<plotting::CDataCoverage>(*this, IDC_SUMMARY_COVERAGE)),
      m_pRose(MakeGraph<CPlotFrequencyBySector>(*this, IDC_SUMMARY_ROSE)),
      m_pShear(MakeGraph<CPlotWindShearProfile>(*this, IDC_SUMMARY_SHEAR)),
      m_pMonthly(MakeGraph<CPlotMonthlyMeansProfile>(*this, IDC_SUMMARY_MONTHLY)),
      m_pDiurnal(MakeGraph<CPlotDiurnalProfile>(*this, IDC_SUMMARY_DIURNAL)) {}

CDlgWorkbookGraphsBase::~CDlgWorkbookGraphsBase() = default;

bool CDlgWorkbookGraphsBase::OnInitDialog() {
  CDlgWorkbookBase::OnInitDialog();
  LayoutGraphs();
  return true;
}

void CDlgWorkbookGraphsBase::resizeEvent(QResizeEvent* pEvent) {
  CDlgWorkbookBase::resizeEvent(pEvent);
  LayoutGraphs();
}

// An empty list from GetDatasetIDs(true) means that there is nothing to graph.
bool CDlgWorkbookGraphsBase::HasActiveDataset() const { return !m_pWorkbook->GetDatasetIDs(true).empty(); }

// The graphs appear or disappear together; both the dataset and the readiness condition must hold.
void CDlgWorkbookGraphsBase::ShowGraphs() {
  const bool shown = HasActiveDataset() && AreGraphsReady();
  for (QWidget* graph : std::vector<QWidget*>{m_pCoverage, m_pShear, m_pRose, m_pMonthly, m_pDiurnal}) {
    graph->setVisible(shown);
  }
}

// Needs the coverage rows in place to size the strip, but also works with none, when the extra
// rows alone give its height.
void CDlgWorkbookGraphsBase::LayoutGraphs() {
  const int height = this->height();
  const int rows = static_cast<int>(m_pCoverage->GetRows().size());
  // With 4 rows of 16 pixels the strip wants (4 + 3) * 16 * 1.3 = 145 pixels, which fits under the
  // limit of 160 in a pane 800 high. With 6 rows it wants 187 and is cut to 160.
  const int stripHeight = std::min(
      height / kMostCoverageShare,
      static_cast<int>((rows + kCoverageExtraRows) * m_pCoverage->GetRowHeight() * kCoverageRowSpacing));
  Place(*m_pCoverage, {0, 0, width(), stripHeight});
  std::vector<platform::SPixelRect> columns;
  ::utilities::SplitRectIntoColumns({0, stripHeight, width(), height}, 2, columns);
  std::vector<platform::SPixelRect> left;
  std::vector<platform::SPixelRect> right;
  ::utilities::SplitRectIntoTwoRows(columns[0], left);
  ::utilities::SplitRectIntoTwoRows(columns[1], right);
  // Shear stands above monthly means on the left, and the rose above the diurnal profile on the
  // right.
  Place(*m_pShear, left[0]);
  Place(*m_pRose, right[0]);
  Place(*m_pMonthly, left[1]);
  Place(*m_pDiurnal, right[1]);
  update();
}

// Drops the data of the previous run; CreateGraphs calls this before it sets the waiting texts.
void CDlgWorkbookGraphsBase::ClearGraphs() {
  m_pCoverage->RemoveAllRows();
  m_pShear->RemoveAllSeries();
  m_pRose->ClearData();
  m_pMonthly->RemoveAllSeries();
  m_pDiurnal->RemoveAllSeries();
}

// CreateGraphs passes a local object that ends with the run, so a graph must not hold on to a
// reference into units after a load method returns.
void CDlgWorkbookGraphsBase::LoadCoverage(const SWorkbookSummaryUnits& units) {
  m_pCoverage->SetCoverageInfo(units.m_coverage);
  m_pCoverage->SetTitle(kSummaryCoverageTitle);
  m_pCoverage->Refresh();
}

void CDlgWorkbookGraphsBase::LoadShear(const SWorkbookSummaryUnits& units) { m_pShear->SetData(units.m_shear); }

void CDlgWorkbookGraphsBase::LoadRose(const SWorkbookSummaryUnits& units) { m_pRose->SetData(units.m_rose); }

// Expects m_monthly to be computed already by the caller.
void CDlgWorkbookGraphsBase::LoadMonthly(const SWorkbookSummaryUnits& units) {
  m_pMonthly->SetDataFromCaboodle(units.m_monthly);
}

void CDlgWorkbookGraphsBase::LoadDiurnal(const SWorkbookSummaryUnits& units) {
  m_pDiurnal->SetProfiles(units.m_diurnal);
}

}  // namespace ui
