#pragma once
// One column's values as box plots: a box per calendar month (and one for
// all data when the unit asks for it) or a box per bin of another column.
// Keeps the plotting library's look and shows the copy hint on screen.

#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_boxplot.h"

namespace aeolyx_engine_lib {
class CVizadivaBoxplot;
}

namespace ui {

class CPlotBoxplot : public plotting::MPlotBoxplot {
 public:
  CPlotBoxplot();
  ~CPlotBoxplot() override;

  // The boxes under a title made of the grouping, the column's label and
  // the unit's filter.
  void SetData(const aeolyx_engine_lib::CVizadivaBoxplot& unit, platform::ColorRef color);
  // The boxes under the given title. A unit without values leaves the
  // plot without boxes and with its earlier texts.
  void SetBoxplotData(const aeolyx_engine_lib::CVizadivaBoxplot& unit, platform::ColorRef color,
                      const std::string& title);
};

}  // namespace ui
