/*
 * Narrows the sensor-pair page to speed sensors with turbulence data and adds a combo box for the
 * number of direction sectors. Filling the combos puts a usable speed into m_settings,
 * UpdateControls turns a missing one into a check error, and LoadControls and SaveControls carry
 * the sector count between settings and combo box. The sector list has to be filled before a count
 * can be selected in it.
 */
#include "ui/export/page_export_windfarmer.h"

#include <QGridLayout>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "ui/export/export_page_controls.h"
#include "ui/export/export_sensor_combos.h"

namespace ui {

CPageExportWindFarmer::CPageExportWindFarmer(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportSensorPair(workbook, aeolyx_engine_lib::EExportKind::WINDFARMER_WTI, kTemplateID, dialog,
                            "The file will report turbulence intensity values from this wind speed sensor",
                            "This direction sensor will define the direction sectors in the file"),
      m_pSectors(MakeExportControl<CComboBoxOfSectors>(this, kSectorsID)) {
  setWindowTitle(QStringLiteral("WindFarmer"));
  QLabel* pLabel = MakeExportLabel(this, 7026, "Wind direction sectors");
  GetSensorLayout().addWidget(pLabel, 2, 0);
  GetSensorLayout().addWidget(m_pSectors, 2, 1, 1, 3);
  for (QWidget* pControl : std::initializer_list<QWidget*>{pLabel, m_pSectors}) {
    pControl->setToolTip(QStringLiteral("Choose the number of direction sectors in the frequency distribution"));
  }
  // QComboBox emits activated for a user's pick, not for a selection made by code, so LoadControls
  // does not come back through here.
  connect(m_pSectors, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingsChanged(); });
}

CPageExportWindFarmer::~CPageExportWindFarmer() = default;

bool CPageExportWindFarmer::OnInitDialog() {
  // Filled before the base class's turn, so that a LoadControls run from there finds the entries;
  // the settings start from the number the filled list itself shows.
  m_pSectors->Fill(48, false);
  m_settings.m_nDirectionSectors = m_pSectors->GetNumberOfSectors();
  return CPageExportSensorPair::OnInitDialog();
}

void CPageExportWindFarmer::FillSensorCombos() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  m_pSensors->Fill(pFrame);
  if (pFrame == nullptr) {
    return;
  }
  // The file reports turbulence intensity: a speed without it has none.
  std::vector<aeolyx_engine_lib::CDataColumn*> speeds;
  for (aeolyx_engine_lib::CDataColumn* pSpeed :
       FindMeanColumns(*pFrame, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS))) {
    if (FindTurbulenceColumn(*pSpeed) != nullptr) {
      speeds.push_back(pSpeed);
    }
  }
  m_pSensors->OfferSpeeds(*pFrame, speeds);
  // The page's first speed when the dataset's own choice has no
  // turbulence intensity.
  m_settings.m_kSpdColumn = m_pSensors->GetSpeed().GetSelectedColumnKey();
}

void CPageExportWindFarmer::UpdateControls() {
  // An error already set stays. An empty column ID stands for a dataset without a speed that
  // qualifies. The base class runs afterwards and so works with the error in place.
  if (!HasCheckError() && m_settings.m_kSpdColumn.m_sColumnID.empty()) {
    SetCheckError("This format needs a wind speed sensor with turbulence intensity data; this dataset has none");
  }
  CPageExportSensorPair::UpdateControls();
}

void CPageExportWindFarmer::LoadControls() {
  CPageExportSensorPair::LoadControls();
  m_bUpdating = true;
  m_pSectors->SelectItemData(m_settings.m_nDirectionSectors);
  m_bUpdating = false;
}

void CPageExportWindFarmer::SaveControls() {
  m_settings.m_nDirectionSectors = m_pSectors->GetNumberOfSectors();
  CPageExportSensorPair::SaveControls();
}

}  // namespace ui
