#pragma once
// The empirical cumulative distribution of one or more columns: the
// percentage of values at or below each value, or in the exceedance form
// the percentage above it.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CDataColumn;
}

namespace ui {

class CPlotCDF : public plotting::MPlotCurvilinear {
 public:
  // Large inputs are thinned to this many points, spread evenly over the
  // sorted values.
  static constexpr std::size_t kMostPoints = 1000;

  CPlotCDF();
  ~CPlotCDF() override;

  // The distribution of the column's valid values as the plot's only
  // series, titled and labelled for it, the user's texts and series styles
  // kept; answers the number of values.
  std::size_t SetData(const aeolyx_engine_lib::CDataColumn& column, bool proportionAbove);
  // The same of the given values of the column (those a filter let
  // through); no values draw no series.
  std::size_t SetData(const aeolyx_engine_lib::CDataColumn& column, const std::vector<float>& values,
                      bool proportionAbove);
  // One more series; the texts stay as they are. Answers the number of
  // values; none adds nothing.
  std::size_t AddDistributionSeries(const std::vector<float>& values, const std::string& name,
                                    platform::ColorRef color, bool proportionAbove);
};

}  // namespace ui
