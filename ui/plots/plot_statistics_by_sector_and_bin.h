#pragma once
// A column's statistic by direction sector and by bin of another column:
// as a polar surface (a coloured cell per sector and bin) and as a banded
// rose (each sector's bar stacked from its bins).

#include "plotting/plot_polar_stacked_bars.h"
#include "plotting/plot_polar_surface.h"

namespace aeolyx_engine_lib {
class CVizadivaStatisticsByBinAndDirection;
}

namespace ui {

// The statistic (EWindRoseStatistic, occurrences to standard deviation) is
// set by the owner before a fill.
class CPlotStatisticsBySectorAndBin : public plotting::MPlotPolarSurface {
 public:
  CPlotStatisticsBySectorAndBin();
  ~CPlotStatisticsBySectorAndBin() override;

  // Bins without occurrences carry the missing value for a statistic that
  // is not a count; nothing without sectors or with fewer than two edges.
  void SetData(const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection& unit);

  int m_nStatistic = 0;
  bool m_bCountBased = true;
};

class CPlotFrequencyDistributionBySector : public plotting::MPlotPolarStackedBars {
 public:
  CPlotFrequencyDistributionBySector();
  ~CPlotFrequencyDistributionBySector() override;

  // Counts with m_bOccurrences, else frequencies; the radial range to the
  // largest sector's total.
  void SetData(const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection& unit);

  bool m_bOccurrences = true;
};

}  // namespace ui
