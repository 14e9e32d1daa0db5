/*
 * Draws monthly boxes for one chosen column and redraws them whenever the column, the grouping or
 * the filter changes. A new column or grouping passes through ReadControls,
 * OnDatasetSelectionChanged and Calculate in that order, so the filter panel follows the column's
 * dataset before its criteria are used. A change in the panel itself skips the middle step.
 * Calculate builds a fresh result on each run and hands it to the plot.
 */
#include "ui/analysis/dlg_analyze_boxplot.h"

#include <QCheckBox>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/column_choice.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_boxplot.h"

namespace ui {
namespace {

// The boxes of a column that does not resolve.
constexpr platform::ColorRef kUnresolvedColumnColor = 0x0000FF;

}  // namespace

CDlgAnalyzeBoxplot::CDlgAnalyzeBoxplot(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_BOXPLOT, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  auto* pCaption = MakeAnalysisControl<QLabel>(*this, IDC_BOXPLOT_COLUMN_CAPTION, {8, 8, 120, 18}, "Data column");
  m_pcmbColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_BOXPLOT_COLUMN, {8, 28, 264, 24});
  m_pchkCombineYears =
      MakeAnalysisControl<QCheckBox>(*this, IDC_BOXPLOT_COMBINE_YEARS, {8, 58, 264, 20}, "Combine years together");
  m_pchkCombineYears->setChecked(m_bCombineYears);
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 86, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pCaption}});
  m_leftColumn.AddRow({{m_pcmbColumn}});
  m_leftColumn.AddRow({{m_pchkCombineYears}});
  m_leftColumn.AddRow({{pPlaceholder}});

  m_pPlot = new CPlotBoxplot();
  m_pPlot->setParent(this);
  SetControlID(*m_pPlot, IDC_BOXPLOT_PLOT);
  m_pPlot->setGeometry(0, 0, 100, 100);
  m_pPlot->SetDoubleBuffered(true);

  // Qt emits activated for a user's pick only, so refilling the combo from code does not start a
  // calculation.
  connect(m_pcmbColumn, &QComboBox::activated, this, [this] {
    OnSettingsChanged();
    m_pcmbColumn->setFocus();
  });
  connect(m_pchkCombineYears, &QCheckBox::clicked, this, [this] { OnSettingsChanged(); });
  resize(900, 600);
  LayoutControls();
}

CDlgAnalyzeBoxplot::~CDlgAnalyzeBoxplot() = default;

std::string CDlgAnalyzeBoxplot::GetFilterDatasetID() const { return m_pcmbColumn->GetSelectedColumnKey().m_sDatasetID; }

void CDlgAnalyzeBoxplot::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeBoxplot::LayoutControls() {
  const int nLeft = FitLeftColumn() + 1;
  ExtendFilterPanelToBottom();
  m_pPlot->setGeometry(nLeft, 2, std::max(0, width() - nLeft - 2), std::max(0, height() - 7));
  m_pPlot->update();
}

// The combo is refilled before OnDatasetSelectionChanged because GetFilterDatasetID reads the
// dataset from the selected column; the other way round the panel would follow the old selection.
void CDlgAnalyzeBoxplot::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  RefillWithEveryVisibleColumn(*m_pcmbColumn, *m_pWorkbook);
  OnDatasetSelectionChanged();
  LayoutControls();
  Calculate();
}

void CDlgAnalyzeBoxplot::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  m_bCombineYears = m_pchkCombineYears->isChecked();
}

void CDlgAnalyzeBoxplot::OnSettingsChanged() {
  const platform::CWaitCursor wait;
  ReadControls();
  OnDatasetSelectionChanged();
  Calculate();
}

void CDlgAnalyzeBoxplot::OnFilterSettingsChanged() {
  const platform::CWaitCursor wait;
  ReadControls();
  Calculate();
}

void CDlgAnalyzeBoxplot::Calculate() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  // With no dataset or no criteria the plot is left as it was, not emptied.
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  aeolyx_engine_lib::CVizadivaBoxplot unit;
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbColumn->GetSelectedColumnKey());
  platform::ColorRef color = kUnresolvedColumnColor;
  // A key that resolves to no column leaves the unit as constructed. It still goes to the plot, so
  // the boxes of the column shown before do not stay under the new selection.
  if (pColumn != nullptr) {
    unit.GenerateByMonth(*pColumn, *pCriteria, m_bCombineYears);
    color = static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pColumn));
  }
  m_pPlot->SetData(unit, color);
  m_pPlot->update();
}

}  // namespace ui
