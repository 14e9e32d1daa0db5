#pragma once
// A column's annual means against the probability that a year exceeds
// them, with the exceedance curve of the best-fit normal distribution.

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaProbabilityOfExceedence;
}

namespace ui {

class CPlotProbabilityOfExceedence : public plotting::MPlotCurvilinear {
 public:
  CPlotProbabilityOfExceedence();
  ~CPlotProbabilityOfExceedence() override;

  // Replaces the series, the user's texts and series styles kept.
  void SetData(const aeolyx_engine_lib::CVizadivaProbabilityOfExceedence& unit);

  platform::ColorRef m_crPointsColor = platform::MakeColorRef(250, 193, 39);
  platform::ColorRef m_crFitColor = platform::MakeColorRef(64, 69, 103);
};

}  // namespace ui
