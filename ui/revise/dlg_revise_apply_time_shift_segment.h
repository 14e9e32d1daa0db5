#pragma once
// The "data segment" way of the time-shift dialog: the checked columns'
// values inside an interval move by a number of time steps, later or
// earlier.

#include <string>
#include <vector>

#include <QWidget>

#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "ui/revise/date_and_time_pickers.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CCheckboxListOfColumns;

// How the segment way tells its owner what its settings would do beyond
// the interval: a problem that keeps OK disabled, or a notice (no problem,
// a text), or neither (no problem, no text).
class ICallbackDlgReviseApplyTimeShiftSegment {
 public:
  virtual ~ICallbackDlgReviseApplyTimeShiftSegment() = default;
  virtual void ReportSegmentProblem(bool bProblem, const std::string& text) = 0;
};

inline constexpr int IDD_REVISE_APPLY_TIME_SHIFT_SEGMENT = 621;
inline constexpr int IDC_TIME_SHIFT_SELECT_ALL = 2364;
inline constexpr int IDC_TIME_SHIFT_COLUMNS = 5328;
inline constexpr int IDC_TIME_SHIFT_START_DATE = 6638;
inline constexpr int IDC_TIME_SHIFT_START_TIME = 6650;
inline constexpr int IDC_TIME_SHIFT_END_DATE = 4106;
inline constexpr int IDC_TIME_SHIFT_END_TIME = 4110;
inline constexpr int IDC_TIME_SHIFT_STEPS = 5610;
inline constexpr int IDC_TIME_SHIFT_LATER = 5922;
inline constexpr int IDC_TIME_SHIFT_EARLIER = 5798;

class CDlgReviseApplyTimeShiftSegment final : public QWidget {
 public:
  // The owner hears after every validation what the settings would do.
  CDlgReviseApplyTimeShiftSegment(const aeolyx_engine_lib::CWorkbook* pWorkbook,
                                  ICallbackDlgReviseApplyTimeShiftSegment* pOwner, QWidget* pParent);

  // The dataset's columns, none checked, and its whole span as the
  // interval.
  void Refresh(const std::string& datasetID);
  // Columns, interval and signed steps from the controls.
  void SaveControls();
  // At least one column, a step count other than 0 and a non-empty
  // interval.
  bool IsOkAllowed() const;
  // The interval, steps and direction only with a checked column; then the
  // owner hears of the problem or notice.
  void Validate();

  aeolyx_engine_lib::CModSettingsTimeShift m_settings;

 private:
  void LoadControls();
  // Values shifted past the dataset's start or end make it grow: a notice,
  // or a problem when it would grow by more steps than it holds (a step
  // count typed too long, which would also take memory for every column).
  void ReportGrowth();
  void OnControlChanged();
  void OnSelectAll();

  const aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  ICallbackDlgReviseApplyTimeShiftSegment* m_pOwner;
  QCheckBox* m_pSelectAll;
  CCheckboxListOfColumns* m_pColumns;
  SDateAndTimePickers m_start;
  SDateAndTimePickers m_end;
  QSpinBox* m_pSteps;
  QRadioButton* m_pLater;
  QRadioButton* m_pEarlier;
  std::vector<QWidget*> m_apIntervalControls;
  bool m_bLoading = false;
};

}  // namespace ui
