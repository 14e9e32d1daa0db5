/*
 * Plots one cumulative curve for each ticked column and rebuilds all curves whenever the ticks,
 * the filter or the workbook change. FillColumnList restores or chooses the ticks, and Calculate
 * turns them into series, titles and the note about the filter's reach. The list signals changes
 * made by code as well as by the user, so refills and Clear All block its signals. Layout works
 * upwards from the window's bottom: filter panel, button, then list.
 */
#include "ui/analysis/dlg_analyze_cdf.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/filter_reach.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_cdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::TriKey;

// The smallest size of the window, in twips.
constexpr int kCdfMinimumWidthTwips = 11500;
constexpr int kCdfMinimumHeightTwips = 8000;
// The filter panel's gap to the window's bottom, the list's to the panel.
constexpr int kPanelBottomGap = 4;
constexpr int kListGap = 4;

}  // namespace

CDlgAnalyzeCDF::CDlgAnalyzeCDF(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_CDF, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  auto* pCaption = MakeAnalysisControl<QLabel>(*this, IDC_CDF_LIST_CAPTION, {8, 8, 120, 18}, "Data columns");
  m_plstColumns = MakeAnalysisControl<CCheckboxListOfColumns>(*this, IDC_CDF_COLUMNS, {8, 28, 264, 200});
  // Columns in one plot share the x axis, and Calculate takes its units from the first ticked
  // column alone, which holds only while the ticks are limited to one unit.
  m_plstColumns->SetMaxUnits(1);
  m_pbtnClearAll = MakeAnalysisControl<QPushButton>(*this, IDC_CDF_CLEAR_ALL, {8, 234, 90, 24}, "Clear All");
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 266, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pCaption}});
  m_leftColumn.AddRow({{m_plstColumns}});
  m_leftColumn.AddRow({{m_pbtnClearAll}});
  m_leftColumn.AddRow({{pPlaceholder}});

  m_pPlot = new CPlotCDF();
  m_pPlot->setParent(this);
  SetControlID(*m_pPlot, IDC_CDF_PLOT);
  m_pPlot->setGeometry(0, 0, 100, 100);
  m_pPlot->SetDoubleBuffered(true);
  m_pFilterNote = MakeFilterNote(*this, IDC_CDF_FILTER_NOTE);

  connect(m_plstColumns, &QListWidget::itemChanged, this, [this] { OnColumnChecksChanged(); });
  connect(m_pbtnClearAll, &QPushButton::clicked, this, [this] {
    // Cleared, not redrawn: the next tick draws.
    const QSignalBlocker blocker(m_plstColumns);
    m_plstColumns->UncheckAll();
  });
  SetMinimumSizeInTwips(kCdfMinimumWidthTwips, kCdfMinimumHeightTwips);
  resize(900, 640);
  LayoutControls();
}

CDlgAnalyzeCDF::~CDlgAnalyzeCDF() = default;

void CDlgAnalyzeCDF::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Places the left column from the bottom up. For a window 640 high with a panel of 170 and a
// button of 24, the panel's top is 466, the button's 438, and the list ends at 434. Without a
// created panel the button starts at 612 and the list ends at 608.
void CDlgAnalyzeCDF::LayoutControls() {
  const int nLeft = FitLeftColumn() + 1;
  int nListBottom = height() - kListGap;
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    QRect panel = m_upSubdlgFilterSettings->geometry();
    panel.moveBottom(height() - 1 - kPanelBottomGap);
    m_upSubdlgFilterSettings->setGeometry(panel);
    nListBottom = panel.top() - kListGap;
  }
  // The button stays under the list, the list ends above it.
  const int nButtonTop = nListBottom - m_pbtnClearAll->height();
  // In a very low window the button stops at the list's top, and the list below keeps a height of
  // at least one pixel.
  m_pbtnClearAll->move(m_pbtnClearAll->x(), std::max(m_plstColumns->y(), nButtonTop));
  QRect list = m_plstColumns->geometry();
  list.setBottom(std::max(list.top(), nButtonTop - kListGap));
  m_plstColumns->setGeometry(list);
  const int nWidth = std::max(0, width() - nLeft - 4);
  const int nTop = PlaceFilterNote(*m_pFilterNote, nLeft, 4, nWidth);
  m_pPlot->setGeometry(nLeft, nTop, nWidth, std::max(0, height() - 29 - nTop));
  m_pPlot->update();
}

void CDlgAnalyzeCDF::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  FillColumnList();
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  LayoutControls();
  Calculate();
}

// The ticked keys are read before the refill, which rebuilds the items. No ticks count as no
// choice yet, so a refresh after Clear All ticks the primary speed columns of the active datasets
// again.
void CDlgAnalyzeCDF::FillColumnList() {
  m_bFillingList = true;
  const QSignalBlocker blocker(m_plstColumns);
  std::vector<TriKey> keys = m_plstColumns->GetCheckedColumnKeys();
  if (keys.empty()) {
    const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
    for (const std::string& datasetID : m_pWorkbook->GetDatasetIDs(true)) {
      const TriKey primary =
          query.GetPrimaryColumnKey(datasetID, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
      if (!primary.m_sColumnID.empty()) {
        keys.push_back(primary);
      }
    }
  }
  const aeolyx_engine_lib::CColumnExpression visible(
      std::string(), aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
      aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  m_plstColumns->FillFromWorkbook(*m_pWorkbook, visible, true);
  m_plstColumns->CheckColumnKeys(keys, true);
  m_bFillingList = false;
}

void CDlgAnalyzeCDF::OnColumnChecksChanged() {
  // Ticks set during a refill would otherwise start a calculation on a half-filled list.
  if (m_bFillingList) {
    return;
  }
  const platform::CWaitCursor wait;
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  Calculate();
  m_plstColumns->ApplyUnitsLimit();
}

void CDlgAnalyzeCDF::OnFilterSettingsChanged() {
  const platform::CWaitCursor wait;
  Calculate();
}

void CDlgAnalyzeCDF::Calculate() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  // The plot's settings are taken before its series are removed and applied again once the new
  // ones are in, so what the user set outlasts a recalculation.
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pPlot->GetSettingsGroup();
  m_pPlot->RemoveAllSeries();
  const std::vector<TriKey> keys = m_plstColumns->GetCheckedColumnKeys();
  // The colors are read by the index of the key, so a column that does not resolve is skipped
  // without shifting the colors of those after it.
  const auto colors = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetColumnColors(keys, false);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const CDataColumn* pColumn = m_pWorkbook->GetDataColumn(keys[i]);
    if (pColumn == nullptr) {
      continue;
    }
    // Each chain is built for one key alone, so the other ticked columns are not part of what
    // decides its time steps.
    const aeolyx_engine_lib::CSegmentChain chain =
        aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {keys[i]}, *pCriteria);
    // Without a resampled column the series is still added, with no values, under the column's
    // label.
    const CDataColumn* pResampled = m_pWorkbook->GetResampledDataColumn(keys[i], chain);
    const std::vector<float> values =
        pResampled != nullptr ? pResampled->GetValues(chain, false) : std::vector<float>();
    m_pPlot->AddDistributionSeries(values, pColumn->GetLabel(true), colors[i].second, false);
  }
  m_pPlot->ApplySettingsGroup(kept, true, false);
  // The plot's top depends on the room the note takes, so the layout runs again when this call
  // reports true.
  if (ShowFilterReach(*m_pFilterNote, *m_pWorkbook, *pCriteria, keys)) {
    LayoutControls();
  }

  plotting::MPlotRectangularSettings& texts = m_pPlot->GetRectangularSettings();
  std::string xTitle;
  // A single column gives its label with the units in brackets, such as "Speed 80 m (m/s)";
  // several give the units alone, "m/s". A column without units gets no brackets. The separate
  // units text is cleared below because the title already holds them.
  const CDataColumn* pFirst = keys.empty() ? nullptr : m_pWorkbook->GetDataColumn(keys.front());
  if (pFirst != nullptr) {
    xTitle = pFirst->GetUnitsText();
    if (keys.size() == 1) {
      xTitle = pFirst->GetLabel(false) + (xTitle.empty() ? std::string() : " (" + xTitle + ")");
    }
  }
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = xTitle;
  texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS].clear();
  texts.m_astrDefaultTexts[plotting::TEXT_TITLE] = AppendFilterDescription("Cumulative Distribution Function");
  m_pPlot->Refresh();
  m_pPlot->update();
}

}  // namespace ui
