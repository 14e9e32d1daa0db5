#pragma once
// One inflow-angle quantity per sensor pair against horizontal speed, the
// calendar month or the hour of day: a line per pair, a gap where a bin
// holds nothing for the pair.

#include <cstdint>

#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaInflowAngleByHour;
class CVizadivaInflowAngleByMonth;
class CVizadivaInflowAngleBySpeed;
}  // namespace aeolyx_engine_lib

namespace ui {

// Quantity codes: 0 mean horizontal speed, 1 mean vertical speed, 2 mean
// inflow angle, any other the number of time steps.
class CPlotInflowAngleBySpeed : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotInflowAngleBySpeed();
  ~CPlotInflowAngleBySpeed() override;
  void SetData(const aeolyx_engine_lib::CVizadivaInflowAngleBySpeed& result, std::int32_t quantity);
};

class CPlotInflowAngleByMonth : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotInflowAngleByMonth();
  ~CPlotInflowAngleByMonth() override;
  void SetData(const aeolyx_engine_lib::CVizadivaInflowAngleByMonth& result, std::int32_t quantity);
};

// The x axis stays at 0 to 24 hours, the points at the hours' middles.
class CPlotInflowAngleByHour : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotInflowAngleByHour();
  ~CPlotInflowAngleByHour() override;
  void SetData(const aeolyx_engine_lib::CVizadivaInflowAngleByHour& result, std::int32_t quantity);
};

}  // namespace ui
