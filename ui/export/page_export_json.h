#pragma once
// The JSON page of the export dialog: the description of the workbook's
// datasets and their columns after the IEA Task 43 "WRA Data Model", with
// no time series. The author and the organization are required; the
// organization is remembered between sessions.

#include <string>

#include "ui/export/page_export_base.h"

class CSmartEdit;

namespace ui {

class CComboBoxOfIntegers;

class CPageExportJSON : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 684;
  static constexpr const char* kProfileSection = "DlgExportJSON";
  static constexpr int kAuthorID = 4868;
  static constexpr int kOrganizationID = 4872;
  static constexpr int kPlantTypeID = 3006;
  static constexpr int kDateID = 4870;
  static constexpr int kPlantNameID = 4874;
  static constexpr const char* kVersion = "1.1.0-2022.06";
  static constexpr const char* kUntitled = "<untitled>";

  // The plant's name is the workbook file's name, when it has one.
  CPageExportJSON(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog, const std::string& workbookPath);
  ~CPageExportJSON() override;

  void ReloadForDataset() override;
  void SaveProfileSettings() override;
  bool ExportsSeveralDatasets() const override { return true; }
  void UpdatePreview() override;
  void UpdateControls() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportJSON.txt"; }

 private:
  CSmartEdit* m_pAuthor;
  CSmartEdit* m_pOrganization;
  CComboBoxOfIntegers* m_pPlantType;
  CSmartEdit* m_pPlantName;
  std::string m_strAuthor;
  std::string m_strOrganization;
  std::string m_strPlantName = kUntitled;
};

}  // namespace ui
