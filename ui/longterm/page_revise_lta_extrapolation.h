#pragma once
// "Extrapolation", a page of the scaling-target set of the long-term
// adjustments window: the target heights and the temperature gradient of
// the scaling, how speed, speed SD, direction and temperature are
// extrapolated (the quantity tabs of vertical extrapolation, embedded),
// the onsite dataset's shear model as a profile and the adjustment's
// speeds and temperatures with the extrapolated heights. The page edits a
// copy of the adjustment's extrapolation settings and stores it through
// the adjustments' changer at every change.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "platform/gridkit/ug_ctrl.h"
#include "ui/longterm/dlg_mcp_algorithm_settings.h"
#include "ui/longterm/page_revise_lta_base.h"
#include "ui/revise/vertical_extrapolation_host.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {

class CDlgReviseVerticalExtrapolationTab;
class CGridExtrapolationHeightsAndShearParameters;
class CGridFormattedData;
class CGridFormatter;
class CPlotWindShearProfile;

class CPageReviseLTAExtrapolation : public CPageReviseLTABase,
                                    public CDlgMCPAlgorithmSettings::ICallbackDlgMCPAlgorithmSettings,
                                    public ICallbackVerticalExtrapolation,
                                    public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  static constexpr int kTemplateID = 739;
  static constexpr int kHeightsID = 6772;
  static constexpr int kGradientID = 6836;
  static constexpr int kResultsTableID = 4612;
  static constexpr int kProfilePlotID = 2348;
  static constexpr int kDetailsID = 1684;
  // Under the results: where Alpha comes from and what the speed tab's
  // columns do instead.
  static constexpr int kShearSourceID = 6559;
  static constexpr std::array<int, 4> kTabButtonIDs = {6328, 6330, 6334, 6332};

  CPageReviseLTAExtrapolation(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                              QWidget* pParent = nullptr);
  ~CPageReviseLTAExtrapolation() override;

  bool OnSetActive() override;
  void UpdateFromAdjustment() override;
  void UpdateControls() override;
  // A settings panel changed a regression: only the enabling follows.
  void OnAlgorithmSettingsChanged() override { UpdateControls(); }

  // ICallbackVerticalExtrapolation: a tab changed the settings copy.
  void OnSettingsChanged() override;
  void UpdateStatus() override {}
  aeolyx_engine_lib::CWorkbook* GetWorkbook() const override { return m_pWorkbook; }
  aeolyx_engine_lib::CDataFrame* GetDataFrame() const override;
  std::string GetHostDatasetID() const override;

  // An edited height is stored at once.
  void OnGridCellChanged(int row, int col) override;

  // "Details...": the shear model window of the onsite frame, or a message
  // when there is none.
  void OnDetails();
  // 0 speed, 1 speed SD, 2 direction, 3 temperature.
  void SelectTab(int nTab);
  int GetSelectedTab() const { return m_nSelectedTab; }
  CDlgReviseVerticalExtrapolationTab& GetTab(int nTab) const { return *m_apTabs[static_cast<std::size_t>(nTab)]; }
  CGridExtrapolationHeightsAndShearParameters& GetHeightsGrid() const { return *m_pHeights; }
  const CPlotWindShearProfile& GetProfilePlot() const { return *m_pProfile; }
  const CGridFormatter* GetResultsFormatter() const { return m_pResultsFormatter.get(); }
  // The note on the exponents; empty without an onsite frame.
  QString GetShearSourceText() const;

 protected:
  bool OnInitDialog() override;
  void OnAdjustmentIDChanged() override;

 private:
  // The settings copy initialised for the onsite frame, the heights read.
  void ResetFromAdjustment();
  // The heights, the gradient and the settings copy to the adjustment.
  void Save();
  void Load();
  void RefreshTabs();
  void RefreshShearResults();
  void UpdateShearProfilePlot();

  aeolyx_engine_lib::CModSettingsVerticalExtrapolation m_settings;
  std::array<QRadioButton*, 4> m_apTabButtons{};
  std::array<CDlgReviseVerticalExtrapolationTab*, 4> m_apTabs{};
  int m_nSelectedTab = 0;
  QLineEdit* m_pGradient;
  CGridExtrapolationHeightsAndShearParameters* m_pHeights;
  CGridFormattedData* m_pResults;
  std::unique_ptr<CGridFormatter> m_pResultsFormatter;
  CPlotWindShearProfile* m_pProfile;
  QLabel* m_pShearSource;
  bool m_bTabsCreated = false;
  bool m_bLoading = false;
};

}  // namespace ui
