#pragma once
// "Month Selection", a page of the scaling-target set of the long-term
// adjustments window: which calendar months of the onsite data the
// scaling uses, one check box per month, "Select all" and "Balance" (the
// adjustment chooses a seasonally balanced set itself); how many are
// selected and whether they are balanced; the coverage of the onsite
// columns in the selected months, two monthly bar charts and the
// statistics of the expurgated dataset. Every tick is stored at once.

#include <cstdint>
#include <memory>

#include "ui/longterm/dlg_mcp_algorithm_settings.h"
#include "ui/longterm/page_revise_lta_base.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace plotting {
class CDataCoverage;
class MPlotBarChart;
}  // namespace plotting

namespace ui {

class CGridFormattedData;
class CGridFormatter;
class CListCtrlMonthSelector;

class CPageReviseLTAMonthlySelection : public CPageReviseLTABase,
                                       public CDlgMCPAlgorithmSettings::ICallbackDlgMCPAlgorithmSettings {
 public:
  static constexpr int kTemplateID = 740;
  static constexpr int kSpeedSensorID = 5360;
  static constexpr int kSelectAllID = 2384;
  static constexpr int kBalanceID = 1220;
  static constexpr int kMonthListID = 5358;
  static constexpr int kSummaryID = 4974;
  static constexpr int kCoverageID = 1001;
  static constexpr int kFirstChartID = 1002;
  static constexpr int kSecondChartID = 1003;
  static constexpr int kStatsGridID = 4530;
  static constexpr const char* kNoBalancedSetText = "Aeolyte failed to find a seasonally-balanced set of months.";

  CPageReviseLTAMonthlySelection(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                 QWidget* pParent = nullptr);
  ~CPageReviseLTAMonthlySelection() override;

  void UpdateFromAdjustment() override;
  void UpdateControls() override;
  // A settings panel changed a regression: only the enabling follows.
  void OnAlgorithmSettingsChanged() override { UpdateControls(); }

  void OnSelectAll();
  void OnBalance();
  CListCtrlMonthSelector& GetMonthList() const { return *m_pMonths; }
  const plotting::CDataCoverage& GetCoverage() const { return *m_pCoverage; }
  const CGridFormatter* GetStatsFormatter() const { return m_pStatsFormatter.get(); }

 protected:
  bool OnInitDialog() override;

 private:
  void FillMonthList();
  // The ticked months to the adjustment.
  void SaveMonths();
  void UpdateSummary();
  void UpdateCoverageAndCharts();
  void OnMonthsChanged();

  QLabel* m_pSpeedSensor;
  QCheckBox* m_pSelectAll;
  QPushButton* m_pBalance;
  CListCtrlMonthSelector* m_pMonths;
  QLabel* m_pSummary;
  plotting::CDataCoverage* m_pCoverage;
  plotting::MPlotBarChart* m_pFirstChart;
  plotting::MPlotBarChart* m_pSecondChart;
  CGridFormattedData* m_pStats;
  std::unique_ptr<CGridFormatter> m_pStatsFormatter;
  // Set while the page itself ticks rows.
  bool m_bSuppressListNotifications = false;
};

}  // namespace ui
