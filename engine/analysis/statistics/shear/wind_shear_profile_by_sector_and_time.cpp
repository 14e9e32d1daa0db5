/*
 * Crosses wind-direction sectors with hours of the day or months of the year. For each hour or
 * month a copy of the settings is limited to that time and a complete by-sector breakdown is
 * generated from it; sector-only, time-only and overall profiles are computed beside them. The
 * results are stored time first, so the getters that return a sector's course over the hours or
 * months collect one value from each breakdown through GetSectorValues. The last class runs the
 * sector-and-hour breakdown with two settings fixed.
 */
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace aeolyx_engine_lib {
namespace {

// Takes the filter's own month choice out before the loop sets months 1 to 12.
constexpr std::int64_t kAllMonths = -1;

// Per division, the parameter of the sector's profile of that division.
template <typename Divisions, typename Value>
std::vector<float> GetSectorValues(const Divisions& divisions, std::size_t sector, float defaultValue, Value value) {
  // The result has one value per division whatever the sector, so index k is hour k or month k +
  // 1. If the divisions hold 12 sector profiles, asking for sector 12 gives the default
  // throughout.
  std::vector<float> values;
  values.reserve(divisions.size());
  for (const CVizadivaWindShearProfileBySector& division : divisions) {
    // The default serves twice: directly where the division has no such sector, and through value,
    // which receives it as the fallback for a profile that does exist.
    values.push_back(sector < division.m_aSectorProfiles.size()
                         ? value(division.m_aSectorProfiles[sector], defaultValue)
                         : defaultValue);
  }
  return values;
}

}  // namespace

// ---- By sector and hour ----

CVizadivaWindShearProfileBySectorAndHour::CVizadivaWindShearProfileBySectorAndHour() : m_aHours(kHours) {}

CVizadivaWindShearProfileBySectorAndHour::CVizadivaWindShearProfileBySectorAndHour(
    const CVizadivaWindShearProfileBySectorAndHour& other)
    : callbacks::CCallbackTransmitter(),
      m_aHours(other.m_aHours),
      m_aSectorProfiles(other.m_aSectorProfiles),
      m_aHourProfiles(other.m_aHourProfiles),
      m_Profile(other.m_Profile) {}

// The results are assigned but the receiver is not, so a reset after a failed run leaves the
// object connected.
CVizadivaWindShearProfileBySectorAndHour& CVizadivaWindShearProfileBySectorAndHour::operator=(
    const CVizadivaWindShearProfileBySectorAndHour& other) {
  if (&other != this) {
    m_aHours = other.m_aHours;
    m_aSectorProfiles = other.m_aSectorProfiles;
    m_aHourProfiles = other.m_aHourProfiles;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindShearProfileBySectorAndHour::~CVizadivaWindShearProfileBySectorAndHour() = default;

bool CVizadivaWindShearProfileBySectorAndHour::Generate(const CDataFrame& original,
                                                        const CVizadivaSettingsWindShear& settings) {
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    *this = CVizadivaWindShearProfileBySectorAndHour();
    return false;
  }
  const CDataFrame& frame = *onGrid.m_pFrame;
  const ShearColumnPairs& pairs = onGrid.m_aPairs;
  CVizadivaSettingsWindShear working(settings);
  RemoveSectorCriteria(working);
  // Fixes the count once, so that the progress total, the size of m_aSectorProfiles and the split
  // below agree.
  const std::uint64_t sectors = working.m_iSectors;
  const std::string status = GetShearStatusText(settings);
  ReportStatus(status, true);
  const CShearPrimaryColumnScope primaryColumns;
  // One step for the overall profile, one per hour and one per sector: 12 sectors make 12 + 24 + 1
  // = 37 steps.
  callbacks::CProgressTask progress(GetReceiver(), status, sectors + kHours + 1, callbacks::kDefaultProgressIntervalMs);
  m_aSectorProfiles.resize(static_cast<std::size_t>(sectors));

  // Uses working with the aggregation method as chosen; the replacement in the loop below touches
  // only the hourly copies.
  m_Profile.Generate(frame, pairs, working);
  progress.Step();
  for (std::size_t hour = 0; hour < kHours; ++hour) {
    CVizadivaSettingsWindShear limited(working);
    // An hour's profile and its sector profiles are never computed with AGGREGATE_PROFILE_MOMM;
    // they use AGGREGATE_PROFILE_MEAN instead. The overall and the sector profiles over all hours
    // keep the chosen method, so with that choice the hourly and overall figures rest on different
    // aggregations.
    if (limited.m_eShearAggregationMethod == ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM)) {
      limited.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
    }
    // Set on the copy made for this hour, so working stays free of the loop's hour limits for the
    // sector profiles that follow.
    SetFilterHour(limited, static_cast<std::int64_t>(hour));
    m_aHourProfiles[hour] = MakeShearProfile(frame, pairs, limited);
    // The local has no receiver, so the inner run's status and progress stay out of this one; a
    // whole hour, sectors included, counts as one step here.
    CVizadivaWindShearProfileBySector bySector;
    bySector.Generate(frame, pairs, limited);
    // Indexing is valid without a resize because the constructor gives m_aHours its kHours
    // entries, and the reset after a failed run restores them.
    m_aHours[hour] = bySector;
    progress.Step();
  }

  CSegmentChain withDirection;
  std::vector<CSegmentChain> sectorChains;
  // Split on working, not on an hour's copy, so these profiles cover a sector over all the hours
  // the filter passes. When the split fails they are skipped, while the hourly and overall results
  // stand.
  if (SplitByDirectionSectors(frame, working.m_kWDColumn, working.BuildFilterCriteria(frame), sectors, GetReceiver(),
                              withDirection, sectorChains)) {
    for (std::size_t i = 0; i < sectorChains.size() && i < m_aSectorProfiles.size(); ++i) {
      m_aSectorProfiles[i] = MakeShearProfile(frame, pairs, LimitToChain(working, sectorChains[i]));
      progress.Step();
    }
  }
  // Reached whenever the frame on the grid was made; the outcome of the split or of single
  // profiles does not change it.
  return true;
}

std::vector<float> CVizadivaWindShearProfileBySectorAndHour::GetPowerLawExponentsByHour(std::size_t sector,
                                                                                       float defaultValue) const {
  return GetSectorValues(m_aHours, sector, defaultValue, GetPowerLawExponentOr);
}

std::vector<float> CVizadivaWindShearProfileBySectorAndHour::GetRoughnessLengthsByHour(std::size_t sector,
                                                                                      float defaultValue) const {
  return GetSectorValues(m_aHours, sector, defaultValue, GetRoughnessLengthOr);
}

// ---- By sector and month ----

CVizadivaWindShearProfileBySectorAndMonth::CVizadivaWindShearProfileBySectorAndMonth() : m_aMonths(kMonths) {}

CVizadivaWindShearProfileBySectorAndMonth::CVizadivaWindShearProfileBySectorAndMonth(
    const CVizadivaWindShearProfileBySectorAndMonth& other)
    : callbacks::CCallbackTransmitter(),
      m_aMonths(other.m_aMonths),
      m_BySector(other.m_BySector),
      m_ByMonthOfYear(other.m_ByMonthOfYear),
      m_Profile(other.m_Profile) {}

// As for the hours, only results are assigned and the receiver stays.
CVizadivaWindShearProfileBySectorAndMonth& CVizadivaWindShearProfileBySectorAndMonth::operator=(
    const CVizadivaWindShearProfileBySectorAndMonth& other) {
  if (&other != this) {
    m_aMonths = other.m_aMonths;
    m_BySector = other.m_BySector;
    m_ByMonthOfYear = other.m_ByMonthOfYear;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindShearProfileBySectorAndMonth::~CVizadivaWindShearProfileBySectorAndMonth() = default;

bool CVizadivaWindShearProfileBySectorAndMonth::Generate(const CDataFrame& original,
                                                         const CVizadivaSettingsWindShear& settings) {
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    *this = CVizadivaWindShearProfileBySectorAndMonth();
    return false;
  }
  const CDataFrame& frame = *onGrid.m_pFrame;
  const ShearColumnPairs& pairs = onGrid.m_aPairs;
  CVizadivaSettingsWindShear working(settings);
  // Must come before the month copies and the three overall results, which all start from working:
  // a filter set to March would otherwise limit m_BySector and m_Profile to March.
  SetFilterMonth(working, kAllMonths);
  RemoveSectorCriteria(working);
  const std::string status = GetShearStatusText(settings);
  ReportStatus(status, true);
  const CShearPrimaryColumnScope primaryColumns;
  // Twelve months and one step each for m_ByMonthOfYear, m_BySector and m_Profile: 15 steps.
  callbacks::CProgressTask progress(GetReceiver(), status, kMonths + 3, callbacks::kDefaultProgressIntervalMs);
  for (std::size_t m = 0; m < kMonths; ++m) {
    CVizadivaSettingsWindShear month(working);
    // m = 0 selects January, so m_aMonths[m] holds month m + 1.
    SetFilterMonth(month, static_cast<std::int64_t>(m) + 1);
    CVizadivaWindShearProfileBySector bySector;
    // The by-sector class changes no month choice, so the month set above applies to its sector
    // profiles and to both of its overall ones.
    bySector.Generate(frame, pairs, month);
    m_aMonths[m] = bySector;
    progress.Step();
  }
  // This class sets the months itself, from 1 to 12, so it is given working rather than a month's
  // copy.
  m_ByMonthOfYear.Generate(frame, pairs, working);
  progress.Step();
  m_BySector.Generate(frame, pairs, working);
  progress.Step();
  m_Profile.Generate(frame, pairs, working);
  progress.Step();
  // As with the hours, true tells that the frame was made, not that each profile is valid.
  return true;
}

std::vector<float> CVizadivaWindShearProfileBySectorAndMonth::GetPowerLawExponentsByMonth(std::size_t sector,
                                                                                         float defaultValue) const {
  return GetSectorValues(m_aMonths, sector, defaultValue, GetPowerLawExponentOr);
}

std::vector<float> CVizadivaWindShearProfileBySectorAndMonth::GetRoughnessLengthsByMonth(std::size_t sector,
                                                                                        float defaultValue) const {
  return GetSectorValues(m_aMonths, sector, defaultValue, GetRoughnessLengthOr);
}

// ---- The customer-specific form ----

CVizadivaWindShearProfileBySectorAndHourValmerosa::~CVizadivaWindShearProfileBySectorAndHourValmerosa() = default;

void CVizadivaWindShearProfileBySectorAndHourValmerosa::Generate(const CDataFrame& frame,
                                                                 const CVizadivaSettingsWindShear& settings) {
  // The two choices are forced on a copy, so the caller's settings stay as they are. With
  // TIME_SERIES_MEAN set, the replacement of the aggregation method in the hourly loop has nothing
  // to do.
  CVizadivaSettingsWindShear timeSeriesMean(settings);
  timeSeriesMean.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
  timeSeriesMean.m_bEnforceAdditionalFilterCriteria = true;
  // The bool result is not passed on; after a failure m_BySectorAndHour holds the
  // default-constructed results.
  m_BySectorAndHour.Generate(frame, timeSeriesMean);
}

}  // namespace aeolyx_engine_lib
