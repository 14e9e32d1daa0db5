#pragma once
// What the annual and monthly means caboodles share: the columns they take
// from each dataset, the chain that the filter's concurrency requirement
// restricts a dataset to, and each series' colour, units and names.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/units/column_units.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CDataset;
class CSegmentChain;
class CWorkbook;
class TriKey;


// One dataset taking part.
struct SCaboodleDatasetRecord {
  std::string m_sDatasetID;
  const CDataFrame* m_pFrame = nullptr;
  std::vector<const CDataColumn*> m_apSelected;
  // The selected ones, the associated columns of directions, the columns
  // of the concurrency requirement: the progress counts them.
  std::vector<const CDataColumn*> m_apExtended;
  std::shared_ptr<CSegmentChain> m_pChain;  // restricts the dataset's filter; may be null
};

// The datasets that exist, in the given order, with their columns of the
// type: the primary one only, or every mean in display order. Datasets
// without such a column are left out.
std::vector<SCaboodleDatasetRecord> SelectColumnsOfDatasets(const CWorkbook& workbook,
                                                            const std::vector<std::string>& datasetIDs,
                                                            const CFilterCriteria& filter, std::int32_t type,
                                                            bool primaryOnly);
// What the columns of one record share: the shades of its frame's colour,
// the filter restricted to its chain, the units of the type in its frame.
struct SCaboodleRecordContext {
  std::vector<std::uint32_t> m_aShades;
  CFilterCriteria m_Filter;
  SUnits m_Units;
};
SCaboodleRecordContext GetRecordContext(const SCaboodleDatasetRecord& record, const CFilterCriteria& filter,
                                        std::int32_t type);
// The progress steps of the records: their extended columns.
std::uint64_t CountExtendedColumns(const std::vector<SCaboodleDatasetRecord>& records);
// Appends the column to the extended list unless it is there already.
void AppendExtendedColumn(SCaboodleDatasetRecord& record, const CDataColumn* column);
// Across datasets: every record gets its copy of the chain of the listed
// datasets' primary speed and direction columns; within datasets: a chain
// of all steps of its frame; otherwise none.
void RestrictByConcurrency(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                           const CFilterCriteria& filter, std::vector<SCaboodleDatasetRecord>& records,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// With several datasets the k-th shade of the frame's colour, else the
// column's own (automatic or custom) colour.
std::int32_t GetSeriesColor(const CDataColumn& column, bool severalDatasets, const std::vector<std::uint32_t>& shades,
                            std::size_t k);
// The units of the frame's first column of the type's quantity.
SUnits GetUnitsOfTypeInFrame(const CDataFrame& frame, std::int32_t type);
// The units label of a series: the unit code's text, else the text.
std::string GetUnitsLabel(const SUnits& units);
// The part of the dataset's second text after the last path separator.
std::string GetDatasetName(const CWorkbook& workbook, const std::string& datasetID);

}  // namespace aeolyx_engine_lib
