#pragma once
// The quantiles of one column against those of another, with the line
// fitted through them. Each build starts afresh: the window that holds the
// plot keeps the user's look around it.

#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaQQ;
}

namespace ui {

class CPlotQQ : public plotting::MPlotCurvilinear {
 public:
  // No title until built, the library's look, a legend inside the top
  // left corner when there are several series.
  CPlotQQ();
  ~CPlotQQ() override;

  void SetData(const aeolyx_engine_lib::CVizadivaQQ& unit);
};

}  // namespace ui
