#pragma once
// The one rule by which every binned statistic cuts a value range into
// bins: the user's width and start when they are usable, otherwise an
// automatic width that gives a bin count between two bounds over a rounded
// range.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CBinSettings;

// The most bins a caller may ask for as a bound; larger bounds are refused.
inline constexpr std::uint64_t kMostBinsAllowed = 10000;

// The edges (replacing `edges`) from the start (the settings' start, or the
// minimum rounded down) to the first edge at or past the rounded-up
// maximum, a fixed width apart (the settings' width when it gives at most
// 500.1 bins); with the half-size first bin every edge after the first
// moves back by half a width. False with no edges for a range, width or
// start that is not finite, a bound above kMostBinsAllowed, or a width lost
// in the precision of the start.
bool CalculateBinEdges(float minimum, float maximum, std::uint64_t fewestBins, std::uint64_t mostBins,
                       const CBinSettings& settings, std::vector<float>& edges);
// The same over the range of the values (0 to 0 for none).
bool CalculateBinEdgesForValues(const std::vector<float>& values, std::uint64_t fewestBins,
                                std::uint64_t mostBins, const CBinSettings& settings, std::vector<float>& edges);
// The same without user settings.
bool CalculateDefaultBinEdges(float minimum, float maximum, std::uint64_t fewestBins, std::uint64_t mostBins,
                              std::vector<float>& edges);

}  // namespace aeolyx_engine_lib
