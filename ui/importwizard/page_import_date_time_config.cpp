/*
 * Lets the user say which columns hold the date and time, or prescribe a start and a step, and
 * shows the period of record that follows. Three copies are kept in step: LoadControls carries the
 * wizard's settings into m_state and the controls, while SaveControls carries the controls into
 * m_state and, if that changed, has ApplyState write the settings. After a user's change the order
 * is SaveControls, UpdatePeriodOfRecord, UpdateControls, since each works on what the one before
 * left. A prescribed period is worked out here at once; for the other layouts the wizard's task
 * finds it and reports through OnPeriodOfRecordProgress.
 */
#include "ui/importwizard/page_import_date_time_config.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimeZone>

#include "engine/foundation/dates/time_units.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range.h"
#include "platform/wait_cursor.h"
#include "plotting/date_range_viewer_segment_chain.h"
#include "widgets/status/text_progress_ctrl.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/importwizard/dlg_file_import_wizard.h"
#include "ui/importwizard/page_import_file_structure.h"
#include "ui/importwizard/period_of_record_task.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CTimeSeriesConfigParameters;
using aeolyx_engine_lib::EHowValueZidSet;
using aeolyx_engine_lib::kMicrosecondsPerHour;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kMicrosecondsPerSecond;
using aeolyx_engine_lib::kMicrosecondsPerTenMinutes;
using date_time_parsing::EDateTimeParserType;
using P = date_time_parsing::EDateTimePart;

// The rows of the column edits, in the order of m_aRows.
enum EColumnRow : std::size_t {
  // Rows are matched by position: this order, the table of rows in the constructor and the `shown`
  // list in UpdateControls must change together.
  kRowDateAndTime,
  kRowDate,
  kRowTime,
  kRowYear,
  kRowDayOfYear,
  kRowMonth,
  kRowDay,
  kRowHour,
  kRowMinute,
  kRowSecond,
};

// The number beside each name is the unit's length in microseconds. It is the item data of the
// unit combo and so the value that m_nTimeUnit holds.
const std::vector<std::pair<std::string, std::int64_t>>& TimeUnits() {
  static const std::vector<std::pair<std::string, std::int64_t>> units{
      {"Hours", kMicrosecondsPerHour}, {"Minutes", kMicrosecondsPerMinute}, {"Seconds", kMicrosecondsPerSecond},
      {"Milliseconds", 1000}, {"Microseconds", 1}};
  return units;
}

// 1 January of this year at midnight, on the UTC clock: where a prescribed
// start begins, as for a single-column file.
aeolyx_engine_lib::STimePoint StartOfThisYear() {
  // The year comes from the local calendar, but midnight is taken in UTC, so the ticks do not
  // depend on the machine's time zone.
  const QDateTime start(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0), QTimeZone::utc());
  return {true, utilities::PickerDateTimeToTicks(start)};
}

// Every time-series option back to its default, the time zone kept.
void ResetTimeSeriesOptions(CTimeSeriesConfigParameters& options) {
  // The whole object is replaced, so that the start and step of an earlier layout do not live on
  // under the next one.
  const auto zone = options.m_timeZone;
  options = CTimeSeriesConfigParameters();
  options.m_timeZone = zone;
}

}  // namespace

// The combos are filled and set before their signals are connected, so building the page runs none
// of the handlers. Some grid cells are shared: the start date and step lie where "Date & Time" and
// "Date" are, and the date order where "Hour" is. This works because UpdateControls never shows
// two controls of one cell together.
CPageImportDateTimeConfig::CPageImportDateTimeConfig(CDlgFileImportWizard& wizard)
    : CImportWizardPage(IDD_IMPORT_DATE_TIME_CONFIG, wizard, "date/time configuration") {
  setWindowTitle(QStringLiteral("Date and Time"));
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(new QLabel(QStringLiteral("Format"), this), 0, 0);
  m_pLayout = new CComboBoxOfIntegers(this);
  SetControlID(*m_pLayout, IDC_DATE_TIME_LAYOUT);
  pLayout->addWidget(m_pLayout, 0, 1, 1, 5);
  m_pScan = MakeButton(this, IDC_DATE_TIME_SCAN, "Scan File for Date/Time Format");
  pLayout->addWidget(m_pScan, 0, 6);

  const struct {
    const char* label;
    int id;
    std::string SDateTimePageState::*text;
  } rows[] = {{"Date && Time", IDC_DATE_TIME_DATE_AND_TIME, &SDateTimePageState::m_sDateAndTime},
              {"Date", IDC_DATE_TIME_DATE, &SDateTimePageState::m_sDate},
              {"Time", IDC_DATE_TIME_TIME, &SDateTimePageState::m_sTime},
              {"Year", IDC_DATE_TIME_YEAR, &SDateTimePageState::m_sYear},
              {"Day of Yr", IDC_DATE_TIME_DAY_OF_YEAR, &SDateTimePageState::m_sDayOfYear},
              {"Month", IDC_DATE_TIME_MONTH, &SDateTimePageState::m_sMonth},
              {"Day", IDC_DATE_TIME_DAY, &SDateTimePageState::m_sDay},
              {"Hour", IDC_DATE_TIME_HOUR, &SDateTimePageState::m_sHour},
              {"Minute", IDC_DATE_TIME_MINUTE, &SDateTimePageState::m_sMinute},
              {"Second", IDC_DATE_TIME_SECOND, &SDateTimePageState::m_sSecond}};
  // Two columns of fields: the date fields left, the time fields right.
  int nRow = 1;
  for (const auto& row : rows) {
    // The label has no buddy and would draw both ampersands, so the doubled one is reduced to one.
    auto* pLabel = new QLabel(QString::fromUtf8(row.label).replace(QStringLiteral("&&"), QStringLiteral("&")), this);
    auto* pEdit = new CSmartEdit(this);
    pEdit->setMaximumWidth(60);
    SetControlID(*pEdit, row.id);
    pEdit->SetChangeHandler([this] { OnChange(); });
    const bool timeField = row.text == &SDateTimePageState::m_sHour || row.text == &SDateTimePageState::m_sMinute ||
                           row.text == &SDateTimePageState::m_sSecond;
    const int column = timeField ? 3 : 0;
    // Seven date fields come first in the table, so "Hour" has index 7 and lands in grid row 7 - 6
    // = 1, "Minute" in 2 and "Second" in 3, beside the date fields that nRow counts from 1.
    const int at = timeField ? static_cast<int>(m_aRows.size()) - 6 : nRow++;
    pLayout->addWidget(pLabel, at, column);
    pLayout->addWidget(pEdit, at, column + 1);
    m_aRows.push_back({pLabel, pEdit, row.text});
  }
  m_pDateOrderLabel = new QLabel(QStringLiteral("Format"), this);
  m_pDateOrder = new CComboBoxOfIntegers(this);
  SetControlID(*m_pDateOrder, IDC_DATE_TIME_DATE_ORDER);
  pLayout->addWidget(m_pDateOrderLabel, 1, 3);
  pLayout->addWidget(m_pDateOrder, 1, 4, 1, 2);

  m_pStartLabel = new QLabel(QStringLiteral("Start Time"), this);
  m_pStartDate = new CAeolyxDateCtrl(this);
  SetControlID(*m_pStartDate, IDC_DATE_TIME_START_DATE);
  m_pStartTime = new CAeolyxTimeCtrl(this);
  m_pStartTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  SetControlID(*m_pStartTime, IDC_DATE_TIME_START_TIME);
  m_pStepLabel = new QLabel(QStringLiteral("Time Step"), this);
  m_pStep = new CSmartEdit(this);
  m_pStep->setMaximumWidth(60);
  SetControlID(*m_pStep, IDC_DATE_TIME_STEP);
  m_pStep->SetChangeHandler([this] { OnChange(); });
  m_pStepUnit = new CComboBoxOfIntegers(this);
  SetControlID(*m_pStepUnit, IDC_DATE_TIME_STEP_UNIT);
  pLayout->addWidget(m_pStartLabel, 1, 0);
  pLayout->addWidget(m_pStartDate, 1, 1, 1, 2);
  pLayout->addWidget(m_pStartTime, 1, 3);
  pLayout->addWidget(m_pStepLabel, 2, 0);
  pLayout->addWidget(m_pStep, 2, 1);
  pLayout->addWidget(m_pStepUnit, 2, 2);
  m_pStepProblem = new QLabel(this);
  SetControlID(*m_pStepProblem, IDC_DATE_TIME_STEP_PROBLEM);
  pLayout->addWidget(m_pStepProblem, 3, 0, 1, 7);

  m_pAmbiguous = new QLabel(QStringLiteral("The dates in this file are ambiguous."), this);
  SetControlID(*m_pAmbiguous, IDC_DATE_TIME_AMBIGUOUS);
  pLayout->addWidget(m_pAmbiguous, 8, 0, 1, 7);
  m_pPeriodViewer = new plotting::CDateRangeViewerSegmentChain(this);
  // The analysis graphs' smaller fonts and ticks suit the page's strip.
  m_pPeriodViewer->SetAnalysisStyle();
  SetControlID(*m_pPeriodViewer, IDC_DATE_TIME_PERIOD_VIEWER);
  m_pPeriodViewer->setMinimumHeight(50);
  pLayout->addWidget(m_pPeriodViewer, 9, 0, 1, 8);
  m_pPeriodProgress = new ::CTextProgressCtrl(this);
  SetControlID(*m_pPeriodProgress, IDC_DATE_TIME_PERIOD_PROGRESS);
  m_pPeriodProgress->SetRange(0, 100);
  pLayout->addWidget(m_pPeriodProgress, 10, 0, 1, 8);
  pLayout->setColumnStretch(7, 1);
  pLayout->setRowStretch(9, 1);

  for (std::int32_t layout = kLayoutUnknown; layout <= kLayoutPrescribed; ++layout) {
    m_pLayout->AddItem(GetLayoutName(layout), layout);
  }
  for (std::int32_t order = kDateOrderSearch; order < kDateOrderCount; ++order) {
    m_pDateOrder->AddItem(GetDateOrderName(order), order);
  }
  for (const auto& [name, unit] : TimeUnits()) {
    m_pStepUnit->AddItem(name, unit);
  }
  m_pLayout->setCurrentIndex(0);
  m_pDateOrder->setCurrentIndex(0);
  m_pStepUnit->SelectItemData(m_state.m_nTimeUnit);
  m_state.m_start = StartOfThisYear();

  // `activated` is sent for a user's choice only, not when LoadControls selects an item. The
  // second UpdateControls is needed because the period's strip may have been emptied or filled
  // since the first.
  connect(m_pLayout, &QComboBox::activated, this, [this] {
    SaveControls();
    UpdateControls();
    if (m_state.m_nLayout != kLayoutUnknown) {
      UpdatePeriodOfRecord();
      UpdateControls();
    }
  });
  connect(m_pDateOrder, &QComboBox::activated, this, [this] {
    SaveControls();
    if (m_state.m_nDateOrder == kDateOrderSearch) {
      // After a search the combo shows the order that was found. m_state is left alone here, so
      // the next SaveControls sees a changed order and applies the found one as a fixed choice.
      m_pDateOrder->SelectItemData(DateFormatOfConfiguration(m_wizard.GetSettings().m_dateTimeConfiguration.value));
    }
    UpdatePeriodOfRecord();
    UpdateControls();
  });
  connect(m_pStepUnit, &QComboBox::activated, this, [this] { OnChange(); });
  for (QDateTimeEdit* pPicker : {static_cast<QDateTimeEdit*>(m_pStartDate), static_cast<QDateTimeEdit*>(m_pStartTime)}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
      // Unlike `activated`, this signal also comes when code sets the pickers, so m_bLoading keeps
      // LoadControls from calling itself through it.
      if (m_bLoading || m_state.m_nLayout != kLayoutPrescribed) {
        return;
      }
      SaveControls();
      // ApplyPrescribedStart may have moved the start by a time step, so the pickers are loaded
      // again to show the start that was really stored.
      LoadControls();
      UpdatePeriodOfRecord();
      UpdateControls();
    });
  }
  connect(m_pScan, &QPushButton::clicked, this, [this] {
    if (ScanForDateTimeFormat()) {
      UpdatePeriodOfRecord();
      LoadControls();
    }
    UpdateControls();
  });
}

const char* CPageImportDateTimeConfig::GetLayoutName(std::int32_t layout) {
  static const char* const names[] = {"<Unknown>",
                                      "Date and Time in one column",
                                      "Date in one column; Time in another",
                                      "Year, Day of year, Time in separate columns",
                                      "Year, Day of year, Hour, Min, Sec all in separate columns",
                                      "Year, Month, Day, Hour, Min, Sec all in separate columns",
                                      "Prescribe the start date and time step"};
  // The layout number is the index into the names, so their order must follow the layout
  // constants. A number out of range, such as the -1 of an empty selection, gives an empty text.
  return layout >= kLayoutUnknown && layout <= kLayoutPrescribed ? names[layout] : "";
}

bool CPageImportDateTimeConfig::OnInitDialog() {
  CImportWizardPage::OnInitDialog();
  return true;
}

void CPageImportDateTimeConfig::LoadControls() {
  m_bLoading = true;
  const aeolyx_engine_lib::CTextFileReadSettings& settings = m_wizard.GetSettings();
  const auto& start = settings.m_timeSeriesConfig.m_startTime;
  // A prescribed layout cannot be read back from the date/time configuration, which ApplyState
  // resets for it. It is therefore kept as it is, and only its start is taken from the settings.
  // Any other layout is derived anew from the configuration.
  if (m_state.m_nLayout != kLayoutPrescribed) {
    m_state.m_nLayout = LayoutOfConfiguration(settings.m_dateTimeConfiguration.value, m_state);
  } else if (start.IsSet() && start.value.m_bValid) {
    m_state.m_start = start.value;
  }
  m_state.m_nDateOrder = DateFormatOfConfiguration(settings.m_dateTimeConfiguration.value);
  m_pLayout->SelectItemData(m_state.m_nLayout);
  m_pDateOrder->SelectItemData(m_state.m_nDateOrder);
  m_pStepUnit->SelectItemData(m_state.m_nTimeUnit);
  for (const SColumnRow& row : m_aRows) {
    // Without the blocker, filling the edit would look like typing.
    const QSignalBlocker blocker(row.m_pEdit);
    row.m_pEdit->setText(QString::fromStdString(m_state.*row.m_pText));
  }
  {
    const QSignalBlocker blocker(m_pStep);
    m_pStep->setText(QString::fromStdString(m_state.m_sTimeStep));
  }
  const QDateTime shown = utilities::ToPickerDateTime(aeolyx_engine_lib::SDateTime(0, m_state.m_start));
  m_pStartDate->setDateTime(shown);
  m_pStartTime->setDateTime(shown);
  // The base for the next comparison in SaveControls; without it, a start loaded by code would be
  // taken for a step made in the picker.
  m_previousPickerTime = m_pStartTime->dateTime();
  m_bLoading = false;
}

// Reads every control into m_state and applies the result only if it differs from before. That
// matters because ApplyState begins by resetting the date/time configuration, which a call without
// a change must not lose.
void CPageImportDateTimeConfig::SaveControls() {
  const SDateTimePageState before = m_state;
  for (const SColumnRow& row : m_aRows) {
    m_state.*row.m_pText = row.m_pEdit->text().toStdString();
  }
  m_state.m_sTimeStep = m_pStep->text().toStdString();
  const QDateTime start = utilities::CombineDateAndTime(m_pStartDate->dateTime(), m_pStartTime->dateTime());
  // An invalid picker value is stored as an invalid time point with zero ticks.
  m_state.m_start = {start.isValid(), start.isValid() ? utilities::PickerDateTimeToTicks(start) : 0};
  std::int64_t value = -1;
  // With nothing selected, the layout, the order and the unit each become -1.
  m_state.m_nLayout = m_pLayout->GetSelectedItemData(value) ? static_cast<std::int32_t>(value) : -1;
  m_state.m_nDateOrder = m_pDateOrder->GetSelectedItemData(value) ? static_cast<std::int32_t>(value) : -1;
  m_state.m_nTimeUnit = m_pStepUnit->GetSelectedItemData(value) ? value : -1;
  // Worked out before ApplyState, which uses it to adjust a prescribed start. The previous time is
  // then moved on at once, so that one click is not counted twice.
  m_nPickerChange = utilities::ClassifyTimePickerChange(m_previousPickerTime, m_pStartTime->dateTime());
  m_previousPickerTime = m_pStartTime->dateTime();
  if (!(before == m_state)) {
    ApplyState(before);
  }
}

// Turns the new state into settings. The configuration is cleared first, so a state that describes
// no usable columns leaves it unset instead of keeping the old one. `before` tells whether the
// layout itself changed or only a field within it.
void CPageImportDateTimeConfig::ApplyState(const SDateTimePageState& before) {
  aeolyx_engine_lib::CTextFileReadSettings& settings = m_wizard.GetSettings();
  settings.ResetDateTimeConfiguration();
  m_sStepProblem.clear();
  if (m_state.m_nLayout == kLayoutPrescribed) {
    // Only on entering this layout: later changes must keep the start the user has set.
    if (before.m_nLayout != kLayoutPrescribed) {
      m_state.m_start = StartOfThisYear();
      settings.m_timeSeriesConfig.m_startTime.Set(m_state.m_start, EHowValueZidSet::BY_USER);
      settings.m_timeSeriesConfig.m_timeZone.Set(0, EHowValueZidSet::BY_USER);
      // The pickers show that start, as a change of nothing but the layout.
      const QDateTime shown = utilities::ToPickerDateTime(aeolyx_engine_lib::SDateTime(0, m_state.m_start));
      // m_bLoading is not set on this path, so the signals are blocked to keep the pickers from
      // starting another SaveControls in the middle of this one.
      const QSignalBlocker dateBlocker(m_pStartDate);
      const QSignalBlocker timeBlocker(m_pStartTime);
      m_pStartDate->setDateTime(shown);
      m_pStartTime->setDateTime(shown);
      m_previousPickerTime = shown;
      m_nPickerChange = utilities::kTimePickerSet;
    }
    ApplyPrescribedStart();
    return;
  }
  // Edits within one layout keep the time-series options; a change of layout or no layout drops
  // them, among them a start and step that were prescribed.
  if (m_state.m_nLayout == kLayoutUnknown || m_state.m_nLayout != before.m_nLayout) {
    ResetTimeSeriesOptions(settings.m_timeSeriesConfig);
  }
  if (m_state.m_nLayout != kLayoutUnknown) {
    BuildDateTimeColumns();
  }
}

void CPageImportDateTimeConfig::ApplyPrescribedStart() {
  aeolyx_engine_lib::CTimeSeriesConfigParameters& options = m_wizard.GetSettings().m_timeSeriesConfig;
  const std::optional<std::int64_t> step = ParsePrescribedTimeStep(m_state.m_sTimeStep, m_state.m_nTimeUnit,
                                                                  m_sStepProblem);
  if (step.has_value()) {
    options.m_timeStep.Set(*step, EHowValueZidSet::BY_USER);
  } else {
    // Without a step the series cannot be laid out: the step stays open.
    options.m_timeStep = {};
  }
  // The start is rebuilt from the stored offset and time, then adjusted by how the time picker was
  // changed and by the step, or 0 while there is none. The result goes to both m_state and the
  // settings, so the two agree when LoadControls reads them.
  aeolyx_engine_lib::SDateTime start(options.m_timeZone.value.value_or(0), options.m_startTime.value);
  utilities::StepDateTimeByPickerChange(start, m_pStartDate->dateTime(), m_pStartTime->dateTime(),
                                        options.m_timeStep.IsSet() ? options.m_timeStep.value : 0, m_nPickerChange);
  m_state.m_start = start.m_tp;
  options.m_startTime.Set(start.m_tp, EHowValueZidSet::BY_USER);
  options.m_timeZone.Set(start.m_oiUTCOffsetMinutes.value_or(0), EHowValueZidSet::BY_USER);
}

void CPageImportDateTimeConfig::BuildDateTimeColumns() {
  aeolyx_engine_lib::CMemoryMappedImportFile* pFile = m_wizard.GetFile();
  // The settings were already reset by ApplyState, so returning here or for empty columns leaves
  // the date and time unconfigured.
  if (!m_wizard.IsFileOpen()) {
    return;
  }
  aeolyx_engine_lib::CTextFileReadSettings& settings = m_wizard.GetSettings();
  // The namespace must be named: within this method the member of the same name hides the free
  // function.
  const auto columns = ui::BuildDateTimeColumns(m_state, m_wizard.GetColumnsFound());
  if (columns.empty()) {
    return;
  }
  pFile->ApplyChosenDateTimeColumns(settings, columns);
  const bool dated = m_state.m_nLayout == kLayoutDateTimeColumn || m_state.m_nLayout == kLayoutDateAndTimeColumns;
  if (!dated || m_state.m_nDateOrder != kDateOrderSearch || settings.m_dateTimeConfiguration.IsSet()) {
    return;
  }
  // "<search>": the first order that the values read.
  for (std::int32_t order = 0; order < kDateOrderCount && !settings.m_dateTimeConfiguration.IsSet(); ++order) {
    // Each try works on a copy, so m_state still says that a search was asked for. The loop ends
    // at the first order that sets the configuration, so the lower order number wins where several
    // would fit.
    SDateTimePageState tried = m_state;
    tried.m_nDateOrder = order;
    pFile->ApplyChosenDateTimeColumns(settings, ui::BuildDateTimeColumns(tried, m_wizard.GetColumnsFound()));
  }
}

void CPageImportDateTimeConfig::OnChange() {
  if (m_bLoading) {
    return;
  }
  SaveControls();
  UpdatePeriodOfRecord();
  UpdateControls();
}

// Does nothing for an unknown layout. A prescribed period needs only the number of data lines, the
// start and the step, so it is shown at once; for the others the strip is emptied and the wizard's
// task is started if the page is complete.
void CPageImportDateTimeConfig::UpdatePeriodOfRecord() {
  if (m_state.m_nLayout == kLayoutUnknown) {
    return;
  }
  if (m_state.m_nLayout == kLayoutPrescribed) {
    const CPageImportFileStructure& structure = m_wizard.GetStructurePage();
    const auto& options = m_wizard.GetSettings().m_timeSeriesConfig;
    if (structure.m_nFirstDataLine > 0 && structure.m_nLastDataLine >= structure.m_nFirstDataLine) {
      ShowPeriodOfRecord(MakePrescribedPeriod(structure.m_nLastDataLine - structure.m_nFirstDataLine + 1,
                                              aeolyx_engine_lib::SDateTime(options.m_timeZone.value,
                                                                           options.m_startTime.value),
                                              options.m_timeStep.IsSet() ? options.m_timeStep.value : 0));
    }
    UpdateControls();
    return;
  }
  ShowPeriodOfRecord(aeolyx_engine_lib::CSmartSegment());
  if (m_wizard.IsPageComplete(*this)) {
    // Back to 0 before the task starts, which keeps the bar hidden until the first progress above
    // 0 arrives.
    m_pPeriodProgress->SetPos(0);
    m_wizard.StartPeriodOfRecordTask();
  } else {
    UpdateControls();
  }
}

// The position is set first because UpdateControls decides from it whether the bar is visible. At
// 100 the bar disappears and the finished period is fetched from the wizard; at 0 nothing more is
// done.
void CPageImportDateTimeConfig::OnPeriodOfRecordProgress(int percent) {
  m_pPeriodProgress->SetPos(percent);
  if (percent == 100) {
    ShowPeriodOfRecord(m_wizard.GetPeriodOfRecord());
    UpdateControls();
  } else if (percent > 0) {
    m_pPeriodProgress->SetWindowText("Calculating POR");
    UpdateControls();
  }
}

void CPageImportDateTimeConfig::ShowPeriodOfRecord(const aeolyx_engine_lib::CSmartSegment& period) {
  m_pPeriodViewer->RemoveAllRows();
  // An invalid or empty period adds no row, and a strip without rows is hidden by the next
  // UpdateControls. That is how passing an empty segment clears the display.
  if (period.IsValid() && period.GetNumberOfTimeSteps() > 0) {
    m_pPeriodViewer->AddRangeRow(aeolyx_engine_lib::CDateRange(period), "Period of Record",
                                 platform::MakeColorRef(60, 54, 142));
  }
  m_pPeriodViewer->Refresh();
  m_pPeriodViewer->update();
}

// Sets what is visible and enabled from m_state, the settings and the wizard. It changes none of
// the page's choices, so it may be called at any time and more than once.
void CPageImportDateTimeConfig::UpdateControls() {
  m_wizard.ShowStep(*this);
  const bool open = m_wizard.IsFileOpen();
  const std::int32_t layout = m_state.m_nLayout;
  // Common condition of all column fields: an open file in which columns were found, and a layout
  // that reads its dates from them.
  const bool b = open && m_wizard.GetColumnsFound() > 0 && layout != kLayoutPrescribed;
  const auto in = [layout](std::initializer_list<std::int32_t> layouts) {
    return std::find(layouts.begin(), layouts.end(), layout) != layouts.end();
  };
  m_pLayout->setEnabled(open);
  m_pScan->setEnabled(open && layout == kLayoutUnknown);
  // One entry for each of m_aRows, in the same order. Layout 4, for example, shows "Year", "Day of
  // Yr", "Hour", "Minute" and "Second".
  const bool shown[] = {b && in({1}),       b && in({2}),       b && in({2, 3}), b && in({3, 4, 5}),
                        b && in({3, 4}),    b && in({5}),       b && in({5}),    b && in({4, 5}),
                        b && in({4, 5}),    b && in({4, 5})};
  for (std::size_t i = 0; i < m_aRows.size(); ++i) {
    m_aRows[i].m_pLabel->setVisible(shown[i]);
    m_aRows[i].m_pEdit->setVisible(shown[i]);
  }
  // "Time" follows the date for layout 2 and the day of year for layout 3.
  if (auto* pGrid = dynamic_cast<QGridLayout*>(this->layout())) {
    // Row 6 belongs to "Month", which only layout 5 shows, so "Time" can take it in layout 3. In
    // layout 2 it returns to row 3, below "Date".
    const int timeRow = layout == kLayoutYearDayOfYearTime ? 6 : 3;
    for (QWidget* pCell : {static_cast<QWidget*>(m_aRows[kRowTime].m_pLabel),
                           static_cast<QWidget*>(m_aRows[kRowTime].m_pEdit)}) {
      const int column = pCell == m_aRows[kRowTime].m_pLabel ? 0 : 1;
      pGrid->removeWidget(pCell);
      pGrid->addWidget(pCell, timeRow, column);
    }
  }
  m_pDateOrderLabel->setVisible(b && in({1, 2}));
  m_pDateOrder->setVisible(b && in({1, 2}));
  const aeolyx_engine_lib::CTextFileReadSettings& settings = m_wizard.GetSettings();
  const auto finest = settings.m_dateTimeConfiguration.value.GetFinestPart();
  m_pAmbiguous->setVisible(b && in({1, 2}) && static_cast<std::int32_t>(finest) > static_cast<std::int32_t>(P::Month) &&
                           settings.m_bAmbiguousDates);
  const bool prescribed = open && layout == kLayoutPrescribed;
  for (QWidget* pControl : {static_cast<QWidget*>(m_pStartLabel), static_cast<QWidget*>(m_pStartDate),
                            static_cast<QWidget*>(m_pStartTime), static_cast<QWidget*>(m_pStepLabel),
                            static_cast<QWidget*>(m_pStep), static_cast<QWidget*>(m_pStepUnit)}) {
    pControl->setVisible(prescribed);
  }
  m_pStepProblem->setText(QString::fromStdString(m_sStepProblem));
  m_pStepProblem->setVisible(prescribed && !m_sStepProblem.empty());
  // The strip is shown only with a row in it, so ShowPeriodOfRecord has to run before this method.
  m_pPeriodViewer->setVisible(!(open && layout == kLayoutUnknown) && m_pPeriodViewer->GetRowCount() > 0);
  m_pPeriodProgress->setVisible(m_pPeriodProgress->GetPos() >= 1 && m_pPeriodProgress->GetPos() <= 99);
}

// Loads first, because the layout tested next must be the one in the settings, which other steps
// may have changed. With a known layout, ambiguous dates are dealt with before the period is
// worked out; with an unknown one a scan is tried. If that finds nothing the page still opens, for
// the user to choose.
bool CPageImportDateTimeConfig::OnSetActive() {
  LoadControls();
  aeolyx_engine_lib::CTextFileReadSettings& settings = m_wizard.GetSettings();
  if (m_state.m_nLayout != kLayoutUnknown) {
    if (settings.m_bAmbiguousDates && m_wizard.IsFileOpen()) {
      const platform::CWaitCursor wait;
      const date_time_parsing::SDateTimeParser date = settings.m_dateTimeConfiguration.value.GetDateParser();
      // A combined date/time parser, or a date that begins with the year, is taken as settled
      // without going to the file. Other orders, such as month or day first, are left to the file
      // to resolve.
      if (date.m_eType == EDateTimeParserType::DateTime ||
          (date.m_eType == EDateTimeParserType::Date && !date.m_aeParts.empty() && date.m_aeParts.front() == P::Year)) {
        settings.m_bAmbiguousDates = false;
      } else {
        m_wizard.GetFile()->ResolveAmbiguousDates(settings);
      }
    }
  } else if (!ScanForDateTimeFormat()) {
    UpdateControls();
    return true;
  }
  UpdateControls();
  UpdatePeriodOfRecord();
  return true;
}

// True only if the layout was unknown before and is known afterwards. A layout that is already set
// is never overwritten and gives false, which tells the Scan button's handler that there is
// nothing new to load.
bool CPageImportDateTimeConfig::ScanForDateTimeFormat() {
  if (m_state.m_nLayout != kLayoutUnknown) {
    return false;
  }
  aeolyx_engine_lib::CTextFileReadSettings& settings = m_wizard.GetSettings();
  if (settings.m_eFileType.value == 1) {
    settings.m_timeSeriesConfig.m_startTime.Set(StartOfThisYear(), EHowValueZidSet::BY_USER);
    settings.m_timeSeriesConfig.m_timeZone.Set(0, EHowValueZidSet::BY_USER);
    // Ten minutes, or 600,000,000 microseconds, is the step to begin with.
    settings.m_timeSeriesConfig.m_timeStep.Set(kMicrosecondsPerTenMinutes, EHowValueZidSet::BY_USER);
    LoadControls();
  } else {
    UpdateControls();
    if (m_wizard.DetectDateTimeConfiguration()) {
      LoadControls();
    }
  }
  // The answer comes from the reloaded state and not from the detection's own result, so a
  // configuration that matches none of the page's layouts counts as not found.
  return m_state.m_nLayout != kLayoutUnknown;
}

}  // namespace ui
