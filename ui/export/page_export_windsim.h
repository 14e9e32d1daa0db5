#pragma once
// The WindSim page of the export dialog: one speed and one direction
// sensor as a TWS time series or a WWS table of frequency by speed and
// direction. The file type decides which of its options show; the hidden
// ones keep their values. The choices are remembered between sessions.

#include <memory>
#include <string>

#include "ui/export/page_export_sensor_pair.h"

class QRadioButton;

namespace ui {

class CComboBoxOfSectors;

class CPageExportWindSim : public CPageExportSensorPair {
 public:
  static constexpr int kTemplateID = 696;
  static constexpr const char* kProfileSection = "DlgExportTimeSeries";
  static constexpr int kWWSID = 6358;
  static constexpr int kTWSID = 6326;
  static constexpr int kHalfMetreBinsID = 5802;
  static constexpr int kMetreBinsID = 5800;
  static constexpr int kSectorsID = 3448;
  static constexpr int kVersion48ID = 6342;
  static constexpr int kVersion49ID = 6344;

  // The workbook file names the export when the dataset has no name.
  // The document's title becomes the file's site name.
  CPageExportWindSim(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog, const std::string& documentTitle);
  // Writes the choices to the profile.
  ~CPageExportWindSim() override;

  bool ExportsKind(aeolyx_engine_lib::EExportKind kind) const override;
  void UpdateControls() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  void FillSensorCombos() override;
  std::string GetPreviewFileName() const override { return "PageExportWindSim.txt"; }
  bool WritesSitePosition() const override { return true; }

 private:
  QRadioButton* m_pWWS;
  QRadioButton* m_pTWS;
  QLabel* m_pBinLabel;
  QRadioButton* m_pHalfMetreBins;
  QRadioButton* m_pMetreBins;
  QLabel* m_pSectorsLabel;
  CComboBoxOfSectors* m_pSectors;
  QLabel* m_pVersionLabel;
  QRadioButton* m_pVersion48;
  QRadioButton* m_pVersion49;
  QLabel* m_pExportLabel;
};

// Whether a WWS bin size shows as "0.5 m/s": within one part in 10,000 of
// its value; every other size, 0 too, shows as "1.0 m/s".
bool IsHalfMetreBinSize(float fBinSize);

}  // namespace ui
