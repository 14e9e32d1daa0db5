#pragma once
// The XML page of the export dialog: one of four documents, a KML file of
// the sites of the active or all datasets, the description of the current
// dataset and its columns, its flagged segments, or the files imported or
// appended into it. The content chosen is remembered between sessions.

#include <string>

#include "ui/export/page_export_base.h"

class QRadioButton;

namespace ui {

class CPageExportXML : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 698;
  static constexpr const char* kProfileSection = "DlgExportXML";
  static constexpr int kKMLID = 5783;
  static constexpr int kMetadataID = 6231;
  static constexpr int kFlaggedSegmentsID = 5784;
  static constexpr int kImportedFilesID = 5785;
  static constexpr int kKMLForID = 3808;
  static constexpr int kSelectedDatasetsID = 6230;
  static constexpr int kAllDatasetsID = 5782;
  static constexpr int kDescriptionID = 3932;

  CPageExportXML(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportXML() override;

  void ReloadForDataset() override;
  void SaveProfileSettings() override;
  bool ExportsSeveralDatasets() const override;
  void UpdatePreview() override { RunPreview(true); }
  void UpdateControls() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportXML.txt"; }

 private:
  // Whether some dataset of the workbook is not active.
  bool HasInactiveDatasets() const;

  QRadioButton* m_apContent[4];
  QLabel* m_pKMLFor;
  QRadioButton* m_pSelectedDatasets;
  QRadioButton* m_pAllDatasets;
  QLabel* m_pDescription;
  bool m_bAllDatasets = false;
};

}  // namespace ui
