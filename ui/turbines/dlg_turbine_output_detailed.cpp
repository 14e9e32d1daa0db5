/*
 * Shows the results behind a turbine output pane as time series, summary table, statistics by
 * period or direction, histogram or scatter plot. It keeps no results of its own: it reads the
 * pane's shortlist, and a new filter, bin width or sector count writes recalculated figures
 * straight into those same entries. A user's choice runs through the list fillers or calculations
 * it affects, then Rebuild, which reads the combos, lets one builder fill a widget and ends with
 * ShowControls to decide what is visible. The versus list depends on the chosen display, so it
 * must be refilled between a change of display and Rebuild. m_aRecomputedWithFilter ties the
 * calculations together: while it is empty, directions and histogram bins count the whole dataset,
 * afterwards the steps the filter pane lets through.
 */
#include "ui/turbines/dlg_turbine_output_detailed.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <numeric>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output_periods.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/statistics_by_division_tables.h"
#include "grids/formatters/turbine_output_comparison_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "platform/window_messages.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/rectangular_settings.h"
#include "plotting/settings_groups.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/turbines/dlg_turbine_output.h"
#include "ui/turbines/turbine_output_calculation.h"
#include "ui/turbines/turbine_output_detailed_views.h"
#include "ui/turbines/turbine_output_summary.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaWindTurbineOutput;
using aeolyx_engine_lib::STurbineOutputEntry;
using aeolyx_engine_lib::STurbineOutputResults;

namespace {

// The LL suffix makes the whole product 64-bit: 7 * 24 * 3600 * 1000000 is 604,800,000,000, far
// more than a 32-bit int can hold.
constexpr std::int64_t kFirstTimeSeriesSpan = 7LL * 24 * 3600 * 1000000;  // microseconds

// The records of the breakdown, in its order.
std::vector<const STurbineOutputResults*> GetRecords(const aeolyx_engine_lib::CTurbineOutputScenario& scenario,
                                                     int versus) {
  // The switch picks one of the scenario's own vectors, and the result points into it. The
  // pointers hold just until that breakdown is calculated again, so use them at once and don't
  // store them.
  const std::vector<STurbineOutputResults>* pRecords = nullptr;
  switch (versus) {
    case CDlgTurbineOutputDetailed::BY_YEAR: pRecords = &scenario.m_ByYear.m_aYearResults; break;
    case CDlgTurbineOutputDetailed::BY_MONTH: pRecords = &scenario.m_ByMonth.m_aMonthResults; break;
    case CDlgTurbineOutputDetailed::BY_MONTH_OF_DATASET:
      pRecords = &scenario.m_ByMonthOfDataset.m_aMonthResults;
      break;
    case CDlgTurbineOutputDetailed::BY_DIRECTION: pRecords = &scenario.m_ByDirection.m_aSectorResults; break;
    default: pRecords = &scenario.m_ByHour.m_aHourResults; break;
  }
  std::vector<const STurbineOutputResults*> records;
  for (const STurbineOutputResults& record : *pRecords) {
    records.push_back(&record);
  }
  return records;
}

// Wording for the versus list. It covers the breakdowns by two divisions as well, which
// GetVersusTitle leaves out because they are shown as tables and need no axis title.
const char* GetVersusText(int versus) {
  switch (versus) {
    case CDlgTurbineOutputDetailed::BY_YEAR: return "year";
    case CDlgTurbineOutputDetailed::BY_MONTH: return "month";
    case CDlgTurbineOutputDetailed::BY_MONTH_OF_DATASET: return "month of dataset";
    case CDlgTurbineOutputDetailed::BY_MONTH_AND_HOUR: return "month and hour of day";
    case CDlgTurbineOutputDetailed::BY_DIRECTION: return "direction";
    case CDlgTurbineOutputDetailed::BY_HOUR_OF_YEAR: return "hour of year";
    case CDlgTurbineOutputDetailed::BY_DAY_AND_HOUR: return "day of year and hour of day";
    default: return "hour of day";
  }
}

// Titles for the x axis of BuildGraph. A code without a case of its own gets the hour title,
// matching the fallback in GetRecords and GetPlot, so a new graphed breakdown needs a case in all
// three.
const char* GetVersusTitle(int versus) {
  switch (versus) {
    case CDlgTurbineOutputDetailed::BY_YEAR: return "Year";
    case CDlgTurbineOutputDetailed::BY_MONTH: return "Month";
    case CDlgTurbineOutputDetailed::BY_MONTH_OF_DATASET: return "Month of Dataset";
    case CDlgTurbineOutputDetailed::BY_DIRECTION: return "Sector";
    default: return "Hour of Day";
  }
}

}  // namespace

// Makes every widget once and leaves the filling to OnInitDialog; later rebuilds fill and show or
// hide these widgets but create none. Whether curtailment is offered is settled here from the
// pane's flags and stays fixed while the window lives.
CDlgTurbineOutputDetailed::CDlgTurbineOutputDetailed(aeolyx_engine_lib::CWorkbook& workbook,
                                                     CDlgTurbineOutput& turbineOutput, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_turbineOutput(turbineOutput),
      m_bCurtailment(!turbineOutput.GetSettings().m_setCurtailmentFlags.empty()) {
  setWindowTitle(QStringLiteral("Wind Turbine Output Results"));
  auto* pLayout = new QVBoxLayout(this);
  auto* pChoices = new QHBoxLayout;
  pChoices->addWidget(MakeLabelWithID(this, 2848, "Display"));
  m_pcmbDisplay = MakeControlWithID<CComboBoxOfIntegers>(this, 2846);
  pChoices->addWidget(m_pcmbDisplay);
  m_plblVersus = MakeLabelWithID(this, 2854, "versus");
  pChoices->addWidget(m_plblVersus);
  m_pcmbVersus = MakeControlWithID<CComboBoxOfIntegers>(this, 2852);
  pChoices->addWidget(m_pcmbVersus);
  m_plblScatterX = MakeLabelWithID(this, 3466, "versus");
  pChoices->addWidget(m_plblScatterX);
  m_pcmbScatterX = MakeControlWithID<CComboBoxOfIntegers>(this, 3464);
  pChoices->addWidget(m_pcmbScatterX);
  m_pchkColorBy = MakeControlWithID<QCheckBox>(this, 1838);
  m_pchkColorBy->setText(QStringLiteral("Color by"));
  pChoices->addWidget(m_pchkColorBy);
  m_pcmbColor = MakeControlWithID<CComboBoxOfIntegers>(this, 2638);
  pChoices->addWidget(m_pcmbColor);
  m_plblTurbine = MakeLabelWithID(this, 3154, "Turbine");
  pChoices->addWidget(m_plblTurbine);
  m_pcmbTurbine = MakeControlWithID<CComboBoxOfIntegers>(this, 3152);
  pChoices->addWidget(m_pcmbTurbine);
  m_plblSectors = MakeLabelWithID(this, 3192, "Sectors");
  pChoices->addWidget(m_plblSectors);
  m_pcmbSectors = MakeControlWithID<CComboBoxOfSectors>(this, 3188);
  pChoices->addWidget(m_pcmbSectors);
  m_plblFormat = MakeLabelWithID(this, 4328, "Format");
  pChoices->addWidget(m_plblFormat);
  m_pradGraph = MakeControlWithID<QRadioButton>(this, 5916);
  m_pradGraph->setText(QStringLiteral("G"));
  m_pradTable = MakeControlWithID<QRadioButton>(this, 5918);
  m_pradTable->setText(QStringLiteral("T"));
  auto* pFormat = new QButtonGroup(this);
  pFormat->addButton(m_pradGraph, 0);
  pFormat->addButton(m_pradTable, 1);
  m_pradGraph->setChecked(true);
  pChoices->addWidget(m_pradGraph);
  pChoices->addWidget(m_pradTable);
  pChoices->addStretch(1);
  pLayout->addLayout(pChoices);
  // Without a workhorse there is no filter pane at all, so the other methods test m_pFilter for
  // null before they use it.
  if (const auto* pWorkhorse = turbineOutput.GetWorkhorse(); pWorkhorse != nullptr) {
    // The pane starts from what the results were computed with: every step
    // of the turbines' own dataset, not the span of the whole workbook.
    const aeolyx_engine_lib::CDataset* pDataset = workbook.GetDataset(pWorkhorse->GetDatasetID());
    // A dataset that has gone from the workbook, or that has no frame, falls back to criteria made
    // from the workbook as a whole.
    auto pCriteria = pDataset != nullptr && pDataset->m_pDataFrame != nullptr
                         ? std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*pDataset->m_pDataFrame)
                         : std::make_unique<aeolyx_engine_lib::CFilterCriteria>(workbook);
    m_pFilter = std::make_unique<CSubdlgFilterSettings>(&workbook, pCriteria, this);
  }
  auto* pBody = new QHBoxLayout;
  pLayout->addLayout(pBody, 1);
  auto* pResults = new QVBoxLayout;
  // A plot of its own per graph, so that each keeps the user's looks and
  // its own axis across rebuilds.
  const auto makePlot = [this, pResults]() {
    // Plots join the results layout in the order of the calls. Automatic axis titles are off
    // because the builders write the titles and units themselves through the default texts.
    auto* pPlot = new plotting::MPlotCurvilinear(this);
    pPlot->SetAnalysisStyle();
    pPlot->setMinimumSize(600, 360);
    pPlot->SetAutoAxisTitles(false);
    pResults->addWidget(pPlot, 1);
    return pPlot;
  };
  // The loop variable is a reference to the pointer, so the assignment fills the array slot
  // itself; a plain copy would leave the array without its plots.
  for (plotting::MPlotCurvilinear*& pPlot : m_apBreakdownPlots) {
    pPlot = makePlot();
    // A legend even for a single turbine: it names the turbine.
    pPlot->GetSettings().m_legend.m_bShown = true;
    pPlot->GetSettings().m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
    // Bars and lines of different turbines compare fairly when the axis starts at 0, so the
    // minimum is pinned. The histogram and scatter plots are made after this loop and don't get
    // this setting.
    pPlot->GetRectangularSettings().yAxis.fixedMinimum = true;
    pPlot->GetRectangularSettings().yAxis.minimum = 0.0f;
  }
  SetControlID(*m_apBreakdownPlots[0], 5684);
  plotting::MPlotCurvilinear& byMonth = *m_apBreakdownPlots[kMonthPlot];
  byMonth.m_bMonthAxis = true;
  plotting::MPlotCurvilinear& byMonthOfDataset = *m_apBreakdownPlots[kMonthOfDatasetPlot];
  byMonthOfDataset.m_bMonthAxis = true;
  m_apBreakdownPlots[kYearPlot]->m_bYearAxis = true;
  // The hour axis is pinned to a full day. BuildGraph puts hour n at n + 0.5, so 24 records run
  // from 0.5 to 23.5 and leave half an hour of margin at both ends.
  plotting::MPlotRectangularSettings& hours = m_apBreakdownPlots[kHourPlot]->GetRectangularSettings();
  hours.xAxis.fixedMinimum = true;
  hours.xAxis.minimum = 0.0f;
  hours.xAxis.fixedMaximum = true;
  hours.xAxis.maximum = 24.0f;
  m_pHistogramPlot = makePlot();
  m_pScatterPlot = makePlot();
  m_pRose = new plotting::MPlotRose(this);
  m_pRose->setMinimumSize(600, 360);
  m_pRose->SetAnalysisStyle();
  m_pRose->GetSettings().m_legend.m_bShown = true;
  m_pRose->GetSettings().m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  pResults->addWidget(m_pRose, 1);
  m_pTimeSeries = new plotting::CTripleTimeSeriesPlot(this);
  m_pTimeSeries->setMinimumSize(600, 360);
  m_pTimeSeries->GetPanel().AddAxisTitleForUnits("kW", "Gross Power Output");
  pResults->addWidget(m_pTimeSeries, 1);
  m_pGrid = MakeControlWithID<CGridFormattedData>(this, 4618);
  m_pGrid->setMinimumSize(600, 360);
  pResults->addWidget(m_pGrid, 1);
  auto* pLeft = new QVBoxLayout;
  if (m_pFilter != nullptr) {
    m_pFilter->CreateSubdialog();
    // The workhorse can be used without a test here: the filter pane was made in the branch that
    // found it not null.
    m_pFilter->SetDatasetID(turbineOutput.GetWorkhorse()->GetDatasetID());
    pLeft->addWidget(m_pFilter.get(), 0);
  }
  m_plblBins = new cdxCRotBevelLine(this);
  m_plblBins->setText(QStringLiteral("Bin settings"));
  SetControlID(*m_plblBins, 5046);
  pLeft->addWidget(m_plblBins);
  m_pBins = new CSubdlgBinSettings(this);
  // The dialog is the panel's callback; OnSettingsChanged then takes the new bins from the panel's
  // m_BinSettings.
  m_pBins->m_pCallback = this;
  m_pBins->m_strUnits = QStringLiteral("kW");
  m_pBins->CreateSubdialog();
  m_pBins->UpdateControlStates();
  m_pBins->setMinimumSize(m_pBins->size());
  pLeft->addWidget(m_pBins);
  pLeft->addStretch(1);
  pBody->addLayout(pLeft, 0);
  pBody->addLayout(pResults, 1);
  auto* pNoteRow = new QHBoxLayout;
  m_plblNoteIcon = MakeControlWithID<QLabel>(this, 6426);
  m_plblNoteIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  pNoteRow->addWidget(m_plblNoteIcon);
  m_plblNote = MakeLabelWithID(this, 6430, "Aeolyte assumes constant losses.");
  pNoteRow->addWidget(m_plblNote, 1);
  pLayout->addLayout(pNoteRow);
  AddOkAndHelpButtons(*pLayout, false);
  resize(1200, 700);
  // The pane's edges are the starting point that OnSettingsChanged compares with, so bin settings
  // that give the same edges cause no recalculation.
  m_afBinEdges = turbineOutput.GetPowerOutputBinEdges();

  m_pcmbSectors->Fill(36, false);
  // The signals used here, activated, clicked and idClicked, come from the user's actions and not
  // from changes made in code. That lets the Fill methods select items without setting off a
  // rebuild halfway, and it is why the Select methods call Rebuild themselves.
  connect(m_pcmbScatterX, &QComboBox::activated, this, [this] { Rebuild(); });
  connect(m_pcmbColor, &QComboBox::activated, this, [this] { Rebuild(); });
  connect(m_pchkColorBy, &QCheckBox::clicked, this, [this] { Rebuild(); });
  connect(m_pcmbTurbine, &QComboBox::activated, this, [this] { Rebuild(); });
  // The stored direction records belong to one sector count, so they are calculated again before
  // anything is drawn from them. The other choices in this group merely change what is shown.
  connect(m_pcmbSectors, &QComboBox::activated, this, [this] {
    CalculateDirections();
    Rebuild();
  });
  // The breakdowns on offer depend on the statistic, which comes from the display. Rebuild reads
  // the versus list, so the list must be refilled first.
  connect(m_pcmbDisplay, &QComboBox::activated, this, [this] {
    FillVersusList();
    Rebuild();
  });
  connect(m_pcmbVersus, &QComboBox::activated, this, [this] { Rebuild(); });
  connect(pFormat, &QButtonGroup::idClicked, this, [this] { Rebuild(); });
}

// The filter pane is held by a unique_ptr and is also a child widget of this dialog. Members are
// destroyed before the base class deletes its remaining children, and a widget being destroyed
// takes itself off its parent's list, so the pane is deleted once.
CDlgTurbineOutputDetailed::~CDlgTurbineOutputDetailed() = default;

bool CDlgTurbineOutputDetailed::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  const platform::CWaitCursor wait;
  if (m_pFilter != nullptr) {
    platform::SendWindowMessage(m_pFilter.get(), platform::WMU_DATASET_LIST_CHANGED);
  }
  // The order counts: FillVersusList asks for the statistic of the selected display, which exists
  // only after FillDisplayList has selected the summary table.
  FillDisplayList();
  FillVersusList();
  FillScatterChoices();
  FillTurbineList();
  // The panel shows the width and start of the bins the pane made.
  const auto& shortlist = m_turbineOutput.GetShortlist();
  m_pBins->m_BinSettings = m_binSettings;
  // The first turbine's edges stand for all of them. With an empty shortlist there is no first
  // entry to read, so the panel gets a single bin from 0 to 1.
  m_pBins->ShowUnitBins(shortlist.empty() ? std::vector<float>{0.0f, 1.0f}
                                          : shortlist.front().m_stats.m_WithCurtailment.m_PowerDistribution.m_afEdges);
  // The direction records depend on this window's sector box, so they are made here before the
  // first Rebuild can show them.
  CalculateDirections();
  Rebuild();
  return false;
}

// The filter pane reports a change as a window message, which arrives here as a Qt event. That one
// message is consumed with a result of 0; everything else goes on to the base class, without which
// the dialog would stop handling its ordinary events.
bool CDlgTurbineOutputDetailed::event(QEvent* pEvent) {
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    if (pMessage->GetMessage() == platform::WM_FILTER_SETTINGS_CHANGED) {
      OnFilterSettingsChanged();
      pMessage->SetResult(0);
      return true;
    }
  }
  return CHTMLHelpDialog::event(pEvent);
}

// Recalculates statistics, frequencies and directions under the new filter, in the pane's own
// entries. The indices it has touched stay in m_aRecomputedWithFilter, the kind of list that the
// pane's RecalculateFilteredStatistics takes to make such entries again over the whole dataset.
void CDlgTurbineOutputDetailed::OnFilterSettingsChanged() {
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = m_pFilter != nullptr ? m_pFilter->GetFilterCriteria() : nullptr;
  if (pWorkhorse == nullptr || pWorkhorse->GetDataFrame() == nullptr || pCriteria == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  const aeolyx_engine_lib::CDataFrame& frame = *pWorkhorse->GetDataFrame();
  auto& entries = m_turbineOutput.GetShortlistToChange();
  // The user's criteria are combined with the curtailment flags before use. The bins, directions
  // and scatter plot do the same, so a calculation added here should go through WithCurtailedSteps
  // too, or its figures would rest on a different choice of steps.
  const aeolyx_engine_lib::CFilterCriteria criteria =
      WithCurtailedSteps(*pCriteria, m_turbineOutput.GetSettings().m_setCurtailmentFlags);
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "OnChangeFilterSettings", false, 100);
  callbacks::CProgressTask task(pStatus, "OnChangeFilterSettings", entries.size(), 100);
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The cheap tests come first: an entry whose output is stale or whose height lacks a sensor
    // never reaches the calculation. Just the entries that were really recalculated go into
    // indices.
    if (!entries[i].m_stats.m_bOutputStale && !m_turbineOutput.IsHeightWithoutSensor(entries[i]) &&
        CalculateTurbineOutputStatistics(frame, criteria, m_turbineOutput.GetSettings().m_aSpeedColumns,
                                         m_turbineOutput.GetOverallLoss(), entries[i], pStatus)) {
      indices.push_back(i);
      // Indices are kept without repeats across filter changes: recalculating entries 0 and 2
      // twice leaves 0, 2 and not 0, 2, 0, 2.
      if (std::find(m_aRecomputedWithFilter.begin(), m_aRecomputedWithFilter.end(), i) ==
          m_aRecomputedWithFilter.end()) {
        m_aRecomputedWithFilter.push_back(i);
      }
    }
    // Skipped entries count as a step too, because the task was sized by the whole shortlist;
    // otherwise the progress would stop short of its end.
    task.Step();
  }
  // The frequencies use this window's bin edges, which may differ from the pane's after a change
  // in the bin panel, and cover just the entries recalculated above.
  CalculatePowerOutputFrequencies(frame, criteria, m_afBinEdges, indices, entries);
  // This has to follow the loop: CalculateDirections applies the filter only once
  // m_aRecomputedWithFilter has an entry.
  CalculateDirections();
  FillTurbineList();
  Rebuild();
}

// Sets the bins from code and ends as a change in the panel would. The settings go into the panel
// first because OnSettingsChanged reads them back from there.
void CDlgTurbineOutputDetailed::SetBinSettings(const aeolyx_engine_lib::CBinSettings& settings) {
  m_pBins->m_BinSettings = settings;
  m_pBins->UpdateData(false);
  OnSettingsChanged();
}

// Turns the panel's width and start into bin edges and counts the frequencies again if the edges
// differ from those in use. Statistics and directions don't depend on the bins and are left alone.
void CDlgTurbineOutputDetailed::OnSettingsChanged() {
  m_binSettings = m_pBins->m_BinSettings;
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  const aeolyx_engine_lib::CDataFrame* pFrame = pWorkhorse != nullptr ? pWorkhorse->GetDataFrame() : nullptr;
  auto& entries = m_turbineOutput.GetShortlistToChange();
  std::vector<float> edges = MakePowerOutputBinEdges(pFrame, entries, m_binSettings);
  // A width or start that gives no bins (not a number, say) keeps the
  // bins shown rather than emptying the histogram.
  const bool bRefused = edges.empty() && !MakePowerOutputBinEdges(pFrame, entries).empty();
  // When even the default settings give no edges, there is nothing to bin, and an empty list is
  // accepted rather than refused. If the edges in use are empty already, the comparison is equal
  // and the method stops here.
  if (edges == m_afBinEdges || bRefused) {
    return;
  }
  const platform::CWaitCursor wait;
  m_afBinEdges = std::move(edges);
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = m_pFilter != nullptr ? m_pFilter->GetFilterCriteria() : nullptr;
  if (pFrame != nullptr && pCriteria != nullptr) {
    // New edges make the frequencies of the whole shortlist out of date, so the index list names
    // each entry: 0, 1, 2 for three turbines. A filter change passes just the entries it
    // recalculated.
    std::vector<std::size_t> indices(entries.size());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    // Without a filter change yet every step counts, as in the pane.
    const aeolyx_engine_lib::CFilterCriteria whole(*pFrame);
    CalculatePowerOutputFrequencies(
        *pFrame,
        WithCurtailedSteps(m_aRecomputedWithFilter.empty() ? whole : *pCriteria,
                           m_turbineOutput.GetSettings().m_setCurtailmentFlags),
        m_afBinEdges, indices, entries);
  }
  Rebuild();
}

// Selecting in code does not emit the combo's activated signal, so the two steps of its handler
// are repeated here in the same order.
void CDlgTurbineOutputDetailed::SelectSectors(int sectors) {
  m_pcmbSectors->SelectItemData(sectors);
  CalculateDirections();
  Rebuild();
}

// Fills the direction breakdown of the entries for the current sector count. It has to run again
// after a change of the sectors or the filter; OnInitDialog, SelectSectors and
// OnFilterSettingsChanged see to that. Without a workhorse or a frame the earlier records stay as
// they are.
void CDlgTurbineOutputDetailed::CalculateDirections() {
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  if (pWorkhorse == nullptr || pWorkhorse->GetDataFrame() == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  const aeolyx_engine_lib::CDataFrame& frame = *pWorkhorse->GetDataFrame();
  const aeolyx_engine_lib::CFilterCriteria whole(frame);
  // Until a filter change has recalculated some entry, the shown statistics cover the whole
  // dataset, so the directions must do so too. A null pointer here stands for that case.
  const aeolyx_engine_lib::CFilterCriteria* pFiltered =
      m_pFilter != nullptr && !m_aRecomputedWithFilter.empty() ? m_pFilter->GetFilterCriteria() : nullptr;
  const aeolyx_engine_lib::CFilterCriteria criteria =
      WithCurtailedSteps(pFiltered != nullptr ? *pFiltered : whole, m_turbineOutput.GetSettings().m_setCurtailmentFlags);
  const auto sectors = static_cast<std::uint64_t>(m_pcmbSectors->GetNumberOfSectors());
  for (STurbineOutputEntry& entry : m_turbineOutput.GetShortlistToChange()) {
    // The test is on the output and not on the statistics, because the calculation below reads the
    // simulated power column itself.
    if (entry.m_stats.m_bOutputStale) {
      continue;
    }
    const auto* speed = frame.FindColumnByID(entry.FindSpeedColumnID(m_turbineOutput.GetSettings().m_aSpeedColumns));
    // The vane beside the entry's anemometer.
    const auto* direction =
        speed != nullptr ? aeolyx_engine_lib::CDataFrameQuery(&frame).FindDirectionColumnForColumn(speed->GetID())
                         : nullptr;
    // This test also covers a missing speed column, since direction is null whenever speed is; the
    // references taken below depend on that. An entry skipped here keeps the direction records it
    // had.
    if (direction == nullptr) {
      continue;
    }
    // Both scenarios share the speed and direction columns and differ in their power column. A
    // scenario whose column is not in the frame is passed over without affecting the other.
    for (aeolyx_engine_lib::CTurbineOutputScenario* scenario :
         {&entry.m_stats.m_WithCurtailment, &entry.m_stats.m_WithoutCurtailment}) {
      const auto* power = frame.FindColumnByID(scenario->m_strPowerColumnID);
      if (power == nullptr) {
        continue;
      }
      // Only the scenario with curtailment is given the curtailed steps. The other gets null, as
      // nothing was curtailed in it.
      const aeolyx_engine_lib::CSegmentChain* curtailed =
          scenario == &entry.m_stats.m_WithCurtailment ? &entry.m_stats.m_CurtailedSteps : nullptr;
      scenario->m_ByDirection.Calculate(*speed, *power, criteria, entry.m_properties, m_turbineOutput.GetOverallLoss(),
                                        curtailed, direction->GetID(), sectors);
    }
  }
}

// Each item's data is a display code. Statistics are moved into that range by DisplayOfStatistic
// and recovered by GetStatistic, so one list can mix them with the displays that have no
// statistic.
void CDlgTurbineOutputDetailed::FillDisplayList() {
  m_pcmbDisplay->clear();
  m_pcmbDisplay->AddItem("time series", TIME_SERIES);
  m_pcmbDisplay->AddItem("summary table", SUMMARY_TABLE);
  const std::pair<const char*, int> statistics[] = {
      {"gross mean power", STurbineOutputResults::GROSS_MEAN_POWER},
      {"net mean power", STurbineOutputResults::NET_MEAN_POWER},
      {"gross capacity factor", STurbineOutputResults::GROSS_CAPACITY_FACTOR},
      {"net capacity factor", STurbineOutputResults::NET_CAPACITY_FACTOR},
      {"net energy", STurbineOutputResults::NET_ENERGY},
      {"proportion of net energy", STurbineOutputResults::PROPORTION_OF_NET_ENERGY},
      {"curtailed timesteps", STurbineOutputResults::CURTAILED_TIME_STEPS},
      {"uncurtailed timesteps", STurbineOutputResults::UNCURTAILED_TIME_STEPS},
  };
  for (const auto& [text, statistic] : statistics) {
    const bool bTimeSteps = statistic == STurbineOutputResults::CURTAILED_TIME_STEPS ||
                            statistic == STurbineOutputResults::UNCURTAILED_TIME_STEPS;
    // The two counts of timesteps are offered only when the pane had curtailment flags set as this
    // window was made.
    if (!bTimeSteps || m_bCurtailment) {
      m_pcmbDisplay->AddItem(text, DisplayOfStatistic(statistic));
    }
  }
  m_pcmbDisplay->AddItem("histogram of gross power", HISTOGRAM);
  m_pcmbDisplay->AddItem("scatter plot of gross power", SCATTER);
  m_pcmbDisplay->SelectItemData(SUMMARY_TABLE);
}

// Refills the list with the breakdowns that suit the current statistic and asks for the earlier
// choice again, so that going from one statistic to another can keep the same breakdown.
void CDlgTurbineOutputDetailed::FillVersusList() {
  std::int64_t previous = -1;
  // The choice must be read before clear() removes it. With nothing selected, previous keeps the
  // -1 it started with.
  m_pcmbVersus->GetSelectedItemData(previous);
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  m_pcmbVersus->clear();
  for (const int versus :
       GetTurbineOutputBreakdowns(pWorkhorse != nullptr ? pWorkhorse->GetDataFrame() : nullptr, GetStatistic())) {
    m_pcmbVersus->AddItem(GetVersusText(versus), versus);
  }
  m_pcmbVersus->SelectItemData(previous);
}

// Lists the turbines with current statistics. Staleness can change with a recalculation, so a
// filter change fills the list again.
void CDlgTurbineOutputDetailed::FillTurbineList() {
  std::int64_t previous = -1;
  m_pcmbTurbine->GetSelectedItemData(previous);
  m_pcmbTurbine->clear();
  const auto& entries = m_turbineOutput.GetShortlist();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].m_stats.m_bStatsStale) {
      // The item's data is the index in the shortlist, not the row in the combo. If entry 0 of
      // three is stale, rows 0 and 1 carry 1 and 2; the builders use these numbers to index the
      // shortlist.
      m_pcmbTurbine->AddItem(entries[i].GetLabel(), static_cast<std::int64_t>(i));
    }
  }
  m_pcmbTurbine->SelectItemData(previous);
}

// Falls back to the summary table when nothing is selected, the same display the window opens
// with.
int CDlgTurbineOutputDetailed::GetDisplay() const {
  std::int64_t display = SUMMARY_TABLE;
  m_pcmbDisplay->GetSelectedItemData(display);
  return static_cast<int>(display);
}

// Undoes DisplayOfStatistic for codes between the first and last statistic, both included, and
// gives 0 for the other displays. Callers take 0 as no statistic, so the real ones must start at 1
// and stay in one unbroken range.
int CDlgTurbineOutputDetailed::GetStatistic() const {
  const int display = GetDisplay();
  return display >= DisplayOfStatistic(STurbineOutputResults::GROSS_MEAN_POWER) &&
                 display <= DisplayOfStatistic(STurbineOutputResults::UNCURTAILED_TIME_STEPS)
             ? display - DisplayOfStatistic(0)
             : 0;
}

// 0 means that no breakdown is selected; Rebuild then clears the plot.
int CDlgTurbineOutputDetailed::GetVersus() const {
  std::int64_t versus = 0;
  return m_pcmbVersus->GetSelectedItemData(versus) ? static_cast<int>(versus) : 0;
}

void CDlgTurbineOutputDetailed::SelectDisplay(int display) {
  m_pcmbDisplay->SelectItemData(display);
  FillVersusList();
  Rebuild();
}

// The list holds just the breakdowns of the current statistic, so call SelectDisplay before this
// when both change.
void CDlgTurbineOutputDetailed::SelectVersus(int versus) {
  m_pcmbVersus->SelectItemData(versus);
  Rebuild();
}

// Checking a radio button in code does not emit idClicked, hence the explicit Rebuild.
void CDlgTurbineOutputDetailed::SelectFormat(bool bTable) {
  (bTable ? m_pradTable : m_pradGraph)->setChecked(true);
  Rebuild();
}

// The single place that turns the current choices into content. It may be called repeatedly: it
// reads the choices afresh, and the data it shows must already be up to date, because nothing is
// recalculated here.
void CDlgTurbineOutputDetailed::Rebuild() {
  const int display = GetDisplay();
  const int statistic = GetStatistic();
  const int versus = GetVersus();
  // The displays without a statistic are dealt with first. GetStatistic gives 0 for them, so
  // further down they would fall into the branch that clears the plot.
  if (display == SUMMARY_TABLE) {
    ShowTurbineOutputSummary(*m_pGrid, m_turbineOutput.GetShortlist(), m_bCurtailment);
  } else if (display == TIME_SERIES) {
    BuildTimeSeries();
  } else if (display == SCATTER) {
    BuildScatter();
  } else if (display == HISTOGRAM) {
    BuildHistogram(m_pradTable->isChecked());
  } else if (statistic == 0 || versus == 0) {
    // With no statistic or breakdown chosen, an earlier graph would be misleading, so the plot
    // that ShowControls is about to show is emptied.
    GetPlot().RemoveAllSeries();
    GetPlot().update();
  } else if (versus == BY_HOUR_OF_YEAR) {
    // The breakdowns here and in the next branch exist as tables only, so they are tested before
    // the choice between graph and table is read.
    BuildHourOfYearTable(statistic);
  } else if (versus == BY_MONTH_AND_HOUR || versus == BY_DAY_AND_HOUR) {
    BuildTwoWayTable(statistic, versus);
  } else if (m_pradTable->isChecked()) {
    BuildTable(statistic, versus);
  } else if (versus == BY_DIRECTION) {
    FillTurbineOutputRose(*m_pRose, m_turbineOutput.GetShortlist(), statistic);
  } else {
    BuildGraph(statistic, versus);
  }
  // Visibility comes last, after the shown widget has its new content, and on each path through
  // the branches.
  ShowControls();
}

void CDlgTurbineOutputDetailed::BuildTimeSeries() {
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  if (pWorkhorse == nullptr) {
    return;
  }
  const std::vector<const aeolyx_engine_lib::CDataColumn*> columns =
      GetTurbineOutputTimeSeriesColumns(*pWorkhorse, m_turbineOutput.GetShortlist(), m_turbineOutput.GetSettings(),
                                        m_turbineOutput.GetShortlistHubHeights());
  // The series the user hid stay hidden; at first the outputs are drawn
  // above, the speeds in the middle and the other inputs below.
  plotting::MPlotTripleTSVisibilitySettings visibility = m_pTimeSeries->GetPanel().GetVisibilitySettings();
  if (!m_bTimeSeriesShown) {
    for (const aeolyx_engine_lib::CDataColumn* pColumn : columns) {
      // The power column is looked for among the outputs with curtailment. Being an output is
      // tested before the measurement type, so such a column goes to the top plot whatever its
      // type.
      const bool bOutput = std::any_of(m_turbineOutput.GetShortlist().begin(), m_turbineOutput.GetShortlist().end(),
                                       [pColumn](const STurbineOutputEntry& entry) {
                                         return pColumn->GetID() == entry.m_stats.m_WithCurtailment.m_strPowerColumnID;
                                       });
      const bool bSpeed = pColumn->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::HWS;
      (bOutput ? visibility.m_top : bSpeed ? visibility.m_middle : visibility.m_bottom).m_shown[pColumn->GetLabel(true)] =
          true;
    }
  }
  // A turbine's output in the turbine's colour, the inputs in their
  // columns' own.
  std::vector<plotting::CTripleTimeSeriesPlot::SNamedColumn> named;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : columns) {
    auto colour = static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pColumn));
    for (const STurbineOutputEntry& entry : m_turbineOutput.GetShortlist()) {
      if (pColumn->GetID() == entry.m_stats.m_WithCurtailment.m_strPowerColumnID) {
        colour = static_cast<platform::ColorRef>(entry.m_nColour);
      }
    }
    // The name must be the same GetLabel(true) text that keys the visibility maps above; with
    // another label the first arrangement would not match the series.
    named.push_back({pColumn, pColumn->GetLabel(true), colour});
  }
  // Clearing is harmless to the user's choice of series because visibility was copied from the
  // panel before this.
  m_pTimeSeries->ClearPanes();
  // The records as stored, every step of them: the output sums them all,
  // whatever the results' filter lets through.
  m_pTimeSeries->ShowNamedColumns(named, visibility);
  m_pTimeSeries->MarkChannelsAsMeasured();
  m_pTimeSeries->GetPanel().RefreshPlots();
  // The flag is set only when there was something to show. An empty first visit therefore doesn't
  // use up the initial arrangement and zoom, and from the second showing on the user's own view is
  // left alone.
  if (!m_bTimeSeriesShown && !columns.empty()) {
    // A week at first: ten years of ten-minute steps would be a blur.
    m_bTimeSeriesShown = true;
    m_pTimeSeries->GetPanel().ZoomToSpan(kFirstTimeSeriesSpan);
  }
  // The scroll bar is updated after the zoom, so that it reflects the span now in view.
  m_pTimeSeries->UpdateScrollBar();
  m_pTimeSeries->update();
}

// Finds the plot that belongs to the current choices. Rebuild, BuildGraph and ShowControls all go
// through it, so the plot that is filled or cleared is also the one shown. The display decides
// first; the breakdown matters for the statistics, with the hour plot as the fallback.
plotting::MPlotCurvilinear& CDlgTurbineOutputDetailed::GetPlot() const {
  switch (GetDisplay()) {
    case HISTOGRAM: return *m_pHistogramPlot;
    case SCATTER: return *m_pScatterPlot;
    default: break;
  }
  switch (GetVersus()) {
    case BY_MONTH: return *m_apBreakdownPlots[kMonthPlot];
    case BY_MONTH_OF_DATASET: return *m_apBreakdownPlots[kMonthOfDatasetPlot];
    case BY_YEAR: return *m_apBreakdownPlots[kYearPlot];
    default: return *m_apBreakdownPlots[kHourPlot];
  }
}

// Draws one line per turbine with current statistics. The plot's settings are saved, the series
// replaced and the settings put back, so a user's changes to its looks outlive the rebuild.
void CDlgTurbineOutputDetailed::BuildGraph(int statistic, int versus) {
  plotting::MPlotCurvilinear& plot = GetPlot();
  // This is a copy, not a reference: the plot changes below, and the settings from before those
  // changes are wanted at the end.
  const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  const std::string units =
      GetUnitsTextOrLabel(CVizadivaWindTurbineOutput::GetStatisticUnits(statistic), "").toStdString();
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  // By year the points sit mid-year over the data's calendar years.
  std::vector<float> years;
  if (versus == BY_YEAR && pWorkhorse != nullptr && pWorkhorse->GetDataFrame() != nullptr) {
    const std::int64_t count = date_time_functions::GetNumberOfCalendarYears(*pWorkhorse->GetDataFrame());
    for (std::int64_t n = 0; n < count; ++n) {
      // Positions count from the plot's first year. Data in three calendar years gives 0.5, 1.5
      // and 2.5, the middle of each year on the axis.
      years.push_back(static_cast<float>(n) + 0.5f);
    }
  }
  for (const STurbineOutputEntry& entry : m_turbineOutput.GetShortlist()) {
    if (entry.m_stats.m_bStatsStale) {
      continue;
    }
    const aeolyx_engine_lib::CTurbineOutputScenario& scenario = entry.m_stats.m_WithCurtailment;
    std::vector<float> y;
    for (const STurbineOutputResults* pRecord : GetRecords(scenario, versus)) {
      // A period without data is entered as missing, not left out and not given as 0. Leaving it
      // out would shift the later values to the wrong month or hour, and 0 would pass for a real
      // result.
      y.push_back(pRecord->m_PowerStats.m_nCount > 0 ? pRecord->GetValue(statistic) : aeolyx_engine_lib::MissingValue);
    }
    switch (versus) {
      case BY_MONTH:
        plot.AddSeries(plotting::STYLE_LINE_AND_MARKERS, y, entry.m_nColour, entry.GetLabel(), units, true, false);
        break;
      // The stored first month counts from 0 and the plot's from 1, so a stored 0 becomes month 1.
      case BY_MONTH_OF_DATASET:
        // Labelled from the data's first month.
        plot.m_nFirstMonth = scenario.m_ByMonthOfDataset.m_iFirstMonth + 1;
        plot.m_nFirstYear = scenario.m_ByMonthOfDataset.m_iFirstYear;
        plot.AddSeries(plotting::STYLE_LINE_AND_MARKERS, y, entry.m_nColour, entry.GetLabel(), units, true, false);
        break;
      case BY_YEAR:
        plot.m_nFirstYear = static_cast<std::int32_t>(scenario.m_ByYear.m_iFirstYear);
        plot.AddXYSeries(years, y, entry.m_nColour, entry.GetLabel(), units, true, plotting::STYLE_LINE_AND_MARKERS,
                         false);
        break;
      default: {
        std::vector<float> hours;
        for (std::size_t n = 0; n < y.size(); ++n) {
          // The record's position is its hour, centred in it: record 13 lies at 13.5, between
          // 13:00 and 14:00.
          hours.push_back(static_cast<float>(n) + 0.5f);
        }
        plot.AddXYSeries(hours, y, entry.m_nColour, entry.GetLabel(), units, true, plotting::STYLE_LINE_AND_MARKERS,
                         false);
        break;
      }
    }
  }
  // These are the default texts, and they change with the statistic and breakdown. They are
  // written before the kept settings are applied again.
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_TITLE] = CVizadivaWindTurbineOutput::GetStatisticName(statistic);
  texts[plotting::TEXT_X_TITLE] = GetVersusTitle(versus);
  texts[plotting::TEXT_X_UNITS] = "";
  texts[plotting::TEXT_Y_TITLE] = CVizadivaWindTurbineOutput::GetStatisticName(statistic);
  texts[plotting::TEXT_Y_UNITS] = units;
  plot.ApplySettingsGroup(kept, true, false);
  plot.update();
}

// Shows one statistic for the turbines with current results side by side. The formatter type
// differs by breakdown, so the shared steps are in a generic lambda, and the caller supplies the
// function that picks the breakdown from a scenario.
void CDlgTurbineOutputDetailed::BuildTable(int statistic, int versus) {
  const auto add = [this](auto& table, auto unitOf) {
    for (const STurbineOutputEntry& entry : m_turbineOutput.GetShortlist()) {
      if (!entry.m_stats.m_bStatsStale) {
        table.AddTurbine(QString::fromStdString(entry.GetLabel()), unitOf(entry.m_stats.m_WithCurtailment));
      }
    }
    m_pGrid->DisplayFormatter(table, false);
  m_pGrid->FitShownColumns(table);
  };
  using Scenario = aeolyx_engine_lib::CTurbineOutputScenario;
  switch (versus) {
    case BY_YEAR: {
      CGridFormatterWindTurbineOutputComparisonByYear table(statistic);
      // The explicit const auto& return type makes the function hand out the entry's own
      // breakdown. A plain auto return would copy the whole breakdown for each turbine and pass on
      // a temporary.
      add(table, [](const Scenario& s) -> const auto& { return s.m_ByYear; });
      break;
    }
    case BY_MONTH: {
      CGridFormatterWindTurbineOutputComparisonByMonth table(statistic);
      add(table, [](const Scenario& s) -> const auto& { return s.m_ByMonth; });
      break;
    }
    case BY_DIRECTION: {
      CGridFormatterWindTurbineOutputComparisonByDirection table(statistic);
      add(table, [](const Scenario& s) -> const auto& { return s.m_ByDirection; });
      break;
    }
    case BY_MONTH_OF_DATASET: {
      CGridFormatterWindTurbineOutputComparisonByMonthOfDataset table(statistic);
      add(table, [](const Scenario& s) -> const auto& { return s.m_ByMonthOfDataset; });
      break;
    }
    default: {
      CGridFormatterWindTurbineOutputComparisonByHour table(statistic);
      add(table, [](const Scenario& s) -> const auto& { return s.m_ByHour; });
      break;
    }
  }
}

// Shows the distribution of gross power, from the scenario with curtailment, as a table or a plot.
// Entries that are stale or have no bins are left out of both.
void CDlgTurbineOutputDetailed::BuildHistogram(bool bTable) {
  const auto& shortlist = m_turbineOutput.GetShortlist();
  std::vector<const STurbineOutputEntry*> shown;
  for (const STurbineOutputEntry& entry : shortlist) {
    if (!entry.m_stats.m_bStatsStale && entry.m_stats.m_WithCurtailment.m_PowerDistribution.GetNumberOfBins() > 0) {
      shown.push_back(&entry);
    }
  }
  if (bTable) {
    CGridFormatterMultipleTableFrequencyByBin table;
    for (const STurbineOutputEntry* pEntry : shown) {
      table.AddTable(pEntry->m_stats.m_WithCurtailment.m_PowerDistribution, QString::fromStdString(pEntry->GetLabel()),
                     pEntry->m_nColour);
    }
    m_pGrid->DisplayFormatter(table, false);
    m_pGrid->FitShownColumns(table);
    // Returning here leaves the histogram plot untouched; it is filled when the graph is asked
    // for, since that also goes through Rebuild.
    return;
  }
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pHistogramPlot->GetSettingsGroup();
  m_pHistogramPlot->RemoveAllSeries();
  for (const STurbineOutputEntry* pEntry : shown) {
    const auto& distribution = pEntry->m_stats.m_WithCurtailment.m_PowerDistribution;
    const std::vector<float> frequencies = distribution.GetFrequencies();
    // Bars for a shortlist of one, lines for several even when one of
    // them is shown alone, so that the look does not depend on which
    // turbines are current.
    if (shortlist.size() == 1) {
      // Bars need one edge more than there are frequencies, such as 5 edges for 4 bars. A
      // distribution that doesn't fit this is not drawn.
      if (distribution.m_afEdges.size() == frequencies.size() + 1) {
        m_pHistogramPlot->AddBinnedBarSeries(distribution.m_afEdges, frequencies, pEntry->m_nColour,
                                             pEntry->GetLabel(), "%");
      }
      continue;
    }
    std::vector<float> centres;
    // Writing bin + 1 < size rather than bin < size - 1 matters for an empty list, where the
    // unsigned subtraction would wrap to a huge number. Edges of 0, 100 and 200 give centres at 50
    // and 150.
    for (std::size_t bin = 0; bin + 1 < distribution.m_afEdges.size(); ++bin) {
      centres.push_back((distribution.m_afEdges[bin] + distribution.m_afEdges[bin + 1]) / 2.0f);
    }
    m_pHistogramPlot->AddXYSeries(centres, frequencies, pEntry->m_nColour, pEntry->GetLabel(), "%", true,
                                  plotting::STYLE_LINE, false);
  }
  auto& texts = m_pHistogramPlot->GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_TITLE] = "Histogram of Gross Power Output";
  texts[plotting::TEXT_X_TITLE] = "Gross Power Output";
  texts[plotting::TEXT_X_UNITS] = "kW";
  texts[plotting::TEXT_Y_TITLE] = "Frequency";
  texts[plotting::TEXT_Y_UNITS] = '%';
  m_pHistogramPlot->ApplySettingsGroup(kept, true, false);
  m_pHistogramPlot->update();
}

// Fills the x and colour lists with the frame's columns in the same order. The item data in both
// is an index into m_astrColumnIDs, so the three must be cleared and filled together.
void CDlgTurbineOutputDetailed::FillScatterChoices() {
  m_pcmbScatterX->clear();
  m_pcmbColor->clear();
  m_astrColumnIDs.clear();
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  if (pWorkhorse == nullptr || pWorkhorse->GetDataFrame() == nullptr) {
    return;
  }
  for (const aeolyx_engine_lib::CDataColumn* pColumn : pWorkhorse->GetDataFrame()->GetColumns()) {
    m_pcmbScatterX->AddItem(pColumn->GetLabel(false), static_cast<std::int64_t>(m_astrColumnIDs.size()));
    m_pcmbColor->AddItem(pColumn->GetLabel(false), static_cast<std::int64_t>(m_astrColumnIDs.size()));
    m_astrColumnIDs.push_back(pColumn->GetID());
  }
  // The sensor at the lowest hub height first.
  const std::vector<float>& heights = m_turbineOutput.GetShortlistHubHeights();
  if (!heights.empty()) {
    // This entry never joins the shortlist. It exists so that FindSpeedColumnID can look up the
    // sensor for a bare height, given as a custom hub height.
    STurbineOutputEntry lowest;
    lowest.m_nHubHeightIndex = -1;
    lowest.m_fCustomHubHeight = heights.front();
    const std::string id = lowest.FindSpeedColumnID(m_turbineOutput.GetSettings().m_aSpeedColumns, true);
    const auto found = std::find(m_astrColumnIDs.begin(), m_astrColumnIDs.end(), id);
    if (found != m_astrColumnIDs.end()) {
      m_pcmbScatterX->SelectItemData(found - m_astrColumnIDs.begin());
    }
  }
}

// Takes the entry's index in the shortlist, not its row in the combo. An unknown x column leaves
// the current choice alone, while an unknown colour column switches the colouring off.
void CDlgTurbineOutputDetailed::SelectScatter(std::size_t entry, const std::string& columnID,
                                              const std::string& colorColumnID) {
  m_pcmbTurbine->SelectItemData(static_cast<std::int64_t>(entry));
  const auto found = std::find(m_astrColumnIDs.begin(), m_astrColumnIDs.end(), columnID);
  if (found != m_astrColumnIDs.end()) {
    m_pcmbScatterX->SelectItemData(found - m_astrColumnIDs.begin());
  }
  const auto color = std::find(m_astrColumnIDs.begin(), m_astrColumnIDs.end(), colorColumnID);
  m_pchkColorBy->setChecked(color != m_astrColumnIDs.end());
  if (color != m_astrColumnIDs.end()) {
    m_pcmbColor->SelectItemData(color - m_astrColumnIDs.begin());
  }
  Rebuild();
}

// Plots gross power against the chosen column under the current filter. Colouring by a second
// column applies to one turbine, which is why the turbine choice is read only when the box is
// checked.
void CDlgTurbineOutputDetailed::BuildScatter() {
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = m_pFilter != nullptr ? m_pFilter->GetFilterCriteria() : nullptr;
  std::int64_t columnIndex = -1;
  std::int64_t colorIndex = -1;
  std::int64_t entryIndex = -1;
  m_pcmbScatterX->GetSelectedItemData(columnIndex);
  m_pcmbColor->GetSelectedItemData(colorIndex);
  m_pcmbTurbine->GetSelectedItemData(entryIndex);
  // Turns item data back into a column ID. The range test covers the -1 of an empty selection as
  // well as an index past the end, and both give an empty ID.
  const auto columnID = [this](std::int64_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < m_astrColumnIDs.size()
               ? m_astrColumnIDs[static_cast<std::size_t>(index)]
               : std::string();
  };
  STurbineOutputScatterChoice choice;
  choice.m_sXColumnID = columnID(columnIndex);
  if (m_pchkColorBy->isChecked()) {
    choice.m_sColorColumnID = columnID(colorIndex);
    // Without a selected turbine the entry is set one past the last index, 3 for a shortlist of
    // three, so it matches no turbine rather than silently meaning the first.
    choice.m_nEntry = entryIndex >= 0 ? static_cast<std::size_t>(entryIndex) : m_turbineOutput.GetShortlist().size();
  }
  const aeolyx_engine_lib::CDataFrame* pFrame = pWorkhorse != nullptr ? pWorkhorse->GetDataFrame() : nullptr;
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pScatterPlot->GetSettingsGroup();
  // The condition does the drawing too: if the frame and criteria exist, FillTurbineOutputScatter
  // fills the plot and reports whether it could. When it could not, the old points are removed so
  // that they don't pass for the new choice.
  if (pFrame == nullptr || pCriteria == nullptr ||
      !FillTurbineOutputScatter(*m_pScatterPlot, *pFrame,
                                WithCurtailedSteps(*pCriteria, m_turbineOutput.GetSettings().m_setCurtailmentFlags),
                                m_turbineOutput.GetShortlist(), choice)) {
    m_pScatterPlot->RemoveAllSeries();
    m_pScatterPlot->Refresh();
    m_pScatterPlot->update();
    return;
  }
  const aeolyx_engine_lib::CDataColumn* pX = pFrame->FindColumnByID(choice.m_sXColumnID);
  auto& texts = m_pScatterPlot->GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_TITLE] = "Gross Power Output";
  texts[plotting::TEXT_X_TITLE] = pX->GetLabel(false);
  texts[plotting::TEXT_X_UNITS] = pX->GetUnitsText();
  texts[plotting::TEXT_Y_TITLE] = "Gross Power Output";
  texts[plotting::TEXT_Y_UNITS] = "kW";
  m_pScatterPlot->ApplySettingsGroup(kept, true, false);
  m_pScatterPlot->update();
}

// Shows one statistic of one turbine in a grid of two divisions, by month and hour or by day of
// year and hour. One grid holds a single turbine, so the turbine combo decides which.
void CDlgTurbineOutputDetailed::BuildTwoWayTable(int statistic, int versus) {
  std::int64_t entryIndex = -1;
  const auto& entries = m_turbineOutput.GetShortlist();
  // Without a turbine the grid keeps its previous table.
  if (!m_pcmbTurbine->GetSelectedItemData(entryIndex) || entryIndex < 0 ||
      static_cast<std::size_t>(entryIndex) >= entries.size()) {
    return;
  }
  const STurbineOutputEntry& entry = entries[static_cast<std::size_t>(entryIndex)];
  const auto& scenario = entry.m_stats.m_WithCurtailment;
  // Statistics count from 1 and the tables from 0, so statistic 3 uses table 2. A statistic of 0
  // would wrap to a huge unsigned index, which the size test below turns away.
  const auto index = static_cast<std::size_t>(statistic - 1);
  if (index >= scenario.m_aMonthHourTables.size()) {
    return;
  }
  // The title is the entry's own text for the statistic, since a table of a single turbine has no
  // heading that would tell it from another's.
  const QString title = QString::fromStdString(entry.GetStatisticTitle(statistic));
  if (versus == BY_MONTH_AND_HOUR) {
    CGridFormatterStatisticsByMonthAndHourOfDay table(scenario.m_aMonthHourTables[index],
                                                      CGridFormatterStatisticsBase::MEAN);
    table.m_bCustomTitle = true;
    table.m_sCustomTitle = title;
    m_pGrid->DisplayFormatter(table, false);
    m_pGrid->FitShownColumns(table);
  } else {
    CGridFormatterStatisticsByDayOfYearAndHourOfDay table(scenario.m_aDayHourTables[index],
                                                          CGridFormatterStatisticsBase::MEAN);
    table.m_bCustomTitle = true;
    table.m_sCustomTitle = title;
    m_pGrid->DisplayFormatter(table, false);
    m_pGrid->FitShownColumns(table);
  }
}

// Puts the turbines with current statistics next to each other by hour of the year, so unlike the
// two-way tables it needs no choice of turbine. It reads the same day and hour tables as they do.
void CDlgTurbineOutputDetailed::BuildHourOfYearTable(int statistic) {
  CGridFormatterStatisticsByHourOfYear table(CGridFormatterStatisticsBase::MEAN);
  const auto index = static_cast<std::size_t>(statistic - 1);
  for (const STurbineOutputEntry& entry : m_turbineOutput.GetShortlist()) {
    const auto& tables = entry.m_stats.m_WithCurtailment.m_aDayHourTables;
    if (!entry.m_stats.m_bStatsStale && index < tables.size()) {
      table.AddUnit(tables[index], QString::fromStdString(entry.GetStatisticTitle(statistic)));
    }
  }
  // The formatter's widths hold its numbers: measuring 8,760 rows of every
  // turbine would cost more than the table itself.
  m_pGrid->DisplayFormatter(table, false);
  m_pGrid->FitRowHeadings(table);
}

// Derives the visibility of each control from the current choices and calculates nothing. The
// flags come first and build on one another: without a frame and at least one turbine with current
// statistics, bReady is false and the rest follow.
void CDlgTurbineOutputDetailed::ShowControls() {
  const int display = GetDisplay();
  const int statistic = GetStatistic();
  const int versus = GetVersus();
  const aeolyx_engine_lib::CWorkhorseTurbineOutput* pWorkhorse = m_turbineOutput.GetWorkhorse();
  const bool bFrame = pWorkhorse != nullptr && pWorkhorse->GetDataFrame() != nullptr;
  const auto& entries = m_turbineOutput.GetShortlist();
  const bool bReady = bFrame && std::any_of(entries.begin(), entries.end(), [](const STurbineOutputEntry& entry) {
                        return !entry.m_stats.m_bStatsStale;
                      });
  const bool bStatistic = bReady && statistic != 0;
  const bool bScatter = bReady && display == SCATTER;
  const bool bHistogram = bReady && display == HISTOGRAM;
  // These three are shown as tables only, so they take away the choice of format below.
  const bool bTwoWay = bStatistic && (versus == BY_MONTH_AND_HOUR || versus == BY_HOUR_OF_YEAR ||
                                      versus == BY_DAY_AND_HOUR);
  // The turbine choice appears where a view is limited to one turbine and there is more than one
  // to choose from. The table by hour of year holds them all and is left out.
  const bool bTurbineRow = bReady && entries.size() > 1 &&
                           ((bScatter && m_pchkColorBy->isChecked()) ||
                            (bStatistic && (versus == BY_MONTH_AND_HOUR || versus == BY_DAY_AND_HOUR)));
  const bool bFormatRow = bHistogram || (bStatistic && !bTwoWay);
  const bool bTable = m_pradTable->isChecked();
  m_pcmbDisplay->setEnabled(bReady);
  m_plblVersus->setVisible(bStatistic);
  m_pcmbVersus->setVisible(bStatistic);
  m_plblScatterX->setVisible(bScatter);
  m_pcmbScatterX->setVisible(bScatter);
  m_pchkColorBy->setVisible(bScatter);
  m_pcmbColor->setVisible(bScatter);
  m_pcmbColor->setEnabled(m_pchkColorBy->isChecked());
  m_plblTurbine->setVisible(bTurbineRow);
  m_pcmbTurbine->setVisible(bTurbineRow);
  // The sector box comes and goes with the format row but can be used only by direction, so the
  // row keeps its layout when the breakdown changes.
  m_plblSectors->setVisible(bFormatRow);
  m_pcmbSectors->setVisible(bFormatRow);
  m_pcmbSectors->setEnabled(bStatistic && versus == BY_DIRECTION);
  m_plblFormat->setVisible(bFormatRow);
  m_pradGraph->setVisible(bFormatRow);
  m_pradTable->setVisible(bFormatRow);
  m_plblBins->setVisible(bHistogram);
  m_pBins->setVisible(bHistogram);
  if (m_pFilter != nullptr) {
    // The time series shows the stored records whatever the filter lets through, so the filter
    // pane would have no effect there and is hidden.
    m_pFilter->setVisible(display != TIME_SERIES);
  }
  const bool bNet = statistic == STurbineOutputResults::NET_MEAN_POWER ||
                    statistic == STurbineOutputResults::NET_CAPACITY_FACTOR ||
                    statistic == STurbineOutputResults::NET_ENERGY ||
                    statistic == STurbineOutputResults::PROPORTION_OF_NET_ENERGY;
  // The note about constant losses concerns net figures for parts of the year or by direction;
  // gross figures contain no losses, and the breakdown by year is left without it.
  m_plblNote->setVisible(bStatistic && bNet && versus != BY_YEAR);
  // isVisible() is false for any child while the dialog itself is not yet shown. isVisibleTo(this)
  // asks whether the note would be visible with the dialog, so the icon follows it even before the
  // window opens.
  m_plblNoteIcon->setVisible(m_plblNote->isVisibleTo(this));
  const bool bTimeSeries = bReady && display == TIME_SERIES;
  const bool bRose = bStatistic && versus == BY_DIRECTION && !bTable;
  // The rose, the curves and the time series exclude one another: direction goes to the rose, and
  // the time series has no statistic. At most one of the three flags is true.
  const bool bCurves = bScatter || (bHistogram && !bTable) || (bStatistic && !bTwoWay && !bTable && versus != BY_DIRECTION);
  m_pTimeSeries->setVisible(bTimeSeries);
  m_pRose->setVisible(bRose);
  // GetPlot is asked only when a curve plot is wanted. Otherwise pShown is null, which equals none
  // of the plots, and the comparisons below hide them all.
  plotting::MPlotCurvilinear* pShown = bCurves ? &GetPlot() : nullptr;
  for (plotting::MPlotCurvilinear* pPlot : m_apBreakdownPlots) {
    pPlot->setVisible(pPlot == pShown);
  }
  m_pHistogramPlot->setVisible(m_pHistogramPlot == pShown);
  m_pScatterPlot->setVisible(m_pScatterPlot == pShown);
  // The grid takes whatever the other three leave: the summary, the table formats, the two-way
  // tables and the state with nothing ready. So exactly one result widget is visible at a time.
  m_pGrid->setVisible(!bTimeSeries && !bRose && !bCurves);
}

}  // namespace ui
