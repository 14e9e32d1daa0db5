/*
 * Computes shear profiles per calendar month, and per calendar year with the months inside it, by
 * running the same calculation on copies of the settings that differ only in their month and year
 * filter. The year-and-month class builds on the month-of-year class: it fixes a year in the
 * settings and lets the other class run through the months. The frame is brought onto the filter's
 * grid before any profile is made, and a failure there resets the results to the
 * default-constructed state.
 */
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Lies outside the 1 to 12 that the loops pass to SetFilterMonth, so it cannot be mistaken for a
// month.
constexpr std::int64_t kAnyMonth = -1;
constexpr std::int64_t kAnyYear = -1;

}  // namespace

// ---- By month of the year ----

CVizadivaWindShearProfileByMonthOfYear::CVizadivaWindShearProfileByMonthOfYear(
    const CVizadivaWindShearProfileByMonthOfYear& other)
    : callbacks::CCallbackTransmitter(), m_aMonthProfiles(other.m_aMonthProfiles), m_Profile(other.m_Profile) {}

// Copies results only; the target keeps its receiver, also when Generate resets the object by
// assignment.
CVizadivaWindShearProfileByMonthOfYear& CVizadivaWindShearProfileByMonthOfYear::operator=(
    const CVizadivaWindShearProfileByMonthOfYear& other) {
  if (&other != this) {
    m_aMonthProfiles = other.m_aMonthProfiles;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindShearProfileByMonthOfYear::~CVizadivaWindShearProfileByMonthOfYear() = default;

void CVizadivaWindShearProfileByMonthOfYear::GenerateFromSettings(const CDataFrame& frame,
                                                                  const CVizadivaSettingsWindShear& settings) {
  Generate(frame, settings.GetColumnsWithSelection(frame), settings);
}

void CVizadivaWindShearProfileByMonthOfYear::GenerateFromFilterCriteria(const CDataFrame& frame,
                                                                        const CFilterCriteria& filter) {
  // The settings are built from the frame first; the assignment below then replaces their filter
  // criteria as a whole, so nothing the constructor put there is merged with the given filter.
  CVizadivaSettingsWindShear settings(frame, ToCode(EMeasurementSubtype::MEAN), false);
  settings.m_FilterCriteria = filter;
  GenerateFromSettings(frame, settings);
}

void CVizadivaWindShearProfileByMonthOfYear::Generate(const CDataFrame& frame, const ShearColumnPairs& pairs,
                                                      const CVizadivaSettingsWindShear& settings) {
  // Only the month is cleared. A year set in the filter stays in force for all 13 profiles, which
  // is how the year-and-month class gets the months of a single year.
  CVizadivaSettingsWindShear anyMonth(settings);
  SetFilterMonth(anyMonth, kAnyMonth);
  // The grid is taken from the settings as passed, and the one resulting frame serves all the
  // profiles below.
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(frame, pairs, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    *this = CVizadivaWindShearProfileByMonthOfYear();
    // Leaves before this method has reported its own status, so there is none to take back.
    return;
  }
  ReportStatus(GetShearStatusText(settings), true);
  const CShearPrimaryColumnScope primaryColumns;
  callbacks::CProgressTask progress(GetReceiver(), "CalculateShearProfileByMonth", kMonths + 1,
                                    callbacks::kDefaultProgressIntervalMs);
  for (std::size_t m = 0; m < kMonths; ++m) {
    // A fresh copy for each month, so that no month's limit carries over into the next.
    CVizadivaSettingsWindShear month(anyMonth);
    // The filter counts months from 1 and the array from 0: m = 0 selects January, m = 11
    // December.
    SetFilterMonth(month, static_cast<std::int64_t>(m) + 1);
    m_aMonthProfiles[m] = MakeShearProfile(*onGrid.m_pFrame, onGrid.m_aPairs, month);
    progress.Step();
  }
  m_Profile.Generate(*onGrid.m_pFrame, onGrid.m_aPairs, anyMonth);
  progress.Step();
  ReportStatus("", false);
}

std::vector<float> CVizadivaWindShearProfileByMonthOfYear::GetPowerLawExponents(float fallback) const {
  return GetPowerLawExponentsOr(m_aMonthProfiles, fallback);
}

std::vector<float> CVizadivaWindShearProfileByMonthOfYear::GetRoughnessLengths(float fallback) const {
  return GetRoughnessLengthsOr(m_aMonthProfiles, fallback);
}

// ---- By year and month ----

CVizadivaWindShearProfileByYearAndMonth::CVizadivaWindShearProfileByYearAndMonth(
    const CVizadivaWindShearProfileByYearAndMonth& other)
    : callbacks::CCallbackTransmitter(),
      m_aByYearAndMonth(other.m_aByYearAndMonth),
      m_aByYear(other.m_aByYear),
      m_ByMonthOfYear(other.m_ByMonthOfYear),
      m_Profile(other.m_Profile),
      m_iFirstYear(other.m_iFirstYear) {}

// m_iFirstYear must travel with the two vectors, because an entry's year is known only as
// m_iFirstYear plus its index.
CVizadivaWindShearProfileByYearAndMonth& CVizadivaWindShearProfileByYearAndMonth::operator=(
    const CVizadivaWindShearProfileByYearAndMonth& other) {
  if (&other != this) {
    m_aByYearAndMonth = other.m_aByYearAndMonth;
    m_aByYear = other.m_aByYear;
    m_ByMonthOfYear = other.m_ByMonthOfYear;
    m_Profile = other.m_Profile;
    m_iFirstYear = other.m_iFirstYear;
  }
  return *this;
}

CVizadivaWindShearProfileByYearAndMonth::~CVizadivaWindShearProfileByYearAndMonth() = default;

bool CVizadivaWindShearProfileByYearAndMonth::Generate(const CDataFrame& original,
                                                       const CVizadivaSettingsWindShear& settings) {
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    *this = CVizadivaWindShearProfileByYearAndMonth();
    return false;
  }
  const CDataFrame& frame = *onGrid.m_pFrame;
  const ShearColumnPairs& pairs = onGrid.m_aPairs;
  CVizadivaSettingsWindShear anyTime(settings);
  SetFilterMonth(anyTime, kAnyMonth);
  SetFilterYear(anyTime, kAnyYear);
  // Read from the settings as passed, not from anyTime, whose month and year have been cleared.
  const CDateRange period = settings.m_FilterCriteria.GetDateRange(frame);
  // An invalid period counts as 0 years: both vectors become empty and the loop is skipped, but
  // the month-of-year and all-data profiles are still generated.
  const std::int64_t years = period.IsValid() ? date_time_functions::GetNumberOfCalendarYears(period) : 0;
  // tm_year counts from 1900, so a period starting in 2018 gives 118 + 1900 = 2018.
  m_iFirstYear = period.IsValid() ? date_time_functions::BreakDownDateTime(period.GetStart()).tm_year + 1900 : 0;
  m_aByYearAndMonth.resize(static_cast<std::size_t>(years));
  m_aByYear.resize(static_cast<std::size_t>(years));

  ReportStatus(GetShearStatusText(settings), true);
  const CShearPrimaryColumnScope primaryColumns;
  // Two steps a year, one for the year's profile and one for its months, plus two for the overall
  // results. A period from November 2018 to February 2020 touches 3 years and makes 2 * 3 + 2 = 8
  // steps.
  callbacks::CProgressTask progress(GetReceiver(), "Shear-by-year-and-month", 2 * static_cast<std::uint64_t>(years) + 2,
                                    callbacks::kDefaultProgressIntervalMs);
  for (std::size_t k = 0; k < static_cast<std::size_t>(years); ++k) {
    CVizadivaSettingsWindShear year(anyTime);
    // Starts from anyTime, so the year is the only calendar choice set here; in the example above
    // k = 2 selects 2020.
    SetFilterYear(year, m_iFirstYear + static_cast<std::int64_t>(k));
    m_aByYear[k].Generate(frame, pairs, year);
    progress.Step();
    // A default-constructed local has no receiver, so its own status texts and progress do not mix
    // with those of this run. The assignment below copies its profiles.
    CVizadivaWindShearProfileByMonthOfYear months;
    months.Generate(frame, pairs, year);
    m_aByYearAndMonth[k] = months;
    progress.Step();
  }
  // anyTime has no year choice either, so this result and m_Profile span the years together, even
  // if the settings named a single one.
  m_ByMonthOfYear.Generate(frame, pairs, anyTime);
  progress.Step();
  const bool result = m_Profile.Generate(frame, pairs, anyTime);
  progress.Step();
  ReportStatus("", false);
  return result;
}

}  // namespace aeolyx_engine_lib
