#pragma once
// The time-series page of the export dialog: the chosen columns of the
// current dataset as delimited text, over all time steps or an interval,
// on the dataset's own step or another, with the file header, time stamps,
// number format, delimiter and missing-data text the user picks. Most
// format choices are remembered between sessions; the preview follows
// every change unless automatic preview is off.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/export/page_export_base.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfTimeSteps;
class CExportPeriodControls;

class CPageExportTimeSeries : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 692;
  static constexpr const char* kProfileSection = "DlgExportTimeSeries";
  static constexpr int kSelectAllColumnsID = 2372;
  static constexpr int kColumnListID = 5328;
  static constexpr int kTimeStepID = 3324;
  static constexpr int kCustomStepID = 3758;
  static constexpr int kFileHeaderID = 1930;
  static constexpr int kTimeStampsID = 1938;
  static constexpr int kDateFormatID = 2788;
  static constexpr int kDateDelimiterID = 2784;
  static constexpr int kTimeFormatID = 3304;
  static constexpr int kTimeStampMeaningID = 3320;
  static constexpr int kSystemNumbersID = 6112;
  static constexpr int kNorthAmericanID = 6110;
  static constexpr int kFileDelimiterID = 2890;
  static constexpr int kCustomDelimiterID = 3756;
  static constexpr int kMissingDataID = 5560;
  static constexpr int kInclusionID = 3326;
  static constexpr int kFlagStatusID = 1932;
  static constexpr int kAutoPreviewID = 1800;
  static constexpr int kUpdatePreviewID = 1680;
  // The file-delimiter list's entry for a character of the user's own.
  static constexpr char kCustomDelimiter = 'c';

  CPageExportTimeSeries(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportTimeSeries() override;

  void ReloadForDataset() override;
  void SaveProfileSettings() override;
  void UpdatePreview() override;
  void UpdateControls() override;
  bool HasColumnsToExport() const override;
  void OnSettingsChanged() override;
  void SaveControls() override;
  void LoadControls() override;

  bool IsPreviewPending() const { return m_bPreviewPending; }

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportTimeSeries.txt"; }

 private:
  void BuildControls();
  void ConnectControls();
  void FillColumnList();
  void FillTimeSteps();
  void FillFormatCombos();
  void OnTimeStepChanged();
  void ReadProfileSettings();
  bool DatasetHasFlaggedSegments() const;

  CCheckboxListOfColumns* m_pColumns;
  std::unique_ptr<CExportPeriodControls> m_pPeriod;
  QCheckBox* m_pSelectAllColumns;
  CComboBoxOfTimeSteps* m_pTimeStep;
  QLineEdit* m_pCustomStep;
  QWidget* m_pMinutes;
  QCheckBox* m_pFileHeader;
  QCheckBox* m_pTimeStamps;
  CComboBoxOfIntegers* m_pDateFormat;
  CComboBoxOfIntegers* m_pDateDelimiter;
  CComboBoxOfIntegers* m_pTimeFormat;
  CComboBoxOfIntegers* m_pTimeStampMeaning;
  QRadioButton* m_pSystemNumbers;
  QRadioButton* m_pNorthAmerican;
  CComboBoxOfIntegers* m_pFileDelimiter;
  QLineEdit* m_pCustomDelimiterText;
  QLineEdit* m_pMissingData;
  CComboBoxOfIntegers* m_pInclusion;
  QCheckBox* m_pFlagStatus;
  QCheckBox* m_pAutoPreview;
  QPushButton* m_pUpdatePreview;
  // The labels and dividers, enabled with the options they name.
  std::vector<std::pair<int, QWidget*>> m_apLabels;

  int m_nCustomTimeStepMinutes = 60;
  std::string m_strCustomDelimiter;
  bool m_bAutoUpdatePreview = true;
  bool m_bHasFlaggedSegments = false;
  bool m_bFillingColumns = true;
  bool m_bPreviewPending = true;
};

}  // namespace ui
