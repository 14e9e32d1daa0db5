#pragma once
// The NetCDF page of the export dialog: the chosen columns of the current
// dataset over all time steps or an interval. The file is written only by
// the dialog's export: the page has no preview, and no flag list.

#include <memory>
#include <string>

#include "ui/export/page_export_base.h"

namespace ui {

class CCheckboxListOfColumns;
class CExportPeriodControls;

class CPageExportNetCDF : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 688;
  static constexpr int kColumnListID = 5328;
  static constexpr int kSelectAllColumnsID = 2364;

  CPageExportNetCDF(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportNetCDF() override;

  void ReloadForDataset() override;
  void UpdatePreview() override {}
  void UpdateControls() override;
  bool HasColumnsToExport() const override;
  void OnSettingsChanged() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportNetCDF.txt"; }

 private:
  void FillColumnList();

  CCheckboxListOfColumns* m_pColumns;
  QCheckBox* m_pSelectAllColumns;
  std::unique_ptr<CExportPeriodControls> m_pPeriod;
  // True while the page refills its list itself.
  bool m_bFilling = true;
};

}  // namespace ui
