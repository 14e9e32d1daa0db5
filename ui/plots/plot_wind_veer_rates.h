#pragma once
// The wind veer rate (degrees per 100 m) against what divides the data:
// bins of a chosen column, the hours of the day, the months, each month's
// hours beside all data, and the direction sectors as a rose. A division
// without a valid fit is a gap.

#include <string>

#include "plotting/plot_curvilinear.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaWindVeerProfileByBin;
class CVizadivaWindVeerProfileByHour;
class CVizadivaWindVeerProfileByMonth;
class CVizadivaWindVeerProfileByMonthAndHour;
class CVizadivaWindVeerProfileBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

// "°/100m".
extern const char* const kVeerRateUnits;

class CPlotWindVeerByBin : public plotting::MPlotCurvilinear {
 public:
  CPlotWindVeerByBin();
  ~CPlotWindVeerByBin() override;

  void SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileByBin& unit);
  // The rate at each bin's centre.
  void AddVeerRateSeries(const aeolyx_engine_lib::CVizadivaWindVeerProfileByBin& unit, const std::string& name);
};

class CPlotWindVeerByHour : public plotting::MPlotCurvilinear {
 public:
  CPlotWindVeerByHour();
  ~CPlotWindVeerByHour() override;

  void SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileByHour& unit);
  // The rate in the middle of each hour.
  void AddVeerRateSeries(const aeolyx_engine_lib::CVizadivaWindVeerProfileByHour& unit, const std::string& name);
};

class CPlotWindVeerByMonth : public plotting::MPlotCurvilinear {
 public:
  CPlotWindVeerByMonth();
  ~CPlotWindVeerByMonth() override;

  void SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonth& unit);
};

class CPlotWindVeerByMonthAndHour : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotWindVeerByMonthAndHour();
  ~CPlotWindVeerByMonthAndHour() override;

  // All data, broad and black, then each month in its colour.
  void SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonthAndHour& unit);
};

class CPlotWindVeerBySector : public plotting::MPlotRoseWithLegend {
 public:
  CPlotWindVeerBySector();
  ~CPlotWindVeerBySector() override;

  // A wedge per sector; the user's looks of the channel kept.
  void SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfileBySector& unit);
};

}  // namespace ui
