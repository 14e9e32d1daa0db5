#pragma once
// The combined-data page of the export dialog: columns of several datasets
// in one delimited time series on a common time step, over the aggregate or
// the overlapping period of record or an interval. The user builds the
// column list from the whole workbook: all columns, the mean columns of a
// type or the primary columns of a type, of one dataset or all.

#include <memory>
#include <string>

#include "ui/export/page_export_base.h"

class QLineEdit;
class QPushButton;

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfColumnTypes;
class CComboBoxOfDatasets;
class CComboBoxOfIntegers;
class CComboBoxOfTimeSteps;
class CExportPeriodControls;

class CPageExportCombinedData : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 681;
  static constexpr const char* kProfileSection = "DlgExportCombinedData";
  static constexpr int kSelectFromID = 3208;
  static constexpr int kSelectionModeID = 3210;
  static constexpr int kColumnTypeID = 3206;
  static constexpr int kAddID = 1212;
  static constexpr int kReplaceID = 1544;
  static constexpr int kSelectAllColumnsID = 2364;
  static constexpr int kColumnListID = 5328;
  static constexpr int kTimeStepID = 3324;
  static constexpr int kCustomStepID = 3758;
  static constexpr int kInclusionID = 3326;
  static constexpr int kTimeStampsID = 1938;
  // The selection modes.
  static constexpr std::int64_t kAllColumns = 213;
  static constexpr std::int64_t kAllColumnsOfType = 372;
  static constexpr std::int64_t kPrimaryColumnsOfType = 4827;

  CPageExportCombinedData(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportCombinedData() override;

  void SaveProfileSettings() override;
  bool ExportsSeveralDatasets() const override { return true; }
  void UpdatePreview() override;
  void UpdateControls() override;
  bool HasColumnsToExport() const override;
  void OnSettingsChanged() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportCombinedData.txt"; }

 private:
  void AddColumns(bool bReplace);
  void OnColumnsChanged();
  void SelectCoarsestTimeStep();

  CComboBoxOfDatasets* m_pSelectFrom;
  CComboBoxOfIntegers* m_pSelectionMode;
  CComboBoxOfColumnTypes* m_pColumnType;
  QCheckBox* m_pSelectAllColumns;
  CCheckboxListOfColumns* m_pColumns;
  std::unique_ptr<CExportPeriodControls> m_pPeriod;
  CComboBoxOfTimeSteps* m_pTimeStep;
  QLineEdit* m_pCustomStep;
  QWidget* m_pMinutes;
  CComboBoxOfIntegers* m_pInclusion;
  QCheckBox* m_pTimeStamps;

  int m_nCustomTimeStepMinutes = 60;
  bool m_bFillingColumns = true;
  bool m_bPreviewPending = true;
};

}  // namespace ui
