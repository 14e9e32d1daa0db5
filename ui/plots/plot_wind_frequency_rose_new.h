#pragma once
// A plain rose of direction frequencies in percent, one closed line per
// direction column; the host clears it and adds the columns it shows.

#include <cstddef>
#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_polar_rose.h"

namespace aeolyx_engine_lib {
class CDataFrame;
class CFilterCriteria;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindFrequencyRoseNew : public plotting::MPlotRose {
 public:
  CPlotWindFrequencyRoseNew();
  ~CPlotWindFrequencyRoseNew() override;

  // One series more: the column's frequency by sector under the filter;
  // no sectors for a column that is not a mean direction.
  static void AddFrequencySeries(plotting::MPlotRose& rose, const aeolyx_engine_lib::CDataFrame& frame,
                                 const aeolyx_engine_lib::CFilterCriteria& filter, const std::string& directionColumnID,
                                 const std::string& name, platform::ColorRef color, std::size_t sectors);
};

}  // namespace ui
