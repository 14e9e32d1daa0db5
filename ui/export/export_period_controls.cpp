/*
 * Builds the rows in which a user picks the export period, and carries the choice between those
 * widgets and the export settings. The constructor lays everything out once; Load then fills the
 * widgets from the settings, and Save writes them back. Each radio is stored with its period type,
 * so both directions go through that one list. Whole-day mode is recorded by the time pickers
 * being null, which the later calls test before using them.
 */
#include "ui/export/export_period_controls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QTimeZone>

#include <algorithm>

#include "engine/io/export/export_settings.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/export/export_page_controls.h"

namespace ui {

using aeolyx_engine_lib::EDateRangeType;

// The interval stands last because SetToolTips gives the last radio the interval's text; the first
// is the fallback in Load and Save.
std::vector<CExportPeriodControls::SChoice> CExportPeriodControls::AllOrInterval(EDateRangeType allType) {
  return {{kAllTimeStepsID, "all time steps", allType},
          {kIntervalID, "only the interval:", EDateRangeType::SPECIFIC_DATE_RANGE}};
}

// Needs at least one choice, since the tooltips read the first and the last radio. At row 5, two
// choices take columns 2 and 3 of that row and the pickers rows 6 and 7, 3 rows in all. Three
// choices take rows 5 to 7 and the pickers rows 8 and 9, 5 rows in all.
CExportPeriodControls::CExportPeriodControls(QWidget& page, QGridLayout& grid, int row, const char* caption,
                                             const std::vector<SChoice>& choices, bool bWholeDays)
    : m_pExportLabel(MakeExportLabel(&page, kExportLabelID, caption)),
      m_pFrom(MakeExportLabel(&page, kFromLabelID, bWholeDays ? "from start of" : "from")),
      m_pTo(MakeExportLabel(&page, kToLabelID, bWholeDays ? "to end of" : "to")),
      m_pStartDate(MakeExportControl<CAeolyxDateCtrl>(&page, kStartDateID)),
      m_pEndDate(MakeExportControl<CAeolyxDateCtrl>(&page, kEndDateID)) {
  grid.addWidget(m_pExportLabel, row, 1);
  // The block's radios exclude each other only: the page has others.
  auto* pGroup = new QButtonGroup(&page);
  // Two choices share a row; more stand one under the other.
  const bool bOneRow = choices.size() <= 2;
  for (std::size_t n = 0; n < choices.size(); ++n) {
    auto* pRadio = MakeExportControl<QRadioButton>(&page, choices[n].m_nID);
    pRadio->setText(QString::fromUtf8(choices[n].m_szText));
    pGroup->addButton(pRadio);
    const int nRadioRow = bOneRow ? row : row + static_cast<int>(n);
    grid.addWidget(pRadio, nRadioRow, bOneRow ? 2 + static_cast<int>(n) : 2, 1, bOneRow ? 1 : 2);
    m_aRadios.emplace_back(pRadio, choices[n].m_eType);
  }
  const int nPickerRow = bOneRow ? row + 1 : row + static_cast<int>(choices.size());
  grid.addWidget(m_pFrom, nPickerRow, 1);
  grid.addWidget(m_pStartDate, nPickerRow, 2);
  grid.addWidget(m_pTo, nPickerRow + 1, 1);
  grid.addWidget(m_pEndDate, nPickerRow + 1, 2);
  m_nRows = nPickerRow + 2 - row;
  // Both time pickers are made together or not at all; Save tests the start's alone and relies on
  // that.
  if (!bWholeDays) {
    m_pStartTime = MakeExportControl<CAeolyxTimeCtrl>(&page, kStartTimeID);
    m_pEndTime = MakeExportControl<CAeolyxTimeCtrl>(&page, kEndTimeID);
    for (CAeolyxTimeCtrl* pTime : {m_pStartTime, m_pEndTime}) {
      pTime->setDisplayFormat(QStringLiteral("HH:mm"));
    }
    grid.addWidget(m_pStartTime, nPickerRow, 3);
    grid.addWidget(m_pEndTime, nPickerRow + 1, 3);
  }
  // Comes after the time pickers are made, as null ones are passed over.
  SetToolTips({"Choose whether to export the entire measurement period or just a subset",
               "Export the entire measurement period", "Export a specific portion of the measurement period",
               "Include data starting at this point in time", "Include data ending at this point in time"});
}

// A typed date counts once Enter is pressed or the focus leaves, not at each keystroke. Neither
// signal comes from setChecked or setDateTime, so Load does not run `changed`.
void CExportPeriodControls::Connect(QWidget& page, const std::function<void()>& changed) {
  for (const auto& [pRadio, eType] : m_aRadios) {
    QObject::connect(pRadio, &QRadioButton::clicked, &page, changed);
  }
  for (QDateTimeEdit* pPicker :
       std::initializer_list<QDateTimeEdit*>{m_pStartDate, m_pStartTime, m_pEndDate, m_pEndTime}) {
    if (pPicker != nullptr) {
      QObject::connect(pPicker, &QDateTimeEdit::editingFinished, &page, changed);
    }
  }
}

// With three or more choices, the radios between the first and the last get no tooltip here.
void CExportPeriodControls::SetToolTips(const SToolTips& tips) {
  m_pExportLabel->setToolTip(QString::fromUtf8(tips.m_szCaption));
  m_aRadios.front().first->setToolTip(QString::fromUtf8(tips.m_szAll));
  m_aRadios.back().first->setToolTip(QString::fromUtf8(tips.m_szInterval));
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFrom, m_pStartDate, m_pStartTime}) {
    if (pControl != nullptr) {
      pControl->setToolTip(QString::fromUtf8(tips.m_szStart));
    }
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pTo, m_pEndDate, m_pEndTime}) {
    if (pControl != nullptr) {
      pControl->setToolTip(QString::fromUtf8(tips.m_szEnd));
    }
  }
}

// An end of the range that is not valid leaves its pickers as they were. A type without a radio is
// replaced by the first radio's at the next Save.
void CExportPeriodControls::Load(const aeolyx_engine_lib::SFileExportSettings& settings) {
  // A type no radio stands for shows the first.
  const auto chosen = std::find_if(m_aRadios.begin(), m_aRadios.end(),
                                   [&settings](const auto& radio) { return radio.second == settings.m_eDateRangeType; });
  (chosen != m_aRadios.end() ? chosen->first : m_aRadios.front().first)->setChecked(true);
  const aeolyx_engine_lib::CDateRange& range = settings.m_drSpecifiedDateRange;
  // Date and time picker of one end show the same instant; for whole days
  // the end picker shows the last day the period covers.
  if (range.GetStart().IsValid()) {
    m_pStartDate->setDateTime(utilities::ToPickerDateTime(range.GetStart()));
  }
  if (range.GetEnd().IsValid()) {
    const QDateTime end = utilities::ToPickerDateTime(range.GetEnd());
    // A period ending at 1 March 00:00 becomes 28 February 23:59:59 in a common year, so the
    // picker shows 28 February. Save adds the day back and ends again at 1 March 00:00.
    m_pEndDate->setDateTime(m_pEndTime == nullptr ? end.addSecs(-1) : end);
  }
  if (m_pStartTime != nullptr && range.GetStart().IsValid()) {
    m_pStartTime->setDateTime(utilities::ToPickerDateTime(range.GetStart()));
  }
  if (m_pEndTime != nullptr && range.GetEnd().IsValid()) {
    m_pEndTime->setDateTime(utilities::ToPickerDateTime(range.GetEnd()));
  }
}

// The range is written whichever radio is checked, so an interval the user entered survives a
// switch to all time steps.
void CExportPeriodControls::Save(aeolyx_engine_lib::SFileExportSettings& settings,
                                 std::optional<std::int32_t> zone) const {
  settings.m_eDateRangeType = m_aRadios.front().second;
  for (const auto& [pRadio, eType] : m_aRadios) {
    if (pRadio->isChecked()) {
      settings.m_eDateRangeType = eType;
    }
  }
  QDateTime start = m_pStartDate->dateTime();
  QDateTime end = m_pEndDate->dateTime();
  if (m_pStartTime != nullptr) {
    start = utilities::CombineDateAndTime(start, m_pStartTime->dateTime());
    end = utilities::CombineDateAndTime(end, m_pEndTime->dateTime());
  } else {
    // From the start of the first day to the end of the last.
    start = QDateTime(start.date(), QTime(0, 0), start.timeZone());
    // The day is added to the date, not as 24 hours to the time, so a day of 23 or 25 hours still
    // ends at its own midnight.
    end = QDateTime(end.date().addDays(1), QTime(0, 0), end.timeZone());
  }
  settings.m_drSpecifiedDateRange =
      aeolyx_engine_lib::CDateRange(aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(start), zone),
                                    aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(end), zone));
}

void CExportPeriodControls::Enable(bool bColumns, bool bInterval) {
  m_pExportLabel->setEnabled(bColumns);
  for (const auto& [pRadio, eType] : m_aRadios) {
    pRadio->setEnabled(bColumns);
  }
  // The "from" and "to" labels follow the pickers, not the radios.
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFrom, m_pTo, m_pStartDate, m_pEndDate, m_pStartTime,
                                                           m_pEndTime}) {
    if (pControl != nullptr) {
      pControl->setEnabled(bColumns && bInterval);
    }
  }
}

}  // namespace ui
