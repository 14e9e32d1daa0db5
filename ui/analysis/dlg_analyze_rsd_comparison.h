#pragma once
// The remote-sensing comparison window: a LiDAR or SoDAR dataset against a
// mast or met station of the site. Its left column chooses both datasets
// with their speed and direction columns and the filter; its pages show the
// comparisons. The window owns the comparison settings the pages read and
// keeps the test thresholds in the user's profile across starts.

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "ui/analysis/dlg_analyze.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace ui {

class CCheckboxListOfColumnArrays;
class CCheckboxListOfColumns;
class CComboBoxOfColumns;
class CComboBoxOfDatasets;
class CDlgAnalyzeRSDtab;
class CDlgAnalyzeRSDtabCompare;
class CDlgAnalyzeRSDtabTesting;

inline constexpr int IDD_ANALYZE_RSD_COMPARISON = 519;
inline constexpr int IDC_RSD_DATASET = 2774;
inline constexpr int IDC_REFERENCE_DATASET = 2772;
inline constexpr int IDC_RSD_SPEED = 3278;
inline constexpr int IDC_REFERENCE_SPEED = 3276;
inline constexpr int IDC_RSD_DIRECTION = 2826;
inline constexpr int IDC_REFERENCE_DIRECTION = 2824;
inline constexpr int IDC_RSD_SPEED_COLUMNS = 1001;
inline constexpr int IDC_RSD_HEIGHT_PAIRS = 1002;
inline constexpr int IDC_REFERENCE_HEIGHT_PAIRS = 1003;
inline constexpr int IDC_RSD_TABS = 6766;

// Where the thresholds live in the user's profile.
inline constexpr const char* kRSDComparisonProfileSection = "DlgAnalyzeRSDComparison";
inline constexpr const char* kRSDComparisonThresholdsEntry = "TestThresholds";

class CDlgAnalyzeVMRRSDComparison final : public CDlgAnalyze {
 public:
  // One dataset's controls.
  struct SDatasetControls {
    CComboBoxOfDatasets* m_pcmbDataset = nullptr;
    CComboBoxOfColumns* m_pcmbSpeed = nullptr;
    CComboBoxOfColumns* m_pcmbDirection = nullptr;
    QLabel* m_pHeading = nullptr;  // above the height pairs
    QCheckBox* m_pchkAllHeightPairs = nullptr;
    CCheckboxListOfColumnArrays* m_plstHeightPairs = nullptr;
  };

  CDlgAnalyzeVMRRSDComparison(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  // Writes the thresholds to the profile, changed or not.
  ~CDlgAnalyzeVMRRSDComparison() override;

  std::string GetPaneTitle() const override { return "RSD Comparison"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_RSD_COMPARISON; }
  // Every refresh returns each side to the first dataset of its kind.
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;
  // A filter without a concurrency reads the datasets within themselves.
  void PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) override;
  void OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria& criteria) override;

  // The controls' states for the visible page; true when the filter panel
  // could not keep its scope.
  bool UpdateControls();
  // The device's selected column and the reference's when it differs.
  std::vector<aeolyx_engine_lib::TriKey> GetSpeedColumnKeys() const;
  std::vector<aeolyx_engine_lib::TriKey> GetDirectionColumnKeys() const;

  const aeolyx_engine_lib::CWorkbook& GetWorkbook() const { return *m_pWorkbook; }
  const aeolyx_engine_lib::SRSDComparisonSettings& GetSettings() const { return m_Settings; }
  void SetThresholds(const aeolyx_engine_lib::SRSDComparisonTestThresholds& thresholds);
  bool IsUsable() const;

  const SDatasetControls& GetRSDControls() const { return m_ctlRSD; }
  const SDatasetControls& GetReferenceControls() const { return m_ctlReference; }
  CCheckboxListOfColumns* GetSpeedColumnsList() const { return m_plstSpeedColumns; }
  QCheckBox* GetAllSpeedColumnsBox() const { return m_pchkAllSpeedColumns; }
  QTabWidget* GetTabs() const { return m_pTabs; }
  CDlgAnalyzeRSDtabCompare* GetComparePage() const { return m_pTabCompare; }
  CDlgAnalyzeRSDtabTesting* GetTestingPage() const { return m_pTabTesting; }
  QLabel* GetWarningText() const { return m_pWarningText; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  // The filter panel at the foot of the client area, the height pairs
  // halfway between the speed columns and the panel, the lists filling the
  // room between.
  void ArrangeHeightPairs(int nClientHeight);

 private:
  void CreateControls();
  void ConnectControls();
  void OnDatasetChosen(bool bRSD);
  void FillColumnCombos(const SDatasetControls& controls, const std::string& datasetID);
  void FillSpeedColumnsOfInterest();
  // The pairs of height levels of the side's speed columns of interest;
  // the user's checks kept where their pair is still offered, else the
  // pairs that span more than half of the frame's speed heights.
  void FillHeightPairs(const SDatasetControls& side);
  // Both sides' pairs from the speed columns of interest checked now.
  void OnChangeSpeedColumns();
  // The combos' choices taken, the filter's columns and the pages updated.
  void TakeColumnChoices();
  // The combos' choices into the settings.
  void CollectDatasetSettings();
  void WriteControls();
  void UpdateFilterColumns();
  CDlgAnalyzeRSDtab* GetCurrentPage() const;
  // The visible page's message: too many heights for its maximum (no
  // results then), else the note on the shear method with the limits of
  // the by-sector form; none for a page without shear.
  void UpdateWarningText();
  void RefreshTabs();
  void LoadTestThresholds();
  void SaveTestThresholds() const;

  SDatasetControls m_ctlRSD;
  SDatasetControls m_ctlReference;
  QLabel* m_pSpeedLabel = nullptr;
  QLabel* m_pDirectionLabel = nullptr;
  QLabel* m_pSpeedColumnsLabel = nullptr;
  CCheckboxListOfColumns* m_plstSpeedColumns = nullptr;
  QCheckBox* m_pchkAllSpeedColumns = nullptr;
  QLabel* m_pHeightPairsLabel = nullptr;
  QLabel* m_pWarningIcon = nullptr;
  QLabel* m_pWarningText = nullptr;
  QTabWidget* m_pTabs = nullptr;
  CDlgAnalyzeRSDtabCompare* m_pTabCompare = nullptr;  // owned by the tab widget
  CDlgAnalyzeRSDtabTesting* m_pTabTesting = nullptr;  // owned by the tab widget
  std::vector<CDlgAnalyzeRSDtab*> m_aTabs;            // in tab order
  aeolyx_engine_lib::SRSDComparisonSettings m_Settings;
};

}  // namespace ui
