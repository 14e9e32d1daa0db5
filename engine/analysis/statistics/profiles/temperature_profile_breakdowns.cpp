/*
 * Repeats the temperature profile for each month, hour or direction sector, and for pairs of
 * these. Each Generate stores a settings copy and runs ForEachElement, which narrows a fresh copy
 * per element and lets the unit compute and keep that element's result. The paired units nest:
 * their elements are whole by-hour or by-sector units, generated from settings already narrowed to
 * one month or hour. Sector units need the workbook behind the frame and return false without it.
 * Labels and gradients are read back out of the stored elements.
 */
#include "engine/analysis/statistics/profiles/temperature_profile_breakdowns.h"

#include "engine/analysis/statistics/profiles/profile_breakdowns.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {
namespace {

// Given to SetFilterMonth to drop a month choice; the months set by the loops start at 1, so -1
// cannot collide with them.
constexpr std::int64_t kGradientAnyMonth = -1;
constexpr const char* kStatus = "Analyzing temp. gradient";

using Settings = CVizadivaSettingsTemperatureGradient;

// Null when the frame has no dataset or the dataset has no workbook; the sector units test this
// before they touch their state.
const CWorkbook* GetWorkbook(const CDataFrame& frame) {
  return frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
}

// The status, the named task with one step per element and, per element, a
// working copy of the settings narrowed by `narrow` (element index,
// settings) handed to `compute` (element index, settings); the status is
// cleared when done.
template <typename Narrow, typename Compute>
void ForEachElement(const CVizadivaTemperatureProfileBase& unit, const char* taskName, std::size_t elements,
                    const Settings& stored, Narrow narrow, Compute compute) {
  unit.ReportStatus(kStatus, false);
  callbacks::CProgressTask progress(unit.GetReceiver(), taskName, elements, callbacks::kDefaultProgressIntervalMs);
  for (std::size_t i = 0; i < elements; ++i) {
    // A new copy each round keeps one element's month, hour or segment chain from carrying over
    // into the next.
    Settings working(stored);
    narrow(i, working);
    compute(i, working);
    progress.Step();
  }
  unit.ReportStatus("", false);
}

// Assigning the returned profile to an array element copies the measurements and the fit but not
// the settings, so the breakdown unit itself is the place to ask for settings.
CVizadivaTemperatureProfile MakeTemperatureProfile(const CDataFrame& frame, const Settings& settings) {
  CVizadivaTemperatureProfile profile;
  profile.Generate(frame, settings);
  return profile;
}

// The first element can speak for the rest: all are generated from the same frame and ID list, so
// measurement i is the same column in each. In the paired units the call passes down through the
// nested unit to its first profile.
template <typename Elements>
std::string GetFirstElementLabel(const Elements& elements, std::size_t index) {
  return elements.empty() ? std::string() : elements.front().GetMeasurementLabel(index);
}

// Per division, the gradient of the sector's profile in it.
std::vector<float> GetSectorGradients(const std::vector<CVizadivaTemperatureProfileBySector>& divisions,
                                      std::size_t sector, float defaultValue) {
  // A division without that sector, or without a valid fit in it, still gets an entry, so entry i
  // belongs to division i: 12 divisions give 12 values.
  std::vector<float> gradients;
  gradients.reserve(divisions.size());
  for (const CVizadivaTemperatureProfileBySector& division : divisions) {
    gradients.push_back(sector < division.m_aSectorProfiles.size()
                            ? GetGradientOr(division.m_aSectorProfiles[sector], defaultValue)
                            : defaultValue);
  }
  return gradients;
}

// The stored copy of the combined sector units: the caller's settings with
// neither their month choice (when asked) nor their sector criteria.
Settings WithoutSectors(const Settings& settings, bool anyMonth) {
  Settings stored(settings);
  if (anyMonth) {
    SetFilterMonth(stored, kGradientAnyMonth);
  }
  // Sectors are selected through segment chains, so the stored criteria hold none. The paired
  // units generate their nested by-sector units from this copy, which therefore see no sector
  // criteria of the caller.
  RemoveSectorCriteria(stored);
  return stored;
}

}  // namespace

// Tests the flag and not the number, so the missing value left by a failed fit is replaced by the
// default.
float GetGradientOr(const CVizadivaTemperatureProfile& profile, float defaultValue) {
  return profile.m_bFitValid ? profile.m_fGradient : defaultValue;
}

// ---- By month ----

CVizadivaTemperatureProfileByMonth::CVizadivaTemperatureProfileByMonth() : m_aMonthProfiles(kMonths) {}
CVizadivaTemperatureProfileByMonth::~CVizadivaTemperatureProfileByMonth() = default;

void CVizadivaTemperatureProfileByMonth::Generate(const CDataFrame& frame, const Settings& settings) {
  Settings stored(settings);
  // The loop sets each month itself, so a month chosen by the caller is dropped from the stored
  // copy.
  SetFilterMonth(stored, kGradientAnyMonth);
  SetSettings(stored);
  m_aMonthProfiles.resize(kMonths);
  // Filter months count from 1 and elements from 0: element 6 holds month 7.
  ForEachElement(
      *this, "TEMP_GRADIENT_BY_MONTH", kMonths, stored,
      [](std::size_t m, Settings& working) { SetFilterMonth(working, static_cast<std::int64_t>(m) + 1); },
      [&](std::size_t m, const Settings& working) { m_aMonthProfiles[m] = MakeTemperatureProfile(frame, working); });
}

std::string CVizadivaTemperatureProfileByMonth::GetMeasurementLabel(std::size_t index) const {
  return GetFirstElementLabel(m_aMonthProfiles, index);
}

// ---- By hour ----

CVizadivaTemperatureProfileByHour::CVizadivaTemperatureProfileByHour() : m_aHourProfiles(kHours) {}
CVizadivaTemperatureProfileByHour::~CVizadivaTemperatureProfileByHour() = default;

void CVizadivaTemperatureProfileByHour::Generate(const CDataFrame& frame, const Settings& settings) {
  SetSettings(settings);
  m_aHourProfiles.resize(kHours);
  // Hours are passed unshifted, element 0 being hour 0. The caller's month choice stays in the
  // settings, which the month-and-hour unit relies on.
  ForEachElement(
      *this, "TEMP_GRADIENT_BY_HOUR", kHours, settings,
      [](std::size_t h, Settings& working) { SetFilterHour(working, static_cast<std::int64_t>(h)); },
      [&](std::size_t h, const Settings& working) { m_aHourProfiles[h] = MakeTemperatureProfile(frame, working); });
}

std::string CVizadivaTemperatureProfileByHour::GetMeasurementLabel(std::size_t index) const {
  return GetFirstElementLabel(m_aHourProfiles, index);
}

// ---- By sector ----

CVizadivaTemperatureProfileBySector::~CVizadivaTemperatureProfileBySector() = default;

bool CVizadivaTemperatureProfileBySector::Generate(const CDataFrame& frame, const Settings& settings) {
  const CWorkbook* workbook = GetWorkbook(frame);
  // Leaving before SetSettings keeps the previous settings and sector profiles.
  if (workbook == nullptr) {
    return false;
  }
  const Settings stored = WithoutSectors(settings, false);
  SetSettings(stored);
  // A negative count becomes 0 sectors before the cast; -1 cast directly would ask resize for an
  // enormous size.
  const auto sectors = static_cast<std::uint64_t>(std::max<std::int64_t>(settings.m_iSectors, 0));
  m_aSectorProfiles.resize(static_cast<std::size_t>(sectors));
  // One pass over the direction column splits the caller's steps, its own
  // sector criteria included, into the sectors.
  const std::vector<CSegmentChain> chains =
      GetSegmentChainsBySectorForKey(*workbook, settings.m_kWDColumn, settings.m_FilterCriteria, sectors, GetReceiver());
  // Each chain already holds the filtered steps of its sector, so narrowing only swaps that chain
  // into the working copy. The chains are captured by reference and must outlive this call.
  ForEachElement(
      *this, "TEMP_GRADIENT_BY_SECTOR", chains.size(), stored,
      [&chains](std::size_t i, Settings& working) { working.m_FilterCriteria.SetSegmentChain(chains[i]); },
      [&](std::size_t i, const Settings& working) {
        // The loop count comes from the chains but the array size from the settings, so the index
        // is checked against the array.
        if (i < m_aSectorProfiles.size()) {
          m_aSectorProfiles[i] = MakeTemperatureProfile(frame, working);
        }
      });
  return true;
}

std::string CVizadivaTemperatureProfileBySector::GetMeasurementLabel(std::size_t index) const {
  return GetFirstElementLabel(m_aSectorProfiles, index);
}

// ---- By month and hour ----

CVizadivaTemperatureProfileByMonthAndHour::CVizadivaTemperatureProfileByMonthAndHour()
    : m_aMonths(CVizadivaTemperatureProfileByMonth::kMonths) {}
CVizadivaTemperatureProfileByMonthAndHour::~CVizadivaTemperatureProfileByMonthAndHour() = default;

void CVizadivaTemperatureProfileByMonthAndHour::Generate(const CDataFrame& frame, const Settings& settings) {
  constexpr std::size_t kMonths = CVizadivaTemperatureProfileByMonth::kMonths;
  Settings stored(settings);
  SetFilterMonth(stored, kGradientAnyMonth);
  SetSettings(stored);
  m_aMonths.resize(kMonths);
  ForEachElement(
      *this, "TEMP_GRADIENT_BY_MONTH_AND_HOUR", kMonths, stored,
      [](std::size_t m, Settings& working) { SetFilterMonth(working, static_cast<std::int64_t>(m) + 1); },
      [&](std::size_t m, const Settings& working) {
        CVizadivaTemperatureProfileByHour hours;  // no receiver: only this unit's task advances
        // The hour is narrowed on top of the month already in the working copy: m = 6 and hour
        // element 13 give the profile of hour 13 in month 7.
        hours.Generate(frame, working);
        m_aMonths[m] = hours;
      });
}

std::string CVizadivaTemperatureProfileByMonthAndHour::GetMeasurementLabel(std::size_t index) const {
  return GetFirstElementLabel(m_aMonths, index);
}

// ---- By sector and month ----

CVizadivaTemperatureProfileBySectorAndMonth::CVizadivaTemperatureProfileBySectorAndMonth()
    : m_aMonths(CVizadivaTemperatureProfileByMonth::kMonths) {}
CVizadivaTemperatureProfileBySectorAndMonth::~CVizadivaTemperatureProfileBySectorAndMonth() = default;

bool CVizadivaTemperatureProfileBySectorAndMonth::Generate(const CDataFrame& frame, const Settings& settings) {
  // Tested once here because the nested by-sector units use the same frame; their own return
  // values are not looked at in the loop.
  if (GetWorkbook(frame) == nullptr) {
    return false;
  }
  constexpr std::size_t kMonths = CVizadivaTemperatureProfileByMonth::kMonths;
  const Settings stored = WithoutSectors(settings, true);
  SetSettings(stored);
  m_aMonths.resize(kMonths);
  ForEachElement(
      *this, "TEMP_GRADIENT_BY_SECTOR_AND_MONTH", kMonths, stored,
      [](std::size_t m, Settings& working) { SetFilterMonth(working, static_cast<std::int64_t>(m) + 1); },
      [&](std::size_t m, const Settings& working) {
        CVizadivaTemperatureProfileBySector sectors;
        sectors.Generate(frame, working);
        m_aMonths[m] = sectors;
      });
  return true;
}

std::string CVizadivaTemperatureProfileBySectorAndMonth::GetMeasurementLabel(std::size_t index) const {
  return GetFirstElementLabel(m_aMonths, index);
}

std::vector<float> CVizadivaTemperatureProfileBySectorAndMonth::GetGradientsByMonth(std::size_t sector,
                                                                                   float defaultValue) const {
  // Entry 0 is month 1, following the order in which Generate fills the array.
  return GetSectorGradients(m_aMonths, sector, defaultValue);
}

// ---- By sector and hour ----

CVizadivaTemperatureProfileBySectorAndHour::CVizadivaTemperatureProfileBySectorAndHour()
    : m_aHours(CVizadivaTemperatureProfileByHour::kHours) {}
CVizadivaTemperatureProfileBySectorAndHour::~CVizadivaTemperatureProfileBySectorAndHour() = default;

bool CVizadivaTemperatureProfileBySectorAndHour::Generate(const CDataFrame& frame, const Settings& settings) {
  if (GetWorkbook(frame) == nullptr) {
    return false;
  }
  constexpr std::size_t kHours = CVizadivaTemperatureProfileByHour::kHours;
  // The caller's month choice is kept, since the loop narrows the hour only: the sectors by hour
  // can thus be limited to one month.
  const Settings stored = WithoutSectors(settings, false);
  SetSettings(stored);
  m_aHours.resize(kHours);
  ForEachElement(
      *this, "TEMP_GRADIENT_BY_SECTOR_AND_HOUR", kHours, stored,
      [](std::size_t h, Settings& working) { SetFilterHour(working, static_cast<std::int64_t>(h)); },
      [&](std::size_t h, const Settings& working) {
        // A new unit per hour has no receiver, so its per-sector steps stay out of this unit's
        // progress, which advances once per hour.
        CVizadivaTemperatureProfileBySector sectors;
        sectors.Generate(frame, working);
        m_aHours[h] = sectors;
      });
  return true;
}

std::string CVizadivaTemperatureProfileBySectorAndHour::GetMeasurementLabel(std::size_t index) const {
  return GetFirstElementLabel(m_aHours, index);
}

std::vector<float> CVizadivaTemperatureProfileBySectorAndHour::GetGradientsByHour(std::size_t sector,
                                                                                 float defaultValue) const {
  // Entry h is hour h, without the shift by one that months have.
  return GetSectorGradients(m_aHours, sector, defaultValue);
}

}  // namespace aeolyx_engine_lib
