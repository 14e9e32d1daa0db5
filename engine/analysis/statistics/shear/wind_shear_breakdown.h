#pragma once
// What the wind-shear breakdowns share. A breakdown narrows a copy of its
// settings to one division (a sector's, a bin's or another division's
// segment chain, an hour, a month), computes a fresh profile with it and
// keeps the profile; the settings passed in never change. Divisions that
// the record's values decide (sectors, bins) are split from the steps in
// one pass and handed to the profiles as segment chains, so that no
// division filters the whole record again. Under a filter whose steps lie
// on another grid a breakdown reads its dataset's frame on that grid.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/profiles/profile_breakdowns.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CSegmentChain;
class CVizadivaSettingsWindShear;
class TriKey;

// The (column, selected) pairs a profile is computed from.
using ShearColumnPairs = std::vector<std::pair<CDataColumn*, bool>>;

// "Analyzing SD shear" for standard deviations of speed, else "Analyzing
// shear"; a division word ("hourly", "monthly") goes after "Analyzing ".
std::string GetShearStatusText(const CVizadivaSettingsWindShear& settings, const std::string& division = {});

// A new cleared profile computed from the pairs and settings, reporting to
// the receiver when one is given.
CVizadivaWindShearProfile MakeShearProfile(const CDataFrame& frame, const ShearColumnPairs& pairs,
                                           const CVizadivaSettingsWindShear& settings,
                                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

// The frame a breakdown reads under the settings' filter, with the pairs'
// columns there: where the filter's steps lie on another grid, its
// dataset's frame resampled onto that grid (its columns found by ID), so
// that every division counts the steps of that grid; else the frame
// itself. Without pairs, the settings'. The frame is null when the one on
// the filter's grid cannot be made: the breakdown then has no profile, as
// none of its steps could be read.
struct SShearFrameOnGrid {
  const CDataFrame* m_pFrame = nullptr;
  ShearColumnPairs m_aPairs;
};
SShearFrameOnGrid GetShearFrameOnFilterGrid(const CDataFrame& frame, const ShearColumnPairs& pairs,
                                            const CVizadivaSettingsWindShear& settings,
                                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
SShearFrameOnGrid GetShearFrameOnFilterGrid(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings,
                                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// The profile's power-law exponent (log-law roughness length, metres) for
// its own settings' method when that fit is valid, else the fallback.
float GetPowerLawExponentOr(const CVizadivaWindShearProfile& profile, float fallback);
float GetRoughnessLengthOr(const CVizadivaWindShearProfile& profile, float fallback);
std::vector<float> GetPowerLawExponentsOr(std::span<const CVizadivaWindShearProfile> profiles, float fallback);
std::vector<float> GetRoughnessLengthsOr(std::span<const CVizadivaWindShearProfile> profiles, float fallback);

}  // namespace aeolyx_engine_lib
