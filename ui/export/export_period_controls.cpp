#include "ui/export/export_period_controls.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QTimeZone>

#include "engine/io/export/export_settings.h"
#include "ui/common/combos/aeolyx_date_time_ctrl.h"
#include "ui/common/utilities/date_picker_helpers.h"
#include "ui/export/export_page_controls.h"

namespace ui {

using aeolyx_engine_lib::EDateRangeType;

CExportPeriodControls::CExportPeriodControls(QWidget& page, QGridLayout& grid, int row, bool bWholeDays,
                                             EDateRangeType allType)
    : m_pExportLabel(MakeExportLabel(&page, kExportLabelID, "Export")),
      m_pAllTimeSteps(MakeExportControl<QRadioButton>(&page, kAllTimeStepsID)),
      m_pInterval(MakeExportControl<QRadioButton>(&page, kIntervalID)),
      m_pFrom(MakeExportLabel(&page, kFromLabelID, bWholeDays ? "from start of" : "from")),
      m_pTo(MakeExportLabel(&page, kToLabelID, bWholeDays ? "to end of" : "to")),
      m_pStartDate(MakeExportControl<CAeolyxDateCtrl>(&page, kStartDateID)),
      m_pEndDate(MakeExportControl<CAeolyxDateCtrl>(&page, kEndDateID)),
      m_eAllType(allType) {
  if (!bWholeDays) {
    m_pStartTime = MakeExportControl<CAeolyxTimeCtrl>(&page, kStartTimeID);
    m_pEndTime = MakeExportControl<CAeolyxTimeCtrl>(&page, kEndTimeID);
    for (CAeolyxTimeCtrl* pTime : {m_pStartTime, m_pEndTime}) {
      pTime->setDisplayFormat(QStringLiteral("HH:mm"));
      pTime->setToolTip(pTime == m_pStartTime ? QStringLiteral("Include data starting at this point in time")
                                              : QStringLiteral("Include data ending at this point in time"));
    }
    grid.addWidget(m_pStartTime, row + 1, 3);
    grid.addWidget(m_pEndTime, row + 2, 3);
  }
  m_pAllTimeSteps->setText(QStringLiteral("all time steps"));
  m_pInterval->setText(QStringLiteral("only the interval:"));
  grid.addWidget(m_pExportLabel, row, 1);
  grid.addWidget(m_pAllTimeSteps, row, 2);
  grid.addWidget(m_pInterval, row, 3);
  grid.addWidget(m_pFrom, row + 1, 1);
  grid.addWidget(m_pStartDate, row + 1, 2);
  grid.addWidget(m_pTo, row + 2, 1);
  grid.addWidget(m_pEndDate, row + 2, 2);
  m_pExportLabel->setToolTip(
      QStringLiteral("Choose whether to export the entire measurement period or just a subset"));
  m_pAllTimeSteps->setToolTip(QStringLiteral("Export the entire measurement period"));
  m_pInterval->setToolTip(QStringLiteral("Export a specific portion of the measurement period"));
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFrom, m_pStartDate}) {
    pControl->setToolTip(QStringLiteral("Include data starting at this point in time"));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pTo, m_pEndDate}) {
    pControl->setToolTip(QStringLiteral("Include data ending at this point in time"));
  }
}

void CExportPeriodControls::Connect(QWidget& page, const std::function<void()>& changed) {
  for (QRadioButton* pButton : {m_pAllTimeSteps, m_pInterval}) {
    QObject::connect(pButton, &QRadioButton::clicked, &page, changed);
  }
  for (QDateTimeEdit* pPicker :
       std::initializer_list<QDateTimeEdit*>{m_pStartDate, m_pStartTime, m_pEndDate, m_pEndTime}) {
    if (pPicker != nullptr) {
      QObject::connect(pPicker, &QDateTimeEdit::editingFinished, &page, changed);
    }
  }
}

void CExportPeriodControls::Load(const aeolyx_engine_lib::SFileExportSettings& settings) {
  const bool bInterval = settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE;
  m_pInterval->setChecked(bInterval);
  m_pAllTimeSteps->setChecked(!bInterval);
  const aeolyx_engine_lib::CDateRange& range = settings.m_drSpecifiedDateRange;
  // Date and time picker of one end show the same instant; for whole days
  // the end picker shows the last day the period covers.
  if (range.GetStart().IsValid()) {
    m_pStartDate->setDateTime(utilities::ToPickerDateTime(range.GetStart()));
  }
  if (range.GetEnd().IsValid()) {
    const QDateTime end = utilities::ToPickerDateTime(range.GetEnd());
    m_pEndDate->setDateTime(m_pEndTime == nullptr ? end.addSecs(-1) : end);
  }
  if (m_pStartTime != nullptr && range.GetStart().IsValid()) {
    m_pStartTime->setDateTime(utilities::ToPickerDateTime(range.GetStart()));
  }
  if (m_pEndTime != nullptr && range.GetEnd().IsValid()) {
    m_pEndTime->setDateTime(utilities::ToPickerDateTime(range.GetEnd()));
  }
}

void CExportPeriodControls::Save(aeolyx_engine_lib::SFileExportSettings& settings,
                                 std::optional<std::int32_t> zone) const {
  settings.m_eDateRangeType = m_pInterval->isChecked() ? EDateRangeType::SPECIFIC_DATE_RANGE : m_eAllType;
  QDateTime start = m_pStartDate->dateTime();
  QDateTime end = m_pEndDate->dateTime();
  if (m_pStartTime != nullptr) {
    start = utilities::CombineDateAndTime(start, m_pStartTime->dateTime());
    end = utilities::CombineDateAndTime(end, m_pEndTime->dateTime());
  } else {
    // From the start of the first day to the end of the last.
    start = QDateTime(start.date(), QTime(0, 0), start.timeZone());
    end = QDateTime(end.date().addDays(1), QTime(0, 0), end.timeZone());
  }
  settings.m_drSpecifiedDateRange =
      aeolyx_engine_lib::CDateRange(aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(start), zone),
                                    aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(end), zone));
}

void CExportPeriodControls::Enable(bool bColumns, bool bInterval) {
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pExportLabel, m_pAllTimeSteps, m_pInterval}) {
    pControl->setEnabled(bColumns);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFrom, m_pTo, m_pStartDate, m_pEndDate, m_pStartTime,
                                                           m_pEndTime}) {
    if (pControl != nullptr) {
      pControl->setEnabled(bColumns && bInterval);
    }
  }
}

}  // namespace ui
