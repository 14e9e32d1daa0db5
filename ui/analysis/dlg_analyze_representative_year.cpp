/*
 * Makes one representative year from the ticked columns of a dataset and shows it beside the
 * source data. ReadControls gathers the choices in m_upSettings; a run copies them into
 * m_upComparison, which holds the year in a workbook of its own. IsReady compares the two, so a
 * changed choice hides the results until it is undone or a new year is made. After a run
 * FillTimeSeries and FillColumnDisplays fill the views, and UpdateControlStates decides which are
 * seen. A change of dataset discards both objects and starts again.
 */
#include "ui/analysis/dlg_analyze_representative_year.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/views/data_column_spy.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/monthly_profile_tables.h"
#include "grids/formatters/representative_year_comparison_table.h"
#include "grids/grid_formatted_data.h"
#include "grids/grid_representative_year_dataset.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_dmap.h"
#include "plotting/triple_plot_graph_data.h"
#include "plotting/triple_plot_legend.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_monthly_means.h"
#include "ui/plots/plot_multiple_pdf.h"

namespace ui {
namespace {

constexpr int kLeftWidth = 250;
constexpr int kTopRowHeight = 26;
// The comparison grid's height under the time series.
constexpr int kComparisonHeight = 185;
// This and the number of years below are what the edits show while no dataset gives settings;
// otherwise WriteControls shows the settings' own values.
constexpr std::int64_t kDefaultTimeStep = 60;
constexpr std::int64_t kDefaultYears = 22;
// What the generation takes: a step of at most a day, a whole number of years.
constexpr double kLongestTimeStep = 1440.0;
constexpr double kMostYears = 1000.0;
// The same limit as kLongestTimeStep, as a whole number for the test before a run. The two have to
// change together, or the edit would accept a step that the run then passes over in silence.
constexpr std::int64_t kMostMinutes = 1440;
constexpr const char* kRepresentativeYear = "Representative Year";
constexpr std::int64_t kYearView = 365 * aeolyx_engine_lib::kTicksPerDay;

// The least valid data that stand for a year: ordinary gaps of a few days
// or a week leave a year of record representative, 300 days do not.
constexpr double kLeastYearDays = 350.0;
// The least valid data that count a season (three calendar months, December
// to February first) as measured.
constexpr double kLeastSeasonDays = 30.0;
// In the order of GetSeasonDays' result, which DescribeShortRecord relies on when it uses one
// index for both.
constexpr std::array<const char*, 4> kSeasonMonths = {"December to February", "March to May", "June to August",
                                                      "September to November"};

// Days of valid data in each season, summed over the years of the record;
// a day's steps count in the season of the day's start.
std::array<double, 4> GetSeasonDays(const aeolyx_engine_lib::CSegmentChain& valid) {
  // Each range is walked in pieces of at most a day, counted from the range's start and not from
  // midnight. A range of 2.25 days from noon on 30 November gives pieces of 1, 1 and 0.25 days:
  // the first counts as autumn, the other two as winter, so autumn gets 1 and winter 1.25.
  std::array<double, 4> days{};
  for (const aeolyx_engine_lib::CDateRange& range : valid.GetDateRanges()) {
    const std::int64_t end = range.GetEnd().GetTicks();
    for (std::int64_t at = range.GetStart().GetTicks(); at < end;) {
      // Later than at while the loop runs, so the loop moves on even when the last piece is
      // shorter than a day.
      const std::int64_t next = std::min(end, at + aeolyx_engine_lib::kTicksPerDay);
      const int month = date_time_functions::TicksToCalendarFieldsRounded(at).tm_mon;
      // tm_mon counts from 0, and the shift by one brings December next to January. December (11)
      // gives 12 % 12 / 3 = 0, February (1) gives 2 / 3 = 0, March (2) gives 3 / 3 = 1 and
      // November (10) gives 11 / 3 = 3.
      days[static_cast<std::size_t>(((month + 1) % 12) / 3)] +=
          static_cast<double>(next - at) / static_cast<double>(aeolyx_engine_lib::kTicksPerDay);
      at = next;
    }
  }
  return days;
}

// The steps at which every checked column that holds a value under the
// filter is valid. A column of no values (a mast with one speed height
// gives its automatic shear columns none) has no record to be short of
// and leaves the others' whole; without any column of values, no step.
aeolyx_engine_lib::CSegmentChain GetValidRecord(const aeolyx_engine_lib::CVizadivaRepresentativeYearComparison& unit) {
  const aeolyx_engine_lib::CDataFrame& frame = *unit.m_pSourceDataFrame;
  const aeolyx_engine_lib::CFilterCriteria& criteria = unit.m_Settings.m_FilterCriteria;
  std::vector<std::string> withValues;
  for (const std::string& columnID : unit.m_Settings.m_aidColumns) {
    if (!aeolyx_engine_lib::GetFilteredSegmentChain(frame, {columnID}, criteria).IsEmpty()) {
      withValues.push_back(columnID);
    }
  }
  return withValues.empty() ? aeolyx_engine_lib::CSegmentChain()
                            : aeolyx_engine_lib::GetFilteredSegmentChain(frame, withValues, criteria);
}

// Why the year cannot stand for a year: its record's valid steps come to
// clearly less than a year, or leave a season measured too little, so the
// year's is a guess; empty otherwise. The span of the data does not count:
// two short pieces a year apart are still short. The days are rounded.
std::string DescribeShortRecord(const aeolyx_engine_lib::CVizadivaRepresentativeYearComparison& unit) {
  const aeolyx_engine_lib::CSegmentChain valid = GetValidRecord(unit);
  // Steps times their length over the length of a day: 52,560 valid steps of 10 minutes make 365
  // days. An empty chain counts as 0 days without being asked for its step.
  const double days = valid.IsEmpty() ? 0.0
                                      : static_cast<double>(valid.GetNumberOfTimeSteps()) *
                                            static_cast<double>(valid.GetTimeStep()) /
                                            static_cast<double>(aeolyx_engine_lib::kMicrosecondsPerDay);
  const std::string need = " A representative year needs at least a year of data, so that every season is measured.";
  if (days < kLeastYearDays) {
    // Whole days from 100 up, three digits below, so that a very short record is not rounded away:
    // 340.6 days read as 341, 42.37 as 42.4.
    const std::string figure = days >= 100.0 ? std::to_string(std::llround(days))
                                             : utilities::FormatWithSignificantDigits(days, 3);
    return "Not representative: this year was made from " + figure + " days of data." + need;
  }
  // A record long enough in total can still miss a season. Data from March to November of two
  // years make 550 days and pass the test above, yet leave December to February at 0. Only the
  // first short season is named, starting with winter.
  const std::array<double, 4> seasons = GetSeasonDays(valid);
  for (std::size_t n = 0; n < seasons.size(); ++n) {
    if (seasons[n] < kLeastSeasonDays) {
      return "Not representative: the data measure " + std::to_string(std::llround(seasons[n])) + " days from " +
             kSeasonMonths[n] + "." + need;
    }
  }
  // With an empty text UpdateControlStates keeps the label hidden.
  return {};
}

// The dataset's visible columns of every type, in display order.
aeolyx_engine_lib::CColumnExpression DatasetColumns(const std::string& datasetID) {
  return aeolyx_engine_lib::CColumnExpression(datasetID, aeolyx_engine_lib::STypeSubtypeKey{},
                                              aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                              aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// The edit's number rounded; 0 when it holds none.
std::int64_t EditNumber(const QLineEdit& edit) {
  bool bNumber = false;
  const double value = edit.text().trimmed().toDouble(&bNumber);
  return bNumber && std::isfinite(value) ? static_cast<std::int64_t>(std::llround(value)) : 0;
}

// The grid belongs to its parent and starts hidden, since UpdateControlStates shows a grid only
// for a finished year.
CGridFormattedData* MakeGrid(QWidget& parent, int nID) {
  auto* pGrid = new CGridFormattedData(&parent);
  SetControlID(*pGrid, nID);
  pGrid->CreateGrid();
  pGrid->hide();
  return pGrid;
}

// The year is the first dataset of the comparison's own workbook, not of the window's. The result
// is null while there is none: FillTimeSeries and UpdateControlStates use it without a test only
// after IsReady, other callers test it.
aeolyx_engine_lib::CDataFrame* YearFrame(const aeolyx_engine_lib::CVizadivaRepresentativeYearComparison& unit) {
  aeolyx_engine_lib::CDataset* pDataset = unit.m_Workbook.GetFirstDataset();
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

}  // namespace

// The preference behind m_bMaster is read once, so a later change shows only in a window opened
// after it. The controls have to exist before the layout and the states are set. No comparison
// exists yet, so the last call leaves all results hidden.
CDlgAnalyzeRepresentativeYear::CDlgAnalyzeRepresentativeYear(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                             QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_REPRESENTATIVE_YEAR, pParent),
      m_bMaster(aeolyx_engine_lib::GetUserPreferences().GetMaster()) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  SetMinimumSizeInTwips(12000, 9000);
  resize(1100, 750);
  LayoutControls();
  UpdateControlStates();
}

CDlgAnalyzeRepresentativeYear::~CDlgAnalyzeRepresentativeYear() = default;

void CDlgAnalyzeRepresentativeYear::CreateControls() {
  CreateDatasetCombo();
  auto* pColumnsHeading = MakeAnalysisControl<QLabel>(*this, 5050, {8, 58, kLeftWidth, 18}, "Data columns");
  m_pchkSelectAll = MakeSelectAllBox(this, IDC_REPYEAR_SELECT_ALL);
  m_pchkSelectAll->setGeometry(8, 80, kLeftWidth, 20);
  m_plstColumns = MakeAnalysisControl<CCheckboxListOfColumns>(*this, IDC_REPYEAR_COLUMNS, {8, 104, kLeftWidth, 200});
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 310, kLeftWidth, 10});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_plblTimeStep = MakeAnalysisControl<QLabel>(*this, 3940, {8, 330, 150, 20}, "Desired time step (min)");
  m_pedtTimeStep = MakeAnalysisControl<QLineEdit>(*this, IDC_REPYEAR_TIME_STEP, {160, 328, 60, 24});
  m_plblYears = MakeAnalysisControl<QLabel>(*this, 7082, {8, 358, 150, 20}, "Yrs");
  m_pedtYears = MakeAnalysisControl<QLineEdit>(*this, IDC_REPYEAR_YEARS, {160, 356, 60, 24});
  m_pbtnGenerate = MakeAnalysisControl<QPushButton>(*this, IDC_REPYEAR_GENERATE, {8, 386, kLeftWidth, 26},
                                                    "Generate Representative Year");
  m_pbtnExport = MakeAnalysisControl<QPushButton>(*this, IDC_REPYEAR_EXPORT_TEXT, {8, 416, kLeftWidth, 26},
                                                  "Export to Text File...");
  m_pbtnSave = MakeAnalysisControl<QPushButton>(*this, IDC_REPYEAR_SAVE_WORKBOOK, {8, 446, kLeftWidth, 26},
                                                "Save Aeolyx");
  // Kept out of sight for a caller that reports long work in them.
  m_pbtnCancel = MakeAnalysisControl<QPushButton>(*this, IDC_REPYEAR_CANCEL, {8, 476, kLeftWidth, 26}, "Cancel");
  m_pbtnCancel->hide();
  m_plblDebug = MakeAnalysisControl<QLabel>(*this, IDC_REPYEAR_DEBUG, {8, 506, kLeftWidth, 20}, "Debug");
  m_plblDebug->hide();
  // Takes the place of the hidden Cancel, both starting at 476. It is not among the rows of the
  // left column below, and it wraps because its text is far longer than the column is wide.
  m_plblShortRecord = MakeAnalysisControl<QLabel>(*this, IDC_REPYEAR_SHORT_RECORD, {8, 476, kLeftWidth, 100}, "");
  m_plblShortRecord->setWordWrap(true);
  m_plblShortRecord->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_plblShortRecord->hide();

  // The controls of the results are created without a place; LayoutControls gives them one.
  m_plblResults = MakeAnalysisControl<QLabel>(*this, 5216, {}, "Results");
  m_plblResultColumn = MakeAnalysisControl<QLabel>(*this, 2750, {}, "Data column");
  m_pcmbResultColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_REPYEAR_RESULT_COLUMN, {});
  m_plblDisplay = MakeAnalysisControl<QLabel>(*this, 2844, {}, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_REPYEAR_DISPLAY, {});
  m_plblFormat = MakeAnalysisControl<QLabel>(*this, 3976, {}, "Format");
  CreateFormatSwitch(true);

  m_pTimeSeriesPlot = new plotting::CTripleTimeSeriesPlot(this);
  SetControlID(*m_pTimeSeriesPlot, 100);
  m_pDatasetGrid = new CGridRepresentativeYearDataset(this);
  SetControlID(*m_pDatasetGrid, 4738);
  m_pDatasetGrid->CreateGrid();
  m_pComparisonGrid = MakeGrid(*this, 4414);
  m_pedtPreview = MakeAnalysisControl<QPlainTextEdit>(*this, IDC_REPYEAR_PREVIEW, {});
  m_pedtPreview->setReadOnly(true);
  m_pedtPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_pMonthlyPlot = MakeAnalysisPlot<CPlotMonthlyMeans>(*this, 200);
  m_pDiurnalPlot = MakeAnalysisPlot<CPlotDiurnalProfile>(*this, 400);
  m_pHistogramPlot = MakeAnalysisPlot<CPlotMultiplePDF>(*this, 600);
  m_pDayByHourMap = MakeAnalysisPlot<plotting::MPlotDMap>(*this, 101);
  m_pMonthlyGrid = MakeGrid(*this, 4534);
  m_pDiurnalGrid = MakeGrid(*this, 4452);
  m_pFrequencyGrid = MakeGrid(*this, 4558);
  // The year's plots in the analysis windows' small fonts and ticks; the
  // legends where the profiles leave room.
  for (int nPane = plotting::CTripleTSPlotWithLegend::PANE_UPPER; nPane <= plotting::CTripleTSPlotWithLegend::PANE_LOWER;
       ++nPane) {
    m_pTimeSeriesPlot->GetPanel().GetPane(nPane).SetAnalysisStyle();
  }
  m_pDayByHourMap->SetAnalysisStyle();
  m_pHistogramPlot->SetAnalysisStyle();
  m_pMonthlyPlot->GetSettings().m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT;
  m_pDiurnalPlot->GetSettings().m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT;
  m_pHistogramPlot->GetSettings().m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_RIGHT;

  m_leftColumn.AddRow({{m_pDatasetCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  m_leftColumn.AddRow({{pColumnsHeading}});
  m_leftColumn.AddRow({{m_pchkSelectAll}});
  m_leftColumn.AddRow({{m_plstColumns}});
  m_leftColumn.AddRow({{pPlaceholder}});
  m_leftColumn.AddRow({{m_plblTimeStep}, {m_pedtTimeStep}});
  m_leftColumn.AddRow({{m_plblYears}, {m_pedtYears}}, false);
  m_leftColumn.AddRow({{m_pbtnGenerate}});
  m_leftColumn.AddRow({{m_pbtnExport}});
  m_leftColumn.AddRow({{m_pbtnSave}}, false);

  // The list sends itemChanged for ticks set in code as well as by the user, which is why
  // OnDatasetSelectionChanged blocks its signals while it refills the list.
  connect(m_plstColumns, &QListWidget::itemChanged, this, [this] {
    const platform::CWaitCursor wait;
    ReadControls();
    UpdateControlStates();
  });
  // The click decides nothing by itself: the list is toggled first, then read, and
  // UpdateControlStates sets the box again from the ticks in the list.
  connect(m_pchkSelectAll, &QCheckBox::clicked, this, [this] {
    ToggleAllEnabledItems(*m_plstColumns);
    const platform::CWaitCursor wait;
    ReadControls();
    UpdateControlStates();
  });
  // These ranges are what the handler below and UpdateControlStates test before they offer
  // Generate.
  SetNumberField(*m_pedtTimeStep, QStringLiteral("Desired time step (min)"), 1.0, kLongestTimeStep);
  SetNumberField(*m_pedtYears, QStringLiteral("Years"), 1.0, kMostYears);
  for (QLineEdit* pEdit : {m_pedtTimeStep, m_pedtYears}) {
    // Qt sends textEdited for typing but not for setText, so WriteControls does not come back
    // here.
    connect(pEdit, &QLineEdit::textEdited, this, [this] {
      // A text that is no number in its range generates nothing.
      if (!NumberFieldsKeepTheirRules(*this)) {
        // Returning before ReadControls leaves the last good numbers in the settings, so
        // half-typed text does not hide a year made from them.
        m_pbtnGenerate->setEnabled(false);
        return;
      }
      const platform::CWaitCursor wait;
      ReadControls();
      UpdateControlStates();
    });
  }
  // The displays on offer depend on the column, and the visibility depends on the display chosen,
  // so the combo is refilled before the states are set.
  connect(m_pcmbResultColumn, &QComboBox::activated, this, [this] {
    FillDisplayCombo();
    FillColumnDisplays();
    UpdateControlStates();
    m_pcmbResultColumn->setFocus();
  });
  connect(m_pcmbDisplay, &QComboBox::activated, this, [this] {
    UpdateControlStates();
    // The monthly, diurnal and histogram plots have a part of the area in the summary and all of
    // it when shown alone.
    LayoutControls();
    m_pcmbDisplay->setFocus();
  });
  connect(m_pbtnGenerate, &QPushButton::clicked, this, [this] { OnGenerate(); });
  connect(m_pbtnExport, &QPushButton::clicked, this, [this] { OnExportToTextFile(); });
  connect(m_pbtnSave, &QPushButton::clicked, this, [this] { OnSaveDatasetFile(); });
}

void CDlgAnalyzeRepresentativeYear::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeRepresentativeYear::LayoutControls() {
  const int nLeft = FitLeftColumn() + 10;
  // Below 500 pixels either way the results are laid out as for 500 and cut off by the window's
  // edge instead of being squeezed further.
  const int nWidth = std::max(width(), 500);
  const int nHeight = std::max(height(), 500);
  // The results' row: heading, column, display and format.
  int x = nLeft;
  const auto place = [&x](QWidget* pControl, int nControlWidth) {
    pControl->setGeometry(x, 4, nControlWidth, kTopRowHeight - 2);
    x += nControlWidth + 6;
  };
  // Each control moves x on by its width and a gap of 6: with nLeft at 270 the heading stands at
  // 270, the column's caption at 336 and its combo at 422.
  place(m_plblResults, 60);
  place(m_plblResultColumn, 80);
  place(m_pcmbResultColumn, 200);
  place(m_plblDisplay, 50);
  place(m_pcmbDisplay, 170);
  place(m_plblFormat, 50);
  place(m_pradGraphical, 40);
  place(m_pradTabular, 40);

  // The area starts at 31, below the row of controls, and stops 2 pixels short of the right and
  // lower edges. In a window 750 high it is 717 high and ends at 748.
  const QRect area(nLeft, kTopRowHeight + 5, std::max(0, nWidth - nLeft - 2),
                   std::max(0, nHeight - kTopRowHeight - 7));
  const QRect inset = area.adjusted(20, 5, -7, -7);
  // The comparison grid and a gap of 6 come off the height: of 717 pixels the series keeps 526,
  // from 31 to 557, and the grid starts at 563. The plot and the dataset grid share this
  // rectangle, as only one of them is visible.
  const QRect series(area.left(), area.top(), area.width(), std::max(0, area.height() - kComparisonHeight - 6));
  m_pTimeSeriesPlot->setGeometry(series);
  m_pDatasetGrid->setGeometry(series);
  // QRect's bottom is top + height - 1, which the + 1 makes up for.
  m_pComparisonGrid->setGeometry(area.left(), area.bottom() - kComparisonHeight + 1, area.width(), kComparisonHeight);
  m_pedtPreview->setGeometry(inset);
  for (CGridFormattedData* pGrid : {m_pMonthlyGrid, m_pDiurnalGrid}) {
    pGrid->setGeometry(inset);
  }
  if (GetDisplayChoice() == SUMMARY) {
    // Monthly means and diurnal profile above; the histogram over the
    // day-by-hour map below.
    const int nHalfHeight = area.height() / 2;
    const int nHalfWidth = area.width() / 2;
    const int nQuarterHeight = (area.height() - nHalfHeight) / 2;
    m_pMonthlyPlot->setGeometry(area.left(), area.top(), nHalfWidth, nHalfHeight);
    m_pDiurnalPlot->setGeometry(area.left() + nHalfWidth, area.top(), area.width() - nHalfWidth, nHalfHeight);
    m_pHistogramPlot->setGeometry(area.left(), area.top() + nHalfHeight, area.width(), nQuarterHeight);
    m_pDayByHourMap->setGeometry(area.left(), area.top() + nHalfHeight + nQuarterHeight, area.width(),
                                 area.height() - nHalfHeight - nQuarterHeight);
  } else {
    // The day-by-hour map gets no place here, because it is visible in the summary only.
    m_pMonthlyPlot->setGeometry(area);
    m_pDiurnalPlot->setGeometry(area);
    m_pHistogramPlot->setGeometry(area);
  }
  m_pFrequencyGrid->setGeometry(inset);
}

void CDlgAnalyzeRepresentativeYear::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // The year is made from the dataset under its own filter: the panel
  // stays out of sight.
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->hide();
  }
  // A refresh is handled like a change of dataset, so a year made before it is discarded and has
  // to be generated again.
  OnDatasetSelectionChanged();
}

void CDlgAnalyzeRepresentativeYear::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  const platform::CWaitCursor wait;
  m_upComparison.reset();
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(datasetID);
  aeolyx_engine_lib::CDataFrame* pFrame = pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
  if (pFrame != nullptr) {
    // The settings hold what the controls say, the comparison what the last run used. Both are
    // made from the same frame, or both are null when there is none, and the other methods test
    // for that.
    m_upSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsRepresentativeYear>(*pFrame);
    m_upComparison = std::make_unique<aeolyx_engine_lib::CVizadivaRepresentativeYearComparison>(*pFrame);
  } else {
    m_upSettings.reset();
  }
  {
    // The columns the user ticked stay ticked while they are listed.
    const std::vector<aeolyx_engine_lib::TriKey> ticked = m_plstColumns->GetCheckedColumnKeys();
    // Filling and ticking would otherwise send itemChanged for a list that is only partly filled,
    // and the settings would be read from it. The ticks are taken before the clear, which removes
    // them.
    const QSignalBlocker blocker(m_plstColumns);
    m_plstColumns->clear();
    if (pDataset != nullptr) {
      m_plstColumns->FillFromWorkbook(*m_pWorkbook, DatasetColumns(datasetID), false);
      m_plstColumns->CheckColumnKeys(ticked, true);
    }
  }
  FillResultColumnCombo();
  FillDisplayCombo();
  // The new settings' step and years go into the edits first, replacing what was typed for the
  // former dataset. ReadControls then completes the settings with the ticked columns and the
  // filter, and only after that can the states be worked out.
  WriteControls();
  ReadControls();
  UpdateControlStates();
  LayoutControls();
  update();
}

// Nothing is generated here. If the filter makes the settings differ from those of the last run,
// the results disappear and Generate is offered.
void CDlgAnalyzeRepresentativeYear::OnFilterSettingsChanged() {
  const platform::CWaitCursor wait;
  ReadControls();
  UpdateControlStates();
}

// A switch of format fills no plot again; the one view that may still be waiting for its rows is
// the dataset grid, which UpdateControlStates fills when needed.
void CDlgAnalyzeRepresentativeYear::OnFormatChanged() { UpdateControlStates(); }

void CDlgAnalyzeRepresentativeYear::WriteControls() {
  m_pedtTimeStep->setText(QString::number(m_upSettings != nullptr ? m_upSettings->m_iTimeStepMinutes : kDefaultTimeStep));
  m_pedtYears->setText(QString::number(m_upSettings != nullptr ? m_upSettings->m_iYears : kDefaultYears));
}

void CDlgAnalyzeRepresentativeYear::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  // Without a dataset or criteria there is nothing to store into, and the settings keep what they
  // had.
  if (pCriteria == nullptr || m_upSettings == nullptr || m_upComparison == nullptr) {
    return;
  }
  m_upSettings->m_iTimeStepMinutes = EditNumber(*m_pedtTimeStep);
  m_upSettings->m_iYears = EditNumber(*m_pedtYears);
  // The columns of the first checked column's dataset.
  m_upSettings->m_aidColumns.clear();
  const std::vector<aeolyx_engine_lib::TriKey> keys = m_plstColumns->GetCheckedColumnKeys();
  for (const aeolyx_engine_lib::TriKey& key : keys) {
    // One run works on one frame, so ticks in a second dataset are left out: keys of A, A and B
    // give the two columns of A. The first key is read inside the loop only, so an empty list is
    // never asked for it.
    if (key.m_sDatasetID == keys.front().m_sDatasetID) {
      m_upSettings->m_aidColumns.push_back(key.m_sColumnID);
    }
  }
  m_upSettings->m_FilterCriteria = *pCriteria;
}

// A year counts only for the settings it was made with. Changing the step from 60 to 30 hides the
// results, and typing 60 again brings them back without a new run. After a cancelled run the
// settings do agree, since they were copied before it, and then the missing year keeps the results
// hidden.
bool CDlgAnalyzeRepresentativeYear::IsReady() const {
  return m_upComparison != nullptr && m_upSettings != nullptr && m_upComparison->HasRepresentativeYear() &&
         m_upComparison->m_Settings == *m_upSettings;
}

// -1 when nothing is selected, which FillDisplayCombo takes as no display to keep.
int CDlgAnalyzeRepresentativeYear::GetDisplayChoice() const {
  std::int64_t nChoice = -1;
  return m_pcmbDisplay->GetSelectedItemData(nChoice) ? static_cast<int>(nChoice) : -1;
}

// The steps depend on each other: the run refills the column and display combos, the fills read
// the chosen column, and the states and layout read the chosen display. WriteControls puts the
// numbers actually used into the edits, so a typed 59.6 becomes 60.
void CDlgAnalyzeRepresentativeYear::OnGenerate() {
  ReadControls();
  GenerateRepresentativeYear();
  FillTimeSeries();
  FillColumnDisplays();
  WriteControls();
  UpdateControlStates();
  LayoutControls();
}

void CDlgAnalyzeRepresentativeYear::GenerateRepresentativeYear() {
  if (m_upComparison == nullptr || m_upSettings == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "AnalyzeRepresentativeYear", true, 50);
  // The generation takes a while and answers a cancel: Cancel is offered.
  pStatus->ShowCancel();
  m_upComparison->SetCallbackReceiver(pStatus);
  // Changed settings make the old comparisons void before the run starts. With equal settings a
  // finished year is kept and nothing runs, while a run that was cancelled or failed has left
  // m_bNeedsGeneration set and is tried again.
  if (!(m_upComparison->m_Settings == *m_upSettings)) {
    m_upComparison->m_bNeedsGeneration = true;
    m_upComparison->m_aComparisons.clear();
    m_upComparison->m_Settings = *m_upSettings;
  }
  // A step outside a day is no request: nothing happens, unannounced.
  const std::int64_t nStep = m_upComparison->m_Settings.m_iTimeStepMinutes;
  if (m_upComparison->m_bNeedsGeneration && nStep >= 1 && nStep <= kMostMinutes) {
    // Set for the length of the run, so that an UpdateControlStates reached during it keeps the
    // export and save buttons disabled.
    m_upComparison->m_bGenerating = true;
    // A result of 1 means a finished year and -2 brings the warning. After any other result
    // nothing is announced, and m_bNeedsGeneration stays set, so Generate can be pressed again.
    const std::int32_t nResult = m_upComparison->Generate();
    m_upComparison->m_bGenerating = false;
    if (nResult == 1 && pStatus->IsCancelRequested()) {
      // Cancelled after the run's last look at the request: the user asked
      // for no year, and gets none.
      m_upComparison->m_aComparisons.clear();
    } else if (nResult == 1) {
      m_upComparison->m_bNeedsGeneration = false;
      // Worked out from the settings of this run. After a later run that fails the text stays, but
      // the label is hidden because no year is ready.
      m_plblShortRecord->setText(QString::fromStdString(DescribeShortRecord(*m_upComparison)));
    } else if (nResult == -2) {
      // This path leaves the method early, so it has to detach the receiver itself; it also leaves
      // the two result combos as they were.
      m_upComparison->SetCallbackReceiver({});
      Warn("Aeolyte cannot generate a representative year. Please contact support@aeolyte.example for assistance.");
      return;
    }
  }
  m_upComparison->SetCallbackReceiver({});
  // Also done when no new year was made, so that the combo does not go on listing the columns of a
  // year that is gone. The display combo follows because its items depend on the column selected
  // here.
  FillResultColumnCombo();
  FillDisplayCombo();
}

void CDlgAnalyzeRepresentativeYear::FillResultColumnCombo() {
  std::vector<CComboBoxOfColumns::CColumnOption> options;
  options.emplace_back(kAllColumnsID, "<all>");
  const aeolyx_engine_lib::CDataFrame* pYear =
      m_upComparison != nullptr && m_upComparison->HasRepresentativeYear() ? YearFrame(*m_upComparison) : nullptr;
  if (pYear == nullptr) {
    // Without a year the only choice is "<all>", which needs no workbook to look up.
    m_pcmbResultColumn->SetOptionsWithoutWorkbook(options);
    return;
  }
  // As the year's columns are listed everywhere else.
  std::vector<aeolyx_engine_lib::CDataColumn*> columns = pYear->GetColumns();
  // Sorts the local list of pointers; the frame keeps its own order.
  aeolyx_engine_lib::SortColumnsInDisplayOrder(columns);
  for (const aeolyx_engine_lib::CDataColumn* pColumn : columns) {
    CComboBoxOfColumns::CColumnOption option;
    option.SetColumnKey(pColumn->GetTriKey());
    option.m_strText = pColumn->GetLabel(false);
    options.push_back(std::move(option));
  }
  // The keys belong to the year's own workbook, so the combo gets that one and not the window's.
  m_pcmbResultColumn->SetOptions(&m_upComparison->m_Workbook, options);
}

void CDlgAnalyzeRepresentativeYear::FillDisplayCombo() {
  // Read before the combo is cleared, so that the display can be selected again below.
  const int nKept = GetDisplayChoice();
  const CComboBoxOfColumns::CColumnOption selected = m_pcmbResultColumn->GetSelectedOption();
  m_pcmbDisplay->clear();
  // "<all>" carries no column key and stands for the whole year, which has other displays than a
  // single column.
  if (selected.GetColumnKey() == nullptr) {
    m_pcmbDisplay->AddItem("time series", TIME_SERIES);
    m_pcmbDisplay->AddItem("export preview", EXPORT_PREVIEW);
  } else {
    m_pcmbDisplay->AddItem("summary", SUMMARY);
    m_pcmbDisplay->AddItem("monthly means", MONTHLY_MEANS);
    m_pcmbDisplay->AddItem("diurnal profile", DIURNAL_PROFILE);
    m_pcmbDisplay->AddItem("frequency histogram", FREQUENCY_HISTOGRAM);
  }
  // From one column to another "monthly means" stays selected. From a column to "<all>" it is not
  // in the list, and the first item, "time series", is taken.
  if (nKept < 0 || !m_pcmbDisplay->SelectItemData(nKept)) {
    m_pcmbDisplay->setCurrentIndex(0);
  }
}

void CDlgAnalyzeRepresentativeYear::ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter> upTable) {
  // The comparison's columns fit their headings ("Representative" is wider
  // than the table's own width in the desktop's font).
  grid.DisplayFormatter(*upTable, &grid == m_pComparisonGrid);
  // The window owns the table its grid reads. The grid has been given the new one above before the
  // assignment destroys the old, so it does not keep reading a table that is gone. The last branch
  // takes every other grid as the frequency grid, so a further grid needs a branch of its own.
  if (&grid == m_pComparisonGrid) {
    m_upComparisonTable = std::move(upTable);
  } else if (&grid == m_pMonthlyGrid) {
    m_upMonthlyTable = std::move(upTable);
  } else if (&grid == m_pDiurnalGrid) {
    m_upDiurnalTable = std::move(upTable);
  } else {
    m_upFrequencyTable = std::move(upTable);
  }
}

void CDlgAnalyzeRepresentativeYear::FillTimeSeries() {
  const platform::CWaitCursor wait;
  // Emptied first, so that the plot shows no former year when the current settings have none.
  m_pTimeSeriesPlot->ClearPanes();
  if (IsReady()) {
    const aeolyx_engine_lib::CDataFrame& year = *YearFrame(*m_upComparison);
    plotting::CTripleTSPlotWithLegend& panel = m_pTimeSeriesPlot->GetPanel();
    m_pTimeSeriesPlot->ShowDataFrame(year, panel.GetVisibilitySettings(), {}, false);
    // The year's mean speeds in the lower pane, which spans the whole year;
    // the other panes keep what the user chose.
    panel.GetLegend().ShowCategoryInPane(
        plotting::CTripleTSPlotWithLegend::PANE_LOWER,
        plotting::ColumnTypeToTripleTSChannel(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS)));
    panel.RefreshPlots();
    // A year in view from its start; a leap day lies beyond it.
    const aeolyx_engine_lib::SDateTime start = m_pTimeSeriesPlot->GetLowerPane().GetDataRange().GetStart();
    m_pTimeSeriesPlot->ZoomToDateRange(
        aeolyx_engine_lib::CDateRange(start, date_time_functions::AddTicks(start, kYearView)));
    // Its 8,760 rows are written when the table is first shown.
    m_bDatasetGridStale = true;
  }
  m_pTimeSeriesPlot->update();
  // Needs only a comparison, not a finished year, unlike the plot above.
  if (m_upComparison != nullptr) {
    ShowTable(*m_pComparisonGrid, std::make_unique<CGridFormatterRepresentativeYearComparison>(*m_upComparison));
  }
  LoadExportPreview();
}

void CDlgAnalyzeRepresentativeYear::FillColumnDisplays() {
  const aeolyx_engine_lib::TriKey key = m_pcmbResultColumn->GetSelectedColumnKey();
  // For "<all>" the column ID is empty and there is no single column to show.
  if (m_upComparison == nullptr || key.m_sColumnID.empty()) {
    return;
  }
  // One ID finds the column in three places: the comparison's results, the year's frame and the
  // source's frame. If one of them is missing the method leaves before touching a view, so no view
  // is filled in part.
  const aeolyx_engine_lib::SRepresentativeYearColumnComparison* pEntry = m_upComparison->FindComparison(key.m_sColumnID);
  const aeolyx_engine_lib::CDataFrame* pYear = YearFrame(*m_upComparison);
  const aeolyx_engine_lib::CDataColumn* pYearColumn = pYear != nullptr ? pYear->FindColumnByID(key.m_sColumnID) : nullptr;
  const aeolyx_engine_lib::CDataColumn* pSource = m_upComparison->m_pSourceDataFrame->FindColumnByID(key.m_sColumnID);
  if (pEntry == nullptr || pYearColumn == nullptr || pSource == nullptr) {
    return;
  }
  // The plots draw the year in a contrasting shade of the column's own
  // colour; the tables tint both sides by the column's type.
  const platform::ColorRef source =
      pSource->GetBoolProperty(aeolyx_engine_lib::CDataColumn::AUTOMATIC_COLOR) ? pSource->GetAutomaticColor()
                                                                               : pSource->GetCustomColor();
  const platform::ColorRef contrasting = utilities::GetContrastingColor(source);
  // In the tables the year takes the full colour of the measurement type and the source a lighter
  // one. The decimals below come from the source column for both sides, so that their numbers can
  // be compared digit by digit.
  const platform::ColorRef tableYear = aeolyx_engine_lib::GetMeasurementTypeColor(pSource->GetMeasurementType());
  const platform::ColorRef tableSource = utilities::LightenColor(tableYear, 0.5);
  const int nDecimals = pSource->GetSpy().GetDisplayDecimalPlaces();
  const std::string label = pSource->GetLabel(false);

  // The year's own steps under its frame's filter.
  const aeolyx_engine_lib::CFilterCriteria yearFilter(*pYear);
  // The map's settings outlast the new data. The title is set after they are put back, since they
  // were taken from the former drawing.
  const plotting::CSettingsGroupMPlotDMap kept = m_pDayByHourMap->GetSettingsGroup();
  m_pDayByHourMap->SetData(*pYearColumn, pYearColumn->GetValues(),
                           aeolyx_engine_lib::GetFilteredSegmentChain(*pYear, {key.m_sColumnID}, yearFilter),
                           yearFilter.GetDateRangeForWorkbook(m_upComparison->m_Workbook, {m_upComparison->m_sDatasetID}),
                           pYearColumn->GetLabel(false), pYearColumn->GetUnitsText());
  m_pDayByHourMap->ApplySettingsGroup(kept);
  m_pDayByHourMap->SetTitle(kRepresentativeYear);

  // The source goes in first under the column's own label, and the year is added to it as a second
  // series.
  m_pMonthlyPlot->SetData(pEntry->m_SourceMonthly, label, source);
  m_pMonthlyPlot->AddMonthlyMeans(pEntry->m_RepresentativeMonthly, kRepresentativeYear, contrasting);
  m_pMonthlyPlot->SetTitle("Monthly Profile");
  auto upMonthly = std::make_unique<CGridFormatterMultipleMonthlyProfile>();
  upMonthly->AddProfile(pEntry->m_SourceMonthly, "Original Data", nDecimals, tableSource);
  upMonthly->AddProfile(pEntry->m_RepresentativeMonthly, kRepresentativeYear, nDecimals, tableYear);
  // The grid's former table is released in here, after the grid has the new one.
  ShowTable(*m_pMonthlyGrid, std::move(upMonthly));

  m_pDiurnalPlot->SetProfile(pEntry->m_SourceDiurnal, label, source);
  m_pDiurnalPlot->SetData(pEntry->m_RepresentativeDiurnal, kRepresentativeYear, contrasting);
  auto upDiurnal = std::make_unique<CGridFormatterDiurnalProfileAnnual>();
  upDiurnal->AddProfile(pEntry->m_SourceDiurnal, "Original Data", nDecimals, tableSource);
  upDiurnal->AddProfile(pEntry->m_RepresentativeDiurnal, kRepresentativeYear, nDecimals, tableYear);
  ShowTable(*m_pDiurnalGrid, std::move(upDiurnal));

  // AddDistribution adds to what is there, so the former column's series have to go first.
  m_pHistogramPlot->RemoveAllSeries();
  m_pHistogramPlot->AddDistribution(pEntry->m_SourceDistribution, true, "Original", source);
  // While the year is still to be made, the histogram, and the table after it, show the source
  // alone.
  if (!m_upComparison->m_bNeedsGeneration) {
    m_pHistogramPlot->AddDistribution(pEntry->m_RepresentativeDistribution, true, kRepresentativeYear, contrasting);
  }
  m_pHistogramPlot->SetTitle("Frequency Histogram");
  auto upFrequency = std::make_unique<CGridFormatterMultipleTableFrequencyByBin>();
  upFrequency->AddTable(pEntry->m_SourceDistribution, QStringLiteral("Original Data"), tableSource);
  if (!m_upComparison->m_bNeedsGeneration) {
    upFrequency->AddTable(pEntry->m_RepresentativeDistribution, QString::fromLatin1(kRepresentativeYear), tableYear);
  }
  ShowTable(*m_pFrequencyGrid, std::move(upFrequency));
  for (QWidget* pPlot : std::initializer_list<QWidget*>{m_pMonthlyPlot, m_pDiurnalPlot, m_pHistogramPlot, m_pDayByHourMap}) {
    pPlot->update();
  }
}

// Works out every state anew from the year, the display and the format, so it can be called after
// any change and before there is a dataset. With monthly means in tabular format only the monthly
// grid is visible; the summary shows its four plots whatever the format.
void CDlgAnalyzeRepresentativeYear::UpdateControlStates() {
  const bool bReady = IsReady();
  const int nDisplay = GetDisplayChoice();
  const bool bGraphical = m_nFormat == GRAPHICAL;
  m_pTimeSeriesPlot->setVisible(bReady && nDisplay == TIME_SERIES && bGraphical);
  const bool bDatasetGrid = bReady && nDisplay == TIME_SERIES && !bGraphical;
  // The rows are written before the grid is shown. Clearing the mark lets later switches of format
  // reuse them until FillTimeSeries sets it for another year.
  if (bDatasetGrid && m_bDatasetGridStale) {
    const platform::CWaitCursor wait;
    m_pDatasetGrid->Fill(*YearFrame(*m_upComparison));
    m_bDatasetGridStale = false;
  }
  m_pDatasetGrid->setVisible(bDatasetGrid);
  // Stands under the time series in both formats, so the format is not asked.
  m_pComparisonGrid->setVisible(bReady && nDisplay == TIME_SERIES);
  m_pedtPreview->setVisible(bReady && nDisplay == EXPORT_PREVIEW);
  m_pMonthlyPlot->setVisible(bReady && (nDisplay == SUMMARY || (nDisplay == MONTHLY_MEANS && bGraphical)));
  m_pDiurnalPlot->setVisible(bReady && (nDisplay == SUMMARY || (nDisplay == DIURNAL_PROFILE && bGraphical)));
  m_pMonthlyGrid->setVisible(bReady && nDisplay == MONTHLY_MEANS && !bGraphical);
  m_pDayByHourMap->setVisible(bReady && nDisplay == SUMMARY);
  m_pHistogramPlot->setVisible(bReady && (nDisplay == SUMMARY || (nDisplay == FREQUENCY_HISTOGRAM && bGraphical)));
  m_pDiurnalGrid->setVisible(bReady && nDisplay == DIURNAL_PROFILE && !bGraphical);
  m_pFrequencyGrid->setVisible(bReady && nDisplay == FREQUENCY_HISTOGRAM && !bGraphical);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblResults, m_plblResultColumn, m_pcmbResultColumn,
                                                           m_plblDisplay, m_pcmbDisplay, m_plblFormat, m_pradGraphical,
                                                           m_pradTabular, m_pbtnExport}) {
    pControl->setVisible(bReady);
  }
  // Saving needs the preference read at construction as well as a finished year, while the export
  // above needs the year alone.
  m_pbtnSave->setVisible(bReady && m_bMaster);
  m_plblShortRecord->setVisible(bReady && !m_plblShortRecord->text().isEmpty());
  m_plblYears->setVisible(m_bMaster);
  m_pedtYears->setVisible(m_bMaster);
  m_pcmbResultColumn->setEnabled(bReady);
  m_pcmbDisplay->setEnabled(bReady);
  // The preview is text and the summary is always plots, so the format would change nothing in
  // them.
  const bool bFormat = bReady && nDisplay != EXPORT_PREVIEW && nDisplay != SUMMARY;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblFormat, m_pradGraphical, m_pradTabular}) {
    pControl->setEnabled(bFormat);
  }
  const bool bExport =
      m_upComparison != nullptr && !m_upComparison->m_bNeedsGeneration && !m_upComparison->m_bGenerating;
  m_pbtnExport->setEnabled(bExport);
  m_pbtnSave->setEnabled(bExport);
  // A run cancelled or failed leaves the settings the unit's, and the year
  // still to be made: Generate stays offered.
  const bool bDiffers = m_upComparison == nullptr || m_upSettings == nullptr ||
                        !(m_upComparison->m_Settings == *m_upSettings) || m_upComparison->m_bNeedsGeneration;
  // Four conditions together: something to generate, no long work going on, at least one column
  // ticked, and both numbers within their ranges. A step of 2000 minutes keeps the button disabled
  // although the settings differ.
  m_pbtnGenerate->setEnabled(bDiffers && !m_bBusy && !m_plstColumns->GetCheckedColumnKeys().empty() &&
                             FindBrokenNumberFields(*this).empty());
  ShowOverallCheckState(*m_pchkSelectAll, *m_plstColumns);
}

// m_bBusy disables Generate at once, so that the events handled in OnBusyUpdate cannot start a
// second run inside the first.
void CDlgAnalyzeRepresentativeYear::OnBusyStart() {
  m_bBusy = true;
  UpdateControlStates();
}

void CDlgAnalyzeRepresentativeYear::OnBusyUpdate() {
  // The states are set before the waiting events are handled: a click already in the queue then
  // meets the disabled button. processEvents runs on this same thread and lets the window redraw
  // during long work.
  UpdateControlStates();
  QCoreApplication::processEvents();
}

// The flag is cleared first, or the update would leave Generate disabled.
void CDlgAnalyzeRepresentativeYear::OnBusyEnd() {
  m_bBusy = false;
  UpdateControlStates();
}

// Changes the text only; the label stays hidden as CreateControls left it.
void CDlgAnalyzeRepresentativeYear::SetDebugText(const std::string& text) {
  m_plblDebug->setText(QString::fromStdString(text));
}

void CDlgAnalyzeRepresentativeYear::EnableCancel() { m_pbtnCancel->setEnabled(true); }

void CDlgAnalyzeRepresentativeYear::DisableCancel() { m_pbtnCancel->setEnabled(false); }

void CDlgAnalyzeRepresentativeYear::Warn(const std::string& text) {
  // Where the application offers no prompts the warning is dropped and the caller goes on as if it
  // had been shown.
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox(
        {this, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

}  // namespace ui
