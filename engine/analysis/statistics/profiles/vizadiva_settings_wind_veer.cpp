/*
 * Fills, resets and compares the settings of a wind-veer analysis. The constructor runs Reset
 * first and SetDefaultColumns second, because Reset empties what the defaults fill in. Columns are
 * held as keys, not pointers, and GetWeightingSpeedColumn looks its column up in the given frame
 * at each call.
 */
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

std::vector<TriKey> GetDirectionMeanKeys(const CDataFrame& frame, EColumnSortOrder order) {
  std::vector<TriKey> keys;
  for (const CDataColumn* column : CDataFrameQuery(&frame).GetColumnsOfTypeAndSubtype(
           ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN), order)) {
    keys.push_back(column->GetTriKey());
  }
  return keys;
}

}  // namespace

CVizadivaSettingsWindVeer::CVizadivaSettingsWindVeer(const CDataFrame& frame) : m_FilterCriteria(frame) {
  Reset();
  SetDefaultColumns(frame);
  // Replaces the display-ordered list that SetDefaultColumns has just stored. The query is the
  // same except for the order; the sector column chosen there stays.
  m_akDirectionColumns = GetDirectionMeanKeys(frame, EColumnSortOrder::NONE);
}

CVizadivaSettingsWindVeer::~CVizadivaSettingsWindVeer() = default;

void CVizadivaSettingsWindVeer::Reset() {
  m_akDirectionColumns.clear();
  m_eSpeedWeighting = PRIMARY_SPEED;
  m_kWDColumn = TriKey();
  m_kBinColumn = TriKey();
  m_iSectors = 0;
  m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
}

void CVizadivaSettingsWindVeer::SetDefaultColumns(const CDataFrame& frame) {
  m_akDirectionColumns = GetDirectionMeanKeys(frame, EColumnSortOrder::DISPLAY_ORDER);
  const TriKey primary = CDataFrameQuery(&frame).GetPrimaryColumnKey(ToCode(EMeasurementType::WD));
  // An empty column ID stands for no primary direction column. Right after Reset the sector key
  // then remains a default TriKey.
  if (!primary.m_sColumnID.empty()) {
    m_kWDColumn = primary;
  }
}

void CVizadivaSettingsWindVeer::SetDirectionColumnsForDataset(const std::vector<TriKey>& keys,
                                                              const CWorkbook& workbook,
                                                              const std::string& datasetID) {
  // The current list is both input and target, so the keys of other datasets carry over.
  m_akDirectionColumns = ReplaceKeysOfDataset(m_akDirectionColumns, keys, workbook, datasetID);
}

CDataColumn* CVizadivaSettingsWindVeer::GetWeightingSpeedColumn(const CDataFrame& frame,
                                                                const CDataColumn& direction) const {
  return CDataFrameQuery(&frame).GetReferenceSpeedColumn(direction, m_eSpeedWeighting);
}

bool CVizadivaSettingsWindVeer::operator==(const CVizadivaSettingsWindVeer& other) const {
  // The same direction columns in another order compare unequal, so new settings can differ from
  // the same ones after a call to SetDefaultColumns.
  return m_akDirectionColumns == other.m_akDirectionColumns && m_eSpeedWeighting == other.m_eSpeedWeighting &&
         m_kWDColumn == other.m_kWDColumn && m_iSectors == other.m_iSectors && m_kBinColumn == other.m_kBinColumn &&
         m_BinSettings == other.m_BinSettings && m_FilterCriteria == other.m_FilterCriteria;
}

}  // namespace aeolyx_engine_lib
