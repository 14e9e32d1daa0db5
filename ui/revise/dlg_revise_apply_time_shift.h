#pragma once
// Apply Time Shift: move the whole dataset to a new start, or move chosen
// columns inside an interval by a number of time steps. Each way keeps its
// own settings while the user switches between them; the view applies the
// settings of the chosen way.

#include <string>

#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "ui/revise/dlg_revise.h"
#include "ui/revise/dlg_revise_apply_time_shift_segment.h"

class QLabel;
class QRadioButton;

namespace ui {

class CDlgReviseApplyTimeShiftDataset;

inline constexpr int IDD_REVISE_APPLY_TIME_SHIFT = 619;
inline constexpr int IDC_TIME_SHIFT_ENTIRE_DATASET = 6306;
inline constexpr int IDC_TIME_SHIFT_SEGMENT = 6304;
inline constexpr int IDC_TIME_SHIFT_WARNING_ICON = 6996;
inline constexpr int IDC_TIME_SHIFT_WARNING_TEXT = 6998;

class CDlgReviseApplyTimeShift final : public CDlgRevise, public ICallbackDlgReviseApplyTimeShiftSegment {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-ApplyTimeShift";

  explicit CDlgReviseApplyTimeShift(aeolyx_engine_lib::CWorkbook* pWorkbook);
  ~CDlgReviseApplyTimeShift() override;

  void RefreshForDataset() override;

  // The settings of the chosen way, as of their last reading.
  const aeolyx_engine_lib::CModSettingsTimeShift& GetSettings() const;

  // The segment way's report, kept while that way is chosen: the icon
  // shows with a problem, which also keeps OK disabled; the text shows
  // either way.
  void ReportSegmentProblem(bool bProblem, const std::string& text) override;

  // 0 the entire dataset, 1 a segment.
  int m_nWay = 0;

 protected:
  bool OnInitDialog() override;

 private:
  void OnWayChosen();
  void UpdateOkButton();
  void OnExport();

  QRadioButton* m_pEntireDataset;
  QRadioButton* m_pSegment;
  CDlgReviseApplyTimeShiftDataset* m_pDatasetChild;
  CDlgReviseApplyTimeShiftSegment* m_pSegmentChild;
  QLabel* m_pWarningIcon = nullptr;
  QLabel* m_pWarningText = nullptr;
  bool m_bSegmentProblem = false;
  std::string m_strWarning;
};

}  // namespace ui
