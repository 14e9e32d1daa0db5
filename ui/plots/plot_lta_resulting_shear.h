#pragma once
// The long-term mean speed at each measurement height of one or more
// long-term adjustments, with the shear profile of each adjustment's
// target dataset scaled to pass through its lowest point.

#include <cstdint>
#include <vector>

#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CPlotLTAResultingShear : public plotting::MPlotCurvilinear {
 public:
  CPlotLTAResultingShear();
  ~CPlotLTAResultingShear() override;

  // Per adjustment of the IDs, in order (IDs without one skipped): its
  // profile curve, named after it (without points when the profile cannot
  // be computed), and its long-term points.
  void SetData(aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::int64_t>& adjustmentIDs);
};

}  // namespace ui
