#pragma once
// The coverage strip: a segment-chain viewer with one row per column of a
// data-recovery result, each showing the steps that hold data.

#include "plotting/date_range_viewer_segment_chain.h"

namespace aeolyx_engine_lib {
class CVizadivaDataRecoveryStats;
}

namespace plotting {

class CDataCoverage : public CDateRangeViewerSegmentChain {
 public:
  using CDateRangeViewerSegmentChain::CDateRangeViewerSegmentChain;

  // The result's rows replace the strip's, drawn by their gaps; the
  // result's own date range, when it has one, becomes the fixed range.
  void SetCoverageInfo(const aeolyx_engine_lib::CVizadivaDataRecoveryStats& stats);
};

}  // namespace plotting
