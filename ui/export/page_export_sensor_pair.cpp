/*
 * Runs the export pages that pair one speed sensor with one direction sensor: it lays the sensor
 * combos out beside the period block and moves both to and from m_settings. A user change goes
 * through OnSettingsChanged, which saves the controls, updates their state from the saved settings
 * and then previews, in that order. m_bUpdating is raised while code fills or loads the controls,
 * so that signals sent meanwhile don't write half-filled combos back. A new dataset resets the
 * settings first and touches the controls only once the page is initialised.
 */
#include "ui/export/page_export_sensor_pair.h"

#include <QGridLayout>

#include "platform/wait_cursor.h"
#include "ui/export/export_period_controls.h"
#include "ui/export/export_sensor_combos.h"

namespace ui {

using aeolyx_engine_lib::EDateRangeType;

CPageExportSensorPair::CPageExportSensorPair(aeolyx_engine_lib::CWorkbook& workbook,
                                             aeolyx_engine_lib::EExportKind kind, int nTemplateID,
                                             CDlgFileExport& dialog, const char* speedTip, const char* directionTip)
    : CPageExportBase(workbook, kind, nTemplateID, dialog), m_pLeft(new QGridLayout), m_pRight(new QGridLayout) {
  QGridLayout* pRight = m_pRight;
  GetOptionsLayout().addLayout(m_pLeft, 0, 0);
  GetOptionsLayout().addLayout(pRight, 0, 1);
  GetOptionsLayout().setColumnStretch(0, 1);
  GetOptionsLayout().setColumnStretch(1, 1);
  m_pSensors = std::make_unique<CExportSensorCombos>(*this, *m_pLeft, 0, speedTip, directionTip);
  m_pPeriod = std::make_unique<CExportPeriodControls>(
      *this, *pRight, 0, "Export", CExportPeriodControls::AllOrInterval(EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS),
      false);
  m_pPeriod->SetToolTips({"Choose whether to include the entire measurement period or just a subset",
                          "Include data from the entire measurement period",
                          "Include data from a specific portion of the measurement period",
                          "Include data starting at this point in time", "Include data ending at this point in time"});
  // Row 12 is left empty to take the spare height and keep the rows above it packed at the top.
  pRight->setRowStretch(12, 1);
  m_pLeft->setColumnStretch(1, 1);
  m_pLeft->setRowStretch(12, 1);
  const auto changed = [this] { OnSettingsChanged(); };
  m_pSensors->Connect(*this, changed);
  m_pPeriod->Connect(*this, changed);
}

CPageExportSensorPair::~CPageExportSensorPair() = default;

int CPageExportSensorPair::GetPeriodRows() const { return m_pPeriod->GetRowCount(); }

void CPageExportSensorPair::FillSensorCombos() { m_pSensors->Fill(GetCurrentFrame()); }

bool CPageExportSensorPair::OnInitDialog() {
  // The page fills from the dataset it shows, not the one it was made on:
  // its first update would otherwise take the old period for done.
  if (IsResetFromOtherDataset()) {
    ReloadForDataset();
  }
  CPageExportBase::OnInitDialog();
  const platform::CWaitCursor wait;
  m_bUpdating = true;
  FillSensorCombos();
  m_bUpdating = false;
  // Set before LoadControls, so that the period block opens with the whole dataset period as its
  // interval.
  m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  LoadControls();
  OnSettingsChanged();
  return true;
}

// Leaves m_bUpdating false whatever it was before, so a caller can't hold the flag across this
// call.
void CPageExportSensorPair::LoadControls() {
  CPageExportBase::LoadControls();
  m_bUpdating = true;
  m_pSensors->Load(m_workbook, m_settings);
  m_pPeriod->Load(m_settings);
  m_bUpdating = false;
}

void CPageExportSensorPair::SaveControls() {
  CPageExportBase::SaveControls();
  m_pSensors->Save(m_settings);
  m_pPeriod->Save(m_settings, GetDatasetTimeZone());
  // Comes last so that the check covers the sensors and the period just saved.
  CheckSettings();
}

void CPageExportSensorPair::UpdateControls() {
  // Every format of these pages writes the speed with its direction.
  RefuseWithoutSensors(m_settings.m_kSpdColumn.m_sColumnID, m_settings.m_kDirColumn.m_sColumnID);
  if (WritesSitePosition()) {
    RefuseWithoutLocation(m_settings.m_kSpdColumn.m_sDatasetID);
  }
  CPageExportBase::UpdateControls();
  m_pPeriod->Enable(true, m_settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE);
  m_bDatasetChanged = false;
}

void CPageExportSensorPair::OnSettingsChanged() {
  if (m_bUpdating || !IsInitialised()) {
    return;
  }
  SaveControls();
  UpdateControls();
  UpdatePreview();
}

void CPageExportSensorPair::ReloadForDataset() {
  ResetFromDataset();
  m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  // Before initialisation only the settings change; OnInitDialog fills the combos later.
  if (!IsInitialised()) {
    return;
  }
  const platform::CWaitCursor wait;
  m_bUpdating = true;
  FillSensorCombos();
  m_bUpdating = false;
  FinishReload();
}

}  // namespace ui
