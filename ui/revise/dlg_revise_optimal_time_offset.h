#pragma once
// Optimal Time Offset: every other active dataset compared with a
// reference dataset; a table and r^2 curves against the offset show the
// result, and for each dataset the user picks an offset from a list with
// the recommended one preselected. The view turns the picks into time
// shifts.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/optimal_time_offsets.h"
#include "widgets/combos/combo_box_list.h"
#include "ui/revise/dlg_revise.h"

class QLabel;
class QPushButton;

namespace plotting {
class MPlotCurvilinear;
class MPlotCurvilinearWithLegend;
}

namespace ui {

class CGridFormattedData;

inline constexpr int IDD_REVISE_OPTIMAL_TIME_OFFSET = 606;
inline constexpr int IDC_OFFSET_GRID = 5680;
inline constexpr int IDC_OFFSET_PLOT = 5678;
inline constexpr int IDC_OFFSET_SET_ALL_NONE = 1570;
inline constexpr int IDC_OFFSET_SET_ALL_RECOMMENDED = 1572;
inline constexpr int IDC_OFFSET_COMBO_LIST = 3712;
inline constexpr int IDC_OFFSET_STATUS_ICON = 6996;
inline constexpr int IDC_OFFSET_STATUS_TEXT = 6998;

struct SOptimalOffsetRow {
  std::string m_sDatasetID;
  std::int64_t m_iChosenOffset = 0;  // microseconds
  std::int64_t m_iTimeStep = 0;      // microseconds; 0 without results
  std::string m_sLabel;
  std::uint32_t m_crColor = 0;
  std::int64_t m_iRecommendedOffset = 0;
  std::vector<std::int64_t> m_aiOffsets;  // offered, increasing
};

// "<no change>" for 0, else the span in abbreviated units with " ahead"
// (positive) or " back" (negative): 90 minutes are "90min ahead".
std::string GetOffsetText(std::int64_t offsetMicroseconds);

// The axes scaled to the curves; an offset axis of 48 hours or more gets
// a major tick every 24 hours and a minor one every 6, a narrower one
// automatic ticks.
void ScaleOffsetAxis(plotting::MPlotCurvilinear& plot);

class CDlgReviseOptimalTimeOffset final : public CDlgRevise, public IComboBoxListCallBack {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-OptimalTimeOffset";

  explicit CDlgReviseOptimalTimeOffset(aeolyx_engine_lib::CWorkbook* pWorkbook);
  ~CDlgReviseOptimalTimeOffset() override;

  void RefreshForDataset() override;
  void OnComboBoxListSelChange(int nRow) override;
  void accept() override;

  const std::vector<SOptimalOffsetRow>& GetRows() const { return m_aRows; }
  const aeolyx_engine_lib::CVizadivaOptimalTimeOffsets& GetUnit() const { return m_unit; }

 protected:
  bool OnInitDialog() override;

 private:
  void FillComboList();
  void FillGrid();
  void DrawPlot();
  // The rows into the combos, or the combos into the rows.
  void UpdateData(bool bSave);
  void UpdateControls();
  void SetAll(bool bRecommended);

  aeolyx_engine_lib::CVizadivaOptimalTimeOffsets m_unit;
  std::vector<SOptimalOffsetRow> m_aRows;
  bool m_bInitialising = true;
  CGridFormattedData* m_pGrid;
  plotting::MPlotCurvilinearWithLegend* m_pPlot;
  CComboBoxList* m_pComboList;
  QPushButton* m_pSetAllNone;
  QPushButton* m_pSetAllRecommended;
  QLabel* m_pStatusIcon;
  QLabel* m_pStatusText;
};

}  // namespace ui
