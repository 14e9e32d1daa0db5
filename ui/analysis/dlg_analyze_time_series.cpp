/*
 * Puts a workbook's series into a triple plot and keeps that plot in step with the row of options
 * above it. Control states travel through UpdateData into members, and the plot calls take their
 * focus dataset, colour mode and resampling switch from there, so UpdateData(true) has to run
 * before them. A refresh or a changed time step goes through RebuildPlot, which builds the series
 * anew; colour and focus clicks go through RestylePlot, which works on the series already built.
 * UpdateControls follows both routes and fits the options to the state just read.
 */
#include "ui/analysis/dlg_analyze_time_series.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>
#include <array>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/time/date_range.h"
#include "platform/wait_cursor.h"
#include "plotting/triple_plot_graph_data.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/visibility_settings.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/time_choices.h"
#include "widgets/status/popup_status.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using plotting::CTripleTSPlotWithLegend;

constexpr int kOptionsTop = 4;
constexpr int kRowHeight = 24;

// The range lies inside the span.
bool LiesWithin(const CDateRange& range, const CDateRange& span) {
  // Both ends are inclusive, so a range equal to the span lies within it. A range from day 5 to
  // day 35 fails against a span of day 1 to day 30 because of its end alone.
  return !date_time_functions::IsBefore(range.GetStart(), span.GetStart()) &&
         !date_time_functions::IsBefore(span.GetEnd(), range.GetEnd());
}

}  // namespace

CDlgAnalyzeTimeSeries::CDlgAnalyzeTimeSeries(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgWorkbookBase(pWorkbook, IDD_ANALYZE_TIME_SERIES, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  // The controls must exist before the resize: resizeEvent leads to LayoutPlot, which uses the
  // options row and the plot without testing them for null.
  CreateControls();
  resize(1000, 700);
}

CDlgAnalyzeTimeSeries::~CDlgAnalyzeTimeSeries() = default;

void CDlgAnalyzeTimeSeries::CreateControls() {
  m_pchkResample =
      MakeAnalysisControl<QCheckBox>(*this, IDC_TIME_SERIES_RESAMPLE, {8, kOptionsTop + 2, 96, 20}, "Resample to");
  m_pcmbTimeStep = MakeAnalysisControl<CComboBoxOfTimeSteps>(*this, IDC_TIME_SERIES_TIME_STEP,
                                                             {106, kOptionsTop, 130, kRowHeight});
  m_pColorCaption =
      MakeAnalysisControl<QLabel>(*this, 4922, {250, kOptionsTop + 2, 100, 20}, "Assign colors by");
  m_pradByColumn = MakeAnalysisControl<QRadioButton>(*this, IDC_TIME_SERIES_COLOR_BY_COLUMN,
                                                     {352, kOptionsTop + 2, 100, 20}, "data column");
  m_pradByDataset = MakeAnalysisControl<QRadioButton>(*this, IDC_TIME_SERIES_COLOR_BY_DATASET,
                                                      {454, kOptionsTop + 2, 80, 20}, "dataset");
  auto* pColors = new QButtonGroup(this);
  pColors->addButton(m_pradByColumn, BY_DATA_COLUMN);
  pColors->addButton(m_pradByDataset, BY_DATASET);
  m_pchkFocus = MakeAnalysisControl<QCheckBox>(*this, IDC_TIME_SERIES_FOCUS, {548, kOptionsTop + 2, 76, 20}, "Focus on");
  m_pcmbFocusDataset = MakeAnalysisControl<CComboBoxOfDatasets>(*this, IDC_TIME_SERIES_FOCUS_DATASET,
                                                                {626, kOptionsTop, 180, kRowHeight});
  // The row of options in a layout, each control as wide as its text in
  // the window's font; the row keeps its width, the plot takes what is
  // left.
  // The template's right edge stays the least width, which the plot's
  // legend needs; wider texts widen it.
  const int nTemplateRight = m_pcmbFocusDataset->geometry().right() + 8;
  // The template's right edge had to be read before the layout takes over and moves the combo.
  // With the combo at 626 and 180 wide, right() is 805 and the edge comes to 813.
  m_pOptionsRow = new QWidget(this);
  auto* pRow = new QHBoxLayout(m_pOptionsRow);
  pRow->setContentsMargins(8, 0, 8, 0);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pchkResample, m_pcmbTimeStep, m_pColorCaption,
                                                           m_pradByColumn, m_pradByDataset, m_pchkFocus,
                                                           m_pcmbFocusDataset}) {
    // The two combos keep the widths given above as their least; the other controls get no
    // minimum, so that the layout can size them from their texts.
    pControl->setMinimumWidth(pControl == m_pcmbTimeStep || pControl == m_pcmbFocusDataset ? pControl->width() : 0);
    pRow->addWidget(pControl);
  }
  pRow->addStretch(1);
  constexpr int kLeastPlotHeight = 300;
  setMinimumSize(std::max(nTemplateRight, m_pOptionsRow->sizeHint().width()), kLeastPlotHeight);
  m_pPlot = new plotting::CTripleTimeSeriesPlot(this);
  SetControlID(*m_pPlot, IDC_TIME_SERIES_PLOT);
  m_pPlot->setGeometry(0, 0, 100, 100);
  // The plot stays hidden until RebuildPlot has put datasets into it.
  m_pPlot->hide();

  // clicked and activated come from the user's actions, not from setChecked or setCurrentIndex, so
  // UpdateData(false) and the reset of the step combo start no rebuild.
  connect(m_pchkResample, &QCheckBox::clicked, this, [this] { OnResampleChanged(); });
  connect(m_pcmbTimeStep, &QComboBox::activated, this, [this] { OnResampleChanged(); });
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{m_pchkFocus, m_pradByColumn, m_pradByDataset}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { RestylePlot(); });
  }
  connect(m_pcmbFocusDataset, &QComboBox::activated, this, [this] { RestylePlot(); });
}

bool CDlgAnalyzeTimeSeries::OnInitDialog() {
  CDlgWorkbookBase::OnInitDialog();
  m_pcmbTimeStep->Fill(true, false);
  // The first entry stands for no resampling.
  m_pcmbTimeStep->setItemText(0, QStringLiteral("<select>"));
  m_pcmbTimeStep->setCurrentIndex(0);
  UpdateData(false);
  LayoutPlot();
  UpdateControls();
  return false;
}

// With true the controls go into the members, with false the members go into the controls. The
// focus dataset is read but not written back: RefreshFromWorkbook hands the combo its selection
// when it fills it.
void CDlgAnalyzeTimeSeries::UpdateData(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    m_bResample = m_pchkResample->isChecked();
    m_nColorMode = m_pradByDataset->isChecked() ? BY_DATASET : BY_DATA_COLUMN;
    m_bFocus = m_pchkFocus->isChecked();
    m_strFocusDatasetID = m_pcmbFocusDataset->GetSelectedDatasetID();
  } else {
    m_pchkResample->setChecked(m_bResample);
    m_pradByColumn->setChecked(m_nColorMode == BY_DATA_COLUMN);
    m_pradByDataset->setChecked(m_nColorMode == BY_DATASET);
    m_pchkFocus->setChecked(m_bFocus);
  }
}

std::int64_t CDlgAnalyzeTimeSeries::GetSelectedTimeStep() const {
  // The switch comes from m_bResample but the step straight from the combo. Without
  // UpdateData(true) beforehand, an old switch would be combined with a new step.
  return m_bResample && m_pcmbTimeStep->HasTimeStepSelected() ? m_pcmbTimeStep->GetSelectedTimeStep() : 0;
}

std::string CDlgAnalyzeTimeSeries::GetFocusDatasetID() const { return m_bFocus ? m_strFocusDatasetID : std::string(); }

void CDlgAnalyzeTimeSeries::RefreshFromWorkbook() {
  const platform::CWaitCursor wait;
  // The combo is filled before UpdateData(true) reads it, so that the focus dataset used for the
  // new plot is taken from the new list.
  m_pcmbFocusDataset->FillFromDatasetIDs(*m_pWorkbook, m_pcmbFocusDataset->GetSelectedDatasetID(),
                                         m_pWorkbook->GetDatasetIDs(true), false, false);
  UpdateData(true);
  RebuildPlot();
  UpdateControls();
}

void CDlgAnalyzeTimeSeries::RebuildPlot() {
  m_pPlot->hide();
  // Without datasets the plot stays hidden, and the built time step keeps its earlier value.
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  // The visibility, the view and whether there was data are read before ShowWorkbook fills the
  // plot again; afterwards they would no longer describe what the user was looking at.
  const plotting::MPlotTripleTSVisibilitySettings visibility = m_pPlot->GetPanel().GetVisibilitySettings();
  const std::int64_t nTimeStep = GetSelectedTimeStep();
  const CDateRange view = m_pPlot->GetLowerPane().GetViewRange();
  const bool bHadData = m_pPlot->GetLowerPane().GetSeriesCount() > 0;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  m_pPlot->ShowWorkbook(*m_pWorkbook, &nTimeStep, visibility, pStatus, GetFocusDatasetID(),
                        m_nColorMode == BY_DATASET);
  // OnResampleChanged compares against this value to tell whether the series must be built again.
  m_nBuiltTimeStep = nTimeStep;
  if (bHadData) {
    // The old view returns only if the new data covers it completely. A view of 1 to 31 March is
    // dropped when the data now ends on 20 March, and the plot keeps the view it has after
    // ShowWorkbook.
    if (LiesWithin(view, m_pPlot->GetLowerPane().GetDataRange())) {
      m_pPlot->ZoomToDateRange(view);
    }
    m_pPlot->UpdateScrollBar();
  } else {
    ShowFirstView();
  }
  LayoutPlot();
  m_pPlot->show();
  m_bBuilt = true;
}

void CDlgAnalyzeTimeSeries::ShowFirstView() {
  // Without series there is no data range to zoom in, but the panes still get their categories
  // below.
  if (m_pPlot->GetLowerPane().GetSeriesCount() > 0) {
    const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
    const std::vector<std::string> datasets = m_pWorkbook->GetDatasetIDs(true);
    const CDateRange common = query.GetCommonDateRange(datasets);
    const CDateRange overall = query.GetOverallDateRange(datasets);
    const aeolyx_engine_lib::SDateTime start =
        common.GetStart().IsValid() && common.GetEnd().IsValid() ? common.GetStart() : overall.GetStart();
    // A start on 1 January gives a view up to 31 January. Data spanning 20 days cannot contain it,
    // and then no zoom takes place.
    const CDateRange first(start, date_time_functions::AddTicks(start, kFirstViewDays * aeolyx_engine_lib::kTicksPerDay));
    if (LiesWithin(first, m_pPlot->GetLowerPane().GetDataRange())) {
      m_pPlot->ZoomToDateRange(first);
    }
  }
  m_pPlot->UpdateScrollBar();
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // The loop below indexes this array by pane number, so the order must stay upper, middle, lower
  // and the pane constants must run from 0 to 2.
  const std::array<std::pair<std::int32_t, std::int32_t>, 3> axes = {
      std::pair{preferences.GetTimeSeriesTopGraphLeftYAxis(), preferences.GetTimeSeriesTopGraphRightYAxis()},
      std::pair{preferences.GetTimeSeriesMiddleGraphLeftYAxis(), preferences.GetTimeSeriesMiddleGraphRightYAxis()},
      std::pair{preferences.GetTimeSeriesBottomGraphLeftYAxis(), preferences.GetTimeSeriesBottomGraphRightYAxis()}};
  plotting::CTriplePlotLegend& legend = m_pPlot->GetPanel().GetLegend();
  for (int nPane = CTripleTSPlotWithLegend::PANE_UPPER; nPane <= CTripleTSPlotWithLegend::PANE_LOWER; ++nPane) {
    const auto [nLeft, nRight] = axes[static_cast<std::size_t>(nPane)];
    // A right axis only beside a left one.
    if (nLeft == 0) {
      // A left preference of 0 skips the pane even if a right one is set, so the legend's state
      // for that pane is left as it is.
      continue;
    }
    legend.ShowCategoryInPane(nPane, plotting::ColumnTypeToTripleTSChannel(nLeft));
    if (nRight != 0) {
      legend.ShowCategoryInPane(nPane, plotting::ColumnTypeToTripleTSChannel(nRight));
    }
  }
}

void CDlgAnalyzeTimeSeries::RestylePlot() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  // A changed step is rebuilt at once by OnResampleChanged, so the step passed on here is normally
  // the one the series were built with.
  const std::int64_t nTimeStep = GetSelectedTimeStep();
  m_pPlot->UpdateWorkbookFlags(*m_pWorkbook, &nTimeStep, {}, GetFocusDatasetID(), m_nColorMode == BY_DATASET);
  UpdateControls();
}

void CDlgAnalyzeTimeSeries::OnResampleChanged() {
  UpdateData(true);
  // Ticking the box while no step is chosen leaves the step at 0. If the plot was built with 0,
  // nothing is rebuilt and UpdateControls merely enables the combo.
  if (GetSelectedTimeStep() != m_nBuiltTimeStep) {
    RefreshFromWorkbook();
  }
  UpdateControls();
}

void CDlgAnalyzeTimeSeries::resizeEvent(QResizeEvent* pEvent) {
  CDlgWorkbookBase::resizeEvent(pEvent);
  LayoutPlot();
}

void CDlgAnalyzeTimeSeries::LayoutPlot() {
  // In a window narrower than the row's texts the row runs past the edge instead of squeezing its
  // controls.
  m_pOptionsRow->setGeometry(0, kOptionsTop, std::max(width(), m_pOptionsRow->sizeHint().width()),
                             m_pOptionsRow->sizeHint().height());
  // QRect::bottom() is the last row inside the rectangle, hence the 1. A row 24 high at 4 has its
  // bottom at 27, and the plot starts at 28.
  const int nTop = m_pOptionsRow->geometry().bottom() + 1;
  m_pPlot->setGeometry(0, nTop, width(), std::max(0, height() - nTop));
}

void CDlgAnalyzeTimeSeries::UpdateControls() {
  // Focus greys out the other datasets, so it is offered from two datasets on.
  const bool bSeveral = m_pWorkbook->GetDatasetIDs(true).size() >= 2;
  m_pchkFocus->setVisible(bSeveral);
  m_pcmbFocusDataset->setVisible(bSeveral);
  // The enabled states follow the members, not the check boxes, so they are right only after
  // UpdateData has brought the two together.
  m_pcmbTimeStep->setEnabled(m_bResample);
  m_pcmbFocusDataset->setEnabled(m_bFocus);
}

}  // namespace ui
