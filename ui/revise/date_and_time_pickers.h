#pragma once
// A labelled pair of date and time pickers ("HH:mm") as a row of a grid
// layout, and the time stamp they show: what the Revise dialogs use for a
// start, an end or a new start.

#include <optional>
#include <cstdint>

#include "engine/foundation/dates/date_time.h"

class QGridLayout;
class QLabel;
class QWidget;

namespace ui {

class CAeolyxDateCtrl;
class CAeolyxTimeCtrl;

struct SDateAndTimePickers {
  QLabel* pLabel = nullptr;
  CAeolyxDateCtrl* pDate = nullptr;
  CAeolyxTimeCtrl* pTime = nullptr;
};

// The label in column 0, the date in 1 and the time in 2 of the row.
SDateAndTimePickers AddDateAndTimePickers(QWidget& parent, QGridLayout& grid, int nRow, const char* szLabel,
                                          int nDateID, int nTimeID);
// The picked day at the picked time, rounded to whole seconds, in the
// zone; none while either picker holds no valid value.
std::optional<aeolyx_engine_lib::SDateTime> ReadPickedTime(const SDateAndTimePickers& pickers,
                                                           std::optional<std::int32_t> zone);
// Both pickers show the value.
void ShowPickedTime(const SDateAndTimePickers& pickers, const aeolyx_engine_lib::SDateTime& value);

}  // namespace ui
