/*
 * Holds the new start for a whole dataset and judges it against the frame's reference date. The
 * frame is looked up by m_settings.m_idDataset at each use rather than kept, so Refresh must store
 * the ID before anything else. A user edit runs SaveControls and then the owner's callback, which
 * in turn asks for IsOkAllowed and GetOffStepWarning; both answer from m_settings, not from the
 * pickers.
 */
#include "ui/revise/dlg_revise_apply_time_shift_dataset.h"

#include <QGridLayout>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/date_picker_helpers.h"

namespace ui {
namespace {

// Gives null for a null workbook, an unknown ID or a dataset without a frame, so callers need just
// one check.
const aeolyx_engine_lib::CDataFrame* FindFrame(const aeolyx_engine_lib::CWorkbook* pWorkbook, const std::string& id) {
  const aeolyx_engine_lib::CDataset* pDataset = pWorkbook != nullptr ? pWorkbook->FindDataset(id) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

}  // namespace

CDlgReviseApplyTimeShiftDataset::CDlgReviseApplyTimeShiftDataset(const aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                 std::function<void()> onChange, QWidget* pParent)
    : QWidget(pParent), m_pWorkbook(pWorkbook), m_onChange(std::move(onChange)) {
  SetControlID(*this, IDD_REVISE_APPLY_TIME_SHIFT_DATASET);
  m_settings.m_eTimeShiftType = aeolyx_engine_lib::ETimeShiftType::SHIFT_ENTIRE_DATASET;
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  auto* pGrid = new QGridLayout(this);
  m_current = AddDateAndTimePickers(*this, *pGrid, 0, "Current start time", IDC_TIME_SHIFT_CURRENT_DATE,
                                    IDC_TIME_SHIFT_CURRENT_TIME);
  m_new = AddDateAndTimePickers(*this, *pGrid, 1, "New start time", IDC_TIME_SHIFT_NEW_DATE, IDC_TIME_SHIFT_NEW_TIME);
  pGrid->setRowStretch(2, 1);
  m_current.pDate->setEnabled(false);
  m_current.pTime->setEnabled(false);
  for (QDateTimeEdit* pPicker : {static_cast<QDateTimeEdit*>(m_new.pDate), static_cast<QDateTimeEdit*>(m_new.pTime)}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
      // Refresh writes to these pickers too. Without the flag, a half-loaded date and time would
      // be saved and the owner called in the middle of loading.
      if (!m_bLoading) {
        SaveControls();
        m_onChange();
      }
    });
  }
}

void CDlgReviseApplyTimeShiftDataset::SetMinuteStep() {
  // The arrows of the new start's minutes step by the dataset's own step
  // where it is a whole number of minutes below an hour.
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame(m_pWorkbook, m_settings.m_idDataset);
  const std::int64_t step = pFrame != nullptr ? pFrame->GetTimeStep() : 0;
  // A step of 15 minutes gives arrows of 15. Steps of 90 seconds or of one hour fail a condition
  // here and fall back to arrows of 1 minute.
  const bool bWholeMinutes = step > 0 && step % aeolyx_engine_lib::kMicrosecondsPerMinute == 0 &&
                             step < aeolyx_engine_lib::kMicrosecondsPerHour;
  m_new.pTime->SetMinuteStep(bWholeMinutes ? static_cast<int>(step / aeolyx_engine_lib::kMicrosecondsPerMinute) : 1);
}

std::string CDlgReviseApplyTimeShiftDataset::GetOffStepWarning() const {
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame(m_pWorkbook, m_settings.m_idDataset);
  // Without a positive step there is no grid to measure against, and without a valid start nothing
  // to measure, so no warning is given.
  if (pFrame == nullptr || pFrame->GetTimeStep() <= 0 || !m_settings.m_newStartDate.IsValid()) {
    return {};
  }
  // With a step of 15 minutes, a start moved by 30 minutes leaves no remainder and no warning; one
  // moved by 20 minutes leaves 5 minutes and warns.
  const std::int64_t difference = m_settings.m_newStartDate.GetTicks() - pFrame->GetReferenceDate().GetTicks();
  if (date_time_functions::GetTimeStepsAndRemainder(difference, pFrame->GetTimeStep()).m_iRemainderNanoseconds == 0) {
    return {};
  }
  return "The new start time is not a whole number of time steps (" +
         date_time_functions::TimeSpanToText(pFrame->GetTimeStep() * 1000) +
         ") from the current start: the time stamps will no longer fall on the dataset's time steps.";
}

// Does not run the owner's callback: the loading flag holds it back and the final SaveControls
// only stores. The caller has to update its OK button afterwards.
void CDlgReviseApplyTimeShiftDataset::Refresh(const std::string& datasetID) {
  m_settings.m_idDataset = datasetID;
  m_bLoading = true;
  if (const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame(m_pWorkbook, datasetID)) {
    m_settings.m_dateRange = aeolyx_engine_lib::CDateRange(*pFrame);
    const QDateTime start = utilities::ToPickerDateTime(m_settings.m_dateRange.GetStart());
    m_current.pDate->SetDateRange(start, start);
    ShowPickedTime(m_current, m_settings.m_dateRange.GetStart());
    ShowPickedTime(m_new, m_settings.m_dateRange.GetStart());
  }
  SetMinuteStep();
  m_bLoading = false;
  SaveControls();
}

void CDlgReviseApplyTimeShiftDataset::SaveControls() {
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame(m_pWorkbook, m_settings.m_idDataset);
  // The pickers are read with the UTC offset of the dataset's reference date, the date the new
  // start is later compared with. If nothing can be read, the former new start stays.
  if (const auto picked =
          ReadPickedTime(m_new, pFrame != nullptr ? pFrame->GetReferenceDate().m_oiUTCOffsetMinutes : std::nullopt)) {
    m_settings.m_newStartDate = *picked;
  }
}

// A start off the time steps is not refused here; that case only produces the warning text.
bool CDlgReviseApplyTimeShiftDataset::IsOkAllowed() const {
  if (!m_settings.m_newStartDate.IsValid()) {
    return false;
  }
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame(m_pWorkbook, m_settings.m_idDataset);
  return pFrame == nullptr || !(m_settings.m_newStartDate == pFrame->GetReferenceDate());
}

}  // namespace ui
