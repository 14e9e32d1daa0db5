#pragma once
// "Correlate Speed": the adjustment's list of wind-speed MCP algorithms.
// The user adds algorithms of any kind the engine offers, removes them,
// puts them in order and edits the selected one in its settings panel. The
// page keeps one panel per algorithm, in the list's order (an empty entry
// for a kind without a panel), and changes the list only through the
// adjustments' changer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/longterm/dlg_mcp_algorithm_settings.h"
#include "ui/longterm/page_revise_lta_base.h"

class QListWidget;
class QPushButton;

namespace ui {

class CPageReviseLTACorrelateHWS : public CPageReviseLTABase,
                                   public CDlgMCPAlgorithmSettings::ICallbackDlgMCPAlgorithmSettings {
 public:
  static constexpr int kTemplateID = 736;
  static constexpr int kListID = 5302;
  static constexpr int kAddID = 1196;
  static constexpr int kRemoveID = 1526;
  static constexpr int kUpID = 1496;
  static constexpr int kDownID = 1494;
  static constexpr int kTestID = 1654;

  CPageReviseLTACorrelateHWS(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                             QWidget* pParent = nullptr);
  ~CPageReviseLTACorrelateHWS() override;

  bool OnSetActive() override;
  void UpdateFromAdjustment() override;
  void UpdateControls() override;
  void OnAlgorithmSettingsChanged() override;

  // -1 for none.
  int GetSelectedAlgorithm() const { return m_nSelectedAlgorithm; }
  void SelectAlgorithm(int nIndex);
  // Panel i belongs to algorithm i; null for a kind without a panel.
  const std::vector<std::shared_ptr<CDlgMCPAlgorithmSettings>>& GetPanels() const { return m_panels; }

  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();
  // The algorithms' performance test, modal.
  void OnTest();

 private:
  void RebuildSettingsPanels();
  void FillAlgorithmList();
  void RefreshPanelsAndList();
  // Made, given the settings, told to the adjustment; nothing for a type
  // the factory or the panels do not know.
  void AddAlgorithm(std::int32_t type, const QString& abbreviation);
  bool RemoveAlgorithm(int nIndex);
  void ShowSelectedProperties();
  void ShowAllSettings();
  bool IsValidSelection(int nIndex) const;
  // The adjustment's algorithm of the index, fitted first when there are
  // concurrent speeds; null outside the list.
  aeolyx_engine_lib::CMCPAlgorithm* FitAlgorithm(std::size_t index) const;
  std::size_t GetAlgorithmCount() const;
  std::shared_ptr<CDlgMCPAlgorithmSettings> CreateSettingsPanel(aeolyx_engine_lib::CMCPAlgorithm& algorithm);

  QListWidget* m_pList;
  QPushButton* m_pAdd;
  QPushButton* m_pRemove;
  QPushButton* m_pUp;
  QPushButton* m_pDown;
  QPushButton* m_pTest;
  QWidget* m_pPanelArea;
  int m_nSelectedAlgorithm = 0;
  std::vector<std::shared_ptr<CDlgMCPAlgorithmSettings>> m_panels;
};

}  // namespace ui
