#pragma once
// The read-only query view of one data column: answers that need more than
// the column's own fields (its boom-orientation periods) and the owner of
// the column's result cache.

#include <vector>

#include "engine/statistics/data_column_cache.h"
#include "engine/timeseries/date_range.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDiscrepancyList;
struct SDataColumnLink;

// One stretch of the column's record over which its boom kept one
// orientation.
struct SBoomOrientationPeriod {
  float m_fOrientation = 0.0f;  // degrees
  CDateRange m_range;
};

// Equally long, and each column of the first list has one in the second
// that the links match to it (a calculated column: the same ID).
bool AreColumnListsEquivalent(const std::vector<SDataColumnLink>& links, const std::vector<CDataColumn*>& first,
                              const std::vector<CDataColumn*>& second);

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

  // Before an append: one column-properties discrepancy (kind 3, named by
  // this master column's ID) per property in which the appended column
  // differs: ID (as the working links match them), label, type and
  // subtype, units, height, visibility, colour, child or associated
  // columns, calibration history.
  void CompareColumnProperties(const CDataColumn& appended, const std::vector<SDataColumnLink>& links,
                               CDiscrepancyList& list) const;
  // The child columns (or, for a quality column, the columns it qualifies)
  // of the two columns correspond through the links.
  void CompareLinkedColumns(const CDataColumn& appended, const std::vector<SDataColumnLink>& links,
                            CDiscrepancyList& list) const;

 private:
  CDataColumn* m_pColumn;  // the owner; never owned
  CDataColumnCache m_cache;
};

}  // namespace aeolyx_engine_lib
