#pragma once
// The WRA page of the export dialog: whole days of the current dataset as a
// WRA CSV file, with or without the columns that lack standard-deviation
// data. In the place of the flag list it shows the WRA code each of the
// dataset's flags gets.

#include <memory>
#include <string>

#include "ui/export/page_export_base.h"

class QTableWidget;

namespace ui {

class CExportPeriodControls;

class CPageExportWRA : public CPageExportBase {
 public:
  static constexpr int kTemplateID = 697;
  static constexpr int kColumnsWithoutSDID = 1940;
  static constexpr int kFlagCodesID = 4299;

  CPageExportWRA(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportWRA() override;

  void ReloadForDataset() override;
  void UpdateControls() override;
  bool HasColumnsToExport() const override;
  void OnSettingsChanged() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  bool OnInitDialog() override;
  std::string GetPreviewFileName() const override { return "PageExportWRA.txt"; }
  std::string GetNoColumnsReason() const override;

 private:
  void BuildFlagCodeTable();
  // The current dataset's period from the start of its first day to the
  // end of its last.
  void TakeWholeDaysOfDataset();

  std::unique_ptr<CExportPeriodControls> m_pPeriod;
  QCheckBox* m_pColumnsWithoutSD;
  QTableWidget* m_pFlagCodes;
};

}  // namespace ui
