#pragma once
// The read-only query view of one data column: the model's answers of
// CDataColumnQuery and those that need the analyses (statistics under a
// filter, the decimals to show). It keeps nothing of its own; the column
// gives a new one on each request (CDataColumn::GetSpy).

#include <cstdint>
#include <memory>

#include "engine/model/column/data_column_query.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CStatsDataColumn;
class CVizadivaPeriodStatsAnnual;

class CDataColumnSpy : public CDataColumnQuery {
 public:
  explicit CDataColumnSpy(const CDataColumn* column) : CDataColumnQuery(column) {}
  CDataColumnSpy(const CDataColumnSpy&) = delete;
  CDataColumnSpy& operator=(const CDataColumnSpy&) = delete;
  virtual ~CDataColumnSpy();

  // The statistics of the column's values at the steps that pass the
  // filter, from the cache that serves the filter.
  std::shared_ptr<const CStatsDataColumn> GetStatsForFilter(const CFilterCriteria& filter,
                                                            bool withDistribution = false) const;
  // The statistics of each calendar year under the filter, from the cache
  // that serves the filter.
  std::shared_ptr<const CVizadivaPeriodStatsAnnual> GetAnnualStatsForFilter(const CFilterCriteria& filter) const;
  // The decimals to show: the user's preference for the column's quantity,
  // else three significant digits of the larger of its minimum and maximum
  // under the frame's default filter; 0 without a frame.
  std::int32_t GetDisplayDecimalPlaces() const;
};

}  // namespace aeolyx_engine_lib
