/*
 * Draws one chosen column as a colour map, limited to the steps and dates that the filter passes.
 * The column combo drives everything: its key names the dataset the filter panel follows, as well
 * as the revision and column that Calculate looks up. The panel is therefore brought to the
 * column's dataset before the map is calculated. Calculate replaces the data but carries the
 * plot's settings over, which is how a chosen colour scheme survives.
 */
#include "ui/analysis/dlg_analyze_dmap.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_dmap.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/column_choice.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {

CDlgAnalyzeDMap::CDlgAnalyzeDMap(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_DMAP, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  auto* pCaption = MakeAnalysisControl<QLabel>(*this, IDC_DMAP_COLUMN_CAPTION, {8, 8, 120, 18}, "Data column");
  m_pcmbColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_DMAP_COLUMN, {8, 28, 264, 24});
  m_pbtnChangeColorScheme = MakeAnalysisControl<QPushButton>(*this, IDC_DMAP_CHANGE_COLOR_SCHEME, {8, 58, 160, 24},
                                                             "Change Color Scheme");
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 90, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pCaption}});
  m_leftColumn.AddRow({{m_pcmbColumn}});
  m_leftColumn.AddRow({{m_pbtnChangeColorScheme}}, false);
  m_leftColumn.AddRow({{pPlaceholder}});

  m_pPlot = MakeAnalysisPlot<plotting::MPlotDMap>(*this, IDC_DMAP_PLOT, {0, 0, 100, 100});

  // Emitted for the user's choice only, so refilling the combo from code does not calculate here.
  connect(m_pcmbColumn, &QComboBox::activated, this, [this] {
    const platform::CWaitCursor wait;
    ReadControls();
    // The panel takes the column's dataset before the map is drawn.
    OnDatasetSelectionChanged();
    Calculate();
    m_pcmbColumn->setFocus();
  });
  connect(m_pbtnChangeColorScheme, &QPushButton::clicked, this, [this] {
    std::vector<std::string> schemes;
    m_pPlot->GetColorSchemeNames(schemes);
    // A reference into the plot's own settings, so the next line changes the plot directly. With
    // three schemes the index runs 0, 1, 2, 0; the test for an empty list avoids a modulo by zero.
    int& nScheme = m_pPlot->GetSettings().m_nColorScheme;
    nScheme = schemes.empty() ? 0 : (nScheme + 1) % static_cast<int>(schemes.size());
    Calculate();
  });
  resize(900, 600);
  LayoutControls();
}

CDlgAnalyzeDMap::~CDlgAnalyzeDMap() = default;

// Read from the combo at each call, so there is no stored id to keep in step.
std::string CDlgAnalyzeDMap::GetFilterDatasetID() const { return m_pcmbColumn->GetSelectedColumnKey().m_sDatasetID; }

void CDlgAnalyzeDMap::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeDMap::LayoutControls() {
  const int nLeft = FitLeftColumn() + 1;
  ExtendFilterPanelToBottom();
  // Leaves 2 pixels above and 5 to the right and below. In a window of 900 by 600 with nLeft at
  // 273, the plot is 622 wide and 593 high.
  m_pPlot->setGeometry(nLeft, 2, std::max(0, width() - nLeft - 5), std::max(0, height() - 7));
  m_pPlot->update();
}

void CDlgAnalyzeDMap::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // The combo is refilled first, because GetFilterDatasetID takes the panel's dataset from its
  // selection.
  RefillWithEveryVisibleColumn(*m_pcmbColumn, *m_pWorkbook);
  OnDatasetSelectionChanged();
  LayoutControls();
  Calculate();
}

void CDlgAnalyzeDMap::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
}

void CDlgAnalyzeDMap::OnFilterSettingsChanged() {
  const platform::CWaitCursor wait;
  ReadControls();
  Calculate();
}

// Each lookup is tested before the next one uses it, and nothing in the plot is touched until all
// have succeeded.
void CDlgAnalyzeDMap::Calculate() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  // The column in its own revision's frame; the map keeps its content when
  // any step fails.
  const aeolyx_engine_lib::TriKey key = m_pcmbColumn->GetSelectedColumnKey();
  aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(key.m_sDatasetID);
  if (pDataset == nullptr || !pDataset->HasRevision(key.m_sRevisionID)) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame* pFrame = pDataset->GetDataFrame(key.m_sRevisionID);
  const aeolyx_engine_lib::CDataColumn* pColumn = pFrame != nullptr ? pFrame->FindColumnByID(key.m_sColumnID) : nullptr;
  if (pColumn == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CSegmentChain steps =
      aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {key}, *pCriteria);
  // The dates span the workbook's active datasets and not just the column's own.
  const aeolyx_engine_lib::CDateRange range =
      pCriteria->GetDateRangeForWorkbook(*m_pWorkbook, m_pWorkbook->GetDatasetIDs(true));
  // Fetched before SetData and applied after it, so the user's settings outlast the change of
  // data.
  const plotting::CSettingsGroupMPlotDMap kept = m_pPlot->GetSettingsGroup();
  m_pPlot->SetData(*pColumn, pColumn->GetValues(), steps, range, pColumn->GetLabel(false), pColumn->GetUnitsText());
  m_pPlot->ApplySettingsGroup(kept);
  m_pPlot->update();
}

}  // namespace ui
