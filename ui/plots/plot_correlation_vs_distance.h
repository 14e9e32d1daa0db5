#pragma once
// r^2 of every pair of columns against the distance between their
// locations, for the pairs with at least a minimum of concurrent steps.

#include <cstdint>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaCorrelationMatrix;
}

namespace ui {

class CPlotCorrelationVsDistance : public plotting::MPlotCurvilinear {
 public:
  CPlotCorrelationVsDistance();
  ~CPlotCorrelationVsDistance() override;

  // The pairs of the selected columns; the user's edits kept, the minimum
  // shown in the top right corner.
  void SetData(const aeolyx_engine_lib::CVizadivaCorrelationMatrix& unit,
               const std::vector<aeolyx_engine_lib::TriKey>& columns, std::uint64_t minimumCount);
};

}  // namespace ui
