#pragma once
// The Settings tab of the Annex S correction: the anemometer pairs mounted
// 180 degrees apart; for the selected one whether it is corrected, its
// direction sensor and which sensor is primary, its fitted values, the
// regression of primary on control, and the residuals by direction with
// the fitted sine curve and the median differences before and after.

#include <cstddef>

#include "ui/revise/page_revise_ctd_base.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace plotting {
class MPlotCurvilinear;
class MPlotCurvilinearWithLegend;
}  // namespace plotting

namespace ui {

class CComboBoxOfColumns;
class cdxCRotBevelLine;

inline constexpr int IDC_CTD_PAIRS_LABEL = 5408;
inline constexpr int IDC_CTD_PAIRS = 5406;
inline constexpr int IDC_CTD_PAIR_LINE = 5226;
inline constexpr int IDC_CTD_DIRECTION_LABEL = 3430;
inline constexpr int IDC_CTD_DIRECTION = 3428;
inline constexpr int IDC_CTD_CORRECT_PAIR = 1886;
inline constexpr int IDC_CTD_SWAP = 1640;
inline constexpr int IDC_CTD_PROPERTIES = 4572;
inline constexpr int IDC_CTD_FIRST_PLOT = 3000;
inline constexpr int IDC_CTD_SECOND_PLOT = 3001;

class CPageReviseCTDAnnexSSettings final : public CPageReviseCTDBase {
 public:
  explicit CPageReviseCTDAnnexSSettings(CDlgReviseCorrectTowerDistortion& host);
  ~CPageReviseCTDAnnexSSettings() override;

  void OnDatasetChanged() override;
  // The pair controls, the table and the graphs only while there are pairs.
  void ShowControls() override;
  // The selected pair's table and graphs from the dialog's settings.
  void UpdateViews();
  void UpdateData(bool bSave);

  std::size_t GetSelectedPair() const { return m_nSelectedPair; }
  plotting::MPlotCurvilinear& GetRegressionPlot() const { return *m_pRegression; }
  plotting::MPlotCurvilinear& GetResidualsPlot() const;

 private:
  void FillPairList();
  void OnSelectPair();
  void OnCorrectPair();
  void OnDirection();
  void OnSwap();
  void UpdateRegressionGraph();
  void UpdateResidualsGraph();
  bool HasSelectedPair() const;

  QLabel* m_pPairsLabel;
  QListWidget* m_pPairs;
  cdxCRotBevelLine* m_pLine;
  QLabel* m_pDirectionLabel;
  CComboBoxOfColumns* m_pDirection;
  QCheckBox* m_pCorrectPair;
  QPushButton* m_pSwap;
  CGridFormattedData* m_pProperties;
  plotting::MPlotCurvilinear* m_pRegression;
  plotting::MPlotCurvilinearWithLegend* m_pResiduals;
  std::size_t m_nSelectedPair = 0;
  bool m_bLoading = false;
};

}  // namespace ui
