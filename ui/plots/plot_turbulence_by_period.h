#pragma once
// Turbulence intensity by hour of day, by month and by direction sector:
// with one column its peak (hidden at first), representative and mean TI;
// with several their representative TI side by side. Each comes as a
// window with a legend and as a bare plot for report images.

#include <string>

#include "plotting/plot_curvilinear.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaTurbulence;
class CVizadivaTurbulenceByHourCaboodle;
class CVizadivaTurbulenceByMonthCaboodle;
class CVizadivaTurbulenceBySectorCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

// The series of one column's unit, of one column (`single`) or beside
// others; the value axis is titled to match.
void AddTurbulenceUnitSeries(plotting::MPlotCurvilinear& plot, const aeolyx_engine_lib::CVizadivaTurbulence& unit,
                             const std::string& label, platform::ColorRef color, bool single);
// The rose's lines are added without a layout; the caller lays it out.
void AddTurbulenceUnitSeries(plotting::MPlotRose& rose, const aeolyx_engine_lib::CVizadivaTurbulence& unit,
                             const std::string& label, platform::ColorRef color, bool single);

class CPlotTurbulenceByHour : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotTurbulenceByHour();
  ~CPlotTurbulenceByHour() override;
  void SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle& caboodle);
};

class CPlotTurbulenceByHourNoLegends : public plotting::MPlotCurvilinear {
 public:
  CPlotTurbulenceByHourNoLegends();
  ~CPlotTurbulenceByHourNoLegends() override;
  void SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle& caboodle);
};

class CPlotTurbulenceByMonth : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotTurbulenceByMonth();
  ~CPlotTurbulenceByMonth() override;
  void SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle& caboodle);
};

class CPlotTurbulenceByMonthNoLegends : public plotting::MPlotCurvilinear {
 public:
  CPlotTurbulenceByMonthNoLegends();
  ~CPlotTurbulenceByMonthNoLegends() override;
  void SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle& caboodle);
};

class CPlotTurbulenceBySector : public plotting::MPlotRoseWithLegend {
 public:
  // The rose draws its own legend only in exported images.
  CPlotTurbulenceBySector();
  ~CPlotTurbulenceBySector() override;
  void SetData(const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& caboodle);
};

class CPlotTurbulenceBySectorNoLegends : public plotting::MPlotRose {
 public:
  CPlotTurbulenceBySectorNoLegends();
  ~CPlotTurbulenceBySectorNoLegends() override;
  void SetData(const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& caboodle);
};

}  // namespace ui
