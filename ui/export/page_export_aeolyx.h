#pragma once
// The workbook-file page of the export dialog: the checked datasets copied
// into a new workbook file, with or without their history, reviewer events
// and flag rules, on their own time step or resampled. The file is binary:
// the page shows no preview.

#include <string>

#include "ui/export/page_export_base.h"

class CSmartEdit;

namespace ui {

class CCheckboxListOfDatasets;
class CComboBoxOfTimeSteps;

class CPageExportAeolyx : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 695;
  static constexpr int kSelectAllDatasetsID = 2374;
  static constexpr int kDatasetListID = 5332;
  static constexpr int kRetainHistoryID = 2296;
  static constexpr int kRetainReviewerEventsID = 2300;
  static constexpr int kRetainFlagRulesID = 2298;
  static constexpr int kResampleID = 2294;
  static constexpr int kTimeStepID = 3324;
  static constexpr int kCustomStepID = 3758;

  CPageExportAeolyx(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportAeolyx() override;

  void ReloadForDataset() override;
  bool ExportsSeveralDatasets() const override { return true; }
  void UpdatePreview() override {}
  void UpdateControls() override;
  void OnSettingsChanged() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportAeolyx.txt"; }

 private:
  CCheckboxListOfDatasets* m_pDatasets;
  QCheckBox* m_pSelectAllDatasets;
  QCheckBox* m_pRetainHistory;
  QCheckBox* m_pRetainReviewerEvents;
  QCheckBox* m_pRetainFlagRules;
  QCheckBox* m_pResample;
  CComboBoxOfTimeSteps* m_pTimeStep;
  CSmartEdit* m_pCustomStep;
  QLabel* m_pMinutes;
  int m_nCustomTimeStepMinutes = 60;
  // Until the page's controls are filled, and while "Select all" runs.
  bool m_bSuppressChanges = true;
};

}  // namespace ui
