#pragma once
// The ZIdP TAB page of the export dialog: the joint frequency of speed bins
// and direction sectors of one speed and one direction sensor, as
// occurrences or frequencies, optionally without seasonal bias, scaled to
// a mean speed or with the directions turned by an offset. After each
// preview it compares the series with the table it produced. The format
// choices are remembered between sessions.

#include <memory>
#include <string>

#include "engine/io/export/tab_file_property_comparison.h"
#include "ui/export/page_export_sensor_pair.h"

class CSmartEdit;
class QRadioButton;

namespace ui {

class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatterTABFileComparison;

class CPageExportZIdPTab : public CPageExportSensorPair {
 public:
  static constexpr int kTemplateID = 693;
  static constexpr const char* kProfileSection = "DlgExportTimeSeries";
  static constexpr int kBinSizeID = 7030;
  static constexpr int kFirstBinHalfID = 1964;
  static constexpr int kSectorsID = 3448;
  static constexpr int kOccurrencesID = 6114;
  static constexpr int kFrequenciesID = 5924;
  static constexpr int kRemoveSeasonalBiasID = 1884;
  static constexpr int kScaleID = 2322;
  static constexpr int kTargetSpeedID = 6462;
  static constexpr int kOffsetID = 1908;
  static constexpr int kDirectionOffsetID = 3950;
  static constexpr int kComparisonID = 4414;
  static constexpr int kTimeStepsID = 6828;

  CPageExportZIdPTab(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  // Writes the format choices to the profile.
  ~CPageExportZIdPTab() override;

  void ReloadForDataset() override;
  void UpdatePreview() override;
  void UpdateControls() override;
  void SaveControls() override;
  void LoadControls() override;

  // The comparison of the last preview.
  const aeolyx_engine_lib::CTabFilePropertyComparison& GetComparison() const { return m_comparison; }

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportZIdPTab.txt"; }
  bool WritesSitePosition() const override { return true; }

 private:
  void ShowPreviewResults();

  CSmartEdit* m_pBinSize;
  QCheckBox* m_pFirstBinHalf;
  CComboBoxOfSectors* m_pSectors;
  QRadioButton* m_pOccurrences;
  QRadioButton* m_pFrequencies;
  QCheckBox* m_pRemoveSeasonalBias;
  QCheckBox* m_pScale;
  CSmartEdit* m_pTargetSpeed;
  QLabel* m_pTargetUnit;
  QCheckBox* m_pOffset;
  CSmartEdit* m_pDirectionOffset;
  QLabel* m_pOffsetUnit;
  CGridFormattedData* m_pComparisonGrid;
  QLabel* m_pTimeSteps;
  aeolyx_engine_lib::CTabFilePropertyComparison m_comparison;
  std::unique_ptr<CGridFormatterTABFileComparison> m_pFormatter;
  bool m_bSettingTargetSpeed = false;
};

// The target speed as the page shows the series' own: three significant
// digits, at least the units ("6.50", "12.3", "123"), grouped.
std::string FormatTargetSpeed(float fSpeed);

}  // namespace ui
