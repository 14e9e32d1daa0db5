/*
 * Turns the checked columns, the interval and the step count into settings for shifting part of a
 * dataset, and tells the owner what they would do to the dataset's length. A user change goes
 * through SaveControls, which fills m_settings, and then Validate, which ends in ReportGrowth and
 * a call to the owner. The order matters, because ReportGrowth and IsOkAllowed judge m_settings
 * and not the controls. m_bLoading keeps LoadControls from setting off that chain with its own
 * writes.
 */
#include "ui/revise/dlg_revise_apply_time_shift_segment.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/foundation/display/number_format.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/controls/select_all_box.h"

namespace ui {

CDlgReviseApplyTimeShiftSegment::CDlgReviseApplyTimeShiftSegment(const aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                 ICallbackDlgReviseApplyTimeShiftSegment* pOwner,
                                                                 QWidget* pParent)
    : QWidget(pParent), m_pWorkbook(pWorkbook), m_pOwner(pOwner) {
  SetControlID(*this, IDD_REVISE_APPLY_TIME_SHIFT_SEGMENT);
  m_settings.m_eTimeShiftType = aeolyx_engine_lib::ETimeShiftType::SHIFT_SPECIFIC_SEGMENT;
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel("Shift the following data columns...", this), 0, 0, 1, 4);
  m_pSelectAll = MakeSelectAllBox(this, IDC_TIME_SHIFT_SELECT_ALL);
  pGrid->addWidget(m_pSelectAll, 1, 0, 1, 4);
  m_pColumns = new CCheckboxListOfColumns(this);
  SetControlID(*m_pColumns, IDC_TIME_SHIFT_COLUMNS);
  pGrid->addWidget(m_pColumns, 2, 0, 1, 4);
  pGrid->addWidget(new QLabel("in the following time interval...", this), 3, 0, 1, 4);
  m_start = AddDateAndTimePickers(*this, *pGrid, 4, "Start time", IDC_TIME_SHIFT_START_DATE,
                                  IDC_TIME_SHIFT_START_TIME);
  m_end = AddDateAndTimePickers(*this, *pGrid, 5, "End time", IDC_TIME_SHIFT_END_DATE, IDC_TIME_SHIFT_END_TIME);
  // The labels are collected along with the pickers, so that Validate greys out whole rows.
  for (const SDateAndTimePickers& pickers : {m_start, m_end}) {
    m_apIntervalControls.insert(m_apIntervalControls.end(), {pickers.pLabel, pickers.pDate, pickers.pTime});
  }
  auto* pStepsRow = new QHBoxLayout;
  pStepsRow->addWidget(new QLabel("by", this));
  m_pSteps = new QSpinBox(this);
  // The count itself has no sign; the direction comes from the later/earlier buttons and is joined
  // to it in SaveControls.
  m_pSteps->setRange(0, INT_MAX);
  SetControlID(*m_pSteps, IDC_TIME_SHIFT_STEPS);
  auto* pStepsLabel = new QLabel("time steps", this);
  m_pLater = new QRadioButton("later in time", this);
  SetControlID(*m_pLater, IDC_TIME_SHIFT_LATER);
  m_pEarlier = new QRadioButton("earlier in time", this);
  SetControlID(*m_pEarlier, IDC_TIME_SHIFT_EARLIER);
  m_pLater->setChecked(true);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pSteps, pStepsLabel, m_pLater, m_pEarlier}) {
    pStepsRow->addWidget(pControl);
    m_apIntervalControls.push_back(pControl);
  }
  pStepsRow->addStretch(1);
  pGrid->addLayout(pStepsRow, 6, 0, 1, 4);

  // The connections come after the initial setChecked above, so building the widget does not
  // report to an owner that is itself still being built. The box uses clicked, which user action
  // fires, so Validate can update its check state without starting OnSelectAll.
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] { OnControlChanged(); });
  for (QDateTimeEdit* pPicker : {static_cast<QDateTimeEdit*>(m_start.pDate), static_cast<QDateTimeEdit*>(m_start.pTime),
                                 static_cast<QDateTimeEdit*>(m_end.pDate), static_cast<QDateTimeEdit*>(m_end.pTime)}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnControlChanged(); });
  }
  connect(m_pSteps, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { OnControlChanged(); });
  // One connection covers both directions: the buttons exclude each other, so choosing either one
  // toggles m_pLater. Connecting m_pEarlier as well would handle each change twice.
  connect(m_pLater, &QRadioButton::toggled, this, [this] { OnControlChanged(); });
}

// The shift count in m_settings is not reset here, so the number of steps and the direction carry
// over to the next dataset, while the column choice is emptied.
void CDlgReviseApplyTimeShiftSegment::Refresh(const std::string& datasetID) {
  m_settings.m_idDataset = datasetID;
  m_settings.m_asColumnIDs.clear();
  const aeolyx_engine_lib::CDataset* pDataset =
      m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(datasetID) : nullptr;
  {
    // Filling the list can emit itemChanged, which would save and validate against a list that is
    // only partly filled. The blocker ends with this scope, so later checks by the user are heard
    // again.
    const QSignalBlocker blocker(m_pColumns);
    m_pColumns->clear();
    if (pDataset != nullptr) {
      const aeolyx_engine_lib::CColumnExpression ofDataset(
          datasetID, aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
          aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
      m_pColumns->FillFromWorkbook(*m_pWorkbook, ofDataset, false);
    }
  }
  if (pDataset != nullptr) {
    m_settings.m_dateRange = aeolyx_engine_lib::CDateRange(*pDataset->m_pDataFrame);
    const QDateTime start = utilities::ToPickerDateTime(m_settings.m_dateRange.GetStart());
    const QDateTime end = utilities::ToPickerDateTime(m_settings.m_dateRange.GetEnd());
    m_start.pDate->SetDateRange(start, end);
    m_end.pDate->SetDateRange(start, end);
  }
  LoadControls();
  SaveControls();
  Validate();
}

void CDlgReviseApplyTimeShiftSegment::LoadControls() {
  // Each write below can signal a change. Without the flag, showing the start would run
  // SaveControls, which would read the end picker's old value into m_dateRange before the new end
  // had been shown.
  m_bLoading = true;
  ShowPickedTime(m_start, m_settings.m_dateRange.GetStart());
  ShowPickedTime(m_end, m_settings.m_dateRange.GetEnd());
  // The setting is a signed 64-bit count but the spin box holds a non-negative int, so the size is
  // capped at INT_MAX and the sign goes to the buttons: -3 shows as 3 and "earlier".
  m_pSteps->setValue(static_cast<int>(std::min<std::int64_t>(std::llabs(m_settings.m_iTimeStepsToShift), INT_MAX)));
  (m_settings.m_iTimeStepsToShift < 0 ? m_pEarlier : m_pLater)->setChecked(true);
  m_bLoading = false;
}

void CDlgReviseApplyTimeShiftSegment::SaveControls() {
  const std::optional<std::int32_t> zone = m_settings.m_dateRange.GetStart().m_oiUTCOffsetMinutes;
  const auto start = ReadPickedTime(m_start, zone);
  const auto end = ReadPickedTime(m_end, zone);
  // The interval is replaced only when both ends can be read; otherwise the former one stays
  // whole.
  if (start && end) {
    aeolyx_engine_lib::CDateRange range(*start, *start);
    range.SetEnd(*end);
    m_settings.m_dateRange = range;
  }
  m_settings.m_asColumnIDs.clear();
  const std::vector<aeolyx_engine_lib::TriKey> checked = m_pColumns->GetCheckedColumnKeys();
  for (const aeolyx_engine_lib::TriKey& key : checked) {
    // Only the column part of each key is stored, so the columns must share one dataset; that of
    // the first checked key decides. With nothing checked the loop does not run and front() is not
    // called.
    if (key.m_sDatasetID == checked.front().m_sDatasetID) {
      m_settings.m_asColumnIDs.push_back(key.m_sColumnID);
    }
  }
  const std::int64_t steps = m_pSteps->value();
  // 5 steps with "earlier" are stored as -5, with "later" as 5.
  m_settings.m_iTimeStepsToShift = m_pEarlier->isChecked() ? -steps : steps;
}

bool CDlgReviseApplyTimeShiftSegment::IsOkAllowed() const {
  const aeolyx_engine_lib::CDateRange& range = m_settings.m_dateRange;
  // The comparison is strict, so an interval whose start equals its end is refused, as is one that
  // runs backwards.
  return !m_settings.m_asColumnIDs.empty() && m_settings.m_iTimeStepsToShift != 0 && range.GetStart().IsValid() &&
         range.GetEnd().IsValid() && range.GetStart().GetTicks() < range.GetEnd().GetTicks();
}

// Expects m_settings to match the controls already: the enabling below looks at the list, but the
// report looks at the stored settings.
void CDlgReviseApplyTimeShiftSegment::Validate() {
  const bool bAnyChecked = !m_pColumns->GetCheckedIndices().empty();
  for (QWidget* pControl : m_apIntervalControls) {
    pControl->setEnabled(bAnyChecked);
  }
  ShowOverallCheckState(*m_pSelectAll, *m_pColumns);
  ReportGrowth();
}

void CDlgReviseApplyTimeShiftSegment::ReportGrowth() {
  const aeolyx_engine_lib::CDataset* pDataset =
      m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_settings.m_idDataset) : nullptr;
  std::int64_t count = 0;
  std::int64_t first = 0;
  std::int64_t added = 0;
  // Incomplete settings leave added at 0 and so clear any earlier warning; OK then stays disabled
  // through IsOkAllowed, not through a reported problem.
  if (pDataset != nullptr && IsOkAllowed()) {
    const aeolyx_engine_lib::CDataFrame& frame = *pDataset->m_pDataFrame;
    const aeolyx_engine_lib::CSmartSegment window = frame.GetSmartSegment(m_settings.m_dateRange);
    count = frame.GetNumberOfTimeSteps();
    if (window.GetNumberOfTimeSteps() > 0) {
      // first and last are the positions of the shifted window, counted from the dataset's first
      // step. In a dataset of 100 steps, a window of steps 90 to 99 shifted by 5 gives first 95
      // and last 104, so 104 - 99 = 5 steps are added at the end. A window that begins at step 3
      // and shifts by -10 gives first -7, so 7 are added at the start.
      first = date_time_functions::GetTimeStepOffset(window, frame) + m_settings.m_iTimeStepsToShift;
      const std::int64_t last = first + window.GetNumberOfTimeSteps() - 1;
      added = first < 0 ? -first : std::max<std::int64_t>(last - (count - 1), 0);
    }
  }
  // The owner is called even when there is nothing to say, because its OK button is updated by
  // this call. Without it, changing the count from 0 to 3 would leave OK disabled.
  if (added == 0) {
    m_pOwner->ReportSegmentProblem(false, {});
  } else if (added > count) {
    m_pOwner->ReportSegmentProblem(
        true, "The shift reaches further past the dataset than its own " + utilities::Int64ToString(count, true) +
                  " time steps. Please shift by fewer time steps.");
  } else {
    m_pOwner->ReportSegmentProblem(false, "The dataset grows by " + utilities::Int64ToString(added, true) +
                                              (first < 0 ? " time steps before its start" : " time steps after its end") +
                                              " to hold the shifted data.");
  }
}

void CDlgReviseApplyTimeShiftSegment::OnControlChanged() {
  if (m_bLoading) {
    return;
  }
  SaveControls();
  Validate();
}

// Saves and validates directly, so the settings are current after the toggle whether or not the
// list signalled its changes.
void CDlgReviseApplyTimeShiftSegment::OnSelectAll() {
  ToggleAllEnabledItems(*m_pColumns);
  SaveControls();
  Validate();
}

}  // namespace ui
