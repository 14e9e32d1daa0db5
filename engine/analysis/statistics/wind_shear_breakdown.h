#pragma once
// What the wind-shear breakdowns share. A breakdown narrows a copy of its
// settings to one division (a sector's, a bin's or another division's
// segment chain, an hour, a month), computes a fresh profile with it and
// keeps the profile; the settings passed in never change. Divisions that
// the record's values decide (sectors, bins) are split from the steps in
// one pass and handed to the profiles as segment chains, so that no
// division filters the whole record again.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/wind_shear_profile.h"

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

// A copy of the settings whose filter is limited to the chain's steps (in
// place of any chain of its own).
CVizadivaSettingsWindShear LimitToChain(const CVizadivaSettingsWindShear& settings, const CSegmentChain& chain);
// The settings without direction-sector criteria in their filter: the
// breakdowns by sector supply the sectors themselves.
void RemoveSectorCriteria(CVizadivaSettingsWindShear& settings);
// The month (1 to 12, -1 any) and the hour (0 to 23) of the filter's time
// part.
void SetFilterMonth(CVizadivaSettingsWindShear& settings, std::int64_t month);
void SetFilterYear(CVizadivaSettingsWindShear& settings, std::int64_t year);
void SetFilterHour(CVizadivaSettingsWindShear& settings, std::int64_t hour);

// A new cleared profile computed from the pairs and settings, reporting to
// the receiver when one is given.
CVizadivaWindShearProfile MakeShearProfile(const CDataFrame& frame, const ShearColumnPairs& pairs,
                                           const CVizadivaSettingsWindShear& settings,
                                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

// The profile's power-law exponent (log-law roughness length, metres) for
// its own settings' method when that fit is valid, else the fallback.
float GetPowerLawExponentOr(const CVizadivaWindShearProfile& profile, float fallback);
float GetRoughnessLengthOr(const CVizadivaWindShearProfile& profile, float fallback);
std::vector<float> GetPowerLawExponentsOr(std::span<const CVizadivaWindShearProfile> profiles, float fallback);
std::vector<float> GetRoughnessLengthsOr(std::span<const CVizadivaWindShearProfile> profiles, float fallback);

// The steps at which the direction column (of the frame's dataset, or of
// another dataset of its workbook) holds a direction from 0 up to but
// excluding 360, and those steps split into `sectors` direction sectors
// (none for a sector count outside 1 to 360 or a column that is not found).
// The filter's period and flags narrow them, its value conditions not: a
// profile limited to one of the chains applies the whole filter, and so
// computes over exactly the division's steps that pass it. False, with
// nothing set, when the column belongs to another dataset and the frame
// has no workbook to find it in.
bool SplitByDirectionSectors(const CDataFrame& frame, const TriKey& directionColumn, const CFilterCriteria& filter,
                             std::uint64_t sectors, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                             CSegmentChain& withDirection, std::vector<CSegmentChain>& sectorChains);

}  // namespace aeolyx_engine_lib
