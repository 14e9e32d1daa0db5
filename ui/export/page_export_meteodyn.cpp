/*
 * Extends the sensor-pair page with a read-only line naming the speed sensor's standard-deviation
 * column and a note on which Meteodyn WT versions the format suits. That name is looked up again
 * from the settings at each UpdateControls, so this class keeps no copy of the choice that could
 * go stale.
 */
#include "ui/export/page_export_meteodyn.h"

#include <QGridLayout>
#include <QStyle>

#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "ui/export/export_page_controls.h"

namespace ui {

CPageExportMeteodynWT::CPageExportMeteodynWT(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportSensorPair(workbook, aeolyx_engine_lib::EExportKind::METEODYN_TIMSIGMA, kTemplateID, dialog,
                            "The file will report speed values from this wind speed sensor",
                            "The file will report direction values from this wind direction sensor"),
      m_pSDColumn(MakeExportLabel(this, kSDColumnID, "<none>")) {
  setWindowTitle(QStringLiteral("Meteodyn WT"));
  QGridLayout& grid = GetSensorLayout();
  // The added widgets take rows 2 and 3 of the grid obtained from the base class, so a row added
  // there must not collide with them.
  grid.addWidget(MakeExportLabel(this, 3458, "Speed SD column"), 2, 0);
  grid.addWidget(m_pSDColumn, 2, 1, 1, 3);
  QLabel* pIcon = MakeExportLabel(this, kNoteIconID, "");
  pIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  QLabel* pNote = MakeExportLabel(this, kNoteID,
                                  "Use this format only for Meteodyn WT 5.3 or earlier. For newer versions, export "
                                  "from the Time Series tab instead.");
  pNote->setWordWrap(true);
  grid.addWidget(pIcon, 3, 0, Qt::AlignRight | Qt::AlignTop);
  grid.addWidget(pNote, 3, 1, 1, 3);
}

CPageExportMeteodynWT::~CPageExportMeteodynWT() = default;

void CPageExportMeteodynWT::UpdateControls() {
  CPageExportSensorPair::UpdateControls();
  // The column that makes the file a ".timsigma" one.
  QString text = QStringLiteral("<none>");
  if (const aeolyx_engine_lib::CDataColumn* pSpeed = m_workbook.GetDataColumn(m_settings.m_kSpdColumn)) {
    if (const aeolyx_engine_lib::CDataColumn* pSD = pSpeed->FindLinkedColumnWithSubtype(
            aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD))) {
      text = QString::fromStdString(pSD->GetLabel(false));
    }
  }
  m_pSDColumn->setText(text);
}

}  // namespace ui
