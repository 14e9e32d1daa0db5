#pragma once
// What the inflow-angle plots and rose share: the quantity a plot shows
// (its title and axis label), the values of one sensor pair for it over a
// list of bins, and the pair's name and colour.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace aeolyx_engine_lib {
class CVizadivaInflowAngle;
class CVizadivaInflowAngleBin;
}  // namespace aeolyx_engine_lib

namespace ui {

// 0 mean horizontal speed, 1 mean vertical speed, 2 mean inflow angle, any
// other code the number of time steps.
std::string GetInflowQuantityTitle(std::int32_t quantity);
// "m/s", "°", or nothing for the number of time steps.
std::string GetInflowQuantityUnits(std::int32_t quantity);
// The title with its units in brackets: "Mean Inflow Angle (°)".
std::string GetInflowQuantityAxisLabel(std::int32_t quantity);
// The pair's value of the quantity in each bin, counts as floats. A bin
// that holds no entry for the pair gives the missing value, a gap, so
// that the series stays as long as its bins.
std::vector<float> GetInflowQuantityValues(const std::vector<const aeolyx_engine_lib::CVizadivaInflowAngleBin*>& bins,
                                           std::size_t pair, std::int32_t quantity);
// The sensor pairs of the result's settings; 0 without settings.
std::size_t GetInflowPairCount(const aeolyx_engine_lib::CVizadivaInflowAngle& result);
// A pair is named and coloured after its vertical sensor, whose height it
// stands for.
std::string GetInflowPairLabel(const aeolyx_engine_lib::CVizadivaInflowAngle& result, std::size_t pair);
platform::ColorRef GetInflowPairColor(const aeolyx_engine_lib::CVizadivaInflowAngle& result, std::size_t pair);

}  // namespace ui
