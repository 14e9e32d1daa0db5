/*
 * Fills analysis settings from a dataset or a workbook and tells whether two sets differ. Both
 * filling constructors reach TakePrimaryColumns, one directly and the other through
 * ResetToWorkbook. That step writes a key only when the frame has the matching primary column, so
 * a reset can leave keys from an earlier dataset.
 */
#include "engine/analysis/statistics/base/vizadiva_settings.h"

#include <algorithm>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

std::uint64_t GetDefaultDirectionSectors() {
  // Clamped while still signed, since a negative number would wrap to a huge unsigned count: -1
  // gives 0, 12 stays 12.
  return static_cast<std::uint64_t>(std::max(GetUserPreferences().GetDefaultWindRoseDirectionSectors(), 0));
}

// The dataset must hold a frame, as the pointer is dereferenced without a check.
CVizadivaSettings::CVizadivaSettings(const CDataset& dataset)
    : m_idDataset(dataset.m_sDatasetID),
      m_iSectors(GetDefaultDirectionSectors()),
      m_FilterCriteria(*dataset.m_pDataFrame) {
  TakePrimaryColumns(*dataset.m_pDataFrame);
}

CVizadivaSettings::CVizadivaSettings(const CWorkbook& workbook) : m_FilterCriteria(workbook) {
  ResetToWorkbook(workbook);
}

CVizadivaSettings::~CVizadivaSettings() = default;

void CVizadivaSettings::ResetToWorkbook(const CWorkbook& workbook) {
  m_bMonthsOfYear = false;
  m_iSectors = GetDefaultDirectionSectors();
  const std::vector<std::string> active = workbook.GetDatasetIDs(true);
  // The empty test comes first because front() on an empty vector is undefined.
  if (const CDataset* dataset = active.empty() ? nullptr : workbook.GetDataset(active.front())) {
    m_idDataset = dataset->m_sDatasetID;
    TakePrimaryColumns(*dataset->m_pDataFrame);
  }
  m_FilterCriteria = CFilterCriteria(workbook);
}

void CVizadivaSettings::TakePrimaryColumns(const CDataFrame& frame) {
  const CDataFrameQuery query(&frame);
  if (const CDataColumn* speed = query.GetPrimaryColumn(ToCode(EMeasurementType::HWS))) {
    m_kValueColumn = speed->GetTriKey();
    m_kBinColumn = m_kValueColumn;
    m_kSecondBinColumn = m_kValueColumn;
  }
  // Looked up apart from the speed, so a frame with only one of the two still sets that one.
  if (const CDataColumn* direction = query.GetPrimaryColumn(ToCode(EMeasurementType::WD))) {
    m_kWDColumn = direction->GetTriKey();
  }
}

// Settings that differ only in m_YearMonth compare as equal, so a caller keeping results per month
// must compare it separately.
bool CVizadivaSettings::operator!=(const CVizadivaSettings& other) const {
  return m_idDataset != other.m_idDataset || m_kValueColumn != other.m_kValueColumn ||
         m_kBinColumn != other.m_kBinColumn || m_kSecondBinColumn != other.m_kSecondBinColumn ||
         !(m_BinSettings == other.m_BinSettings) || !(m_SecondBinSettings == other.m_SecondBinSettings) ||
         m_bMonthsOfYear != other.m_bMonthsOfYear || m_kWDColumn != other.m_kWDColumn ||
         m_iSectors != other.m_iSectors || m_akColumns != other.m_akColumns ||
         m_aidSelectedFlags != other.m_aidSelectedFlags || !(m_FilterCriteria == other.m_FilterCriteria);
}

}  // namespace aeolyx_engine_lib
