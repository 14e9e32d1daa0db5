#pragma once
// Apply Time Shift: move the whole dataset to a new start, or move chosen
// columns inside an interval by a number of time steps. Each way keeps its
// own settings while the user switches between them; the view applies the
// settings of the chosen way.

#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "ui/revise/dlg_revise.h"

class QRadioButton;

namespace ui {

class CDlgReviseApplyTimeShiftDataset;
class CDlgReviseApplyTimeShiftSegment;

inline constexpr int IDD_REVISE_APPLY_TIME_SHIFT = 619;
inline constexpr int IDC_TIME_SHIFT_ENTIRE_DATASET = 6306;
inline constexpr int IDC_TIME_SHIFT_SEGMENT = 6304;

class CDlgReviseApplyTimeShift final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-ApplyTimeShift";

  explicit CDlgReviseApplyTimeShift(aeolyx_engine_lib::CWorkbook* pWorkbook);
  ~CDlgReviseApplyTimeShift() override;

  void RefreshForDataset() override;

  // The settings of the chosen way, as of their last reading.
  const aeolyx_engine_lib::CModSettingsTimeShift& GetSettings() const;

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
};

}  // namespace ui
