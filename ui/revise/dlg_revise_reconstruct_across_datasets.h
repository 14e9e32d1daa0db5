#pragma once
// Reconstruct Across Datasets: fill the gaps of the mean speed, direction
// and temperature columns of several datasets, by MCP from reference
// columns of other datasets and by the patterns of their own dataset. Each
// run happens in the background and is applied at once as revisions that
// carry the dialog's tag, replacing the previous run's; the coverage strip
// shows the columns before the first run and after the latest. The opener
// keeps the last run after OK and undoes it otherwise.

#include <future>
#include <memory>
#include <string>

#include "engine/model/modifications/reconstruction_settings.h"
#include "ui/revise/dlg_revise.h"

class CDlgPopUpStatus;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace aeolyx_engine_lib {
class CWorkbookResultsReconstruction;
}

namespace callbacks {
class CTextReport;
}

namespace plotting {
class CDataCoverage;
}

namespace ui {

class CAeolyxDateCtrl;
class CCheckboxListOfColumns;
class CComboBoxOfFlags;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;

inline constexpr int IDD_REVISE_RECONSTRUCT_ACROSS_DATASETS = 608;
inline constexpr int IDC_ACROSS_SPEED_ALGORITHM = 1102;
inline constexpr int IDC_ACROSS_SPEED_SECTORS = 1103;
inline constexpr int IDC_ACROSS_DIRECTION_ALGORITHM = 1104;
inline constexpr int IDC_ACROSS_DIRECTION_SECTORS = 1105;
inline constexpr int IDC_ACROSS_TEMPERATURE_ALGORITHM = 1106;
inline constexpr int IDC_ACROSS_TEMPERATURE_SECTORS = 1107;
inline constexpr int IDC_ACROSS_USE_CUTOFF = 1108;
inline constexpr int IDC_ACROSS_CUTOFF = 1109;
inline constexpr int IDC_ACROSS_MINIMUM_R2 = 1110;
inline constexpr int IDC_ACROSS_WITHIN_POR = 1111;
inline constexpr int IDC_ACROSS_DATE_RANGE = 1112;
inline constexpr int IDC_ACROSS_FROM = 1113;
inline constexpr int IDC_ACROSS_TO = 1114;
inline constexpr int IDC_ACROSS_REPLACE_EXCLUDED = 1115;
inline constexpr int IDC_ACROSS_FLAG_DATA = 1116;
inline constexpr int IDC_ACROSS_FLAG_ACROSS = 1117;
inline constexpr int IDC_ACROSS_FLAG_WITHIN = 1118;
inline constexpr int IDC_ACROSS_COLUMNS = 5324;
inline constexpr int IDC_ACROSS_MCP_REFERENCES = 5318;
inline constexpr int IDC_ACROSS_PATTERN_REFERENCES = 5320;
inline constexpr int IDC_ACROSS_SELECT_ALL_COLUMNS = 1119;
inline constexpr int IDC_ACROSS_SELECT_ALL_MCP = 1120;
inline constexpr int IDC_ACROSS_SELECT_ALL_PATTERN = 1121;
inline constexpr int IDC_ACROSS_START = 1122;
inline constexpr int IDC_ACROSS_STOP = 1123;
inline constexpr int IDC_ACROSS_WARNING_ICON = 1124;
inline constexpr int IDC_ACROSS_WARNING_TEXT = 1125;
inline constexpr int IDC_ACROSS_COVERAGE_LABEL = 1126;
inline constexpr int IDC_ACROSS_COVERAGE = 1725;
inline constexpr int IDC_ACROSS_EXPORT_REPORT = 1127;
inline constexpr int IDC_ACROSS_SHOW_RESULTS = 1128;
inline constexpr int IDC_ACROSS_TEST_UNCERTAINTY = 1129;

class CDlgReviseReconstructAcrossDatasets final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-ReconstructAcrossDatasets";

  explicit CDlgReviseReconstructAcrossDatasets(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent = nullptr);
  ~CDlgReviseReconstructAcrossDatasets() override;

  // No dataset combo: nothing to refresh for.
  void RefreshForDataset() override {}
  // Only while no run lasts; OK also only after a run of these settings.
  void accept() override;
  void reject() override;

  // The tag of this dialog's revisions.
  const std::string& GetTag() const { return m_strTag; }
  bool IsRunning() const { return m_task.valid(); }
  // 1 done, -1 cancelled, -2 failed; -2 before the first run.
  int GetLastOutcome() const { return m_iLastOutcome; }
  const aeolyx_engine_lib::CWorkbookResultsReconstruction* GetResults() const { return m_pResults.get(); }
  const std::string& GetWarningText() const { return m_strWarning; }

  // The run in the background until it ends; the dialog stays responsive.
  void StartReconstruction();
  // Asks the running task to stop.
  void StopReconstruction();
  // The controls into the settings, or the settings into the controls.
  void UpdateData(bool bSave);

  aeolyx_engine_lib::CWorkbookSettingsReconstruction m_settings;

 protected:
  bool OnInitDialog() override;

 private:
  bool AreResultsValid() const;
  void FillReferenceLists();
  void UpdateControls();
  void UpdateDataCoverage();
  void RefreshAll();
  void OnSettingChanged(bool bCoverage);
  void OnColumnsChanged();
  void OnReferencesChanged();
  void OnSelectAll(CCheckboxListOfColumns& list);
  void ShowResults();
  void TestUncertainty();
  void OnExportReport();
  void OnExport();
  void OnImport();

  std::string m_strTag;
  aeolyx_engine_lib::CWorkbookSettingsReconstruction m_lastRunSettings;
  std::unique_ptr<aeolyx_engine_lib::CWorkbookResultsReconstruction> m_pResults;
  std::future<std::unique_ptr<aeolyx_engine_lib::CWorkbookResultsReconstruction>> m_task;
  int m_iLastOutcome = -2;
  std::shared_ptr<CDlgPopUpStatus> m_pStatus;
  std::shared_ptr<callbacks::CTextReport> m_pReport;
  bool m_bInitialising = true;
  bool m_bFilling = false;
  std::string m_strWarning;

  CComboBoxOfIntegers* m_pSpeedAlgorithm;
  CComboBoxOfSectors* m_pSpeedSectors;
  CComboBoxOfIntegers* m_pDirectionAlgorithm;
  CComboBoxOfIntegers* m_pDirectionSectors;
  CComboBoxOfIntegers* m_pTemperatureAlgorithm;
  CComboBoxOfSectors* m_pTemperatureSectors;
  QCheckBox* m_pUseCutoff;
  QLineEdit* m_pCutoff;
  QLabel* m_pMinimumR2Label;
  QLineEdit* m_pMinimumR2;
  QRadioButton* m_pWithinPOR;
  QRadioButton* m_pDateRange;
  QLabel* m_pFromLabel;
  CAeolyxDateCtrl* m_pFrom;
  QLabel* m_pToLabel;
  CAeolyxDateCtrl* m_pTo;
  QCheckBox* m_pReplaceExcluded;
  QCheckBox* m_pFlagData;
  QLabel* m_pFlagAcrossLabel;
  CComboBoxOfFlags* m_pFlagAcross;
  QLabel* m_pFlagWithinLabel;
  CComboBoxOfFlags* m_pFlagWithin;
  CCheckboxListOfColumns* m_pColumns;
  CCheckboxListOfColumns* m_pMCPReferences;
  CCheckboxListOfColumns* m_pPatternReferences;
  QCheckBox* m_pSelectAllColumns;
  QCheckBox* m_pSelectAllMCP;
  QCheckBox* m_pSelectAllPattern;
  QPushButton* m_pStart;
  QPushButton* m_pStop;
  QPushButton* m_pExportReport;
  QPushButton* m_pShowResults;
  QPushButton* m_pTestUncertainty;
  QPushButton* m_pImport;
  QPushButton* m_pExport;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QLabel* m_pCoverageLabel;
  plotting::CDataCoverage* m_pCoverage;
  // The settings controls, disabled while a run lasts.
  std::vector<QWidget*> m_apSettingsControls;
};

}  // namespace ui
