/*
 * Builds a grid row of a label, a date picker and a time picker, and carries one time stamp
 * between that pair and the engine's SDateTime. Reading joins the day of one picker with the clock
 * time of the other; showing hands both the same value.
 */
#include "ui/revise/date_and_time_pickers.h"

#include <QGridLayout>
#include <QLabel>

#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/date_picker_helpers.h"

namespace ui {

SDateAndTimePickers AddDateAndTimePickers(QWidget& parent, QGridLayout& grid, int nRow, const char* szLabel,
                                          int nDateID, int nTimeID) {
  SDateAndTimePickers pickers;
  pickers.pLabel = new QLabel(szLabel, &parent);
  pickers.pDate = new CAeolyxDateCtrl(&parent);
  SetControlID(*pickers.pDate, nDateID);
  pickers.pTime = new CAeolyxTimeCtrl(&parent);
  pickers.pTime->setDisplayFormat("HH:mm");
  SetControlID(*pickers.pTime, nTimeID);
  grid.addWidget(pickers.pLabel, nRow, 0);
  grid.addWidget(pickers.pDate, nRow, 1);
  grid.addWidget(pickers.pTime, nRow, 2);
  return pickers;
}

std::optional<aeolyx_engine_lib::SDateTime> ReadPickedTime(const SDateAndTimePickers& pickers,
                                                           std::optional<std::int32_t> zone) {
  const QDateTime picked = utilities::CombineDateAndTime(pickers.pDate->dateTime(), pickers.pTime->dateTime());
  // Tested before the conversion to ticks, so an invalid pick reaches the caller as nullopt and
  // not as a time stamp.
  if (!picked.isValid()) {
    return std::nullopt;
  }
  return aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(picked), zone);
}

void ShowPickedTime(const SDateAndTimePickers& pickers, const aeolyx_engine_lib::SDateTime& value) {
  const QDateTime shown = utilities::ToPickerDateTime(value);
  // Both pickers get the full value; ReadPickedTime later takes the day from pDate and the time
  // from pTime.
  pickers.pDate->setDateTime(shown);
  pickers.pTime->setDateTime(shown);
}

}  // namespace ui
