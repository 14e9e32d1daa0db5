/*
 * Supplies what sets the ratios window apart from the paired-columns window it derives from: the
 * captions and control numbers of its two choices, the grid they are paired on, and the drawing of
 * the pairs with an optional line. The pairs, the line and the flags come from the base and are
 * only read here.
 */
#include "ui/analysis/dlg_analyze_ratios.h"

#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "plotting/plot_curvilinear.h"

namespace ui {
namespace {

const CDlgAnalyzePairedColumns::SColumnChoices kRatiosColumnChoices{
    5700, "Numerator",   IDC_RATIOS_NUMERATOR_DATASET,   IDC_RATIOS_NUMERATOR_COLUMN,
    3930, "Denominator", IDC_RATIOS_DENOMINATOR_DATASET, IDC_RATIOS_DENOMINATOR_COLUMN};

}  // namespace

CDlgAnalyzeRatios::CDlgAnalyzeRatios(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyzePairedColumns(pWorkbook, IDD_ANALYZE_RATIOS, kRatiosColumnChoices, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateFilterPlaceholder(CreateLowerControls(168));
  resize(900, 640);
  LayoutControls();
}

aeolyx_engine_lib::CTimeContext CDlgAnalyzeRatios::GetNativeGrid(
    const std::vector<aeolyx_engine_lib::TriKey>& keys) const {
  // A 10-minute column against an hourly one gives the hourly grid.
  return aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetCoarsestTimeContext(keys);
}

void CDlgAnalyzeRatios::DrawPlot(const std::shared_ptr<callbacks::ICallbackReceiver>& /*pReceiver*/) {
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pPlot->GetSettingsGroup();
  m_pPlot->RemoveAllSeries();
  if (!SetPlotTexts()) {
    // The plot then stays empty, its series already removed.
    return;
  }
  const std::string yUnits = GetYUnits();
  // The plot takes ownership of the steps, so it gets a copy and the member stays usable.
  m_pPlot->AddColorSchemeSeries(m_afX, m_afY, std::make_unique<std::vector<std::int64_t>>(m_aiTimeSteps),
                                GetYSeriesColor(), "Data", yUnits, m_comparisonGrid, true);
  if (m_bBestFit && !m_afLineX.empty()) {
    m_pPlot->AddXYSeries(m_afLineX, m_afLineY, 0, m_strEquation, yUnits, true, plotting::STYLE_LINE, false);
  }
  m_pPlot->ApplySettingsGroup(kept, true, false);
  // Set again because the settings just applied were taken before the new texts.
  SetPlotTexts();
}

}  // namespace ui
