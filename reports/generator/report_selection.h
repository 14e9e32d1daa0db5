#pragma once
// The report's own selection as every section and graph takes it: its main
// dataset, its filter (with the month of a monthly report as its period)
// and its chosen column, the way an analysis window takes its own. A kind
// says what it needs of the selection; a figure of a kind whose needs the
// selection does not meet is not made, and the report writes the reason in
// its place.

#include <cstdint>
#include <string>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
}  // namespace aeolyx_engine_lib

namespace ui {

class CReportGenerator;

// What a graph or table kind reads of the report's selection; flags.
enum EReportNeed : std::uint32_t {
  kReportNeedsNothing = 0,
  kReportNeedsSteps = 1u << 0,         // steps of the main frame that pass the report's filter
  kReportNeedsColumn = 1u << 1,        // the element's column (the chosen one or its type's primary)
  kReportNeedsSpeed = 1u << 2,         // a wind speed column
  kReportNeedsDirection = 1u << 3,     // a wind direction column
  kReportNeedsSpeedHeights = 1u << 4,  // wind speeds at two or more heights
  kReportNeedsTurbulence = 1u << 5,    // a wind speed column with its turbulence intensity
};

// The reason of a figure whose kind found nothing to draw or tabulate in
// the selection.
inline constexpr const char* kReportNothingToShow = "The report's selection holds no value this figure shows.";
// The reason of a figure whose dataset cannot be read on the grid that
// the selection's steps lie on.
inline constexpr const char* kReportNotReadOnGrid =
    "The dataset's values cannot be read on the grid of the report's selection.";

// Empty when the selection meets the needs; otherwise the reason the
// report writes instead of the figure, the first need unmet giving it.
// `pColumn` is the element's column, `columnType` its measurement type (0
// for none).
std::string WhyReportMakesNoFigure(CReportGenerator& generator, std::uint32_t needs,
                                   const aeolyx_engine_lib::CDataColumn* pColumn, std::int32_t columnType);

// The column a figure of a measurement type reads: the chosen column when
// it is of that type, else the main frame's primary column of the type;
// none when the main frame has no such column. A chosen column of another
// type (a logger's record counter, a temperature) never stands in for it.
aeolyx_engine_lib::TriKey GetReportColumnOfType(const CReportGenerator& generator, std::int32_t type);

// The settings of a unit: the main dataset's, under the report's filter,
// on the chosen column when it names one.
aeolyx_engine_lib::CVizadivaSettings MakeReportUnitSettings(const CReportGenerator& generator);

// The shear settings of the frame under the report's filter, as the shear
// window starts on one dataset.
aeolyx_engine_lib::CVizadivaSettingsWindShear MakeReportShearSettings(const CReportGenerator& generator,
                                                                      const aeolyx_engine_lib::CDataFrame& frame);

// The shear settings of the shear and speed by hour: made for the workbook
// over the datasets whose speeds stand at two heights or more (the
// profile of simple means, the least speed at the first one's primary
// speed height), under the report's filter.
aeolyx_engine_lib::CVizadivaSettingsWindShear MakeReportShearByHourSettings(const CReportGenerator& generator);

// The turbulence settings of the frame under the report's filter, on the
// speeds the turbulence window offers (those with a turbulence intensity):
// a speed without one has no turbulence to draw.
aeolyx_engine_lib::CVizadivaSettingsTurbulence MakeReportTurbulenceSettings(
    const CReportGenerator& generator, const aeolyx_engine_lib::CDataFrame& frame);

}  // namespace ui
