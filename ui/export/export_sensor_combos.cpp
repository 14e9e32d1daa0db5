/*
 * Offers a speed and a direction sensor for export and carries the two choices to and from the
 * settings. The order is Fill for the current frame, then OfferSpeeds where fewer speeds suit the
 * format, then Load to select the stored columns; Save reads the selection back as column keys.
 * Fill and the free function FindMeanColumns build on one shared query, so a list filtered from
 * the latter holds columns that Fill would have asked for too.
 */
#include "ui/export/export_sensor_combos.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/io/export/export_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "ui/export/export_page_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementType;

// Visibility and origin are left open, so neither narrows the result; only the type and the mean
// subtype do.
aeolyx_engine_lib::CColumnExpression MeanColumnsOf(const aeolyx_engine_lib::CDataFrame& frame, std::int32_t type) {
  return aeolyx_engine_lib::CColumnExpression(
      frame.GetDatasetID(), {type, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)},
      aeolyx_engine_lib::EColumnVisibilityFilter::ANY, aeolyx_engine_lib::EColumnOriginFilter::ANY,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

}  // namespace

CExportSensorCombos::CExportSensorCombos(QWidget& page, QGridLayout& grid, int row, const char* speedTip,
                                         const char* directionTip)
    : m_pSpeedLabel(MakeExportLabel(&page, kSpeedLabelID, "Wind speed sensor ")),
      m_pSpeed(MakeExportControl<CComboBoxOfColumns>(&page, kSpeedID)),
      m_pDirectionLabel(MakeExportLabel(&page, kDirectionLabelID, "Wind direction sensor ")),
      m_pDirection(MakeExportControl<CComboBoxOfColumns>(&page, kDirectionID)) {
  grid.addWidget(m_pSpeedLabel, row, 0);
  grid.addWidget(m_pSpeed, row, 1, 1, 3);
  grid.addWidget(m_pDirectionLabel, row + 1, 0);
  grid.addWidget(m_pDirection, row + 1, 1, 1, 3);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pSpeedLabel, m_pSpeed}) {
    pControl->setToolTip(QString::fromUtf8(speedTip));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pDirectionLabel, m_pDirection}) {
    pControl->setToolTip(QString::fromUtf8(directionTip));
  }
}

// The signal comes with a user's pick, not when Fill, OfferSpeeds or Load changes the selection,
// so after those the caller has to refresh whatever depends on it.
void CExportSensorCombos::Connect(QWidget& page, const std::function<void()>& changed) {
  for (CComboBoxOfColumns* pCombo : {m_pSpeed, m_pDirection}) {
    QObject::connect(pCombo, QOverload<int>::of(&QComboBox::activated), &page, changed);
  }
}

// Refills the speed combo as well, which undoes an earlier OfferSpeeds; a page with its own list
// has to offer it again afterwards.
void CExportSensorCombos::Fill(const aeolyx_engine_lib::CDataFrame* pFrame) {
  if (pFrame == nullptr) {
    m_pSpeed->SetOptionsWithoutWorkbook({});
    m_pDirection->SetOptionsWithoutWorkbook({});
    return;
  }
  m_pDirection->FillFromDataFrame(*pFrame, MeanColumnsOf(*pFrame, aeolyx_engine_lib::ToCode(EMeasurementType::WD)));
  m_pSpeed->FillFromDataFrame(*pFrame, MeanColumnsOf(*pFrame, aeolyx_engine_lib::ToCode(EMeasurementType::HWS)));
}

void CExportSensorCombos::OfferSpeeds(const aeolyx_engine_lib::CDataFrame& frame,
                                      const std::vector<aeolyx_engine_lib::CDataColumn*>& speeds) {
  m_pSpeed->FillFromDataColumns(frame, speeds);
  // Without any speed to offer there is no first entry to select.
  if (m_pSpeed->count() > 0) {
    m_pSpeed->setCurrentIndex(0);
  }
}

void CExportSensorCombos::Load(const aeolyx_engine_lib::CWorkbook& workbook,
                               const aeolyx_engine_lib::SFileExportSettings& settings) {
  m_pSpeed->SelectColumnKey(&workbook, settings.m_kSpdColumn);
  m_pDirection->SelectColumnKey(&workbook, settings.m_kDirColumn);
}

// Both keys are overwritten on each call, so a Save before Load replaces the stored columns with
// whatever the combos select at that moment.
void CExportSensorCombos::Save(aeolyx_engine_lib::SFileExportSettings& settings) const {
  settings.m_kSpdColumn = m_pSpeed->GetSelectedColumnKey();
  settings.m_kDirColumn = m_pDirection->GetSelectedColumnKey();
}

std::vector<aeolyx_engine_lib::CDataColumn*> FindMeanColumns(const aeolyx_engine_lib::CDataFrame& frame,
                                                             std::int32_t type) {
  return frame.FindColumns(MeanColumnsOf(frame, type));
}

const aeolyx_engine_lib::CDataColumn* FindTurbulenceColumn(const aeolyx_engine_lib::CDataColumn& speed) {
  if (const aeolyx_engine_lib::CDataColumn* pMeasured = speed.GetLinkedColumn(aeolyx_engine_lib::LINK_TO_TI)) {
    return pMeasured;
  }
  // Null here means that the speed has neither link, so callers test the result before use.
  return speed.GetLinkedColumn(aeolyx_engine_lib::LINK_TO_CALCULATED_TI);
}

}  // namespace ui
