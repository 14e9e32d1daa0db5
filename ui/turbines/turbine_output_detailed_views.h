#pragma once
// What the detailed turbine output window draws, apart from its controls:
// the breakdowns a display offers over the frame's span, the columns of
// the time series, the direction rose and the scatter of gross power.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbine_output/turbine_output_entry.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CWorkhorseTurbineOutput;
struct STurbineOutputSettings;
}  // namespace aeolyx_engine_lib

namespace plotting {
class MPlotCurvilinear;
class MPlotRose;
}  // namespace plotting

namespace ui {

// The breakdown codes of the window's versus list, in list order, for the
// statistic shown (0 for none): hour of day always; month, month of the
// dataset and year as the frame's span touches more than one month, twelve
// months or one year; the two-way and hour-of-year breakdowns for the six
// statistics that have tables; direction when the frame has a direction.
std::vector<int> GetTurbineOutputBreakdowns(const aeolyx_engine_lib::CDataFrame* pFrame, int statistic);

// The time series' columns: each current entry's output, its output
// without curtailment when flags zero the output and, under hysteresis,
// that column's condition columns; then the sensor at each hub height, the
// primary air density and, under temperature effects, the temperature.
std::vector<const aeolyx_engine_lib::CDataColumn*> GetTurbineOutputTimeSeriesColumns(
    const aeolyx_engine_lib::CWorkhorseTurbineOutput& workhorse,
    const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries,
    const aeolyx_engine_lib::STurbineOutputSettings& settings, const std::vector<float>& hubHeights);

// A line per current entry with direction results, of the statistic by
// sector; the series' looks kept while their number stays.
void FillTurbineOutputRose(plotting::MPlotRose& rose, const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries,
                           int statistic);

// Gross power against the x column at the steps that pass the filter for
// both: a series per current entry, or, with a colour column, the one entry
// whose points take their colours from that column. False, the plot left
// empty, when the x column (or the colour column) is not in the frame.
struct STurbineOutputScatterChoice {
  std::string m_sXColumnID;
  std::string m_sColorColumnID;  // empty: no colour
  std::size_t m_nEntry = 0;      // with a colour column
};
bool FillTurbineOutputScatter(plotting::MPlotCurvilinear& plot, const aeolyx_engine_lib::CDataFrame& frame,
                              const aeolyx_engine_lib::CFilterCriteria& criteria,
                              const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries,
                              const STurbineOutputScatterChoice& choice);

}  // namespace ui
