#pragma once
// The "entire dataset" way of the time-shift dialog: the dataset's present
// start (shown, not editable) and the new start the whole dataset moves to.

#include <functional>
#include <string>

#include <QWidget>

#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "ui/revise/date_and_time_pickers.h"

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

inline constexpr int IDD_REVISE_APPLY_TIME_SHIFT_DATASET = 620;
inline constexpr int IDC_TIME_SHIFT_CURRENT_DATE = 5638;
inline constexpr int IDC_TIME_SHIFT_CURRENT_TIME = 5640;
inline constexpr int IDC_TIME_SHIFT_NEW_DATE = 5586;
inline constexpr int IDC_TIME_SHIFT_NEW_TIME = 5588;

class CDlgReviseApplyTimeShiftDataset final : public QWidget {
 public:
  // `onChange` runs after every change of the new start (the owner's OK).
  CDlgReviseApplyTimeShiftDataset(const aeolyx_engine_lib::CWorkbook* pWorkbook, std::function<void()> onChange,
                                  QWidget* pParent);

  // The dataset's span and start; the new start begins equal to it.
  void Refresh(const std::string& datasetID);
  // The new start from the pickers, in the dataset's time zone.
  void SaveControls();
  // Set, and different from the dataset's start (or no dataset to compare).
  bool IsOkAllowed() const;
  // A warning when the new start lies no whole number of the dataset's time
  // steps from its present start (its stamps then fall between those of
  // the dataset's own grid and of its neighbours); empty otherwise.
  std::string GetOffStepWarning() const;

  aeolyx_engine_lib::CModSettingsTimeShift m_settings;

 private:
  void SetMinuteStep();

  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  std::function<void()> m_onChange;
  SDateAndTimePickers m_current;
  SDateAndTimePickers m_new;
  bool m_bLoading = false;
};

}  // namespace ui
