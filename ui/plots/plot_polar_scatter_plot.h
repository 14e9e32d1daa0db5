#pragma once
// A column's values against a direction column's as points of a polar
// plot: each time step that both hold under the filter is a point at its
// direction, as far out as its value.

#include <vector>

#include "plotting/plot_polar_scatter.h"

namespace aeolyx_engine_lib {
class CFilterCriteria;
class CWorkbook;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotPolarScatterPlot : public plotting::MPlotPolarScatterplot {
 public:
  CPlotPolarScatterPlot();
  ~CPlotPolarScatterPlot() override;

  // The user's polar settings stay; the title names both columns. A
  // missing column gives no points.
  void SetData(const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::TriKey& dataKey,
               const aeolyx_engine_lib::TriKey& directionKey, const aeolyx_engine_lib::CFilterCriteria& criteria);

  // The points: radii and their directions.
  const std::vector<float>& GetValues() const { return m_values; }
  const std::vector<float>& GetDirections() const { return m_directions; }
};

}  // namespace ui
