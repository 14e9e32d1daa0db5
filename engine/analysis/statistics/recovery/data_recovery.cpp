/*
 * Fills and reads the bins the recovery units share, and holds their common settings and lookups.
 * CountDataRecoveryBin writes the possible count straight into the bin and hands the valid counts
 * to SetColumnCounts. The readers derive a count, a share or a rate from those numbers on each
 * call, so a bin has to be counted before it is read.
 */
#include "engine/analysis/statistics/recovery/data_recovery.h"

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// In single precision, in this order.
float GetRate(std::uint64_t valid, std::uint64_t possible) {
  // Both callers return the missing value first when possible is 0, so this never divides by zero.
  // 3 valid of 4 possible gives 300 / 4 = 75.
  return static_cast<float>(valid) * 100.0f / static_cast<float>(possible);
}

}  // namespace

std::string GetDataRecoveryValueLabel(std::int32_t valueType) {
  switch (static_cast<EDataRecoveryValue>(valueType)) {
    case EDataRecoveryValue::VALID_DATA_POINTS:
      return "Valid Data Points";
    case EDataRecoveryValue::POSSIBLE_DATA_POINTS:
      return "Possible Data Points";
    default:
      return "Data Recovery Rate (%)";
  }
}

CVizadivaDataRecoveryBin::~CVizadivaDataRecoveryBin() = default;

bool CVizadivaDataRecoveryBin::SetColumnCounts(std::uint64_t validDataPoints, std::vector<CDataColumn*> columns,
                                               const std::vector<std::uint64_t>& validByColumn) {
  // Stored before the lengths are compared, so a mismatch drops the entries but keeps the new
  // total.
  m_nValidDataPoints = validDataPoints;
  m_aColumns.clear();
  if (columns.size() != validByColumn.size()) {
    return false;
  }
  m_aColumns.reserve(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The entry holds its own key and label instead of the pointer, so reading a bin later does
    // not touch the column. Every pointer in the list has to be non-null.
    m_aColumns.push_back({columns[i]->GetTriKey(), columns[i]->GetLabel(false), validByColumn[i]});
  }
  return true;
}

float CVizadivaDataRecoveryBin::GetValue(std::int32_t valueType) const {
  switch (static_cast<EDataRecoveryValue>(valueType)) {
    case EDataRecoveryValue::VALID_DATA_POINTS:
      return static_cast<float>(m_nValidDataPoints);
    case EDataRecoveryValue::POSSIBLE_DATA_POINTS:
      return static_cast<float>(m_nPossibleDataPoints);
    default:
      return m_nPossibleDataPoints == 0 ? MissingValue : GetRate(m_nValidDataPoints, m_nPossibleDataPoints);
  }
}

float CVizadivaDataRecoveryBin::GetColumnValue(std::size_t index, std::int32_t valueType) const {
  switch (static_cast<EDataRecoveryValue>(valueType)) {
    case EDataRecoveryValue::VALID_DATA_POINTS:
      return index < m_aColumns.size() ? static_cast<float>(m_aColumns[index].m_nValidDataPoints) : 0.0f;
    case EDataRecoveryValue::POSSIBLE_DATA_POINTS:
      // The possible count is columns x steps, so dividing by the entries gives back the steps:
      // 600 points over 3 columns is 200 each. The index plays no part here, even past the list.
      return m_aColumns.empty() ? 0.0f : static_cast<float>(m_nPossibleDataPoints / m_aColumns.size());
    default:
      return GetColumnRecoveryRate(index);
  }
}

float CVizadivaDataRecoveryBin::GetColumnRecoveryRate(std::size_t index) const {
  if (m_aColumns.empty()) {
    return MissingValue;
  }
  const std::uint64_t possible = m_nPossibleDataPoints / m_aColumns.size();
  if (possible == 0) {
    return MissingValue;
  }
  // An index past the list reads as no valid points, which gives a rate of 0 and not the missing
  // value.
  return GetRate(index < m_aColumns.size() ? m_aColumns[index].m_nValidDataPoints : 0, possible);
}

CVizadivaDataRecoveryBySectorBin::~CVizadivaDataRecoveryBySectorBin() = default;

void CountDataRecoveryBin(const CDataFrame& frame, const std::vector<CDataColumn*>& columns,
                          const std::vector<std::string>& columnIDs, const std::set<std::string>& flagIDs,
                          const CFilterCriteria& filter, const FilterReceiver& receiver,
                          CVizadivaDataRecoveryBin& bin) {
  std::uint64_t valid = 0;
  std::vector<std::uint64_t> byColumn;
  // The IDs have to be in the order of the columns, because SetColumnCounts pairs counts and
  // columns by position alone.
  CountDataRecovery(frame, columnIDs, flagIDs, filter, bin.m_nPossibleDataPoints, valid, byColumn, receiver);
  bin.SetColumnCounts(valid, columns, byColumn);
}

CVizadivaDataRecovery::CVizadivaDataRecovery() = default;

CVizadivaDataRecovery::CVizadivaDataRecovery(const CVizadivaDataRecovery& other)
    : m_pSettings(other.m_pSettings != nullptr ? std::make_unique<CVizadivaSettings>(*other.m_pSettings) : nullptr),
      m_sFilterDescription(other.m_sFilterDescription),
      m_sHeightUnits(other.m_sHeightUnits) {}

CVizadivaDataRecovery& CVizadivaDataRecovery::operator=(const CVizadivaDataRecovery& other) {
  if (this != &other) {
    // The settings are cloned, so the two objects never share them. The base class's assignment is
    // not called, which leaves the target's own base state, its receiver included, in place.
    m_pSettings = other.m_pSettings != nullptr ? std::make_unique<CVizadivaSettings>(*other.m_pSettings) : nullptr;
    m_sFilterDescription = other.m_sFilterDescription;
    m_sHeightUnits = other.m_sHeightUnits;
  }
  return *this;
}

CVizadivaDataRecovery::~CVizadivaDataRecovery() = default;

void CVizadivaDataRecovery::StoreSettings(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  m_pSettings = std::make_unique<CVizadivaSettings>(settings);
  m_sFilterDescription = DescribeFilterCriteriaForWorkbook(settings.m_FilterCriteria, workbook, false);
  // Emptied on each run so that no text from an earlier frame remains; a unit that shows heights
  // has to fill it after this call.
  m_sHeightUnits.clear();
}

std::string GetHeightUnitsText(const CDataFrame& frame) {
  const std::int32_t units = frame.GetMetadata().m_iHeightUnits;
  return GetDomainPreferences().GetUnitsText(units != 0 ? units : ToCode(EUnit::METRES));
}

const CDataFrame* FindFrameOfFirstKey(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                      std::vector<CDataColumn*>& columns) {
  // Cleared before any lookup, so the caller gets an empty list, not stale columns, whenever null
  // is returned.
  columns.clear();
  const CDataset* dataset = keys.empty() ? nullptr : workbook.GetDataset(keys.front().m_sDatasetID);
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  if (frame != nullptr) {
    columns = CDataFrameQuery(frame).GetColumnsByKeys(keys);
  }
  return frame;
}

const CDataFrame* FindFrameOfKey(const CWorkbook& workbook, const TriKey& key) {
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  // The revision is checked first, so a frame is requested only for one the dataset reports
  // having.
  return dataset != nullptr && dataset->HasRevision(key.m_sRevisionID) ? dataset->GetDataFrame(key.m_sRevisionID)
                                                                       : nullptr;
}

CDataRecoveryColumnInfo MakeDataRecoveryColumnInfo(const std::vector<CDataColumn*>& columns) {
  CDataRecoveryColumnInfo info;
  // One entry per column in the same order, so index i here matches entry i of a bin counted for
  // the same columns.
  info.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    info.emplace_back(column->GetLabel(false), column->GetHeightInMetres());
  }
  return info;
}

}  // namespace aeolyx_engine_lib
