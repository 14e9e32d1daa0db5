#pragma once
// A reconstructed column's coverage over its frame's dates: the valid
// steps before, the steps each source filled, and the valid steps after.

#include "plotting/date_range_viewer_segment_chain.h"

namespace aeolyx_engine_lib {
class CWorkbook;
class CWorkbookResultsReconstruction;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotReconstructionDataCoverage : public plotting::CDateRangeViewerSegmentChain {
 public:
  using plotting::CDateRangeViewerSegmentChain::CDateRangeViewerSegmentChain;
  ~CPlotReconstructionDataCoverage() override;

  // False, with no rows, when the results, the key's entry, the column or
  // its frame are missing.
  bool SetData(const aeolyx_engine_lib::CWorkbook& workbook,
               const aeolyx_engine_lib::CWorkbookResultsReconstruction* results, const aeolyx_engine_lib::TriKey& key);
};

}  // namespace ui
