#pragma once
// The Settings tab of the correction against a control anemometer: the
// primary, the control and the direction sensor, the slowest control speed
// analysed and an optional shaded sector; what the calculation analysed
// and the wedge it detected, and the speed ratios by direction before and
// after the correction.

#include <string>

#include "ui/revise/page_revise_ctd_base.h"

class QLabel;
class QLineEdit;

namespace plotting {
class MPlotCurvilinear;
class MPlotCurvilinearWithLegend;
}  // namespace plotting

namespace ui {

class CComboBoxOfColumns;

inline constexpr int IDC_CTD_PRIMARY = 3102;
inline constexpr int IDC_CTD_CONTROL = 2732;
inline constexpr int IDC_CTD_DEWI_DIRECTION_LABEL = 3430;
inline constexpr int IDC_CTD_DEWI_DIRECTION = 3428;
inline constexpr int IDC_CTD_SECTOR_START = 6538;
inline constexpr int IDC_CTD_SECTOR_END = 6534;
inline constexpr int IDC_CTD_MIN_CONTROL_SPEED = 5482;
inline constexpr int IDC_CTD_OUTPUT_1 = 5650;
inline constexpr int IDC_CTD_OUTPUT_2 = 5652;
inline constexpr int IDC_CTD_OUTPUT_3 = 5654;

// "Shaded segment detected from <a>-<b>° with amplitude <m>": the bounds
// with at most three significant digits, the amplitude with the decimals
// of three significant digits, thousands grouped.
std::string DescribeDetectedWedge(float centre, float width, float amplitude);

class CPageReviseCTDDEWISettings final : public CPageReviseCTDBase {
 public:
  explicit CPageReviseCTDDEWISettings(CDlgReviseCorrectTowerDistortion& host);
  ~CPageReviseCTDDEWISettings() override;

  void OnDatasetChanged() override;
  // The sector edits show the bounds the calculation used; the texts and
  // graphs follow the dialog's settings.
  void UpdateOutputsAndGraphs();
  void UpdateData(bool bSave);

  plotting::MPlotCurvilinear& GetBeforePlot() const;
  plotting::MPlotCurvilinear& GetAfterPlot() const;

 private:
  void FillPrimaryCombo();
  void FillControlCombo();
  void FillDirectionCombo();
  void OnPrimary();
  void OnSettingEdited();
  void OnDirection();
  void UpdateRatiosGraph(bool bAfter);

  CComboBoxOfColumns* m_pPrimary;
  CComboBoxOfColumns* m_pControl;
  CComboBoxOfColumns* m_pDirection;
  QLineEdit* m_pSectorStart;
  QLineEdit* m_pSectorEnd;
  QLineEdit* m_pMinControlSpeed;
  QLabel* m_apOutputs[3];
  plotting::MPlotCurvilinearWithLegend* m_pBefore;
  plotting::MPlotCurvilinearWithLegend* m_pAfter;
  // While the outputs reload the edits, the combos and the speed stay.
  bool m_bRefreshingSector = false;
  bool m_bLoading = false;
};

}  // namespace ui
