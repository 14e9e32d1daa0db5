/*
 * Builds the per-dataset records that period statistics are computed from, and derives the
 * colours, units and names of their series. The steps depend on each other: a record first gets
 * its columns, then RestrictByConcurrency gives it a segment chain if the filter's mode asks for
 * one, and GetRecordContext finally turns that chain into a narrower filter. The records hold
 * plain pointers to frames and columns that the workbook keeps, so they must not outlive these.
 */
#include "engine/analysis/statistics/periods/period_caboodle_selection.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
// Needs a record with a frame. As many shades are requested as there are selected columns, so that
// the position of a column in m_apSelected can serve as its index into them.
SCaboodleRecordContext GetRecordContext(const SCaboodleDatasetRecord& record, const CFilterCriteria& filter,
                                        std::int32_t type) {
  SCaboodleRecordContext context{
      utilities::GetColorShades(record.m_pFrame->GetMetadata().m_crColor, record.m_apSelected.size()), filter,
      GetUnitsOfTypeInFrame(*record.m_pFrame, type)};
  // Replaces the copy in the context, not the caller's filter, which has to stay unrestricted for
  // the records of the other datasets. Without a chain the copy applies as it is.
  if (record.m_pChain != nullptr) {
    context.m_Filter = GetFilterOnChain(filter, *record.m_pChain);
  }
  return context;
}

std::uint64_t CountExtendedColumns(const std::vector<SCaboodleDatasetRecord>& records) {
  std::uint64_t count = 0;
  for (const SCaboodleDatasetRecord& record : records) {
    count += record.m_apExtended.size();
  }
  return count;
}

// Accepts null so that callers can pass on a lookup that found nothing, such as a missing
// associated or primary column. Duplicates are recognised by address, and the first place is kept.
void AppendExtendedColumn(SCaboodleDatasetRecord& record, const CDataColumn* column) {
  if (column != nullptr &&
      std::find(record.m_apExtended.begin(), record.m_apExtended.end(), column) == record.m_apExtended.end()) {
    record.m_apExtended.push_back(column);
  }
}

std::vector<SCaboodleDatasetRecord> SelectColumnsOfDatasets(const CWorkbook& workbook,
                                                            const std::vector<std::string>& datasetIDs,
                                                            const CFilterCriteria& filter, std::int32_t type,
                                                            bool primaryOnly) {
  std::vector<SCaboodleDatasetRecord> records;
  for (const std::string& id : datasetIDs) {
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    const CDataFrameQuery query(&frame);
    SCaboodleDatasetRecord record;
    record.m_sDatasetID = id;
    record.m_pFrame = &frame;
    if (primaryOnly) {
      if (const CDataColumn* primary = frame.FindColumnByID(query.GetPrimaryColumnIDOfType(type))) {
        record.m_apSelected.push_back(primary);
      }
    } else {
      // Other subtypes, such as standard deviations or maximums, are not taken even though they
      // share the type.
      for (const CDataColumn* column :
           query.GetColumnsOfTypeAndSubtype(type, ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::DISPLAY_ORDER)) {
        record.m_apSelected.push_back(column);
      }
    }
    // Tested before the further columns are added: a dataset that could offer nothing but columns
    // of the concurrency requirement gets no record.
    if (record.m_apSelected.empty()) {
      continue;
    }
    for (const CDataColumn* column : record.m_apSelected) {
      AppendExtendedColumn(record, column);
    }
    if (type == ToCode(EMeasurementType::WD)) {
      for (const CDataColumn* column : record.m_apSelected) {
        AppendExtendedColumn(record, column->GetAssociatedColumn());
      }
    }
    // A type required here may already be selected: with speeds A and B selected and A the primary
    // speed, a requirement for speed leaves two extended columns, not three.
    for (const std::int32_t concurrent : filter.m_concurrency.m_aMeasurementTypes) {
      AppendExtendedColumn(record, query.GetPrimaryColumn(concurrent));
    }
    records.push_back(std::move(record));
  }
  return records;
}

void RestrictByConcurrency(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                           const CFilterCriteria& filter, std::vector<SCaboodleDatasetRecord>& records,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS) {
    std::vector<TriKey> keys;
    // Goes through the dataset IDs, not the records, so a dataset that has no record for lack of a
    // column of the type still has its speeds and directions count for the common chain.
    for (const std::string& id : datasetIDs) {
      const CDataset* dataset = workbook.GetDataset(id);
      if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
        continue;
      }
      const CDataFrameQuery query(dataset->m_pDataFrame.get());
      for (const std::int32_t type : {ToCode(EMeasurementType::HWS), ToCode(EMeasurementType::WD)}) {
        for (const CDataColumn* column : query.GetPrimaryColumns(type)) {
          keys.push_back(column->GetTriKey());
        }
      }
    }
    // One chain for all datasets, each record with its own copy.
    const CSegmentChain shared = GetFilteredSegmentChainForKeys(workbook, keys, filter, receiver);
    for (SCaboodleDatasetRecord& record : records) {
      record.m_pChain = std::make_shared<CSegmentChain>(shared);
    }
  } else if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::WITHIN_DATASETS) {
    for (SCaboodleDatasetRecord& record : records) {
      // The segment is given by its first and last step, hence the - 1: a frame of 144 steps gets
      // 0 to 143. The chain is built on the record's own frame, as step numbers of one frame mean
      // nothing in another.
      record.m_pChain = std::make_shared<CSegmentChain>(
          *record.m_pFrame, CSegment(0, record.m_pFrame->GetNumberOfTimeSteps() - 1));
    }
  }
}

std::int32_t GetSeriesColor(const CDataColumn& column, bool severalDatasets, const std::vector<std::uint32_t>& shades,
                            std::size_t k) {
  // Shades of the frame's colour keep the series of one dataset recognisable as a group. An index
  // past the shades gives 0 instead of reading beyond the vector.
  if (severalDatasets) {
    return k < shades.size() ? static_cast<std::int32_t>(shades[k]) : 0;
  }
  return GetDisplayColor(column);
}

// The type is first mapped to its quantity, so a column of another type can supply the units if it
// measures the same quantity.
SUnits GetUnitsOfTypeInFrame(const CDataFrame& frame, std::int32_t type) {
  return CDataFrameQuery(&frame).GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(type));
}

// A code of 0 means that no known unit is set, and the units' own text is shown instead.
std::string GetUnitsLabel(const SUnits& units) {
  return units.m_iUnits != 0 ? utilities::GetUnitText(units.m_iUnits) : units.m_sUnits;
}

// An unknown ID gives an empty name, so callers need not check that the dataset exists.
std::string GetDatasetName(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.GetDataset(datasetID);
  return dataset != nullptr ? file_functions::GetFileNameFromPath(dataset->m_sText) : std::string();
}

}  // namespace aeolyx_engine_lib
