#pragma once
// The read-only query view of a workbook: over which period several of its
// datasets can be analysed together. Every workbook holds exactly one.

#include <string>
#include <vector>

#include "engine/timeseries/date_range.h"
#include "engine/timeseries/time_context.h"

namespace aeolyx_engine_lib {

class CWorkbook;

class CWorkbookSpy {
 public:
  explicit CWorkbookSpy(const CWorkbook* workbook) : m_pWorkbook(workbook) {}
  CWorkbookSpy(const CWorkbookSpy&) = delete;
  CWorkbookSpy& operator=(const CWorkbookSpy&) = delete;
  virtual ~CWorkbookSpy();

  // The grid of the first dataset's current frame; empty when there is none.
  CTimeContext GetFirstDatasetTimeContext() const;
  // The grid of the first dataset, in workbook order, that the list names;
  // the first dataset's when it names none.
  CTimeContext GetTimeContextOfDatasets(const std::vector<std::string>& datasetIDs) const;
  // Earliest start to latest end of the named datasets' frames that have a
  // grid (every dataset for an empty list); unset when there are none.
  CDateRange GetOverallDateRange(const std::vector<std::string>& datasetIDs) const;
  // The period that the named datasets share, each widened to the common
  // grid first; unset when they share none or none is named.
  CDateRange GetCommonDateRange(const std::vector<std::string>& datasetIDs) const;
  CDateRange GetCommonDateRangeOnGrid(const std::vector<std::string>& datasetIDs, const ITimeContext& grid) const;
  // Stable sort into the workbook's dataset order; IDs without a dataset
  // last.
  void SortDatasetIDsByWorkbookOrder(std::vector<std::string>& datasetIDs) const;

 private:
  const CWorkbook* m_pWorkbook;  // the owner; never owned
};

}  // namespace aeolyx_engine_lib
