#pragma once
// The per-sector figures of a ratio or a difference comparison as plot
// series: the sector midpoints and, per bin, its quartiles and median, a
// gap for a sector without values. A line closes over north when its
// first sector is centred on it; a rose takes one value per sector.
// Every plot of such comparisons draws one reference where the two
// sensors agree: 1 for a ratio, 0 for a difference.

#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace aeolyx_engine_lib {
class CVizadivaDifferenceBySector;
class CVizadivaRatioBySector;
}  // namespace aeolyx_engine_lib

namespace plotting {
class MPlotCurvilinear;
class MPlotRose;
}  // namespace plotting

namespace ui {

// The lightness steps of the 25th and 75th percentile around the median's
// colour.
inline constexpr int kLowerQuartileShade = 70;
inline constexpr int kUpperQuartileShade = -40;

struct SSectorComparisonSeries {
  std::vector<float> m_afMidpoints;
  std::vector<float> m_afPercentile25;
  std::vector<float> m_afMedian;
  std::vector<float> m_afPercentile75;
};

SSectorComparisonSeries GetSectorComparisonSeries(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                                                  bool closeAtNorth);
SSectorComparisonSeries GetSectorComparisonSeries(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                                  bool closeAtNorth);

// The median line of one comparison, closed over north, and the plot's
// only reference line.
void AddRatioBySectorCurve(plotting::MPlotCurvilinear& plot, const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                           platform::ColorRef color, const std::string& name);
void AddDifferenceBySectorCurve(plotting::MPlotCurvilinear& plot,
                                const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                platform::ColorRef color, const std::string& name, const std::string& units);
// The medians of one comparison as a shown rose series, and the rose's
// only reference circle.
void AddRatioBySectorRoseSeries(plotting::MPlotRose& rose, const aeolyx_engine_lib::CVizadivaRatioBySector& ratio,
                                platform::ColorRef color, const std::string& name);
void AddDifferenceBySectorRoseSeries(plotting::MPlotRose& rose,
                                     const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                                     platform::ColorRef color, const std::string& name);

// The look of a rose beside its legend column: its own legend only in
// exported pictures, the analysis style, the title, no radial units.
void SetUpSectorRose(plotting::MPlotRose& rose, const std::string& title);

// The only reference line, or circle, at the value.
void SetSectorReference(plotting::MPlotCurvilinear& plot, float value);
void SetSectorReference(plotting::MPlotRose& rose, float value);

}  // namespace ui
