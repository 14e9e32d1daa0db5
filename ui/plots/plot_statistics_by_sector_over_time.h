#pragma once
// Roses of one column's statistic by direction sector divided over time:
// one rose with a series per calendar month or two-hour block of the day
// beside its legend, and twelve small roses side by side, one per month
// or block (the small roses are the owner's, added before a fill).

#include <functional>
#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_aggregated_rose.h"
#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaStatisticsBySectorAndHour;
class CVizadivaStatisticsBySector;
class CVizadivaStatisticsBySectorAndMonth;
class CVizadivaTotalWindEnergyBySectorAndMonth;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

// The statistic (EWindRoseStatistic, occurrences to standard deviation) is
// set by the owner before a fill.
class CPlotStatisticsBySectorAndMonth : public plotting::MPlotRoseWithLegend {
 public:
  CPlotStatisticsBySectorAndMonth();
  ~CPlotStatisticsBySectorAndMonth() override;

  // "All data" in black first (hidden for occurrences), then January to
  // December in the month colours.
  void SetData(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth& unit);

  int m_nStatistic = 0;
};

class CPlotStatisticsBySectorAndHour : public plotting::MPlotRoseWithLegend {
 public:
  CPlotStatisticsBySectorAndHour();
  ~CPlotStatisticsBySectorAndHour() override;

  // "All data" first, then the twelve blocks from "00:00 - 02:00" in shades
  // of the base colour from light to dark.
  void SetData(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour& unit, platform::ColorRef baseColor);

  int m_nStatistic = 0;
};

class CPlotAggregatedRoseStats : public plotting::MPlotAggregatedRose {
 public:
  static constexpr std::size_t kRoses = 12;

  using plotting::MPlotAggregatedRose::MPlotAggregatedRose;
  ~CPlotAggregatedRoseStats() override;

  // Small rose i gets the one series of month or block i in the colour.
  // Each is false, changing nothing, unless the plot holds twelve roses.
  bool SetMonthlyStatistics(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth& unit,
                            platform::ColorRef color);
  bool SetHourlyStatistics(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour& unit,
                           platform::ColorRef color);
  // The energy shares of the speed column in each month; an empty series
  // for a month without a result for it.
  bool SetMonthlyTotalEnergy(const aeolyx_engine_lib::CVizadivaTotalWindEnergyBySectorAndMonth& unit,
                             platform::ColorRef color, const aeolyx_engine_lib::TriKey& speedKey);

  int m_nStatistic = 0;

 private:
  // The units and series name of the small roses for the statistic.
  std::string GetUnits() const;
  std::string GetSeriesName() const;
  // Small rose i gets the statistic of division(i).
  bool FillStatisticRoses(
      const std::function<const aeolyx_engine_lib::CVizadivaStatisticsBySector&(std::size_t)>& division,
      platform::ColorRef color);
};

}  // namespace ui
