#pragma once
// The on-site values of a long-term adjustment against the reference
// values of the same time steps (the concurrent data of one quantity), one
// point per step.

#include <cstdint>
#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CConcurrentData;
class CLongTermAdjustment;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotMCPScatterPlot : public plotting::MPlotCurvilinear {
 public:
  CPlotMCPScatterPlot();
  ~CPlotMCPScatterPlot() override;

  // Data of unequal lengths add no points; the texts are set all the same.
  void SetData(const aeolyx_engine_lib::CLongTermAdjustment& adjustment,
               const aeolyx_engine_lib::CConcurrentData& concurrent, std::int32_t columnType, const std::string& units,
               platform::ColorRef color);

  // No title, and axes titled by the quantity's abbreviation alone, for
  // the small plots of a page.
  bool m_bShortAxisTitles = false;
};

}  // namespace ui
