#pragma once
// The coverage strip: a segment-chain viewer with one row per column of a
// data-recovery result, each showing the steps that hold data.

#include "engine/vocabulary/time/date_range.h"
#include "plotting/date_range_viewer_segment_chain.h"

namespace aeolyx_engine_lib {
class CVizadivaDataRecoveryStats;
}

namespace plotting {

class CDataCoverage : public CDateRangeViewerSegmentChain {
 public:
  using CDateRangeViewerSegmentChain::CDateRangeViewerSegmentChain;

  // The result's rows replace the strip's, drawn by their gaps; the
  // result's own date range, when it has one, becomes the fixed range, or
  // else the range set for an empty strip.
  void SetCoverageInfo(const aeolyx_engine_lib::CVizadivaDataRecoveryStats& stats);
  // The period the strip spans while a result brings no rows (no column
  // chosen yet): the data's, rather than a date of no one's data.
  void SetEmptyRange(const aeolyx_engine_lib::CDateRange& range) { m_drEmptyRange = range; }

 private:
  aeolyx_engine_lib::CDateRange m_drEmptyRange;
};

}  // namespace plotting
