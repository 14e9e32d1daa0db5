#pragma once
// "Execute", the second page of Flag With Rules: the checked rules run over
// the checked datasets, over all time steps or one interval, each dataset's
// run one revision of its own; the grid shows what the last run caught and
// newly flagged.

#include <vector>

#include "engine/vocabulary/time/date_range.h"
#include "grids/grid_flag_rule_results.h"
#include "widgets/dialogs/smart_property_page.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CAeolyxDateCtrl;
class CAeolyxTimeCtrl;
class CCheckboxListOfDatasets;
class CCheckboxListOfFlagRules;

inline constexpr int IDD_FLAG_RULES_EXECUTE = 706;
inline constexpr int IDC_EXECUTE_DATASETS_SELECT_ALL = 2374;
inline constexpr int IDC_EXECUTE_DATASETS = 5332;
inline constexpr int IDC_EXECUTE_RULES_SELECT_ALL = 2364;
inline constexpr int IDC_EXECUTE_RULES = 4595;
inline constexpr int IDC_EXECUTE_ALL_STEPS = 6216;
inline constexpr int IDC_EXECUTE_INTERVAL = 6218;
inline constexpr int IDC_EXECUTE_FROM_LABEL = 6640;
inline constexpr int IDC_EXECUTE_FROM_DATE = 6638;
inline constexpr int IDC_EXECUTE_FROM_TIME = 6650;
inline constexpr int IDC_EXECUTE_TO_LABEL = 4108;
inline constexpr int IDC_EXECUTE_TO_DATE = 4106;
inline constexpr int IDC_EXECUTE_TO_TIME = 4110;
inline constexpr int IDC_EXECUTE_RUN = 1218;
inline constexpr int IDC_EXECUTE_RESULTS = 4594;

class CPageFlagRulesExecute final : public CSmartPropertyPage {
 public:
  explicit CPageFlagRulesExecute(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent = nullptr);
  ~CPageFlagRulesExecute() override;

  int GetHelpContextID() const override { return IDD_FLAG_RULES_EXECUTE; }
  bool OnSetActive() override;

  // The Define page changed the workbook's rules: the list is refilled the
  // next time this page is shown.
  void SetRulesChanged() { m_bRulesChanged = true; }

  const aeolyx_engine_lib::COptionalDateRange& GetInterval() const { return m_interval; }
  const std::vector<SFlagRuleDatasetResults>& GetResults() const { return m_aResults; }

 protected:
  bool OnInitDialog() override;

 private:
  void FillRulesList();
  void IntervalToControls();
  void ControlsToInterval();
  void UpdateDateLimits();
  void UpdateControls();
  void OnDatasetsChanged();
  void OnRulesChanged();
  void OnSelectAllDatasets();
  void OnSelectAllRules();
  void OnExecuteSelectedRules();
  void ExecuteRulesOnDataset(const std::string& datasetID);

  aeolyx_engine_lib::CWorkbook& m_workbook;
  aeolyx_engine_lib::COptionalDateRange m_interval;
  std::vector<SFlagRuleDatasetResults> m_aResults;
  bool m_bRulesChanged = true;
  bool m_bUpdatingLists = false;
  CCheckboxListOfDatasets* m_pDatasets;
  CCheckboxListOfFlagRules* m_pRules;
  QCheckBox* m_pSelectAllDatasets;
  QCheckBox* m_pSelectAllRules;
  QRadioButton* m_pAllSteps;
  QRadioButton* m_pOnlyInterval;
  QLabel* m_pFromLabel;
  QLabel* m_pToLabel;
  CAeolyxDateCtrl* m_pFromDate;
  CAeolyxTimeCtrl* m_pFromTime;
  CAeolyxDateCtrl* m_pToDate;
  CAeolyxTimeCtrl* m_pToTime;
  QPushButton* m_pExecute;
  CGridFlagRuleResults* m_pResults;
};

}  // namespace ui
