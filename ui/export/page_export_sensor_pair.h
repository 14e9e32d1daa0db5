#pragma once
// The base of the export pages that write one speed and one direction
// sensor over all time steps or an interval (TAB, WindSim, WindFarmer,
// Meteodyn WT):
// the two sensor combos on the left with the page's own rows below them,
// the period block on the right, and the exchange of both with the
// settings. Every change previews at once.

#include <memory>
#include <string>

#include "ui/export/page_export_base.h"

namespace ui {

class CExportPeriodControls;
class CExportSensorCombos;

class CPageExportSensorPair : public CPageExportBase {
 public:
  ~CPageExportSensorPair() override;

  void ReloadForDataset() override;
  void UpdateControls() override;
  void OnSettingsChanged() override;
  void SaveControls() override;
  void LoadControls() override;

 protected:
  CPageExportSensorPair(aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::EExportKind kind, int nTemplateID,
                        CDlgFileExport& dialog, const char* speedTip, const char* directionTip);

  bool OnInitDialog() override;
  // The current frame's sensors into the combos.
  virtual void FillSensorCombos();
  // The format gives the site's position as numbers, which have no way to
  // say "not known".
  virtual bool WritesSitePosition() const { return false; }
  // The grid under the sensors, from row 2; labels in column 0.
  QGridLayout& GetSensorLayout() const { return *m_pLeft; }
  // The grid under the period block, from GetPeriodRows().
  QGridLayout& GetPeriodLayout() const { return *m_pRight; }
  int GetPeriodRows() const;

  std::unique_ptr<CExportSensorCombos> m_pSensors;
  std::unique_ptr<CExportPeriodControls> m_pPeriod;

 private:
  QGridLayout* m_pLeft;
  QGridLayout* m_pRight;
};

}  // namespace ui
