/*
 * Breaks a wind-veer profile down by bin, hour, month, month and hour, and direction sector. Each
 * unit narrows a copy of the settings to one part, generates a profile from it, and finally
 * generates m_Profile over the undivided steps. Hours and months are narrowed through the filter's
 * own criteria, bins and sectors through segment chains split by a column's values. A progress
 * task counts one step per part plus the totals, and the status text is set before the profiles
 * and emptied after them. Only the bin and sector units report failure, as they depend on a column
 * to split by.
 */
#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"

#include "engine/analysis/statistics/profiles/breakdown_bin_column.h"
#include "engine/analysis/statistics/profiles/profile_breakdowns.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/segment_chain_split.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"

namespace aeolyx_engine_lib {
namespace {

// Stands for no particular month in SetFilterMonth; the months themselves are passed as 1 and up.
constexpr std::int64_t kVeerAnyMonth = -1;
constexpr const char* kStatus = "Analyzing veer";

// Starts from a new profile each time, so nothing of an earlier part or run is left in the result.
// No receiver is set on it here.
CVizadivaWindVeerProfile MakeVeerProfile(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings) {
  CVizadivaWindVeerProfile profile;
  profile.Generate(frame, settings);
  return profile;
}

// Gives one rate per profile in the same order, so that the index still names the hour or the
// month. A profile without a valid fit gets the default value instead of being left out.
template <typename Profiles>
std::vector<float> GetVeerRatesOr(const Profiles& profiles, float defaultValue) {
  std::vector<float> rates;
  rates.reserve(profiles.size());
  for (const CVizadivaWindVeerProfile& profile : profiles) {
    rates.push_back(profile.IsFitValid() ? profile.GetVeerRate() : defaultValue);
  }
  return rates;
}

}  // namespace

// ---- By bin ----

CVizadivaWindVeerProfileByBin::CVizadivaWindVeerProfileByBin(const CVizadivaWindVeerProfileByBin& other)
    : callbacks::CCallbackTransmitter(),
      m_aBinProfiles(other.m_aBinProfiles),
      m_Profile(other.m_Profile),
      m_afBinEdges(other.m_afBinEdges),
      m_sBinColumnLabel(other.m_sBinColumnLabel),
      m_sBinColumnUnits(other.m_sBinColumnUnits) {}

// Copies the results only; the callback base is not assigned, so the target keeps its own callback
// state. The members are listed by hand, so a new one has to be added both here and in the copy
// constructor.
CVizadivaWindVeerProfileByBin& CVizadivaWindVeerProfileByBin::operator=(const CVizadivaWindVeerProfileByBin& other) {
  if (&other != this) {
    m_aBinProfiles = other.m_aBinProfiles;
    m_Profile = other.m_Profile;
    m_afBinEdges = other.m_afBinEdges;
    m_sBinColumnLabel = other.m_sBinColumnLabel;
    m_sBinColumnUnits = other.m_sBinColumnUnits;
  }
  return *this;
}

CVizadivaWindVeerProfileByBin::~CVizadivaWindVeerProfileByBin() = default;

bool CVizadivaWindVeerProfileByBin::Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings) {
  SBinColumn bin = FindBinColumn(frame, settings.m_kBinColumn);
  // Its values are split where the filter's steps lie.
  bin.m_pColumn = bin.m_pColumn != nullptr
                      ? FindColumnOnFilterGrid(*bin.m_pColumn, settings.m_FilterCriteria, GetReceiver())
                      : nullptr;
  // Null means that no bin column was found or that it could not be had on the filter's grid.
  // Nothing has been written yet, so the members still hold the previous run and the caller has to
  // go by the return value.
  if (bin.m_pColumn == nullptr) {
    return false;
  }
  const CDataFrameQuery query(&frame);
  m_sBinColumnLabel = bin.m_pColumn->GetLabel(false);
  // The units stay empty when the key of the bin column belongs to another frame.
  m_sBinColumnUnits = query.IsKeyOfThisDataFrame(settings.m_kBinColumn) ? bin.m_pColumn->GetUnitsText() : "";
  constexpr std::uint64_t kFewestBins = 20;
  constexpr std::uint64_t kMostBins = 50;
  // The edges come back through the last argument, and the returned chain is the one that is split
  // into bins below.
  const CSegmentChain binned = GetBinEdges(*bin.m_pColumn, settings.m_FilterCriteria, kFewestBins, kMostBins,
                                           settings.m_BinSettings, GetReceiver(), m_afBinEdges);
  // 21 edges bound 20 bins. Testing for two edges first keeps the unsigned subtraction from
  // wrapping around on an empty list.
  const std::size_t bins = m_afBinEdges.size() >= 2 ? m_afBinEdges.size() - 1 : 0;
  m_aBinProfiles.resize(bins);
  if (bins == 0) {
    return false;
  }
  ReportStatus(kStatus, false);
  // One step per bin and one for the undivided profile.
  callbacks::CProgressTask progress(GetReceiver(), "Veer-by-bin", bins + 1, callbacks::kDefaultProgressIntervalMs);
  const std::vector<CSegmentChain> binChains =
      SplitSegmentChainByBinLimits(*bin.m_pColumn, binned, m_afBinEdges, bin.m_bDirectional);
  for (std::size_t i = 0; i < bins; ++i) {
    // Slot i belongs to edges i and i + 1, so a bin without a chain gets an empty profile and not
    // the one that resize may have kept from an earlier run.
    m_aBinProfiles[i] = i < binChains.size() ? MakeVeerProfile(frame, LimitToChain(settings, binChains[i]))
                                             : CVizadivaWindVeerProfile();
    progress.Step();
  }
  // Uses the settings as given, so this profile is not limited to the steps that fall into a bin.
  m_Profile.Generate(frame, settings);
  progress.Step();
  ReportStatus("", false);
  return true;
}

// ---- By hour ----

CVizadivaWindVeerProfileByHour::CVizadivaWindVeerProfileByHour() : m_aHourProfiles(kHours) {}

CVizadivaWindVeerProfileByHour::CVizadivaWindVeerProfileByHour(const CVizadivaWindVeerProfileByHour& other)
    : callbacks::CCallbackTransmitter(), m_aHourProfiles(other.m_aHourProfiles), m_Profile(other.m_Profile) {}

// As with the bins, the callback base is left alone and only the profiles are copied.
CVizadivaWindVeerProfileByHour& CVizadivaWindVeerProfileByHour::operator=(
    const CVizadivaWindVeerProfileByHour& other) {
  if (&other != this) {
    m_aHourProfiles = other.m_aHourProfiles;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindVeerProfileByHour::~CVizadivaWindVeerProfileByHour() = default;

void CVizadivaWindVeerProfileByHour::Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings) {
  ReportStatus(kStatus, false);
  callbacks::CProgressTask progress(GetReceiver(), "Veer-by-hour", kHours + 1, callbacks::kDefaultProgressIntervalMs);
  m_aHourProfiles.resize(kHours);
  for (std::size_t hour = 0; hour < kHours; ++hour) {
    // A new copy for each hour keeps the limit of one hour from carrying over to the next.
    CVizadivaSettingsWindVeer limited(settings);
    // Hours count from 0, unlike the months, which count from 1.
    SetFilterHour(limited, static_cast<std::int64_t>(hour));
    m_aHourProfiles[hour] = MakeVeerProfile(frame, limited);
    progress.Step();
  }
  // An hour limit already in the caller's filter still holds here, whereas the loop above sets its
  // own hour in each copy.
  m_Profile.Generate(frame, settings);
  progress.Step();
  ReportStatus("", false);
}

// The index into the result is the hour, counted from 0.
std::vector<float> CVizadivaWindVeerProfileByHour::GetVeerRatesByHour(float defaultValue) const {
  return GetVeerRatesOr(m_aHourProfiles, defaultValue);
}

// ---- By month ----

CVizadivaWindVeerProfileByMonth::CVizadivaWindVeerProfileByMonth() : m_aMonthProfiles(kMonths) {}

CVizadivaWindVeerProfileByMonth::CVizadivaWindVeerProfileByMonth(const CVizadivaWindVeerProfileByMonth& other)
    : callbacks::CCallbackTransmitter(), m_aMonthProfiles(other.m_aMonthProfiles), m_Profile(other.m_Profile) {}

CVizadivaWindVeerProfileByMonth& CVizadivaWindVeerProfileByMonth::operator=(
    const CVizadivaWindVeerProfileByMonth& other) {
  if (&other != this) {
    m_aMonthProfiles = other.m_aMonthProfiles;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindVeerProfileByMonth::~CVizadivaWindVeerProfileByMonth() = default;

void CVizadivaWindVeerProfileByMonth::Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings) {
  // A month limit in the caller's filter is lifted in this copy, so that the undivided profile
  // covers the same span as the twelve parts together. The caller's settings stay unchanged.
  CVizadivaSettingsWindVeer anyMonth(settings);
  SetFilterMonth(anyMonth, kVeerAnyMonth);
  ReportStatus(kStatus, false);
  callbacks::CProgressTask progress(GetReceiver(), "CalculateShearProfileByMonth", kMonths + 1,
                                    callbacks::kDefaultProgressIntervalMs);
  m_aMonthProfiles.resize(kMonths);
  for (std::size_t m = 0; m < kMonths; ++m) {
    CVizadivaSettingsWindVeer month(anyMonth);
    // Index 0 is January, which the filter knows as month 1.
    SetFilterMonth(month, static_cast<std::int64_t>(m) + 1);
    m_aMonthProfiles[m] = MakeVeerProfile(frame, month);
    progress.Step();
  }
  m_Profile.Generate(frame, anyMonth);
  progress.Step();
  ReportStatus("", false);
}

// The index into the result is the month less one, so January is at 0.
std::vector<float> CVizadivaWindVeerProfileByMonth::GetVeerRatesByMonth(float defaultValue) const {
  return GetVeerRatesOr(m_aMonthProfiles, defaultValue);
}

// ---- By month and hour ----

CVizadivaWindVeerProfileByMonthAndHour::CVizadivaWindVeerProfileByMonthAndHour()
    : m_aMonths(CVizadivaWindVeerProfileByMonth::kMonths) {}

CVizadivaWindVeerProfileByMonthAndHour::CVizadivaWindVeerProfileByMonthAndHour(
    const CVizadivaWindVeerProfileByMonthAndHour& other)
    : callbacks::CCallbackTransmitter(),
      m_aMonths(other.m_aMonths),
      m_ByMonth(other.m_ByMonth),
      m_ByHour(other.m_ByHour),
      m_Profile(other.m_Profile) {}

CVizadivaWindVeerProfileByMonthAndHour& CVizadivaWindVeerProfileByMonthAndHour::operator=(
    const CVizadivaWindVeerProfileByMonthAndHour& other) {
  if (&other != this) {
    m_aMonths = other.m_aMonths;
    m_ByMonth = other.m_ByMonth;
    m_ByHour = other.m_ByHour;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindVeerProfileByMonthAndHour::~CVizadivaWindVeerProfileByMonthAndHour() = default;

// Runs a whole breakdown by hour for each month and then the three totals. With 12 months of 24
// hours that is 12 * 25 profiles before the totals, 13 for the months, 25 for the hours and 1 for
// everything, or 339 in all, so this is by far the most costly unit here.
void CVizadivaWindVeerProfileByMonthAndHour::Generate(const CDataFrame& frame,
                                                      const CVizadivaSettingsWindVeer& settings) {
  constexpr std::size_t kMonths = CVizadivaWindVeerProfileByMonth::kMonths;
  CVizadivaSettingsWindVeer anyMonth(settings);
  SetFilterMonth(anyMonth, kVeerAnyMonth);
  ReportStatus(kStatus, false);
  // One step per month and one for each of the three totals.
  callbacks::CProgressTask progress(GetReceiver(), "Veer-by-sector-and-hour", kMonths + 3,
                                    callbacks::kDefaultProgressIntervalMs);
  m_aMonths.resize(kMonths);
  for (std::size_t m = 0; m < kMonths; ++m) {
    CVizadivaSettingsWindVeer month(anyMonth);
    SetFilterMonth(month, static_cast<std::int64_t>(m) + 1);
    CVizadivaWindVeerProfileByHour hours;  // no receiver: only this unit's task advances
    // The month limit is already in the settings and the hour limit is added inside, so each slot
    // covers one hour of one month. The m_Profile of this unit becomes the profile of the month as
    // a whole.
    hours.Generate(frame, month);
    m_aMonths[m] = hours;
    progress.Step();
  }
  // The totals share the settings without a month limit, so they describe the same data as the
  // monthly rows.
  m_ByMonth.Generate(frame, anyMonth);
  progress.Step();
  m_ByHour.Generate(frame, anyMonth);
  progress.Step();
  m_Profile.Generate(frame, anyMonth);
  progress.Step();
  ReportStatus("", false);
}

// ---- By sector ----

CVizadivaWindVeerProfileBySector::CVizadivaWindVeerProfileBySector(const CVizadivaWindVeerProfileBySector& other)
    : callbacks::CCallbackTransmitter(), m_aSectorProfiles(other.m_aSectorProfiles), m_Profile(other.m_Profile) {}

CVizadivaWindVeerProfileBySector& CVizadivaWindVeerProfileBySector::operator=(
    const CVizadivaWindVeerProfileBySector& other) {
  if (&other != this) {
    m_aSectorProfiles = other.m_aSectorProfiles;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindVeerProfileBySector::~CVizadivaWindVeerProfileBySector() = default;

bool CVizadivaWindVeerProfileBySector::Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings) {
  // The sector criteria are removed from a copy, because a sector limit in the filter would leave
  // the other sectors without steps. The remaining work uses this copy and not the caller's
  // settings.
  CVizadivaSettingsWindVeer working(settings);
  RemoveSectorCriteria(working);
  const std::uint64_t sectors = working.m_iSectors;
  // One slot per sector, set before the split; a sector count of 0 gives an empty list.
  m_aSectorProfiles.resize(static_cast<std::size_t>(sectors));
  ReportStatus(kStatus, false);
  callbacks::CProgressTask progress(GetReceiver(), "Veer-by-sector", sectors + 1,
                                    callbacks::kDefaultProgressIntervalMs);
  CSegmentChain withDirection;
  std::vector<CSegmentChain> sectorChains;
  if (!SplitByDirectionSectors(frame, working.m_kWDColumn, working.m_FilterCriteria, sectors, GetReceiver(),
                               withDirection, sectorChains)) {
    // The status has to be emptied on this path too, or it would go on announcing the analysis
    // after the return.
    ReportStatus("", false);
    return false;
  }
  // Both sizes are tested, so neither list is read past its end if the number of chains differs
  // from the number of sectors.
  for (std::size_t j = 0; j < sectorChains.size() && j < m_aSectorProfiles.size(); ++j) {
    m_aSectorProfiles[j] = MakeVeerProfile(frame, LimitToChain(working, sectorChains[j]));
    progress.Step();
  }
  // Uses the copy without sector criteria, as the parts do, so that the total is not limited to
  // some directions.
  m_Profile.Generate(frame, working);
  progress.Step();
  ReportStatus("", false);
  return true;
}

}  // namespace aeolyx_engine_lib
