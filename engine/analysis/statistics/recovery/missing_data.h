#pragma once
// Every stretch of steps at which a column has no value, among the steps a
// filter selects, for columns that may lie in several datasets: one entry
// per column found (its strip: colour, record and missing steps) and the
// stretches of all columns in the order they start.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;

class CVizadivaMissingData : public CVizadiva {
 public:
  class CMissingDataSegment {
   public:
    virtual ~CMissingDataSegment();

    TriKey m_kColumn;
    CSegment m_Segment;  // steps on m_Grid
    // The grid of the column's missing-step chain, which starts at the
    // first step of the columns asked for together, not at the column's.
    CTimeContext m_Grid;
  };

  class CMissingDataInOneColumn {
   public:
    virtual ~CMissingDataInOneColumn();

    TriKey m_kColumn;
    std::string m_sLabel;  // without the frame's name
    std::int32_t m_iColor = 0;
    CSegmentChain m_SegmentChain;  // the missing steps within the filter, on their own grid
    // The steps within the filter that hold a value: what the coverage
    // strip draws. Not the complement of the missing steps, which would
    // count the steps the filter leaves out as data.
    CSegmentChain m_CoverageChain;
    CDateRange m_DateRange;  // the column's whole record
  };

  CVizadivaMissingData() = default;
  ~CVizadivaMissingData() override;

  // Replaces both lists; always true. A key whose dataset, revision or
  // column is missing gives nothing. Stretches are in the order of their
  // start time; those that start together keep the order of the keys, then
  // of time.
  bool Generate(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter);

  std::vector<CMissingDataSegment> m_aMissingDataSegments;       // by start time
  std::vector<CMissingDataInOneColumn> m_aMissingDataInColumns;  // in key order
};

}  // namespace aeolyx_engine_lib
