#include "ui/export/export_period_controls.h"

#include <QGridLayout>
#include <QRadioButton>

#include "engine/io/export/export_settings.h"
#include "ui/common/combos/aeolyx_date_time_ctrl.h"
#include "ui/common/utilities/date_picker_helpers.h"
#include "ui/export/export_page_controls.h"

namespace ui {

using aeolyx_engine_lib::EDateRangeType;

CExportPeriodControls::CExportPeriodControls(QWidget& page, QGridLayout& grid, int row)
    : m_pExportLabel(MakeExportLabel(&page, kExportLabelID, "Export")),
      m_pAllTimeSteps(MakeExportControl<QRadioButton>(&page, kAllTimeStepsID)),
      m_pInterval(MakeExportControl<QRadioButton>(&page, kIntervalID)),
      m_pFrom(MakeExportLabel(&page, kFromLabelID, "from")),
      m_pTo(MakeExportLabel(&page, kToLabelID, "to")),
      m_pStartDate(MakeExportControl<CAeolyxDateCtrl>(&page, kStartDateID)),
      m_pEndDate(MakeExportControl<CAeolyxDateCtrl>(&page, kEndDateID)),
      m_pStartTime(MakeExportControl<CAeolyxTimeCtrl>(&page, kStartTimeID)),
      m_pEndTime(MakeExportControl<CAeolyxTimeCtrl>(&page, kEndTimeID)) {
  m_pAllTimeSteps->setText(QStringLiteral("all time steps"));
  m_pInterval->setText(QStringLiteral("only the interval:"));
  for (CAeolyxTimeCtrl* pTime : {m_pStartTime, m_pEndTime}) {
    pTime->setDisplayFormat(QStringLiteral("HH:mm"));
  }
  grid.addWidget(m_pExportLabel, row, 1);
  grid.addWidget(m_pAllTimeSteps, row, 2);
  grid.addWidget(m_pInterval, row, 3);
  grid.addWidget(m_pFrom, row + 1, 1);
  grid.addWidget(m_pStartDate, row + 1, 2);
  grid.addWidget(m_pStartTime, row + 1, 3);
  grid.addWidget(m_pTo, row + 2, 1);
  grid.addWidget(m_pEndDate, row + 2, 2);
  grid.addWidget(m_pEndTime, row + 2, 3);
  m_pExportLabel->setToolTip(
      QStringLiteral("Choose whether to export the entire measurement period or just a subset"));
  m_pAllTimeSteps->setToolTip(QStringLiteral("Export the entire measurement period"));
  m_pInterval->setToolTip(QStringLiteral("Export a specific portion of the measurement period"));
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFrom, m_pStartDate, m_pStartTime}) {
    pControl->setToolTip(QStringLiteral("Include data starting at this point in time"));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pTo, m_pEndDate, m_pEndTime}) {
    pControl->setToolTip(QStringLiteral("Include data ending at this point in time"));
  }
}

void CExportPeriodControls::Connect(QWidget& page, const std::function<void()>& changed) {
  for (QRadioButton* pButton : {m_pAllTimeSteps, m_pInterval}) {
    QObject::connect(pButton, &QRadioButton::clicked, &page, changed);
  }
  for (QDateTimeEdit* pPicker :
       std::initializer_list<QDateTimeEdit*>{m_pStartDate, m_pStartTime, m_pEndDate, m_pEndTime}) {
    QObject::connect(pPicker, &QDateTimeEdit::editingFinished, &page, changed);
  }
}

void CExportPeriodControls::Load(const aeolyx_engine_lib::SFileExportSettings& settings) {
  const bool bInterval = settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE;
  m_pInterval->setChecked(bInterval);
  m_pAllTimeSteps->setChecked(!bInterval);
  const aeolyx_engine_lib::CDateRange& range = settings.m_drSpecifiedDateRange;
  // Date and time picker of one end show the same instant.
  if (range.GetStart().IsValid()) {
    m_pStartDate->setDateTime(utilities::ToPickerDateTime(range.GetStart()));
    m_pStartTime->setDateTime(utilities::ToPickerDateTime(range.GetStart()));
  }
  if (range.GetEnd().IsValid()) {
    m_pEndDate->setDateTime(utilities::ToPickerDateTime(range.GetEnd()));
    m_pEndTime->setDateTime(utilities::ToPickerDateTime(range.GetEnd()));
  }
}

void CExportPeriodControls::Save(aeolyx_engine_lib::SFileExportSettings& settings,
                                 std::optional<std::int32_t> zone) const {
  settings.m_eDateRangeType =
      m_pInterval->isChecked() ? EDateRangeType::SPECIFIC_DATE_RANGE : EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS;
  const std::int64_t start = utilities::PickerDateTimeToTicks(
      utilities::CombineDateAndTime(m_pStartDate->dateTime(), m_pStartTime->dateTime()));
  const std::int64_t end =
      utilities::PickerDateTimeToTicks(utilities::CombineDateAndTime(m_pEndDate->dateTime(), m_pEndTime->dateTime()));
  settings.m_drSpecifiedDateRange = aeolyx_engine_lib::CDateRange(aeolyx_engine_lib::SDateTime::FromTicks(start, zone),
                                                                  aeolyx_engine_lib::SDateTime::FromTicks(end, zone));
}

void CExportPeriodControls::Enable(bool bColumns, bool bInterval) {
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pExportLabel, m_pAllTimeSteps, m_pInterval}) {
    pControl->setEnabled(bColumns);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFrom, m_pTo, m_pStartDate, m_pEndDate, m_pStartTime,
                                                           m_pEndTime}) {
    pControl->setEnabled(bColumns && bInterval);
  }
}

}  // namespace ui
