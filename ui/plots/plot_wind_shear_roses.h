#pragma once
// The shear parameter (power-law exponent or roughness length) per
// direction sector as roses: one line per profile set or caboodle entry,
// 24 lines by hour, 12 by month, and the plain rose of the reports, which
// computes its own unit. A sector without a valid fit is not drawn; the
// user's channel looks survive every refill.

#include <cstdint>
#include <string>

#include "plotting/plot_polar_rose.h"
#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CDataFrame;
class CFilterCriteria;
class CVizadivaWindShearProfileBySector;
class CVizadivaWindShearProfileBySectorAndHour;
class CVizadivaWindShearProfileBySectorAndMonth;
class CVizadivaWindShearProfileBySectorCaboodle;
class CVizadivaWindShearProfileBySectorValmerosaCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearBySector : public plotting::MPlotRoseWithLegend {
 public:
  CPlotWindShearBySector();
  ~CPlotWindShearBySector() override;

  // The title, units and radial scale of the quantity.
  void SetQuantity(bool bPowerLawExponent);
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileBySector& unit, bool bPowerLawExponent);
  // An entry each, of the quantity last set.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle& caboodle);
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle& caboodle);
  void AddSectorSeries(const aeolyx_engine_lib::CVizadivaWindShearProfileBySector& unit, const std::string& name,
                       platform::ColorRef color);

  std::int32_t m_bPowerLawExponent = 1;

 private:
  void SetCaboodleTitle(const std::string& description);
};

class CPlotWindShearBySectorAndHour : public plotting::MPlotRoseWithLegend {
 public:
  CPlotWindShearBySectorAndHour();
  ~CPlotWindShearBySectorAndHour() override;

  // A line per hour from red to violet; a unit not generated only clears.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHour& unit, bool bPowerLawExponent);
};

class CPlotWindShearBySectorAndMonth : public plotting::MPlotRoseWithLegend {
 public:
  CPlotWindShearBySectorAndMonth();
  ~CPlotWindShearBySectorAndMonth() override;

  // A line per month in its colour; a unit not generated only clears.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndMonth& unit, bool bPowerLawExponent);
};

class CPlotWindShearBySectorNoLegends : public plotting::MPlotRose {
 public:
  CPlotWindShearBySectorNoLegends();
  ~CPlotWindShearBySectorNoLegends() override;

  // Wedges of the frame's shear law over its primary direction's sectors;
  // empty without a direction column or speeds at two heights.
  void SetData(const aeolyx_engine_lib::CDataFrame& frame, const aeolyx_engine_lib::CFilterCriteria& criteria);
};

}  // namespace ui
