#pragma once
// The WindFarmer page of the export dialog: a WTI file of turbulence
// intensity by direction sector, so that only speeds with a turbulence-
// intensity column are offered; the direction sensor defines the sectors.

#include "ui/export/page_export_sensor_pair.h"

namespace ui {

class CComboBoxOfSectors;

class CPageExportWindFarmer : public CPageExportSensorPair {
 public:
  static constexpr int kTemplateID = 694;
  static constexpr int kSectorsID = 3448;

  CPageExportWindFarmer(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog);
  ~CPageExportWindFarmer() override;

  void SaveControls() override;
  void LoadControls() override;
  // Without a speed that has turbulence intensity the file would hold
  // none: the export is held back and the reason shown.
  void UpdateControls() override;

 protected:
  bool OnInitDialog() override;
  void FillSensorCombos() override;
  std::string GetPreviewFileName() const override { return "PageExportWindFarmer.txt"; }

 private:
  CComboBoxOfSectors* m_pSectors;
};

}  // namespace ui
