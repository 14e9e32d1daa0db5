#pragma once
// The model's answers about one data column that need more than the
// column's own fields: the cache that serves a filter, boom orientations,
// child columns, missing or excluded steps, its row of the column property
// table, the comparison with an appended column. Layers below the views ask
// it directly; the column's query view (CDataColumnSpy) adds the answers that
// need the analyses.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataColumnCache;
class CDiscrepancyList;
class CFilterCriteria;
struct SDataColumnLink;

// One stretch of the column's record over which its boom kept one
// orientation.
struct SBoomOrientationPeriod {
  float m_fOrientation = 0.0f;  // degrees
  CDateRange m_range;
};

// A mean wind direction (type 5, subtype 1), whose values wrap at 360.
bool IsDirectionMean(const CDataColumn& column);

// The measured turbulence-intensity column of a speed column, else its
// calculated one; null without either.
const CDataColumn* FindTIColumn(const CDataColumn& speed);

// Equally long, and each column of the first list has one in the second
// that the links match to it (a calculated column: the same ID).
bool AreColumnListsEquivalent(const std::vector<SDataColumnLink>& links, const std::vector<CDataColumn*>& first,
                              const std::vector<CDataColumn*>& second);

class CDataColumnQuery {
 public:
  explicit CDataColumnQuery(const CDataColumn* column) : m_pColumn(column) {}

  // The column's cache.
  const CDataColumnCache& GetCache() const;
  // The column whose cache serves the filter: the column on the filter's
  // grid (FindColumnOnGrid); this column when none can be had there.
  const CDataColumn& GetColumnForFilter(const CFilterCriteria& filter) const;
  const CDataColumnCache& GetCacheForFilter(const CFilterCriteria& filter) const;

  // A calculated column that combines sensors: the averaging, median,
  // primary-backup, maximum and minimum combinations, the combination by
  // boom orientation and the reconstruction.
  bool IsCombinedOrReconstructed() const;
  // Some step without a value, or flagged with a flag that does not count
  // in calculations.
  bool HasMissingOrExcludedTimeSteps() const;
  // The values in step order without the missing ones.
  std::vector<float> GetValidValues() const;
  // In link order, the statistic columns (link kind 2) whose subtype is in
  // the list, once per equal entry of the list; empty without a frame.
  std::vector<CDataColumn*> GetChildColumns(const std::vector<std::int32_t>& subtypes) const;
  // This column first, then GetChildColumns.
  std::vector<CDataColumn*> GetColumnAndChildren(const std::vector<std::int32_t>& subtypes) const;
  // One tab-separated row of the column property table, ended by a line
  // end: ID, label, units, height, type and subtype codes, visibility,
  // calculated kind, the SD, MAX and MIN child columns and the associated
  // speed column's expression with the column it finds.
  void WritePropertyRow(std::ostream& stream) const;

  // The boom orientation of each calibration event that applies to the
  // column (its mean column's for a statistic column), over the part of
  // the column's record in which the event is in effect; events without
  // such a part are skipped and neighbours of equal orientation merged.
  // Empty for a column without a data frame.
  std::vector<SBoomOrientationPeriod> GetBoomOrientationPeriods() const;
  // The last period's orientation, or the one before it when the last
  // period's range is not valid; 0 without periods.
  float GetLatestBoomOrientation() const;
  // The orientation of the calibration event in effect at the time (at the
  // centre of its step when the time lies in the record); 0 without one.
  float GetBoomOrientationAt(const SDateTime& time) const;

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

 protected:
  const CDataColumn* m_pColumn;  // never owned
};

}  // namespace aeolyx_engine_lib
