/*
 * Turns the number of an import format into the name shown to users, by using it as an index into
 * a constant table.
 */
#include "engine/vocabulary/kinds/file_types.h"

#include <array>

namespace aeolyx_engine_lib {
namespace {

// A name's position is its EFileTypes value, so inserting or removing a line shifts the names of
// all formats after it. Too many names fail to compile, but too few leave empty names at the end
// without an error.
constexpr std::array<std::string_view, kFileTypeCount> kDisplayNames = {
    "<unknown>",
    "Single Column of Numbers",
    "AESO",
    "Ammonit Meteo-40",
    "Ammonit Meteo-32 processed",
    "Ammonit Meteo-32",
    "AQ500",
    "Atmospheric Research & Technology",
    "ASC Converted Wind Table",
    "ASC Tower",
    "BKR VMM",
    "Breeze Export",
    "Woods Hole post-processed Campbell Scientific",
    "DEWI",
    "EDF",
    "enXco Legacy",
    "EPW",
    "Fulcrom 3D flight deck",
    "GSOD",
    "LID2",
    "MGM D",
    "MGM R",
    "Nomad NDF",
    "Nomad fixed-width text",
    "Nomad2 delimited text",
    "NRG RWD binary file",
    "SDR text file",
    "RLD binary file",
    "Symphonie PRO text file",
    "NSD",
    "SpiDAR",
    "Typical Meteorological Year 2",
    "Typical Meteorological Year 3",
    "Triton",
    "VBar",
    "Vortex",
    "Legacy Aeolyte File",
    "Legacy Aeolyte MCP File",
    "WindCollector 2",
    "Windcube 1",
    "Windcube 2",
    "WindPortal",
    "WindSim TWS",
    "KinTech .wnd file from Zenith logger",
    "KinTech .wnd file from Orbit logger",
    "KinTech file converted from a .wnd and .txt files",
    "Excel 2003 & older",
    "Excel 2007 & newer",
    "ZephIR binary",
    "ZephIR text",
    "ZephIR Turbine Mounted text",
    "Campbell Scientific TOA5",
    "QML",
    "WindPro",
    "WindIris - nacelle mounted WindCube",
    "SCADA",
    "Layoutra MM",
};

}  // namespace

// Identifier 0 gives "<unknown>", a real entry, while -1 or 57 gives an empty view. The range test
// comes before the cast and the indexing.
std::string_view GetFileTypeDisplayName(std::int32_t typeID) {
  return typeID >= 0 && typeID < kFileTypeCount ? kDisplayNames[static_cast<std::size_t>(typeID)]
                                                 : std::string_view();
}

}  // namespace aeolyx_engine_lib
