/*
 * Draws the percentiles of one workbook column as a seasonal curve, worked out anew when the
 * column, the filter or the workbook changes. The three paths share one sequence: Calculate turns
 * the chosen column into percentile columns in m_upProfile, FillGraph hands that frame to the plot
 * and styles its series, and ShowPlotIfComplete decides from the frame's column count whether the
 * plot is seen. The order matters because the frame is the link between the steps. The column
 * combo also names the dataset the filter panel works on, so it must be up to date before the
 * panel is.
 */
#include "ui/analysis/dlg_analyze_seasonality_profile.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "engine/analysis/statistics/time/seasonality_profile.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/seasonality_percentile_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/profile_store.h"
#include "platform/wait_cursor.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/triple_plot_legend.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/column_choice.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"

namespace ui {
namespace {

const char* const kSeasonalityProfileSection = "SeasonalityProfileAnalysis";
const char* const kSeasonalityFormatKey = "FormatGraphicalOrTabular";

using plotting::CTripleTSPlotWithLegend;

// A complete result holds the eleven percentile columns.
constexpr std::size_t kCompleteColumns = 11;
constexpr int kMedianLineWidth = 3;
// Wide enough for the plot's legend beside the left column in the
// program's font.
constexpr int kMinimumWidthTwips = 13000;
constexpr int kMinimumHeightTwips = 9700;

}  // namespace

CDlgAnalyzeSeasonalityProfile::CDlgAnalyzeSeasonalityProfile(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                             QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_SEASONALITY_PROFILE, pParent),
      m_upProfile(std::make_unique<aeolyx_engine_lib::CDataFrame>()) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  auto* pCaption =
      MakeAnalysisControl<QLabel>(*this, IDC_SEASONALITY_COLUMN_CAPTION, {8, 8, 120, 18}, "Data column");
  m_pcmbColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_SEASONALITY_COLUMN, {8, 28, 264, 24});
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 60, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pCaption}});
  m_leftColumn.AddRow({{m_pcmbColumn}});
  m_leftColumn.AddRow({{pPlaceholder}});
  // The window is the plot's Qt parent and deletes it, so the member is a plain pointer. It starts
  // hidden because m_upProfile is still empty here.
  m_pPlot = new plotting::CTripleTimeSeriesPlot(this);
  SetControlID(*m_pPlot, IDC_SEASONALITY_PLOT);
  m_pPlot->hide();

  // The signal activated comes from a choice by the user, not from code that sets the index, so
  // the refill in RefreshFromWorkbook does not start a second calculation through this handler.
  connect(m_pcmbColumn, &QComboBox::activated, this, [this] {
    const platform::CWaitCursor wait;
    // What stands in the filter panel is stored before the change of dataset below can give the
    // panel other contents.
    ReadControls();
    // The panel takes the column's dataset first.
    OnDatasetSelectionChanged();
    OnSettingsChanged();
    m_pcmbColumn->setFocus();
  });
  // The window has no format switch: the stored format stays as it was.
  if (const platform::CProfileStore* pProfile = GetApplicationProfile()) {
    // The present m_nFormat doubles as the default, so it holds when the store has no entry.
    m_nFormat = pProfile->ReadProfileInt(kSeasonalityProfileSection, kSeasonalityFormatKey, m_nFormat);
  }
  SetMinimumSizeInTwips(kMinimumWidthTwips, kMinimumHeightTwips);
  resize(900, 650);
  LayoutControls();
}

CDlgAnalyzeSeasonalityProfile::~CDlgAnalyzeSeasonalityProfile() {
  if (platform::CProfileStore* pProfile = GetApplicationProfile()) {
    pProfile->WriteProfileInt(kSeasonalityProfileSection, kSeasonalityFormatKey, m_nFormat);
  }
}

std::string CDlgAnalyzeSeasonalityProfile::GetFilterDatasetID() const {
  return m_pcmbColumn->GetSelectedColumnKey().m_sDatasetID;
}

void CDlgAnalyzeSeasonalityProfile::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeSeasonalityProfile::LayoutControls() {
  const int nLeft = FitLeftColumn() + 19;
  ExtendFilterPanelToBottom();
  // The floor of 250 keeps the sums sensible in a tiny window, and the max with 0 below stops a
  // wide left column from giving a negative size. At 900 by 650 with nLeft at 291, the plot gets
  // 900 - 4 - 291 = 605 by 650 - 29 - 4 = 617.
  const int nWidth = std::max(width(), 250);
  const int nHeight = std::max(height(), 250);
  m_pPlot->setGeometry(nLeft, 4, std::max(0, nWidth - 4 - nLeft), std::max(0, nHeight - 29 - 4));
}

void CDlgAnalyzeSeasonalityProfile::ShowPlotIfComplete() {
  // The frame is the sole evidence of success: Calculate clears it first, so a failed run leaves
  // fewer than eleven slots and hides the plot.
  const bool bComplete = m_upProfile->GetColumnSlots().size() >= kCompleteColumns;
  if (bComplete != m_pPlot->isVisible()) {
    m_pPlot->setVisible(bComplete);
    // The legend measures its rows once it shows.
    m_pPlot->RecalcLayout();
  }
}

// The first ShowPlotIfComplete still judges the previous result, the second the new one. The combo
// is refilled before OnDatasetSelectionChanged because GetFilterDatasetID reads its selection, and
// Calculate then needs the criteria that belong to that dataset.
void CDlgAnalyzeSeasonalityProfile::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  ShowPlotIfComplete();
  RefillWithEveryVisibleColumn(*m_pcmbColumn, *m_pWorkbook);
  OnDatasetSelectionChanged();
  Calculate();
  FillGraph();
  ShowPlotIfComplete();
  LayoutControls();
}

void CDlgAnalyzeSeasonalityProfile::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
}

void CDlgAnalyzeSeasonalityProfile::OnFilterSettingsChanged() {
  ReadControls();
  OnSettingsChanged();
}

void CDlgAnalyzeSeasonalityProfile::OnSettingsChanged() {
  const platform::CWaitCursor wait;
  Calculate();
  FillGraph();
  ShowPlotIfComplete();
}

void CDlgAnalyzeSeasonalityProfile::Calculate() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  // FillGraph opens with the same test, so without datasets or criteria neither the frame nor the
  // plot's contents are touched.
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  aeolyx_engine_lib::CVizadivaSeasonalityProfile unit;
  // The local shared pointer keeps the popup alive until the calculation is over.
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  unit.SetCallbackReceiver(pStatus);
  aeolyx_engine_lib::CDataFrameChangerComplete changer(*m_upProfile);
  // A failed calculation leaves the frame empty and the plot hidden.
  m_upProfile->Clear();
  const aeolyx_engine_lib::TriKey key = m_pcmbColumn->GetSelectedColumnKey();
  aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(key.m_sDatasetID);
  // The revision is checked before its frame is fetched. A missing dataset, revision or column
  // ends as a null pColumn, which leaves the cleared frame empty.
  const aeolyx_engine_lib::CDataFrame* pFrame =
      pDataset != nullptr && pDataset->HasRevision(key.m_sRevisionID) ? pDataset->GetDataFrame(key.m_sRevisionID)
                                                                        : nullptr;
  const aeolyx_engine_lib::CDataColumn* pColumn = pFrame != nullptr ? pFrame->FindColumnByTriKey(key) : nullptr;
  if (pColumn == nullptr) {
    return;
  }
  // Both type and subtype must match: a WD column of another subtype is handled like an ordinary
  // value.
  m_bDirectional = pColumn->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::WD &&
                   pColumn->GetSubtype() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
  // A profile of no value (no step passes the filter) draws no year: its
  // columns would span one the record does not hold. The filter panel
  // says why nothing is drawn.
  if (unit.Generate(*m_pWorkbook, key, *pCriteria, m_bDirectional) && unit.m_iLastValueDay >= unit.m_iFirstValueDay) {
    // With a step of 10 the percentiles run 0, 10, ... 100, which makes the eleven columns
    // ShowPlotIfComplete waits for.
    aeolyx_engine_lib::CreatePercentileColumns(unit, changer, kPercentileStep);
  }
}

void CDlgAnalyzeSeasonalityProfile::FillGraph() {
  if (m_pWorkbook->GetDatasetIDs(false).empty() || GetFilterCriteria() == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  CTripleTSPlotWithLegend& panel = m_pPlot->GetPanel();
  m_pPlot->ShowDataFrame(*m_upProfile, panel.GetVisibilitySettings(), {}, false);
  const std::size_t nSeries = m_upProfile->GetColumnSlots().size();
  // An odd count has a true middle: of eleven series, index 11 / 2 = 5 is the 50th percentile. An
  // empty frame gives false, so no line is widened.
  const bool bMiddle = nSeries % 2 == 1 && nSeries > 2;
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbColumn->GetSelectedColumnKey());
  for (int nPane = CTripleTSPlotWithLegend::PANE_UPPER; nPane <= CTripleTSPlotWithLegend::PANE_LOWER; ++nPane) {
    plotting::MPlotTimeSeriesWithCommonData& pane = panel.GetPane(nPane);
    plotting::MPlotCurvilinearSettings& settings = pane.GetCurvilinearSettings();
    // Resetting the widths first keeps a line that was the middle of an earlier result from
    // staying thick.
    settings.SetAllChannelsLineWidth(0);
    if (bMiddle && nSeries / 2 < settings.m_channels.size()) {
      settings.m_channels[nSeries / 2].m_iLineWidth = kMedianLineWidth;
    }
    if (pColumn != nullptr) {
      pane.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = pColumn->GetLabel(true);
    }
  }
  // Every refill shows the 10th, 50th and 90th percentile alone.
  const bool bThree = nSeries % 2 == 1 && nSeries > 4;
  for (std::size_t i = 0; i < nSeries; ++i) {
    // Of eleven series this keeps 1, 5 and 9. The subtraction is reached with bThree set, so
    // nSeries - 2 cannot wrap below zero.
    const bool bShown = !bThree || i == 1 || i == nSeries / 2 || i == nSeries - 2;
    for (int nPane = CTripleTSPlotWithLegend::PANE_UPPER; nPane <= CTripleTSPlotWithLegend::PANE_LOWER; ++nPane) {
      panel.SetChannelVisible(nPane, i, bShown, false);
    }
  }
  // The legend's boxes show what the panes draw.
  plotting::CTriplePlotLegend& legend = panel.GetLegend();
  for (int nPane = CTripleTSPlotWithLegend::PANE_UPPER; nPane <= CTripleTSPlotWithLegend::PANE_LOWER; ++nPane) {
    // Read after the visibility loop above, as the order has to reflect the channels just switched
    // on and off. The check boxes are synchronised once the three lists are in place.
    const std::vector<std::size_t>& order = panel.GetPane(nPane).GetShownOrder();
    legend.SetShownList(nPane, std::vector<std::uint64_t>(order.begin(), order.end()));
  }
  legend.SyncCheckBoxes();
  panel.RefreshPlots();
  m_pPlot->UpdateScrollBar();
  m_pPlot->update();
  LayoutControls();
}

}  // namespace ui
