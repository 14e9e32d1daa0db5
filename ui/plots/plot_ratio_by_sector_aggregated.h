#pragma once
// One sensor pair of the tower-distortion unit compared by direction
// sector, one sub-plot per period (the whole record, each year or each
// month): the median ratio or difference against the sector midpoint,
// optionally over the time steps' own points, or as a row of roses. All
// sub-plots follow the first one's scale, so the periods read alike.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "plotting/plot_aggregated_curvilinear.h"
#include "plotting/plot_aggregated_rose.h"

namespace aeolyx_engine_lib {
class CVizadivaTowerDistortion;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace plotting {
class MPlotCurvilinear;
class MPlotRose;
}  // namespace plotting

namespace ui {

class CPlotRatioBySectorAggregated : public plotting::MPlotAggregatedPlotCurvilinear {
 public:
  CPlotRatioBySectorAggregated();
  ~CPlotRatioBySectorAggregated() override;

  // The sub-plots of the pair's periods of the kind, made anew: ratios or
  // differences, with the points of every time step when asked. A pair
  // beyond the unit's or without results leaves the plot empty.
  void SetData(const aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::CVizadivaTowerDistortion& unit,
               std::size_t pairIndex, std::int32_t periodKind, bool ratioMode, bool withDataPoints);

  const std::vector<std::shared_ptr<plotting::MPlotCurvilinear>>& GetCurves() const { return m_apCurves; }

 private:
  std::vector<std::shared_ptr<plotting::MPlotCurvilinear>> m_apCurves;
};

class CPlotRatioBySectorAggregatedRose : public plotting::MPlotAggregatedRose {
 public:
  CPlotRatioBySectorAggregatedRose();
  ~CPlotRatioBySectorAggregatedRose() override;

  void SetData(const aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::CVizadivaTowerDistortion& unit,
               std::size_t pairIndex, std::int32_t periodKind, bool ratioMode);

  const std::vector<std::shared_ptr<plotting::MPlotRose>>& GetRoses() const { return m_apRoses; }

 private:
  std::vector<std::shared_ptr<plotting::MPlotRose>> m_apRoses;
};

}  // namespace ui
