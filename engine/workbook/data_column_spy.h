#pragma once
// The read-only query view of one data column: answers that need more than
// the column's own fields (its boom-orientation periods) and the owner of
// the column's result cache.

#include <vector>

#include "engine/statistics/data_column_cache.h"
#include "engine/timeseries/date_range.h"

namespace aeolyx_engine_lib {

class CDataColumn;

// One stretch of the column's record over which its boom kept one
// orientation.
struct SBoomOrientationPeriod {
  float m_fOrientation = 0.0f;  // degrees
  CDateRange m_range;
};

class CDataColumnSpy {
 public:
  explicit CDataColumnSpy(CDataColumn* column) : m_pColumn(column), m_cache(column) {}
  CDataColumnSpy(const CDataColumnSpy&) = delete;
  CDataColumnSpy& operator=(const CDataColumnSpy&) = delete;
  virtual ~CDataColumnSpy();

  // Drops everything the cache holds.
  void Reset();
  CDataColumnCache& GetCache() { return m_cache; }
  const CDataColumnCache& GetCache() const { return m_cache; }

  // A calculated column that combines sensors: the averaging, median,
  // primary-backup, maximum and minimum combinations, the combination by
  // boom orientation and the reconstruction.
  bool IsSensorCombination() const;

  // The boom orientation of each calibration event that applies to the
  // column (its mean column's for a statistic column), over the part of
  // the column's record in which the event is in effect; events without
  // such a part are skipped and neighbours of equal orientation merged.
  // Empty for a column without a data frame.
  std::vector<SBoomOrientationPeriod> GetBoomOrientationPeriods() const;
  // The last period's orientation, or the one before it when the last
  // period's range is not valid; 0 without periods.
  float GetLatestBoomOrientation() const;

 private:
  CDataColumn* m_pColumn;  // the owner; never owned
  CDataColumnCache m_cache;
};

}  // namespace aeolyx_engine_lib
