#include "engine/model/filters/filter_conditions.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/vector_registers.h"

namespace aeolyx_engine_lib {
namespace {

std::atomic<FBuildVeerColumn> g_veerBuilder{nullptr};

const CWorkbook* GetWorkbookOf(const CDataFrame& frame) {
  return frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
}

bool NamesFrame(const TriKey& key, const CDataFrame& frame) {
  return key.m_sDatasetID == frame.GetDatasetID() && key.m_sRevisionID == frame.GetRevisionID();
}

void AppendVeerColumn(const CDataFrame* frame, std::vector<CDataColumn*>& columns) {
  if (frame == nullptr) {
    return;
  }
  if (CDataColumn* veer = FindVeerColumn(*frame)) {
    columns.push_back(veer);
  }
}

// A column's values read on a chain's grid without converting every index:
// the offset between the grids is found once.
class CValueReader {
 public:
  CValueReader(const CDataColumn& column, const ITimeContext& grid) : m_afValues(column.GetValues()) {
    if (column.GetDataFrame() == nullptr) {
      m_bReadable = true;
      return;
    }
    const std::optional<std::int64_t> offset = date_time_functions::ConvertTimeStepIndex(*column.GetDataFrame(), grid, 0);
    m_bReadable = offset.has_value();
    m_iOffset = offset.value_or(0);
  }
  // Of the `count` steps from `first`, those from `begin` up to `end` have
  // a value of the column, at values[j - begin] for step first + j; the
  // others (all of them on a foreign grid) have none.
  const float* ReadBlock(std::int64_t first, std::int64_t count, std::int64_t& begin, std::int64_t& end) const {
    const std::int64_t own = first + m_iOffset;
    const auto size = static_cast<std::int64_t>(m_afValues.size());
    begin = m_bReadable ? std::clamp<std::int64_t>(-own, 0, count) : 0;
    end = m_bReadable ? std::clamp<std::int64_t>(size - own, begin, count) : 0;
    return begin < end ? m_afValues.data() + (own + begin) : nullptr;
  }

 private:
  const std::vector<float>& m_afValues;
  std::int64_t m_iOffset = 0;
  bool m_bReadable = false;
};

// Steps are judged a block at a time: each condition runs over the block's
// values in one tight loop with its limits in registers, and the steps that
// every condition kept are added to the chain after.
constexpr std::int64_t kConditionBlockSteps = 2048;
using BlockMarks = std::array<std::uint8_t, kConditionBlockSteps>;

// Clears the marks of the block's steps whose value of the column is
// missing or fails `passes`.
template <typename FPasses>
void ClearFailingSteps(const CValueReader& reader, std::int64_t first, std::int64_t count, BlockMarks& keep,
                       FPasses passes) {
  std::int64_t begin = 0;
  std::int64_t end = 0;
  const float* values = reader.ReadBlock(first, count, begin, end);
  std::fill(keep.begin(), keep.begin() + begin, std::uint8_t{0});
  for (std::int64_t j = begin; j < end; ++j) {
    const float value = values[j - begin];
    // Both tests on every step, without a branch between them: a division
    // that `passes` makes of its constants then leaves the loop.
    keep[static_cast<std::size_t>(j)] &= static_cast<std::uint8_t>((value != MissingValue) & passes(value));
  }
  std::fill(keep.begin() + end, keep.begin() + count, std::uint8_t{0});
}

}  // namespace

void RegisterVeerColumnBuilder(FBuildVeerColumn builder) { g_veerBuilder.store(builder); }

CDataColumn* FindVeerColumn(const CDataFrame& frame) {
  for (const std::unique_ptr<CDataColumn>& column : frame.GetColumnSlots()) {
    if (column != nullptr && column->GetMeasurementType() == EMeasurementType::SHEAR_DIR) {
      return column.get();
    }
  }
  const FBuildVeerColumn builder = g_veerBuilder.load();
  // The built column is only read here; the list of condition columns is
  // not const for the frame's own columns.
  return builder != nullptr ? const_cast<CDataColumn*>(builder(frame)) : nullptr;
}

std::vector<CDataColumn*> GetConditionColumns(const CDataFrame& frame, const CFilterCriteria& filter) {
  const CWorkbook* workbook = GetWorkbookOf(frame);
  std::vector<CDataColumn*> columns;
  const std::vector<TriKey> keys = filter.GetReferencedColumnKeys();
  if (!keys.empty()) {
    if (std::all_of(keys.begin(), keys.end(), [&frame](const TriKey& key) { return NamesFrame(key, frame); })) {
      columns = CDataFrameQuery(&frame).GetColumnsByKeys(keys);
    } else if (workbook != nullptr) {
      columns = workbook->GetResampledDataColumns(keys, frame);
    }
  }
  for (const CFilterCriterionData& criterion : filter.m_aDataCriteria) {
    if (!criterion.m_bDatasetLevel) {
      continue;
    }
    if (NamesFrame(criterion.m_kColumn, frame)) {
      AppendVeerColumn(&frame, columns);
      continue;
    }
    CDataset* dataset = workbook != nullptr ? workbook->GetDataset(criterion.m_kColumn.m_sDatasetID) : nullptr;
    if (dataset != nullptr && dataset->HasRevision(criterion.m_kColumn.m_sRevisionID)) {
      try {
        AppendVeerColumn(dataset->GetDataFrame(criterion.m_kColumn.m_sRevisionID), columns);
      } catch (const std::exception&) {
        // A revision whose frame cannot be rebuilt has no veer column; the
        // criterion then binds to nothing and the filter keeps no step.
      }
    }
  }
  return columns;
}

std::vector<CDataColumn*> GetConditionColumnsFromWorkbook(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                          const ITimeContext& grid) {
  std::vector<CDataColumn*> columns = workbook.GetResampledDataColumns(filter.GetReferencedColumnKeys(), grid);
  for (const CFilterCriterionData& criterion : filter.m_aDataCriteria) {
    if (criterion.m_bDatasetLevel) {
      if (CDataset* dataset = workbook.GetDataset(criterion.m_kColumn.m_sDatasetID)) {
        AppendVeerColumn(dataset->GetResampledDataFrame(grid), columns);
      }
    }
  }
  return columns;
}

bool BindConditionColumns(const std::vector<CDataColumn*>& columns, const CFilterCriteria& filter,
                          SBoundConditions& bound) {
  bound = SBoundConditions();
  const auto firstWithKey = [&columns](const TriKey& key) -> const CDataColumn* {
    for (const CDataColumn* column : columns) {
      if (column != nullptr && column->GetTriKey() == key) {
        return column;
      }
    }
    return nullptr;
  };
  const auto firstVeerOf = [&columns](const std::string& datasetID) -> const CDataColumn* {
    for (const CDataColumn* column : columns) {
      if (column != nullptr && column->GetMeasurementType() == EMeasurementType::SHEAR_DIR &&
          column->GetDataFrame() != nullptr && column->GetDataFrame()->GetDatasetID() == datasetID) {
        return column;
      }
    }
    return nullptr;
  };
  for (const CFilterCriterionData& criterion : filter.m_aDataCriteria) {
    const CDataColumn* column = criterion.m_bDatasetLevel ? firstVeerOf(criterion.m_kColumn.m_sDatasetID)
                                                          : firstWithKey(criterion.m_kColumn);
    // A dataset without vanes at two heights has no veer to limit: that
    // limit alone is left out (null), the other conditions still hold.
    if (column == nullptr && !criterion.m_bDatasetLevel) {
      return false;
    }
    bound.m_apDataColumns.push_back(column);
  }
  for (const CFilterCriterionDirectionSector& sector : filter.m_sectorCriteria.m_aSectors) {
    const CDataColumn* column = firstWithKey(sector.m_kDirectionColumn);
    if (column == nullptr) {
      return false;
    }
    bound.m_apSectorColumns.push_back(column);
  }
  return true;
}

CSegmentChain ApplyValueConditions(const CSegmentChain& chain, const CFilterCriteria& filter,
                                   const SBoundConditions& bound) {
  CSegmentChain result(static_cast<const ITimeContext&>(chain));
  const std::size_t dataCount = std::min(bound.m_apDataColumns.size(), filter.m_aDataCriteria.size());
  const std::size_t sectorCount = std::min(bound.m_apSectorColumns.size(), filter.m_sectorCriteria.m_aSectors.size());
  if (dataCount < filter.m_aDataCriteria.size() || sectorCount < filter.m_sectorCriteria.m_aSectors.size()) {
    return result;  // a condition without its column keeps no step
  }
  std::vector<std::size_t> applied;  // the data criteria with a column, by position
  std::vector<CValueReader> dataReaders;
  dataReaders.reserve(dataCount);
  for (std::size_t c = 0; c < dataCount; ++c) {
    if (bound.m_apDataColumns[c] != nullptr) {
      applied.push_back(c);
      dataReaders.emplace_back(*bound.m_apDataColumns[c], chain);
    }
  }
  std::vector<CValueReader> sectorReaders;
  sectorReaders.reserve(sectorCount);
  for (std::size_t c = 0; c < sectorCount; ++c) {
    sectorReaders.emplace_back(*bound.m_apSectorColumns[c], chain);
  }
  // The passes below are float work step by step: after a drawing that
  // left the wide registers marked they would run far slower, by chance.
  platform::ClearWideVectorUppers();
  BlockMarks keep;
  const auto judgeBlock = [&](std::int64_t first, std::int64_t count) {
    std::fill(keep.begin(), keep.begin() + count, std::uint8_t{1});
    for (std::size_t r = 0; r < applied.size(); ++r) {
      const CFilterCriterionData& criterion = filter.m_aDataCriteria[applied[r]];
      ClearFailingSteps(dataReaders[r], first, count, keep, [&criterion](float value) { return criterion.Passes(value); });
    }
    for (std::size_t c = 0; c < sectorCount; ++c) {
      // Copies, so that the loop keeps them (and the sector width) in
      // registers.
      const std::uint64_t sectors = filter.m_sectorCriteria.m_aSectors[c].m_nSectors;
      const auto sector = static_cast<std::int32_t>(filter.m_sectorCriteria.m_aSectors[c].m_iSector);
      ClearFailingSteps(sectorReaders[c], first, count, keep,
                        [sectors, sector](float direction) { return GetDirectionSector(direction, sectors) == sector; });
    }
    for (std::int64_t j = 0; j < count; ++j) {
      if (keep[static_cast<std::size_t>(j)] != 0) {
        result.AddTimeStep(first + j);
      }
    }
  };
  for (const CSegment& segment : chain.GetSegments()) {
    if (segment.m_iLast < segment.m_iFirst) {
      continue;
    }
    // Counted from the segment's end, so that a block never steps past it.
    for (std::int64_t first = segment.m_iFirst;; first += kConditionBlockSteps) {
      const std::int64_t after = segment.m_iLast - first;
      judgeBlock(first, std::min(after + 1, kConditionBlockSteps));
      if (after < kConditionBlockSteps) {
        break;
      }
    }
  }
  return result;
}

}  // namespace aeolyx_engine_lib
