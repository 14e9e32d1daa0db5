#pragma once
// The EPE page of the export dialog: the ticked mean columns of the current
// dataset (speeds, directions, temperatures, pressures, humidities) in one
// of the three EPE layouts; the layout is remembered between sessions. The
// preview follows every change or waits for "Update Preview".

#include <memory>
#include <string>

#include "ui/export/page_export_base.h"

class QPushButton;
class QRadioButton;

namespace ui {

class CCheckboxListOfColumns;
class CExportPeriodControls;

class CPageExportEPE : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 683;
  static constexpr const char* kProfileSection = "DlgExportEPE";
  static constexpr int kColumnListID = 5328;
  static constexpr int kSelectAllColumnsID = 2364;
  static constexpr int kAMA2023ID = 5912;
  static constexpr int kAMA2017ID = 5910;
  static constexpr int kCertificationID = 5908;
  static constexpr int kAutoPreviewID = 1800;
  static constexpr int kUpdatePreviewID = 1680;

  CPageExportEPE(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportEPE() override;

  void ReloadForDataset() override;
  void SaveProfileSettings() override;
  void UpdatePreview() override;
  void UpdateControls() override;
  bool HasColumnsToExport() const override { return SettingsListColumns(); }
  void OnSettingsChanged() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportEPE.txt"; }
  bool WritesLatin1() const override { return true; }

 private:
  void FillColumnList();

  CCheckboxListOfColumns* m_pColumns;
  QCheckBox* m_pSelectAllColumns;
  QRadioButton* m_apFormats[3];
  std::unique_ptr<CExportPeriodControls> m_pPeriod;
  QCheckBox* m_pAutoPreview;
  QPushButton* m_pUpdatePreview;
  bool m_bAutoUpdatePreview = true;
  // A change waits for its preview.
  bool m_bPreviewDue = true;
  bool m_bSuppressUpdates = true;
};

}  // namespace ui
