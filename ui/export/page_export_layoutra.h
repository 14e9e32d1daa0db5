#pragma once
// The layout-product page of the export dialog: the met-mast CSV file of
// one set of sensors (speed, direction, temperature and turbulence
// intensity at one height) or of several, with every exported speed
// optionally scaled so that one speed column reaches a target mean. Beside
// the preview it shows the exported speeds' count, mean, the means of their
// 1 m/s distribution with and without seasonal bias, and the scaling
// factor, as the exporter computed them.

#include <memory>
#include <string>
#include <vector>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/layoutra_mm_file_comparison.h"
#include "ui/export/page_export_base.h"

class CSmartEdit;
class QRadioButton;

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfColumns;
class CExportPeriodControls;

using SLayoutraSensorSet = aeolyx_engine_lib::SFileExportSettings::SLayoutraColumnIDs;

class CPageExportLayoutra : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 689;
  static constexpr const char* kProfileSection = "DlgExportLayoutra";
  static constexpr int kSingleHeightID = 6258;
  static constexpr int kMultipleHeightsID = 6104;
  static constexpr int kSpeedID = 2998;
  static constexpr int kDirectionID = 3428;
  static constexpr int kTemperatureID = 3342;
  static constexpr int kSensorSetListID = 5328;
  static constexpr int kSelectAllSetsID = 2364;
  // Numbered apart from the dialog's own warning line.
  static constexpr int kNoteIconID = 6992;
  static constexpr int kNoteID = 6994;
  static constexpr int kScaleID = 2322;
  static constexpr int kScalingColumnID = 3170;
  static constexpr int kTargetMeanID = 6462;
  static constexpr int kBKROID = 2460;
  static constexpr int kValidCountID = 4168;
  static constexpr int kMeanLabelID = 4162;
  static constexpr int kMeanID = 4160;
  static constexpr int kDistributionMeanID = 4152;
  static constexpr int kUnbiasedMeanID = 4156;
  static constexpr int kScalingFactorID = 4164;

  // The workbook file names the export when the dataset has no name.
  CPageExportLayoutra(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog, const std::string& workbookPath);
  ~CPageExportLayoutra() override;

  void ReloadForDataset() override;
  void SaveProfileSettings() override;
  void UpdatePreview() override;
  void UpdateControls() override;
  void ResetFromDataset() override;
  void OnSettingsChanged() override;
  void SaveControls() override;
  void LoadControls() override;

  const std::vector<SLayoutraSensorSet>& GetCandidateSets() const { return m_aCandidates; }
  const aeolyx_engine_lib::CLayoutraMMFileComparison& GetComparison() const { return m_comparison; }

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportLayoutra.txt"; }

 private:
  void FillSensorCombos();
  void FillSensorSetList();
  void FillScalingColumnCombo();
  void SetTargetMeanFromData();
  void ShowExportedDataProperties();
  void ShowPreviewResults();
  void OnScalingColumnChanged();

  QRadioButton* m_pSingleHeight;
  QRadioButton* m_pMultipleHeights;
  QLabel* m_apSensorLabels[3];
  CComboBoxOfColumns* m_pSpeed;
  CComboBoxOfColumns* m_pDirection;
  CComboBoxOfColumns* m_pTemperature;
  CCheckboxListOfColumns* m_pSets;
  QCheckBox* m_pSelectAllSets;
  QLabel* m_pNoteIcon;
  QLabel* m_pNote;
  std::unique_ptr<CExportPeriodControls> m_pPeriod;
  QCheckBox* m_pScale;
  CComboBoxOfColumns* m_pScalingColumn;
  QLabel* m_pHasMean;
  CSmartEdit* m_pTargetMean;
  QLabel* m_pTargetUnit;
  QCheckBox* m_pBKRO;
  QLabel* m_pValidCount;
  QLabel* m_pMeanLabel;
  QLabel* m_pMean;
  QLabel* m_pDistributionLabel;
  QLabel* m_pDistributionMean;
  QLabel* m_pUnbiasedLabel;
  QLabel* m_pUnbiasedMean;
  QLabel* m_pScalingFactor;

  std::vector<SLayoutraSensorSet> m_aCandidates;
  aeolyx_engine_lib::CLayoutraMMFileComparison m_comparison;
  bool m_bMultipleHeights = false;
  int m_nMM1OrMM2 = 1;
  bool m_bSettingTargetMean = false;
};

// The sets of a frame: for each mean speed the mean direction and
// temperature nearest its height and its turbulence-intensity column, when
// all three exist; else one set at the frame's top height with what it
// has.
std::vector<SLayoutraSensorSet> FindLayoutraSensorSets(const aeolyx_engine_lib::CDataFrame* pFrame);
// The target mean as the page proposes it: about three significant
// digits, no trailing zeros ("6.47", "12.4", "0.457").
std::string FormatTargetMean(float fMean);

}  // namespace ui
