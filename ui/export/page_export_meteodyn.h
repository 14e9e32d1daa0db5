#pragma once
// The Meteodyn WT page of the export dialog: one speed and one direction
// sensor as a time series, a ".timsigma" file when the speed has a
// standard-deviation column (which the page names) and a ".tim" file
// otherwise.

#include "ui/export/page_export_sensor_pair.h"

namespace ui {

class CPageExportMeteodynWT : public CPageExportSensorPair {
 public:
  static constexpr int kTemplateID = 686;
  // Numbered apart from the dialog's own warning line, which shares the
  // window with this page.
  static constexpr int kNoteIconID = 6992;
  static constexpr int kNoteID = 6994;
  static constexpr int kSDColumnID = 4986;

  CPageExportMeteodynWT(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportMeteodynWT() override;

  void UpdateControls() override;

 protected:
  std::string GetPreviewFileName() const override { return "PageExportMeteodynWT.txt"; }

 private:
  QLabel* m_pSDColumn;
};

}  // namespace ui
